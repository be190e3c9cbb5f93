/*
 * Encrypts an export document with age and opens such a file again. Sealing writes the document to
 * memory, turns the chosen protection into an age recipient and encrypts. Opening is a chain in
 * which each step needs the one before: sniff the header, unwrap the file key, check the header
 * MAC, decrypt the payload, then read the document. Failures along the way are folded into
 * OpenError.
 */
#include "orvane/archive/export_file.hpp"

#include <algorithm>

namespace orvane::archive {

using ipc::OpenError;

// work_factor goes into the passphrase recipient alone; for an identity it has no effect.
base::Result<age::Bytes, std::string> seal_export(const LosslessArchive& archive, domain::Timestamp exported_at,
                                                 const ExportRecipient& recipient, const base::Logger& log,
                                                 std::optional<int> work_factor) {
    const base::SecretString document = write_export_document(archive, exported_at);
    // In the passphrase case this holds a pointer into recipient, so it must not outlive that
    // argument.
    age::Recipient to;
    if (const auto* pass = std::get_if<PassphraseProtection>(&recipient))
        to = age::PassphraseRecipient{&pass->passphrase, work_factor};
    else
        to = age::KeyRecipient{age::public_key_of(std::get<IdentityProtection>(recipient).secret)};
    auto sealed = age::encrypt(document.bytes(), to);
    if (!sealed) {
        // The detail goes to the log, while the caller gets one fixed text whatever the cause.
        log.warn("export: age refused the recipient", {{"error", sealed.error().detail}});
        return std::unexpected(std::string(export_not_encrypted_text));
    }
    return std::move(*sealed);
}

namespace {

// Sniffing and the identity path share one column of failures; the
// passphrase path tells a wrong passphrase apart.
OpenError open_error_of(const age::Error& e, bool passphrase_path) {
    // There is no default, so the compiler can warn when a new failure kind is not mapped. The
    // return after the switch covers values outside the enumerators.
    switch (e.kind) {
        // The same failure reads differently by path: with a passphrase it most likely means a
        // mistyped one, with an identity it counts as a damaged file.
        case age::Failure::Decryption: return passphrase_path ? OpenError::wrong_passphrase : OpenError::tampered;
        case age::Failure::TooMuchWork: return OpenError::too_much_work;
        case age::Failure::NoMatch: return OpenError::other_vault;
        case age::Failure::UnknownFormat: return OpenError::not_orvane;
        case age::Failure::TooBig: return OpenError::too_big;
        case age::Failure::MalformedHeader:
        case age::Failure::HeaderMac:
        case age::Failure::Read:
        case age::Failure::Other: return OpenError::tampered;
    }
    return OpenError::tampered;
}

}  // namespace

base::Result<SniffedFile, OpenError> sniff_export_file(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!text.starts_with(age::kPrefix)) return std::unexpected(OpenError::not_orvane);
    auto header = age::parse_header(bytes);
    if (!header) {
        // The age prefix with a different version line is a format not handled here, hence
        // not_orvane. If the expected version line is there, the header itself is broken and the
        // file counts as tampered.
        if (header.error().kind == age::Failure::UnknownFormat && !text.starts_with(age::kVersionLine))
            return std::unexpected(OpenError::not_orvane);
        return std::unexpected(OpenError::tampered);
    }
    // The subtraction relies on the parsed header lying within the file; otherwise the unsigned
    // difference would wrap and the test would pass.
    if (bytes.size() - header->bytes < age::kNonceBytes) return std::unexpected(OpenError::tampered);
    // The header is moved here, so the lines below have to read out.header and not the emptied
    // original.
    SniffedFile out{std::move(*header), {}, {}};
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(out.header.bytes), age::kNonceBytes, out.nonce.begin());
    // The payload is a view, so the caller must keep the bytes alive as long as the SniffedFile.
    out.payload = bytes.subspan(out.header.bytes + age::kNonceBytes);
    return out;
}

bool is_passphrase_file(const SniffedFile& file) { return age::is_passphrase_header(file.header); }

base::Result<OpenedExport, OpenError> decrypt_export_file(std::span<const std::uint8_t> bytes,
                                                          std::span<const base::SecretBuffer> identities,
                                                          const base::SecretString* passphrase) {
    SniffedFile file = TRY(sniff_export_file(bytes));
    const bool by_passphrase = is_passphrase_file(file);
    base::Result<base::SecretBuffer, age::Error> file_key;
    if (by_passphrase) {
        // A null passphrase is not a wrong one: the caller learns that it has to ask, before any
        // key work is done.
        if (!passphrase) return std::unexpected(OpenError::needs_passphrase);
        file_key = age::unwrap_with_passphrase(file.header, *passphrase);
    } else {
        // With no identities nothing can match, so the answer is the same as for NoMatch.
        if (identities.empty()) return std::unexpected(OpenError::other_vault);
        file_key = age::unwrap_with_identities(file.header, identities);
    }
    if (!file_key) return std::unexpected(open_error_of(file_key.error(), by_passphrase));
    // The MAC is keyed from the file key, so it can be checked only after unwrapping, and it comes
    // before any payload is decrypted.
    if (auto mac = age::check_header_mac(file.header, bytes, *file_key); !mac)
        return std::unexpected(open_error_of(mac.error(), by_passphrase));
    // The span starts right after the header and so includes the nonce; file.payload begins behind
    // the nonce and would not do here.
    auto plain = age::decrypt_payload(*file_key, bytes.subspan(file.header.bytes), export_file_cap);
    if (!plain) return std::unexpected(open_error_of(plain.error(), by_passphrase));
    // This is a view over plain. It may end with this function because read_export_document copies
    // the archive text.
    auto document = read_export_document({reinterpret_cast<const char*>(plain->data()), plain->size()});
    if (!document)
        return std::unexpected(document.error() == DocumentRefusal::newer ? OpenError::newer : OpenError::not_orvane);
    return OpenedExport{std::move(document->manifest), std::move(document->archive),
                        by_passphrase ? OpenedWith::passphrase : OpenedWith::recovery_kit};
}

}  // namespace orvane::archive
