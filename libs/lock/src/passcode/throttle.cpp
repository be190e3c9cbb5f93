/*
 * Checks typed passcodes and slows, then stops, guessing as wrong tries add up. The count is kept
 * both in memory_ and as a secret in the database, and the higher of the two rules, so a failed
 * write doesn't win back a try. wait_ends_ marks the end of the current wait on the monotonic
 * clock; when it is empty, the wait is worked out from the uptime in the record. check_mutex_ is
 * held for a whole check, while record_mutex_ and instant_mutex_ are held briefly and not inside
 * one another.
 */
#include "orvane/base/gcc_warnings.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/db/db_error.hpp"
#include "orvane/ipc/db_errors.hpp"
#include "orvane/lock/passcode/passcode.hpp"
#include "orvane/vault/crypto.hpp"

namespace orvane::lock {

namespace {

// Its count is already at the limit, so verify_passcode answers paused and the status shows 0
// tries left.
constexpr PasscodeAttempts kPausedRecord{kMaxWrongTries, 0, std::nullopt};

}  // namespace

PasscodeAttempts PasscodeThrottle::effective_attempts(const db::Database* database) const {
    // A record that cannot be read pauses the passcode rather than clear it.
    PasscodeAttempts stored = kPausedRecord;
    if (database) {
        if (auto row = database->get_secret(kAttemptsSecret)) {
            // A read that succeeds but finds no row means no wrong tries. A failed read, a record
            // that doesn't parse or a null database keeps the paused record.
            if (!*row) {
                stored = {};
            } else {
                std::string text(reinterpret_cast<const char*>((*row)->data()), (*row)->size());
                if (auto parsed = parse_passcode_attempts(text)) stored = *parsed;
            }
        }
    }
    std::lock_guard lock(record_mutex_);
    return stored.count > memory_.count ? stored : memory_;
}

// Returns nullopt when this count carries no wait, and zero when it carries one that has run out.
std::optional<std::chrono::milliseconds> PasscodeThrottle::wait_left(const PasscodeAttempts& record,
                                                                     const LockClocks& now) {
    using std::chrono::milliseconds;
    const auto full = std::chrono::duration_cast<milliseconds>(full_wait(record.count));
    if (full.count() == 0) return std::nullopt;
    std::lock_guard lock(instant_mutex_);
    if (wait_ends_) {
        auto left = std::chrono::duration_cast<milliseconds>(*wait_ends_ - now.monotonic);
        return left.count() > 0 ? left : milliseconds(0);
    }
    // If full_wait gave 300000 ms and up_ms were 500000, an uptime of 620000 would leave 180000
    // ms, and an uptime of 60000, after a restart, would leave 240000 ms.
    if (record.up_ms && now.uptime_ms) {
        // A smaller uptime means the computer started again since: all of
        // its uptime has been waited.
        const std::uint64_t elapsed = *now.uptime_ms >= *record.up_ms ? *now.uptime_ms - *record.up_ms : *now.uptime_ms;
        if (elapsed >= std::uint64_t(full.count())) return milliseconds(0);
        return milliseconds(full.count() - std::int64_t(elapsed));
    }
    // Without both uptimes the time already waited is unknown, so the full wait starts now.
    // Storing its end makes later calls count down instead of starting over.
    wait_ends_ = now.monotonic + full;
    return full;
}

ORVANE_GCC12_OPTIONAL_FALSE_ALARM_BEGIN
base::Result<void, ipc::PasscodeError> PasscodeThrottle::verify_passcode(const db::Database* database,
                                                                        std::string_view typed, const LockClocks& now) {
    // Held from reading the count to storing the new one; otherwise two guesses at once could read
    // the same count and use up a single try.
    std::lock_guard check(check_mutex_);
    if (!database) return std::unexpected(ipc::PasscodeError::locked());
    auto read = read_saved_passcode(*database, log_);
    if (!read) return std::unexpected(ipc::PasscodeError::ready(std::move(read.error())));
    if (std::holds_alternative<NoPasscode>(*read)) return std::unexpected(ipc::PasscodeError::not_set());
    if (std::holds_alternative<UnreadablePasscode>(*read))
        return std::unexpected(ipc::PasscodeError::ready(ipc::Failure::coded("PASSCODE_UNREADABLE")));
    auto& saved = std::get<SavedPasscode>(*read);

    // Pause and wait are tested before the hash, so even the right passcode is refused during
    // them, and a refused attempt adds no wrong try.
    const PasscodeAttempts effective = effective_attempts(database);
    if (effective.count >= kMaxWrongTries) {
        base::secure_wipe(saved.phc);
        return std::unexpected(ipc::PasscodeError::paused());
    }
    if (auto left = wait_left(effective, now); left && left->count() > 0) {
        base::secure_wipe(saved.phc);
        return std::unexpected(ipc::PasscodeError::wait(wait_seconds_of(*left)));
    }
    const bool right = passcode_matches(saved.phc, typed);
    base::secure_wipe(saved.phc);
    if (right) {
        reset_passcode_attempts(database);
        return {};
    }

    // `p` counts the tries before this one. With p = 2 the record gets 3 and there is no wait;
    // with p = 3 it gets 4 and full_wait(4) applies. The check above keeps p below kMaxWrongTries,
    // so the tries left in the answer can't wrap below zero.
    const std::uint32_t p = effective.count;
    PasscodeAttempts next{p + 1, unix_ms(now.wall), now.uptime_ms};
    const std::chrono::seconds wait = p < 3 ? std::chrono::seconds(0) : full_wait(p + 1);
    {
        std::lock_guard lock(record_mutex_);
        // Memory is updated ahead of the database, so the try counts even if the write below
        // fails.
        memory_ = next;
    }
    {
        std::lock_guard lock(instant_mutex_);
        // Replaces the end of an earlier wait, which wait_left would otherwise take for this try's
        // and let the next one through at once.
        wait_ends_ = now.monotonic + wait;
    }
    const std::string text = write_passcode_attempts(next);
    if (auto stored = database->put_secret(kAttemptsSecret, vault::as_bytes(text)); !stored)
        log_.warn("couldn't save the passcode's wrong tries; counted in memory until Orvane closes",
                  {{"kind", std::string(db::db_error_kind(stored.error()))}, {"wrong_tries", next.count}});
    log_.info("passcode not accepted", {{"wrong_tries", next.count}});
    return std::unexpected(ipc::PasscodeError::wrong(kMaxWrongTries - 1 - p, std::uint64_t(wait.count())));
}
ORVANE_GCC12_OPTIONAL_FALSE_ALARM_END

void PasscodeThrottle::reset_passcode_attempts(const db::Database* database) {
    {
        std::lock_guard lock(record_mutex_);
        memory_ = {};
    }
    {
        std::lock_guard lock(instant_mutex_);
        // With no end stored, wait_left goes by the record again.
        wait_ends_.reset();
    }
    if (!database) return;
    if (auto deleted = database->delete_secret(kAttemptsSecret); !deleted)
        log_.warn("couldn't reset the passcode's wrong tries");
}

ipc::Outcome<PasscodeStatus> PasscodeThrottle::passcode_status_of(const db::Database& database,
                                                                              const LockClocks& now) {
    auto read = read_saved_passcode(database, log_);
    if (!read) return std::unexpected(std::move(read.error()));
    PasscodeStatus status;
    // An unreadable passcode is reported as set, but without a kind.
    status.set = !std::holds_alternative<NoPasscode>(*read);
    if (auto* saved = std::get_if<SavedPasscode>(&*read)) {
        status.kind = saved->kind;
        base::secure_wipe(saved->phc);
    }
    const PasscodeAttempts effective = effective_attempts(&database);
    status.attempts_left = effective.count >= kMaxWrongTries ? 0 : kMaxWrongTries - effective.count;
    // A paused passcode gets no wait_seconds, since time doesn't lift the pause. Asking for the
    // status can itself start a wait, because wait_left may store its end.
    if (effective.count < kMaxWrongTries)
        if (auto left = wait_left(effective, now)) status.wait_seconds = wait_seconds_of(*left);
    return status;
}

}  // namespace orvane::lock
