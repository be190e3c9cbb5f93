/*
 * Works out the due and reminder times of the active timed tasks again and writes back the rows
 * that differ. A fingerprint of those tasks is first compared with the memo, and a match ends the
 * run early. Otherwise plan() lists the repairs in a read transaction, and only if there are some
 * does a write transaction plan them afresh and store them. The memo is updated last, so a run
 * that failed is not remembered.
 */
#include "upkeep/retime.hpp"

#include <limits>

#include "core/transaction.hpp"
#include "repeat/reminders.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::db {
namespace {

// The fingerprint query and plan() both select through this condition, so the memo speaks for the
// same set of rows that plan() would read.
constexpr std::string_view kWhere =
    " WHERE is_deleted = 0 AND status = 'active' AND (due_date IS NOT NULL OR reminder_at IS NOT NULL "
    "OR reminder_lead_minutes IS NOT NULL)";

// The timed tasks through the index made at open for them: without
// statistics SQLite would rather walk every open task. A file that lacks it
// is read without.
std::string scope(Connection& conn, std::string_view columns) {
    const std::string named = std::string(columns) + " FROM tasks INDEXED BY idx_tasks_timed" + std::string(kWhere);
    // SQLite refuses to prepare a statement whose INDEXED BY index is missing or can't be used, so
    // a trial prepare tells which text will work.
    if (conn.prepare(named)) return named;
    return std::string(columns) + " FROM tasks" + std::string(kWhere);
}

struct TimedRow {
    std::string id;
    std::optional<std::string> due_date, due_local, reminder_at, reminder_local, time_zone, do_date, scheduled_time;
    std::optional<std::int64_t> lead;
};

// Texts as they go into the columns. An empty Pair means both columns become NULL; a function that
// returns no Pair at all means the time can't be worked out and the task is to be left alone.
struct Pair {
    std::optional<std::string> instant;
    std::optional<std::string> local;
};

struct Repair {
    std::string id;
    Pair due, reminder;
};

// A task that names no zone gets the provider's current one, and known stays true even if that
// pointer is null. Only a name that isn't found clears known, so callers must test the flag, not
// the pointer.
const date::time_zone* zone_named(const std::optional<std::string>& name, const base::TimeZoneProvider& zones,
                                  bool& known) {
    known = true;
    if (!name) return zones.zone();
    const auto* z = base::find_time_zone(*name);
    known = z != nullptr;
    return z;
}

// A pair in the task's zone; none when it does not resolve.
std::optional<Pair> resolve_pair(const std::optional<std::string>& instant, const std::optional<std::string>& local,
                                 const std::optional<std::string>& zone, const ZoneConversions& conv) {
    // The local time leads and the instant follows: a task at 09:00 moves from 08:00Z to 07:00Z
    // when the zone goes from UTC+1 to UTC+2. A local text that doesn't parse falls through to the
    // stored instant.
    if (local) {
        if (auto l = domain::parse_local_datetime(*local)) {
            auto ts = conv.to_instant(*l, zone);
            if (!ts) return std::nullopt;
            return Pair{domain::format_timestamp_rfc3339(*ts), domain::format_local_datetime(*l)};
        }
    }
    if (!instant) return Pair{};
    auto ts = domain::parse_rfc3339_timestamp(*instant);
    if (!ts) return std::nullopt;
    auto l = conv.to_local(*ts, zone);
    if (!l) return std::nullopt;
    // Going back from the local time gives the instant that a later run would derive from that
    // same local text, so the pair is stable once stored.
    auto back = conv.to_instant(*l, zone);
    if (!back) return std::nullopt;
    return Pair{domain::format_timestamp_rfc3339(*back), domain::format_local_datetime(*l)};
}

// The caller must have checked that lead is set. Missing or unusable task data gives an empty
// Pair, which clears the reminder, while a time that doesn't resolve in the zone gives none and
// leaves the task as it is.
std::optional<Pair> lead_reminder(const TimedRow& row, const ZoneConversions& conv, const base::Logger& log) {
    if (!row.do_date) return Pair{};
    auto day = domain::parse_civil_date(*row.do_date);
    if (!day || *row.lead < std::numeric_limits<std::int32_t>::min() ||
        *row.lead > std::numeric_limits<std::int32_t>::max())
        return Pair{};
    auto base_time = reminder_base_time(*day, row.scheduled_time, log);
    if (!base_time) return Pair{};
    // Local minutes arithmetic, read as if at UTC.
    auto as_utc = domain::timestamp_from_civil(*base_time, 0);
    if (!as_utc) return Pair{};
    // The lead is taken off the wall clock, so a base of 09:00 with a lead of 1440 gives 09:00 the
    // day before, even across a clock change. A negative lead moves the reminder later. The range
    // check above keeps the multiplication by 60 from overflowing.
    auto moved = domain::Timestamp::from_unix(as_utc->unix_seconds() - *row.lead * 60,
                                              static_cast<std::uint32_t>(as_utc->subsec_nanos()));
    if (!moved) return Pair{};
    const auto local = domain::civil_utc(*moved);
    auto ts = conv.to_instant(local, row.time_zone);
    if (!ts) return std::nullopt;
    return Pair{domain::format_timestamp_rfc3339(*ts), domain::format_local_datetime(local)};
}

// Compares moments, not texts: 10:00+02:00 and 08:00Z are the same, so another notation alone
// causes no write. Two missing values are equal, but a text that doesn't parse equals nothing, not
// even itself.
bool same_instant(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (!a || !b) return !a && !b;
    auto x = domain::parse_rfc3339_timestamp(*a);
    auto y = domain::parse_rfc3339_timestamp(*b);
    return x && y && *x == *y;
}

DbResult<std::vector<Repair>> plan(Connection& conn, const ZoneConversions& conv, const base::Logger& log) {
    auto st = TRY(conn.prepare(scope(conn, "SELECT id, due_date, due_local, reminder_at, reminder_local, time_zone, "
                                           "do_date, scheduled_time, reminder_lead_minutes")));
    std::vector<Repair> out;
    while (TRY(st.step())) {
        TimedRow row{TRY(st.text(0)),          TRY(st.optional_text(1)), TRY(st.optional_text(2)),
                     TRY(st.optional_text(3)), TRY(st.optional_text(4)), TRY(st.optional_text(5)),
                     TRY(st.optional_text(6)), TRY(st.optional_text(7)), TRY(st.optional_int64(8))};
        auto due = resolve_pair(row.due_date, row.due_local, row.time_zone, conv);
        auto reminder = row.lead ? lead_reminder(row, conv, log)
                                 : resolve_pair(row.reminder_at, row.reminder_local, row.time_zone, conv);
        // If one half can't be worked out, the whole task is passed over, so its due time and
        // reminder are not updated apart from each other.
        if (!due || !reminder) continue;
        if (same_instant(due->instant, row.due_date) && due->local == row.due_local &&
            same_instant(reminder->instant, row.reminder_at) && reminder->local == row.reminder_local)
            continue;
        out.push_back(Repair{std::move(row.id), std::move(*due), std::move(*reminder)});
    }
    return out;
}

}  // namespace

