/*
 * Decides how an export is protected: by a passphrase that passes the length and variety rules, or
 * by the vault's export key. It also collects the identities with which key-protected files can be
 * opened. Both uses of a vault key go through export_identity_from_key, so sealing and opening
 * work with the same bytes.
 */
#include "orvane/archive/export_protection.hpp"

#include <set>

#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"
#include "orvane/ipc/error_codes.hpp"

namespace orvane::archive {

namespace {

// Counts Unicode scalars, not bytes, so a two-byte "é" counts once. The set, when given, collects
// the different ones.
std::size_t scalar_count(std::string_view text, std::set<char32_t>* distinct = nullptr) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        const base::Utf8Decoded d = base::decode_utf8_at(text, at);
        if (distinct) distinct->insert(d.scalar);
        at += d.length;
    }
    return count;
}

}  // namespace

base::Result<void, ipc::ErrorText> check_export_passphrase(std::string_view passphrase) {
    const std::size_t chars = scalar_count(passphrase);
    // Tested before the length, so a few spaces are reported as empty and not as too short.
    // Trimming serves this test alone: spaces around other text still count as characters.
    if (base::trim_white_space(passphrase).empty())
        return std::unexpected(ipc::invoke_error_text(ipc::code::passphrase_empty));
    if (chars < passphrase_min_chars)
        return std::unexpected(ipc::invoke_error_into_string(ipc::InvokeError(ipc::code::passphrase_too_short)
                                                                 .with_count("chars", chars)
                                                                 .with_count("min", passphrase_min_chars)));
    // The limit in the message is a literal and has to be changed together with
    // passphrase_max_chars.
    if (chars > passphrase_max_chars)
        return std::unexpected(
            ipc::invoke_error_into_string(ipc::InvokeError(ipc::code::passphrase_too_long).with_arg("max", "1024")));
    // Case is folded first, so "aAaAaAaA" has one distinct character, not two.
    std::string lowered = base::to_lower(passphrase);
    std::set<char32_t> distinct;
    scalar_count(lowered, &distinct);
    // The lowered text is a second copy of the passphrase, wiped as soon as it has been counted
    // and before either return.
    base::secure_wipe(lowered);
    if (distinct.size() < passphrase_min_distinct)
        return std::unexpected(ipc::invoke_error_text(ipc::code::passphrase_repeats));
    return {};
}

base::SecretBuffer export_identity_from_key(const vault::Key& export_key) {
    return base::SecretBuffer::copy_of(export_key.view());
}

// Without a session, or when the keys cannot be had, the list is empty and no error is returned;
// decrypt_export_file then answers other_vault for a key-protected file.
std::vector<base::SecretBuffer> export_identities(const vault::VaultSession* session, const base::Logger& log) {
    std::vector<base::SecretBuffer> out;
    if (!session) return out;
    auto keys = vault::export_key_candidates(*session, log);
    if (!keys) return out;
    for (const vault::Key& key : *keys) out.push_back(export_identity_from_key(key));
    return out;
}

base::Result<ExportRecipient, ipc::ErrorText> choose_export_protection(std::string_view word,
                                                                       base::SecretString passphrase,
                                                                       const vault::VaultSession* session) {
    if (word == "passphrase") {
        TRY(check_export_passphrase(passphrase.view()));
        return ExportRecipient{PassphraseProtection{std::move(passphrase)}};
    }
    if (word == "recovery_kit") {
        // The passphrase plays no part in this choice, so it is wiped before any of the returns
        // below.
        passphrase.wipe();
        if (!session) return std::unexpected(ipc::invoke_error_text(ipc::code::export_keys_locked));
        auto key = vault::export_key_of(session->ark);
        // A missing session and a key that cannot be obtained give the caller the same error.
        if (!key) return std::unexpected(ipc::invoke_error_text(ipc::code::export_keys_locked));
        return ExportRecipient{IdentityProtection{export_identity_from_key(*key)}};
    }
    return std::unexpected(ipc::invoke_error_text(ipc::code::export_protection_choice));
}

}  // namespace orvane::archive
