// Restore requests (restore-requested.json): written by the running program,
// bound to its vault by a MAC under the ARK, taken out of the folder at the
// next start before anything opens the database. Blocking file work; the
// writer runs in a command's blocking body, the taker on the boot thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/base/clock.hpp"
#include "orvane/base/log.hpp"
#include "orvane/base/result.hpp"
#include "orvane/boot/data_folder.hpp"
#include "orvane/boot/file_safety.hpp"
#include "orvane/vault/crypto.hpp"

namespace orvane::boot {

// 25 ASCII characters; never changes, or older requests stop verifying.
inline constexpr std::string_view restore_request_label = "orvane-restore-request-v1";
static_assert(restore_request_label.size() == 25);

struct RestoreRequest {
    std::optional<std::string> backup;  // none: the boot picks the backup
    std::string requested_at;
    std::string mac;
    friend bool operator==(const RestoreRequest&, const RestoreRequest&) = default;
};

// 32 lower-case hex digits: the first 16 bytes of HMAC-SHA256 under the ARK
// of the compact JSON array [label, backup or null, requested_at].
std::string restore_request_mac(const vault::Key& ark, const std::optional<std::string>& backup,
                                 std::string_view requested_at);
std::string serialize_restore_request(const RestoreRequest& request);
// Object in any key order (unknown keys ignored, backup may be missing) or
// the array [backup, requested_at, mac].
std::optional<RestoreRequest> parse_restore_request(std::string_view text);

Result<void, base::Error> write_restore_request(const DataFolder& folder, const vault::Key& ark,
                                                const std::optional<std::string>& backup,
                                                const base::Clock& clock = system_clock_source());
// Deletes the file first; a request that cannot be deleted, does not parse or
// whose MAC does not match is not honoured.
std::optional<RestoreRequest> take_restore_request(const DataFolder& folder, const vault::Key& ark,
                                                   const base::Logger& log = {});
bool restore_request_pending(const fs::path& data_folder);

}  // namespace orvane::boot
