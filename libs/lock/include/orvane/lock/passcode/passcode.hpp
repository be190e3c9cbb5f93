// The passcode: the rules for a new one, its Argon2id hash in PHC form, the
// two records kept in the secrets table, and the throttle every check of a
// typed passcode goes through (waits that survive restarts, a pause after
// ten wrong tries). Blocking (database, Argon2): call from blocking threads.
// The throttle is safe from any thread; checks run one at a time.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "orvane/base/log.hpp"
#include "orvane/base/result.hpp"
#include "orvane/db/database.hpp"
#include "orvane/ipc/failures.hpp"
#include "orvane/ipc/invoke_error.hpp"
#include "orvane/lock/app_lock/clocks.hpp"

namespace orvane::lock {


inline constexpr std::string_view kPasscodeSecret = "app_passcode";
inline constexpr std::string_view kAttemptsSecret = "app_passcode_attempts";
inline constexpr std::uint32_t kMaxWrongTries = 10;
inline constexpr std::size_t kMaxPasscodeChars = 128;

enum class PasscodeKind : std::uint8_t { pin, password };
std::string_view passcode_kind_name(PasscodeKind kind);

// The kind of a new passcode, or the rule it breaks (PASSCODE_TOO_LONG,
// PIN_TOO_SHORT, PASSWORD_TOO_SHORT, PASSWORD_TOO_SIMPLE).
ipc::Outcome<PasscodeKind> check_new_passcode(std::string_view passcode);

// Argon2id costs. The program always hashes with `production()`; tests
// store cheaper hashes, which the check reads back from the PHC string.
struct HashCost {
    std::uint32_t memory_kib = 65536;
    std::uint32_t passes = 12;
    std::uint32_t lanes = 1;
    static HashCost production() { return {}; }
};

// $argon2id$v=19$m=65536,t=12,p=1$<salt>$<hash>, a fresh 16-byte salt each
// time; PASSCODE_NOT_SAVED on failure.
ipc::Outcome<std::string> hash_passcode(std::string_view passcode, HashCost cost = HashCost::production());
// Recomputes with the variant (argon2id, argon2i, argon2d), version (16 or
// 19) and costs the string names, none above `production()`; hashes of 10
// to 64 bytes. Anything that does not parse or costs more is a mismatch.
bool passcode_matches(std::string_view phc, std::string_view typed);

// The app_passcode record.
struct SavedPasscode {
    PasscodeKind kind = PasscodeKind::pin;
    std::string phc;
    friend bool operator==(const SavedPasscode&, const SavedPasscode&) = default;
};
std::string write_saved_passcode(const SavedPasscode& saved);
// Object (unknown keys ignored) or a two-element array; none otherwise.
std::optional<SavedPasscode> parse_saved_passcode(std::string_view text);

struct NoPasscode {};
struct UnreadablePasscode {};
using PasscodeRead = std::variant<NoPasscode, UnreadablePasscode, SavedPasscode>;
// Logs "the saved passcode is unreadable" at warn for a row that does not
// parse; a database failure is its user text.
ipc::Outcome<PasscodeRead> read_saved_passcode(const db::Database& database, const base::Logger& log);
// A row exists, readable or not.
ipc::Outcome<bool> passcode_is_set(const db::Database& database);

// The app_passcode_attempts record.
struct PasscodeAttempts {
    std::uint32_t count = 0;
    std::int64_t last_ms = 0;
    std::optional<std::uint64_t> up_ms;
    friend bool operator==(const PasscodeAttempts&, const PasscodeAttempts&) = default;
};
std::string write_passcode_attempts(const PasscodeAttempts& attempts);
std::optional<PasscodeAttempts> parse_passcode_attempts(std::string_view text);

// The full wait of a wrong-try count: none below 4, else 2^(count-4) s, at
// most 60 s.
std::chrono::seconds full_wait(std::uint32_t count);

struct PasscodeStatus {
    bool set = false;
    std::optional<PasscodeKind> kind;
    std::uint32_t attempts_left = kMaxWrongTries;
    std::uint64_t wait_seconds = 0;
    friend bool operator==(const PasscodeStatus&, const PasscodeStatus&) = default;
};
std::string write_passcode_status(const PasscodeStatus& status);

class PasscodeThrottle {
public:
    explicit PasscodeThrottle(base::Logger log = {}) : log_(std::move(log)) {}
    PasscodeThrottle(const PasscodeThrottle&) = delete;
    PasscodeThrottle& operator=(const PasscodeThrottle&) = delete;

    // None for the right passcode; a null database counts as unreadable
    // tries (paused).
    base::Result<void, ipc::PasscodeError> verify_passcode(const db::Database* database, std::string_view typed,
                                                           const LockClocks& now);
    // Forgets every wrong try, in memory and stored.
    void reset_passcode_attempts(const db::Database* database);
    ipc::Outcome<PasscodeStatus> passcode_status_of(const db::Database& database, const LockClocks& now);

    // The stored record or the one in memory, whichever counts more; an
    // unreadable or unreachable record counts 10.
    PasscodeAttempts effective_attempts(const db::Database* database) const;

private:
    std::optional<std::chrono::milliseconds> wait_left(const PasscodeAttempts& record, const LockClocks& now);

    base::Logger log_;
    std::mutex check_mutex_;
    mutable std::mutex record_mutex_;
    PasscodeAttempts memory_;
    std::mutex instant_mutex_;
    std::optional<std::chrono::steady_clock::time_point> wait_ends_;
};

// Whole seconds of a wait, rounded up from whole milliseconds.
std::uint64_t wait_seconds_of(std::chrono::milliseconds left);

}  // namespace orvane::lock