// Both functions keep a reference to zones, so the provider must outlive the returned object.
ZoneConversions tz_zone_conversions(const base::TimeZoneProvider& zones) {
    ZoneConversions conv;
    conv.to_instant = [&zones](const domain::CivilDateTime& local,
                               const std::optional<std::string>& name) -> std::optional<domain::Timestamp> {
        bool known = true;
        const auto* zone = zone_named(name, zones, known);
        if (!known) return std::nullopt;
        const auto r = domain::resolve_local(local, zone);
        if (r.kind == domain::LocalResolution::Kind::nonexistent) return std::nullopt;
        return r.first;
    };
    conv.to_local = [&zones](domain::Timestamp ts,
                             const std::optional<std::string>& name) -> std::optional<domain::CivilDateTime> {
        bool known = true;
        const auto* zone = zone_named(name, zones, known);
        if (!known) return std::nullopt;
        return domain::civil_in_zone(ts, zone);
    };
    return conv;
}

// The same tasks under another zone key don't match, so a change of zone leads to a new run.
bool RetimeMemo::matches(const std::string& key, const RetimeFingerprint& fp) const {
    std::lock_guard lock(mutex_);
    return last_ && last_->first == key && last_->second == fp;
}

void RetimeMemo::store(std::string key, RetimeFingerprint fp) {
    std::lock_guard lock(mutex_);
    last_.emplace(std::move(key), std::move(fp));
}

DbResult<RetimeOutcome> retime_floating_tasks(const DbHandle& db, const std::optional<std::string>& zone_key,
                                              const ZoneConversions& zones) {
    RetimeMemo* memo = db.retime_memo.get();
    auto pooled = TRY(db.connection());
    Connection& conn = pooled.get();
    const auto log = db.env().log.with_target("orvane_db::retime");
    std::optional<RetimeFingerprint> fp;
    using Planned = std::optional<std::vector<Repair>>;
    // The fingerprint and the plan are read in one transaction and so describe the same state.
    // Being deferred and read-only, it takes no write lock when there is nothing to repair.
    auto first = TRY(detail::in_transaction(conn, detail::TxMode::deferred, [&]() -> DbResult<Planned> {
        if (zone_key) {
            auto st = TRY(conn.prepare(scope(conn, "SELECT count(*), COALESCE(SUM(version), 0), MAX(updated_at)")));
            TRY(st.step());
            fp = RetimeFingerprint{TRY(st.int64(0)), TRY(st.int64(1)), TRY(st.optional_text(2))};
            // No list means the run is skipped; an empty list means it ran and found nothing to
            // repair.
            if (memo && memo->matches(*zone_key, *fp)) return Planned{};
        }
        return std::optional(TRY(plan(conn, zones, log)));
    }));
    if (!first) return RetimeSkipped{};
    std::int64_t written = 0;
    if (!first->empty()) {
        // Another connection may have changed tasks since the first transaction ended, so the
        // repairs are planned again under the write lock and the first list is dropped. The number
        // returned counts this second plan.
        written = TRY(detail::in_transaction(conn, detail::TxMode::immediate, [&]() -> DbResult<std::int64_t> {
            auto repairs = TRY(plan(conn, zones, log));
            auto st = TRY(conn.prepare(
                "UPDATE tasks SET due_date = ?1, due_local = ?2, reminder_at = ?3, reminder_local = ?4 WHERE id = ?5"));
            for (const auto& r : repairs) {
                st.reset();
                TRY(st.bind_all(r.due.instant, r.due.local, r.reminder.instant, r.reminder.local, r.id));
                TRY(st.run());
            }
            return static_cast<std::int64_t>(repairs.size());
        }));
    }
    // This is the fingerprint from the first transaction, so tasks that others changed between the
    // two make the next run look again. The UPDATE sets neither version nor updated_at.
    if (zone_key && memo) memo->store(*zone_key, *fp);
    return RetimeRan{written};
}

}  // namespace orvane::db
