// An `.orvane` export file: the export document sealed in the age format to
// one recipient (the user's passphrase or the account's export identity),
// and the way back from a file's bytes to its manifest and archive text, each
// failure one `ipc::OpenError`. No state; any thread (scrypt makes sealing
// and opening by passphrase take about a second).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "orvane/archive/age.hpp"
#include "orvane/archive/export_document.hpp"
#include "orvane/archive/lossless_archive.hpp"
#include "orvane/base/log.hpp"
#include "orvane/base/result.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/ipc/failures.hpp"

namespace orvane::archive {

// The file and its plaintext are each at most 200 MiB.
inline constexpr std::size_t export_file_cap = 200u * 1024 * 1024;

struct PassphraseProtection {
    base::SecretString passphrase;  // exactly as typed
};
struct IdentityProtection {
    base::SecretBuffer secret;  // the export identity's 32 bytes
};
using ExportRecipient = std::variant<PassphraseProtection, IdentityProtection>;

// "Orvane couldn’t encrypt the export."
inline constexpr std::string_view export_not_encrypted_text = "Orvane couldn\u2019t encrypt the export.";

// The sealed file, or the plain error text above (age's own reason goes to
// `log`). `work_factor` (1 to 63) is for tests and benchmarks; none means
// this computer's one second.
base::Result<age::Bytes, std::string> seal_export(const LosslessArchive& archive, domain::Timestamp exported_at,
                                                 const ExportRecipient& recipient, const base::Logger& log,
                                                 std::optional<int> work_factor = std::nullopt);

struct SniffedFile {
    age::Header header;
    std::array<std::uint8_t, age::kNonceBytes> nonce{};
    std::span<const std::uint8_t> payload;  // into the caller's bytes
};

base::Result<SniffedFile, ipc::OpenError> sniff_export_file(std::span<const std::uint8_t> bytes);
bool is_passphrase_file(const SniffedFile& file);

enum class OpenedWith { recovery_kit, passphrase };

struct OpenedExport {
    Manifest manifest;
    base::SecretString archive;  // the archive's JSON text, an object
    OpenedWith opened_with = OpenedWith::recovery_kit;
};

// Identities (current export key's first) for a file made for them, the
// passphrase for a passphrase file; the caller's bytes are left as they are.
base::Result<OpenedExport, ipc::OpenError> decrypt_export_file(std::span<const std::uint8_t> bytes,
                                                               std::span<const base::SecretBuffer> identities,
                                                               const base::SecretString* passphrase);

}  // namespace orvane::archive
