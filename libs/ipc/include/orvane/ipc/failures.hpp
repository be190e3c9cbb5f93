// The failures whose error texts the command plumbing fixes, and their
// conversions: passcode checks, an import too big, opening an export file,
// reading a chosen file, the recovery-kit folder. The lock
// and archive libraries report their failures in these types. Plain values
// and functions; any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "orvane/base/json/error.hpp"
#include "orvane/base/log.hpp"
#include "orvane/ipc/failure.hpp"
#include "orvane/ipc/invoke_error.hpp"
#include "orvane/vault/privacy_status.hpp"

namespace orvane::ipc {

// The failure of a passcode check.
struct PasscodeError {
    struct NotSet {};
    struct Paused {};
    struct Wait {
        std::uint64_t seconds = 0;
    };
    struct Wrong {
        std::uint32_t attempts_left = 0;
        std::uint64_t wait_seconds = 0;
    };
    // Another failure that already carries its error text.
    // No database is open.
    struct Locked {};
    struct Ready {
        Failure failure;
    };
    std::variant<NotSet, Paused, Wait, Wrong, Locked, Ready> kind;

    static PasscodeError not_set() { return {NotSet{}}; }
    static PasscodeError paused() { return {Paused{}}; }
    static PasscodeError wait(std::uint64_t seconds) { return {Wait{seconds}}; }
    static PasscodeError wrong(std::uint32_t left, std::uint64_t wait_seconds) { return {Wrong{left, wait_seconds}}; }
    static PasscodeError locked() { return {Locked{}}; }
    static PasscodeError ready(Failure failure) { return {Ready{std::move(failure)}}; }
};

Failure passcode_failure(PasscodeError&& error);

// ORVANE_LOCKED for a locked app, else the kit status's own text.
Failure privacy_status_failure(const vault::PrivacyStatusError& error);

// IMPORT_TOO_BIG with mb = 20.
Failure import_too_big_error();

// Why an export file could not be opened.
enum class OpenError { needs_passphrase, wrong_passphrase, other_vault, not_orvane, tampered, too_much_work, too_big, newer };

Failure open_failure(OpenError error);

// KIT_FOLDER_REFUSED with the platform; the folder failure itself is dropped.
Failure kit_folder_refused_error();

// The last component of `path` as text (invalid UTF-8 replaced), or
// `unknown_name` (the message "file-name-unknown" in the UI language) when
// the path has none.
std::string file_display_name(const std::filesystem::path& path, std::string_view unknown_name);

// Logs "import: the file couldn't be read" at warn with the I/O error's kind,
// then gives FILE_NOT_READ with `file` = the file's display name.
Failure file_not_read_error(const base::Logger& log, const std::filesystem::path& path, std::error_code io_error,
                              std::string_view unknown_name);

// The bytes as text, each ill-formed sequence replaced by U+FFFD.
std::string bytes_into_text_lossy(std::string_view bytes);

}  // namespace orvane::ipc
