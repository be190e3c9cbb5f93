/*
 * Turns stored task rows into tasks, giving up as little as possible when data is damaged. The
 * mapper reads columns by position, converts them, and either leaves a damaged optional field
 * empty or fails the row. The row walker then drops rows whose error is skippable, logs them and
 * goes on, while any other error ends the read. Live statements and copied rows go through the
 * same template, so both follow the same rules.
 */
#include "store/task_rows.hpp"

#include <limits>

#include "core/column_reader.hpp"
#include "json/json_columns.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/patterns.hpp"
#include "store/row_values.hpp"

namespace orvane::db {

using domain::Task;

// Parsed once, on the first call. The result is dereferenced unchecked, so the constant must stay
// a valid UUID text.
base::Uuid inbox_list_id() {
    static const base::Uuid id = *base::Uuid::parse(kInboxListIdText);
    return id;
}

// Unknown text falls back to active and is not reported, so a status added to the enum but not
// here would show finished tasks as active.
domain::TaskStatus parse_task_status(std::string_view text) {
    if (text == "completed") return domain::TaskStatus::completed;
    if (text == "let_go") return domain::TaskStatus::let_go;
    if (text == "archived") return domain::TaskStatus::archived;
    return domain::TaskStatus::active;
}

domain::Horizon parse_task_horizon(std::string_view text) {
    if (text == "today") return domain::Horizon::today;
    if (text == "upcoming") return domain::Horizon::upcoming;
    if (text == "later") return domain::Horizon::later;
    if (text == "someday") return domain::Horizon::someday;
    return domain::Horizon::inbox;
}

std::optional<domain::EmotionalWeight> parse_emotional_weight(std::string_view text) {
    using W = domain::EmotionalWeight;
    if (text == "quick_win") return W::quick_win;
    if (text == "low_energy") return W::low_energy;
    if (text == "medium_energy") return W::medium_energy;
    if (text == "high_energy") return W::high_energy;
    if (text == "heavy_admin") return W::heavy_admin;
    return std::nullopt;
}

bool is_skippable_row_error(const DbError& e) {
    // Invalid UTF-8 arrives as a conversion failure: one bad text must not hide
    // every other task.
    return e.is_unreadable_column();
}

// Only the kind of row and the column number are logged, not the stored text. The level is checked
// first so that the fields are not built for nothing.
void warn_skipped_row(const DbEnv& env, std::string_view what, const DbError& e) {
    const auto log = env.log.with_target(std::string(kTaskRepoTarget));
    if (!log.enabled(base::LogLevel::warn)) return;
    log.warn("skipping unreadable row", {{"what", what}, {"column", static_cast<std::int64_t>(e.column)}});
}

namespace {

void warn_field(const DbEnv& env, std::string_view task_id, std::string_view column) {
    warn_unreadable_task_field(env.log, task_id, column);
}

// Saturates instead of casting, since a plain cast would wrap: -3 becomes 0 and 5000000000 becomes
// 4294967295.
std::uint32_t clamp_u32(std::int64_t v) {
    if (v < 0) return 0;
    if (v > std::numeric_limits<std::uint32_t>::max()) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(v);
}

// Keeps two cases apart: NULL is a normal empty field and stays silent, while text that `parse`
// rejects gives a warning with the task id and column. Both return none, so the caller can't tell
// them apart and the row survives.
template <class T, class Parse>
std::optional<T> lenient(const std::optional<std::string_view>& text, const DbEnv& env, std::string_view task_id,
                         std::string_view column, Parse parse) {
    if (!text) return std::nullopt;
    auto v = parse(*text);
    if (!v) {
        warn_field(env, task_id, column);
        return std::nullopt;
    }
    return std::optional<T>(std::move(*v));
}

}  // namespace

std::optional<domain::CivilDate> read_optional_date(const std::optional<std::string_view>& text, const DbEnv& env,
                                                    std::string_view task_id, std::string_view column) {
    return lenient<domain::CivilDate>(text, env, task_id, column, parse_stored_date);
}

std::optional<domain::Timestamp> read_optional_instant(const std::optional<std::string_view>& text, const DbEnv& env,
                                                       std::string_view task_id, std::string_view column) {
    return lenient<domain::Timestamp>(text, env, task_id, column, parse_stored_instant);
}

namespace {

// Texts the task keeps are copied once; the rest are read in place.
template <class Row>
DbResult<void> map_row_into(const Row& st, Task& t, const DbEnv& env) {
    // Positions 0 to 39 are read below, so fewer columns can't be mapped. More are allowed, which
    // lets a query select extra columns after TASK_COLUMNS.
    if (st.column_count() < 40)
        return std::unexpected(DbError::sql_layer(SqlDetail::column_type,
                                                  "Invalid column index: " + std::to_string(st.column_count()),
                                                  st.column_count()));
    // Read in column order; the first failing read ends the row where a
    // read of its own would have.
    BasicColumnReader<Row> r(st);
    // This and the other views point into the row itself, so all conversion has to finish before
    // the statement steps on. read_task_rows keeps to that by mapping a row fully before its next
    // step.
    const std::string_view id_text = r.text(0);
    const auto list_id = r.optional_text(1);
    r.text_into(2, t.title);
    r.optional_text_into(3, t.description);
    const std::string_view status = r.text(4);
    const std::string_view horizon = r.text(5);
    const auto do_date = r.optional_text(6);
    const auto due_date = r.optional_text(7);
    r.optional_text_into(8, t.scheduled_time);
    const auto estimated = r.optional_int64(9);
    const auto deferred = r.int64(10);
    const auto weight = r.optional_text(11);
    t.is_pinned = r.int64(12) != 0;
    const auto reminder_at = r.optional_text(13);
    t.is_urgent_alarm = r.int64(14) != 0;
    const auto rule = r.optional_text(15);
    const auto missed = r.optional_text(16);
    const auto base_date = r.optional_text(17);
    const auto rolls = r.int64(18);
    r.text_into(19, t.order_key);
    r.optional_text_into(20, t.assigned_to);
    r.optional_text_into(21, t.completed_by);
    r.optional_text_into(22, t.import_batch_id);
    const std::string_view created = r.text(23);
    const std::string_view updated = r.text(24);
    const auto completed_at = r.optional_text(25);
    const auto let_go_at = r.optional_text(26);
    const auto archived_at = r.optional_text(27);
    r.text_into(28, t.hlc_timestamp);
    r.text_into(29, t.device_id);
    const auto version = r.int64(30);
    t.is_deleted = r.int64(31) != 0;
    // One check covers all reads above. It must come before the conversions, which would otherwise
    // work on values from a failed read and log misleading warnings.
    if (r.failed()) return std::unexpected(r.error());

    // The id is converted first because a task can't exist without it, and the field warnings
    // below name the task by this text.
    auto id = parse_stored_uuid(id_text);
    if (!id) return std::unexpected(DbError::sql_layer(SqlDetail::conversion, "task id is not a UUID", 0));
    t.id = *id;
    // NULL leaves the list id as the default-made task had it, without a warning; only text that
    // is not a UUID is reported.
    if (list_id) {
        auto l = parse_stored_uuid(*list_id);
        if (l) t.list_id = *l;
        else warn_field(env, id_text, "list_id");
    }
    t.status = parse_task_status(status);
    t.horizon = parse_task_horizon(horizon);
    t.do_date = read_optional_date(do_date, env, id_text, "do_date");
    t.due_date = read_optional_instant(due_date, env, id_text, "due_date");
    // An estimate out of range is left empty rather than clamped, so -5 does not turn into a real
    // estimate of 0. The counters below are clamped because they always need a value.
    if (estimated && *estimated >= 0 && *estimated <= std::numeric_limits<std::uint32_t>::max())
        t.estimated_minutes = static_cast<std::uint32_t>(*estimated);
    t.deferred_count = clamp_u32(deferred);
    if (weight) t.emotional_weight = parse_emotional_weight(*weight);
    t.reminder_at = read_optional_instant(reminder_at, env, id_text, "reminder_at");
    t.recurrence_rule = lenient<domain::RecurrenceRule>(rule, env, id_text, "recurrence_rule_json",
                                                        [](std::string_view s) { return domain::recurrence_rule_from_json(s); });
    t.recurrence_metadata.missed_occurrence_date = read_optional_date(missed, env, id_text, "missed_occurrence_date");
    t.recurrence_metadata.base_schedule_date = read_optional_date(base_date, env, id_text, "base_schedule_date");
    t.recurrence_metadata.roll_forward_count = clamp_u32(rolls);

    auto c = parse_stored_instant(created);
    auto u = parse_stored_instant(updated);
    // Each of the two times can stand in for the other, so one damaged text costs only a warning.
    // If only updated_at is readable, created_at takes its value. With neither there is nothing to
    // fall back on and the row fails.
    if (!c && !u)
        return std::unexpected(
            DbError::sql_layer(SqlDetail::conversion, "created_at and updated_at are both unreadable", 23));
    if (!c) warn_field(env, id_text, "created_at");
    if (!u) warn_field(env, id_text, "updated_at");
    t.created_at = c ? *c : *u;
    t.updated_at = u ? *u : *c;
    t.completed_at = read_optional_instant(completed_at, env, id_text, "completed_at");
    t.let_go_at = read_optional_instant(let_go_at, env, id_text, "let_go_at");
    t.archived_at = read_optional_instant(archived_at, env, id_text, "archived_at");
    // A negative version becomes 0, since casting -1 to 64 unsigned bits would make it the highest
    // version possible.
    t.version = version < 0 ? 0 : static_cast<std::uint64_t>(version);

    // The last eight columns are read only after the first 32 are converted. A row with both a bad
    // id and a bad column here therefore reports the id, and a failure here may follow field
    // warnings already logged.
    const auto due_local = r.optional_text(32);
    const auto reminder_local = r.optional_text(33);
    r.optional_text_into(34, t.time_zone);
    t.is_locked = r.int64(35) != 0;
    const auto lead = r.optional_int64(36);
    t.is_private = r.int64(37) != 0;
    const auto series = r.optional_text(38);
    const auto day = r.optional_text(39);
    if (r.failed()) return std::unexpected(r.error());

    // Local times that don't parse are left empty without a warning, unlike the fields that go
    // through `lenient`.
    if (due_local) {
        if (auto v = parse_stored_local(*due_local)) t.due_local = *v;
    }
    if (reminder_local) {
        if (auto v = parse_stored_local(*reminder_local)) t.reminder_local = *v;
    }
    // The lead is signed, so a negative value such as -30 is kept. Only a number that does not fit
    // 32 bits is dropped.
    if (lead && *lead >= std::numeric_limits<std::int32_t>::min() && *lead <= std::numeric_limits<std::int32_t>::max())
        t.reminder_lead_minutes = static_cast<std::int32_t>(*lead);
    t.series_mark = lenient<domain::SeriesMark>(series, env, id_text, "series_mark",
                                                [](std::string_view s) { return domain::series_mark_from_json(s); });
    t.day_mark = lenient<domain::DayMark>(day, env, id_text, "day_mark",
                                          [](std::string_view s) { return domain::day_mark_from_json(s); });
    return {};
}

}  // namespace

DbResult<void> map_task_row_into(const Statement& st, Task& t, const DbEnv& env) { return map_row_into(st, t, env); }
DbResult<void> map_task_row_into(const CopiedRow& row, Task& t, const DbEnv& env) { return map_row_into(row, t, env); }

DbResult<Task> map_task_row(const Statement& st, const DbEnv& env) {
    Task t;
    TRY(map_task_row_into(st, t, env));
    return t;
}

DbResult<std::vector<Task>> read_task_rows(Statement& st, const DbEnv& env, std::size_t expected) {
    // Each row is read into its place: a whole task moved once more per row
    // costs as much as reading it, and so does growing the array past a
    // known size.
    std::vector<Task> out;
    out.reserve(expected);
    while (TRY(st.step())) {
        // The slot is added before the row is read, so on failure it holds a part-read task. It
        // has to be popped before the loop goes on or returns, or that task would be among the
        // results.
        auto& t = out.emplace_back();
        auto read = map_task_row_into(st, t, env);
        if (read) continue;
        out.pop_back();
        // An error that is not about one unreadable column concerns the whole read, so the tasks
        // gathered so far are given up too.
        if (!is_skippable_row_error(read.error())) return std::unexpected(std::move(read.error()));
        warn_skipped_row(env, "task", read.error());
    }
    return out;
}

}  // namespace orvane::db
