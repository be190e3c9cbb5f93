/*
 * Carries the saved lock policy over to a database that came in from elsewhere, such as a restored
 * one. check_lock_policy_after_boot judges from the opening notes whether that happened, then
 * loads the policy and has apply_lock_policy write it in. If there is no usable policy or applying
 * it fails, the app lock is turned on instead. Every path ends by saving the policy afresh from
 * the database.
 */
#include "orvane/base/secret.hpp"
#include "orvane/db/db_error.hpp"
#include "orvane/domain/task_stamp.hpp"
#include "orvane/lock/passcode/passcode.hpp"
#include "orvane/lock/policy/policy.hpp"

namespace orvane::lock {

namespace {

// A stored count that does not read counts as the most wrong tries.
std::uint32_t count_of(const std::optional<std::string>& text) {
    // No record means no wrong tries, unlike a record that is there but doesn't read.
    if (!text) return 0;
    auto parsed = parse_passcode_attempts(*text);
    return parsed ? parsed->count : kMaxWrongTries;
}

base::Result<void, std::string> db_step(const db::DbResult<void>& r) {
    if (!r) return std::unexpected(db::to_string(r.error()));
    return {};
}

// Turns the app lock on in the database ("off" becomes "hello"). Settings
// that do not read are answered, never replaced by defaults over them.
base::Result<void, std::string> force_app_lock_on(const db::Database& database) {
    auto settings = database.load_settings();
    if (!settings) return std::unexpected(db::to_string(settings.error()));
    // Any value other than "off" is left as it is, and nothing is written.
    if (settings->app_lock != "off") return {};
    settings->app_lock = "hello";
    return db_step(database.store_settings(*settings));
}

}  // namespace

// Writes settings, passcode, wrong tries and task locks in that order and stops at the first
// failure. Steps already done stay written, so a failure can leave the policy partly applied; the
// caller then falls back to force_app_lock_on.
base::Result<void, std::string> apply_lock_policy(const db::Database& database, const LockPolicy& policy,
                                                  const base::Logger& log) {
    auto loaded = database.load_settings();
    db::AppSettings s = loaded ? *loaded : db::AppSettings{};
    // A policy of "off" doesn't switch off a lock that the database brought with it.
    if (policy.app_lock != "off") {
        // The shorter idle time wins, and 0 on one side yields to the other: 10 in the database
        // and 5 in the policy give 5, 0 and 15 give 15, 10 and 0 give 10. If the database had the
        // lock off, its own minutes are ignored and the policy's are taken.
        if (s.app_lock == "off" || s.app_lock_idle_minutes == 0) s.app_lock_idle_minutes = policy.idle_minutes;
        else if (policy.idle_minutes != 0) s.app_lock_idle_minutes = std::min(s.app_lock_idle_minutes, policy.idle_minutes);
        s.app_lock = policy.app_lock;
    }
    s.lock_method = policy.lock_method;
    if (auto r = db_step(database.store_settings(s)); !r) return r;

    // The passcode follows the policy both ways: with none in the policy, one that came in with
    // the database is deleted.
    if (!policy.passcode) {
        if (auto r = db_step(database.delete_secret(kPasscodeSecret)); !r) return r;
    } else if (auto r = db_step(database.put_secret(kPasscodeSecret, vault::as_bytes(*policy.passcode))); !r) {
        return r;
    }

    std::optional<std::string> stored_failures;
    if (auto row = database.get_secret(kAttemptsSecret); !row) {
        return std::unexpected(db::to_string(row.error()));
    } else if (*row) {
        stored_failures = std::string(reinterpret_cast<const char*>((*row)->data()), (*row)->size());
    }
    const std::uint32_t in_database = count_of(stored_failures);
    const std::uint32_t in_policy = count_of(policy.failures);
    // The count can only go up here. With 2 in the database and 4 in the policy, the policy's
    // record is stored; with 4 and 2 the database keeps its own, so swapping databases doesn't win
    // back tries.
    if (policy.failures && in_database < in_policy) {
        // A policy record that does not read stands for a paused passcode.
        const std::string record = parse_passcode_attempts(*policy.failures)
                                       ? *policy.failures
                                       : write_passcode_attempts({kMaxWrongTries, 0, std::nullopt});
        if (auto r = db_step(database.put_secret(kAttemptsSecret, vault::as_bytes(record))); !r) return r;
    }

    for (const auto& text : policy.locked_tasks) {
        auto id = base::Uuid::parse(text);
        // An id that doesn't parse is passed over, so that the remaining tasks still get their
        // lock.
        if (!id) continue;
        base::SystemClock clock;
        auto written = database.write_task(*id, "", [&](const std::optional<domain::Task>& live) -> std::optional<db::Database::TaskWrite> {
            // Returning nullopt asks for no write. Tasks that are missing, deleted or already
            // locked are therefore not stamped as changed.
            if (!live || live->is_deleted || live->is_locked) return std::nullopt;
            domain::Task task = *live;
            task.is_locked = true;
            domain::touch_task(task, clock);
            return db::Database::TaskWrite{std::move(task), std::nullopt};
        });
        if (!written) return std::unexpected(db::to_string(written.error()));
    }
    log.info("the lock policy was applied to the database that came in");
    return {};
}

// Two signs count: an opening note that tells of a restored or leftover database, or a vault
// opened with the recovery protector, whatever the note says.
bool another_database_came_in(const boot::OpenedVault& opened) {
    switch (opened.opening) {
        case boot::OpeningNote::RestoredMissing:
        case boot::OpeningNote::RestoredDamaged:
        case boot::OpeningNote::EncryptedLeftover: return true;
        case boot::OpeningNote::Plain:
        case boot::OpeningNote::FirstRun:
        case boot::OpeningNote::Encrypted:
        case boot::OpeningNote::NewEmptyDatabase: break;
    }
    return opened.opener_kind.tag() == vault::ProtectorKind::Tag::recovery;
}

void check_lock_policy_after_boot(const std::filesystem::path& folder, const boot::OpenedVault& opened,
                                  const db::Database& database, const base::Logger& log) {
    const base::Uuid& vault_id = opened.file.vault_id;
    // This has to come before the save at the end, which would otherwise replace the policy with
    // the incoming database's own state before it was read.
    if (another_database_came_in(opened)) {
        auto loaded = load_lock_policy(folder, opened.ark, vault_id);
        base::Result<void, std::string> done;
        if (auto* policy = std::get_if<LockPolicy>(&loaded)) {
            done = apply_lock_policy(database, *policy, log);
            if (policy->passcode) base::secure_wipe(*policy->passcode);
        } else {
            log.warn("another database came in and the lock policy is missing or changed: the app lock goes on");
            done = force_app_lock_on(database);
        }
        if (!done) {
            log.error("the lock policy could not be applied to the database that came in", {{"error", done.error()}});
            // Applying may have stopped before the settings were stored, so the app lock is still
            // turned on by itself. The first error is already logged, and the outcome of this last
            // attempt is dropped on purpose.
            [[maybe_unused]] auto again = force_app_lock_on(database);
        }
    }
    save_lock_policy_from_database(folder, opened.ark, vault_id, database, log);
}

}  // namespace orvane::lock
