/*
 * Saves a task sent by a caller, creating it or changing the stored one, and returns the view of
 * the result. The payload passes through three forms: check_payload turns raw text into a typed
 * TaskEdit, merge_task_payload lays that edit over the live row, and new_task_from_fields or
 * apply_task_edit builds the row to write. All three steps run inside the callback given to
 * write_task, so they work on the same row that the write replaces. Only after a successful write
 * are list guesses corrected and listeners told of the change.
 */
#include "orvane/commands/tasks/task_save.hpp"

#include <algorithm>
#include <limits>
#include <span>

#include "orvane/base/unicode.hpp"
#include "orvane/commands/tasks/task_views.hpp"
#include "orvane/domain/hlc.hpp"
#include "orvane/domain/notes_cap.hpp"
#include "orvane/domain/schedule.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/patterns.hpp"
#include "orvane/domain/time/zones.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/nlp/capture/records.hpp"
#include "orvane/nlp/capture/title_keywords.hpp"
#include "tasks/task_text.hpp"

namespace orvane::commands::tasks {

using domain::CivilDate;
using domain::Task;
using domain::Timestamp;

// The parse result is dereferenced unchecked, so kInboxListId must stay a well-formed id.
base::Uuid inbox_list_id() { return *base::Uuid::parse(kInboxListId); }

namespace {

template <class T>
std::optional<T> resolve(const ipc::Patch<T>& patch, const std::optional<T>& current) {
    // With a current value of 30, a patch set to 45 gives 45, a cleared patch gives nullopt and a
    // patch left out gives 30.
    if (patch.is_set()) return patch.value;
    if (patch.cleared()) return std::nullopt;
    return current;
}

const date::time_zone* zone_of(const std::optional<std::string>& name, const base::TimeZoneProvider& zones) {
    // A name that find_time_zone does not know is treated like no name at all: both fall back to
    // the provider's zone.
    if (name) {
        if (const auto* z = base::find_time_zone(*name)) return z;
    }
    return zones.zone();
}

std::int64_t millis_of(Timestamp t) {
    const auto s = t.unix_seconds();
    // Above 9'223'372'036'854'775 seconds the count in milliseconds no longer fits in 64 signed
    // bits, so the result is held at the maximum instead of overflowing.
    if (s > std::numeric_limits<std::int64_t>::max() / 1000) return std::numeric_limits<std::int64_t>::max();
    return t.unix_millis();
}

// updated_at, version + 1 (saturating) and the next clock stamp.
void stamp_changed(Task& task, Timestamp now) {
    task.updated_at = now;
    // At the maximum an unsigned increment would wrap to 0 and make the newest row look like the
    // oldest, so the version stays where it is.
    if (task.version != std::numeric_limits<std::uint64_t>::max()) ++task.version;
    task.hlc_timestamp = domain::next_hlc_text(task.hlc_timestamp, millis_of(now));
}

bool blank(std::string_view text) { return base::trim_white_space(text).empty(); }

std::string lower_ascii(std::string_view text) {
    std::string out(text);
    // Only A to Z change, whatever the locale; the bytes of non-ASCII UTF-8 characters pass
    // through untouched.
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

domain::Horizon horizon_word(std::string_view word) {
    const auto w = lower_ascii(word);
    if (w == "today") return domain::Horizon::today;
    if (w == "upcoming") return domain::Horizon::upcoming;
    if (w == "later") return domain::Horizon::later;
    if (w == "someday") return domain::Horizon::someday;
    // An unknown word is not an error: it files the task under inbox, even when the stored task
    // had another horizon.
    return domain::Horizon::inbox;
}

std::optional<domain::EmotionalWeight> weight_word(std::string_view word) {
    using W = domain::EmotionalWeight;
    const auto w = lower_ascii(word);
    if (w == "quick_win" || w == "quick") return W::quick_win;
    if (w == "low_energy" || w == "low") return W::low_energy;
    if (w == "medium_energy" || w == "medium") return W::medium_energy;
    if (w == "high_energy" || w == "high") return W::high_energy;
    if (w == "heavy_admin" || w == "heavy" || w == "admin") return W::heavy_admin;
    // check_payload turns this nullopt into a cleared weight, so an unknown word removes the
    // stored one.
    return std::nullopt;
}

std::optional<CivilDate> read_date(std::string_view text) {
    auto d = domain::parse_date_with_pattern(text, "%Y-%m-%d");
    if (!d) return std::nullopt;
    return *d;
}

// A repeat word made into a rule; none when the interval is out of bounds.
std::optional<domain::RecurrenceRule> rule_from_word(std::string_view word, std::uint32_t interval, CivilDate anchor) {
    using domain::SchedulePattern;
    const auto w = lower_ascii(word);
    SchedulePattern pattern;
    if (w == "weekdays") {
        // The interval is ignored for this word, which is why the bounds check sits in the other
        // branch: "weekdays" with an interval of 0 is still accepted.
        pattern.value = domain::PatternWeekly{1, {1, 2, 3, 4, 5}};
    } else {
        // A rule outside these bounds never moves on, so it is refused.
        if (interval < 1 || interval > 365) return std::nullopt;
        if (w == "weekly") {
            // The rule repeats on the anchor's own weekday. Its day numbers are one higher than
            // those of weekday_of, so a result of 0 is stored as 1.
            pattern.value = domain::PatternWeekly{
                interval, {static_cast<std::uint8_t>(domain::weekday_of(anchor) + 1)}};
        } else if (w == "monthly") {
            // An anchor of 2025-03-15 with an interval of 2 gives day 15 of every second month.
            pattern.value = domain::PatternMonthly{interval, static_cast<std::uint8_t>(anchor.day())};
        } else if (w == "yearly") {
            pattern.value = domain::PatternYearly{interval, static_cast<std::uint8_t>(anchor.month()),
                                                  static_cast<std::uint8_t>(anchor.day())};
        } else {
            // "daily" lands here, and so does any word not matched above.
            pattern.value = domain::PatternDaily{interval};
        }
    }
    domain::RecurrenceRule rule;
    rule.mode.value = domain::FixedScheduleMode{std::move(pattern)};
    // The text is kept as it was sent, not in the lower-case form used for matching.
    rule.display_text = std::string(word);
    return rule;
}

CivilDate today_in(const base::Clock& clock, const base::TimeZoneProvider& zones) {
    return domain::local_now(clock, zones).date;
}

// The tags and the list name stay outside the edit because they are not merged into the task's
// fields; save_checked passes them to the database write on their own.
struct CheckedSave {
    TaskEdit edit;
    // Nullopt means the payload left the tags out, while an empty vector means it cleared them.
    std::optional<std::vector<std::string>> tag_names;
    std::optional<std::string> list_name;  // the list to find or make, by its trimmed name
};

// Runs inside the write's unit of work: `stored` is the live row it read.
ipc::Outcome<CheckedSave> check_payload(TaskContext& ctx, TaskPayload p, const Task* stored) {
    // The first check that fails returns at once, so their order decides which error the caller
    // sees when several apply. Nothing has been written at that point.
    CheckedSave out;
    auto& e = out.edit;
    // 1, 2: the id was parsed before the write, which read the live task.

    // 3: the title.
    if (p.title.is_set() && domain::title_too_long(p.title.value))
        return std::unexpected(coded_failure(code::title_too_long));
    // A blank title is dropped rather than stored, and a null one is ignored as well. A stored
    // task then keeps its title, while a new one fails the next check.
    if (p.title.is_set() && !blank(p.title.value)) e.title = std::move(p.title.value);
    if (!stored && !e.title) return std::unexpected(coded_failure(code::task_needs_title));
    if (p.description.is_set() && domain::notes_too_long(p.description.value))
        return std::unexpected(coded_failure(code::notes_too_long));
    if (p.description.is_set()) e.description = ipc::Patch<std::string>::of(std::move(p.description.value));
    else if (p.description.cleared()) e.description = ipc::Patch<std::string>::cleared_value();

    // 4: the do date; text that does not read clears it.
    if (p.do_date.is_set()) {
        if (auto d = read_date(p.do_date.value)) e.do_date = ipc::Patch<CivilDate>::of(*d);
        else e.do_date = ipc::Patch<CivilDate>::cleared_value();
    } else if (p.do_date.cleared()) {
        e.do_date = ipc::Patch<CivilDate>::cleared_value();
    }

    // 5: the time of day.
    if (p.scheduled_time.is_set()) {
        const std::string trimmed(base::trim_white_space(p.scheduled_time.value));
        if (trimmed.empty()) {
            e.scheduled_time = ipc::Patch<std::string>::cleared_value();
        } else if (stored && stored->scheduled_time == trimmed) {
            e.scheduled_time = ipc::Patch<std::string>::of(trimmed);
        } else {
            std::optional<domain::CivilTime> t;
            // The length picks the pattern, so only HH:MM:SS and HH:MM can pass. Seconds are
            // dropped when the time is formatted: "09:30:15" is kept as "09:30", and "9:30" is
            // refused for its four characters.
            if (trimmed.size() == 8) {
                if (auto r = domain::parse_time_with_pattern(trimmed, "%H:%M:%S")) t = *r;
            } else if (trimmed.size() == 5) {
                if (auto r = domain::parse_time_with_pattern(trimmed, "%H:%M")) t = *r;
            }
            if (!t) return std::unexpected(coded_failure(code::task_time_invalid));
            e.scheduled_time = ipc::Patch<std::string>::of(domain::format_time_of_day(*t, "%H:%M"));
        }
    } else if (p.scheduled_time.cleared()) {
        e.scheduled_time = ipc::Patch<std::string>::cleared_value();
    }

    // 6: the repeat rule.
    const auto stored_rule = stored ? stored->recurrence_rule : std::nullopt;
    // A structured rule in recurrence wins over the repeat word in recurrence_rule. A null
    // recurrence clears the rule only when the word was left out; if a word came too, the word is
    // used.
    if (p.recurrence.is_set()) {
        if (!domain::repeat_rule_save_allowed(p.recurrence.value, stored_rule))
            return std::unexpected(coded_failure(code::recurrence_out_of_range));
        e.recurrence_rule = ipc::Patch<domain::RecurrenceRule>::of(std::move(p.recurrence.value));
    } else if (p.recurrence_rule.left_out()) {
        if (p.recurrence.cleared()) e.recurrence_rule = ipc::Patch<domain::RecurrenceRule>::cleared_value();
    } else if (p.recurrence_rule.cleared()) {
        e.recurrence_rule = ipc::Patch<domain::RecurrenceRule>::cleared_value();
    } else {
        CivilDate anchor;
        // The anchor is the do date the task will have after this save: the one sent if it reads,
        // else the stored one if the payload left it out, else today. A do date that is cleared or
        // unreadable must not fall back to the stored one, since this save removes it.
        if (p.do_date.is_set() && read_date(p.do_date.value)) anchor = *read_date(p.do_date.value);
        else if (p.do_date.left_out() && stored && stored->do_date) anchor = *stored->do_date;
        else anchor = today_in(ctx.clock(), ctx.zones());
        // A missing interval counts as 1, and recurrence_interval matters only together with a
        // repeat word.
        auto rule = rule_from_word(p.recurrence_rule.value, p.recurrence_interval.value_or(1), anchor);
        if (!rule) return std::unexpected(coded_failure(code::recurrence_out_of_range));
        e.recurrence_rule = ipc::Patch<domain::RecurrenceRule>::of(std::move(*rule));
    }

    // 7: the list.
    if (p.list_id.is_set()) {
        // An id wins over a name when both are sent. Unlike dates and words, a bad id fails the
        // save instead of clearing the member.
        auto list = base::Uuid::parse(p.list_id.value);
        if (!list) return std::unexpected("not a list id: " + p.list_id.value);
        e.list_id = ipc::Patch<base::Uuid>::of(*list);
    } else if (p.list_name.left_out()) {
        // A null id counts only when no name was sent. A cleared list does not leave the task
        // without one, because both builders below replace it with the inbox.
        if (p.list_id.cleared()) e.list_id = ipc::Patch<base::Uuid>::cleared_value();
    } else if (p.list_name.cleared() || blank(p.list_name.value)) {
        e.list_id = ipc::Patch<base::Uuid>::cleared_value();
    } else {
        // The edit's list_id stays left out here, and the name reaches the write as list_by_name
        // instead.
        out.list_name = std::string(base::trim_white_space(p.list_name.value));
        if (domain::list_name_too_long(*out.list_name)) return std::unexpected(coded_failure(code::list_name_too_long));
    }

    // 8: words, instants and tags convert without failing.
    if (p.horizon) e.horizon = horizon_word(*p.horizon);
    if (p.emotional_weight.is_set()) {
        if (auto w = weight_word(p.emotional_weight.value)) e.emotional_weight = ipc::Patch<domain::EmotionalWeight>::of(*w);
        else e.emotional_weight = ipc::Patch<domain::EmotionalWeight>::cleared_value();
    } else if (p.emotional_weight.cleared()) {
        e.emotional_weight = ipc::Patch<domain::EmotionalWeight>::cleared_value();
    }
    // Text that does not read as an instant clears the member, just as null does; only a member
    // left out keeps the stored instant.
    const auto instant = [&](const ipc::Patch<std::string>& in, ipc::Patch<Timestamp>& to) {
        if (in.is_set()) {
            if (auto t = parse_task_instant(in.value, ctx.zones())) to = ipc::Patch<Timestamp>::of(*t);
            else to = ipc::Patch<Timestamp>::cleared_value();
        } else if (in.cleared()) {
            to = ipc::Patch<Timestamp>::cleared_value();
        }
    };
    instant(p.due_date, e.due_date);
    instant(p.reminder_at, e.reminder_at);
    if (p.tag_names.is_set()) out.tag_names = std::move(p.tag_names.value);
    else if (p.tag_names.cleared()) out.tag_names = std::vector<std::string>{};
    // These patches are passed on whole, so the merge can still tell a cleared value from one left
    // out.
    e.estimated_minutes = p.estimated_minutes;
    e.reminder_lead_minutes = p.reminder_lead_minutes;
    e.is_pinned = p.is_pinned;
    e.is_urgent_alarm = p.is_urgent_alarm;
    return out;
}

}  // namespace

std::optional<Timestamp> parse_task_instant(std::string_view text, const base::TimeZoneProvider& zones) {
    // A full RFC 3339 timestamp names its own offset, so it is tried first and the zone is not
    // consulted.
    if (auto t = domain::parse_rfc3339_timestamp(text)) return *t;
    auto d = domain::parse_date_with_pattern(text, "%Y-%m-%d");
    if (!d) return std::nullopt;
    // A bare date means the end of that day in the provider's zone. With that zone at UTC+2,
    // "2025-06-30" becomes 21:59:59 UTC on the same date.
    const domain::CivilDateTime end{*d, *domain::new_civil_time(23, 59, 59)};
    const auto r = domain::resolve_local(end, zones.zone());
    if (r.first) return r.first;
    // A day ending in a gap: read at the offset before the change.
    auto t = domain::timestamp_from_civil(end, r.offset_before);
    if (!t) return std::nullopt;
    return *t;
}

ipc::Outcome<TaskFields> merge_task_payload(const std::optional<Task>& live, TaskEdit edit) {
    if (!live && !edit.title) return std::unexpected(std::string("a new task needs a title"));
    // The empty task only gives cur something to refer to when there is no live row. The tests on
    // live below keep its default values out of the result, so a new task starts with nullopt
    // wherever the edit sets nothing.
    const Task empty;
    const Task& cur = live ? *live : empty;
    TaskFields f;
    f.due_date = resolve(edit.due_date, live ? cur.due_date : std::nullopt);
    f.reminder_at = resolve(edit.reminder_at, live ? cur.reminder_at : std::nullopt);
    f.title = edit.title ? std::move(*edit.title) : cur.title;
    f.description = resolve(edit.description, live ? cur.description : std::nullopt);
    f.scheduled_time = resolve(edit.scheduled_time, live ? cur.scheduled_time : std::nullopt);
    f.recurrence_rule = resolve(edit.recurrence_rule, live ? cur.recurrence_rule : std::nullopt);
    f.estimated_minutes = resolve(edit.estimated_minutes, live ? cur.estimated_minutes : std::nullopt);
    f.reminder_lead_minutes = resolve(edit.reminder_lead_minutes, live ? cur.reminder_lead_minutes : std::nullopt);
    f.do_date = resolve(edit.do_date, live ? cur.do_date : std::nullopt);
    f.list_id = resolve(edit.list_id, live ? cur.list_id : std::nullopt);
    f.horizon = edit.horizon ? *edit.horizon : (live ? cur.horizon : domain::Horizon::inbox);
    f.emotional_weight = resolve(edit.emotional_weight, live ? cur.emotional_weight : std::nullopt);
    // The zone stays a patch and the two flags stay optional, because whether they were sent still
    // matters later: an edit leaves absent ones alone, and a new task takes false for absent
    // flags.
    f.time_zone = std::move(edit.time_zone);
    f.is_pinned = edit.is_pinned;
    f.is_urgent_alarm = edit.is_urgent_alarm;
    return f;
}

Task new_task_from_fields(TaskFields f, const base::Uuid& id, std::string_view device_id, const base::Clock& clock,
                          const base::TimeZoneProvider& zones) {
    const Timestamp first = domain::timestamp_now(clock);
    Task t;
    t.id = id;
    t.title = std::move(f.title);
    t.description = std::move(f.description);
    t.scheduled_time = std::move(f.scheduled_time);
    t.due_date = f.due_date;
    t.reminder_at = f.reminder_at;
    t.recurrence_rule = std::move(f.recurrence_rule);
    t.estimated_minutes = f.estimated_minutes;
    t.reminder_lead_minutes = f.reminder_lead_minutes;
    t.do_date = f.do_date;
    t.horizon = f.horizon;
    t.emotional_weight = f.emotional_weight;
    if (f.time_zone.is_set()) t.time_zone = f.time_zone.value;
    t.list_id = f.list_id ? *f.list_id : inbox_list_id();
    t.is_pinned = f.is_pinned.value_or(false);
    t.is_urgent_alarm = f.is_urgent_alarm.value_or(false);
    t.status = domain::TaskStatus::active;
    t.order_key = "0|hzzzzz:";
    t.device_id = std::string(device_id);
    t.version = 1;
    t.created_at = first;
    t.updated_at = first;
    t.hlc_timestamp = domain::next_hlc_text(std::nullopt, millis_of(first));
    // The zone is looked up after t.time_zone has been filled, so a task with its own zone gets
    // its local times there and not in the provider's zone.
    const auto* zone = zone_of(t.time_zone, zones);
    if (t.due_date) t.due_local = domain::civil_in_zone(*t.due_date, zone);
    if (t.reminder_at) t.reminder_local = domain::civil_in_zone(*t.reminder_at, zone);
    // This second stamp raises the version from 1 to 2 and moves the clock stamp on once more, so
    // a new task leaves here at version 2. created_at keeps the first reading of the clock.
    stamp_changed(t, domain::timestamp_now(clock));
    return t;
}

void apply_task_edit(Task& task, TaskFields f, const base::Clock& clock, const base::TimeZoneProvider& zones) {
    const Timestamp now = domain::timestamp_now(clock);
    // These three flags compare the new fields with the old row, so they must be worked out before
    // the assignments below overwrite it. A zone left out never counts as changed, and a cleared
    // one counts only if the task had a zone.
    const bool zone_changed =
        !f.time_zone.left_out() && (f.time_zone.is_set() ? std::optional<std::string>(f.time_zone.value)
                                                         : std::optional<std::string>()) != task.time_zone;
    const bool due_changed = f.due_date != task.due_date;
    const bool reminder_changed = f.reminder_at != task.reminder_at;
    task.title = std::move(f.title);
    task.description = std::move(f.description);
    task.list_id = f.list_id ? *f.list_id : inbox_list_id();
    task.horizon = f.horizon;
    task.emotional_weight = f.emotional_weight;
    task.estimated_minutes = f.estimated_minutes;
    task.scheduled_time = std::move(f.scheduled_time);
    task.do_date = f.do_date;
    task.due_date = f.due_date;
    task.reminder_at = f.reminder_at;
    if (f.time_zone.is_set()) task.time_zone = f.time_zone.value;
    else if (f.time_zone.cleared()) task.time_zone.reset();
    const auto* zone = zone_of(task.time_zone, zones);
    // The local time is worked out again only if the instant or the task's zone changed, or if
    // none was stored. An edit of the title alone leaves it as it was, even if the provider's zone
    // has changed since.
    if (!task.due_date) task.due_local.reset();
    else if (due_changed || zone_changed || !task.due_local) task.due_local = domain::civil_in_zone(*task.due_date, zone);
    if (!task.reminder_at) task.reminder_local.reset();
    else if (reminder_changed || zone_changed || !task.reminder_local)
        task.reminder_local = domain::civil_in_zone(*task.reminder_at, zone);
    task.recurrence_rule = std::move(f.recurrence_rule);
    task.reminder_lead_minutes = f.reminder_lead_minutes;
    // An absent flag keeps the stored one; it does not reset it to false.
    if (f.is_pinned) task.is_pinned = *f.is_pinned;
    if (f.is_urgent_alarm) task.is_urgent_alarm = *f.is_urgent_alarm;
    stamp_changed(task, now);
}

namespace {

// Learning from a corrected list guess: only for a fresh, unchanged title.
std::vector<std::string> corrected_guess_keywords(const Task& before, const Task& saved, bool learning,
                                                  std::span<const db::CaptureSignal> guesses, Timestamp now) {
    const bool list_changed = !before.list_id || before.list_id != saved.list_id;
    // 86'400'000 milliseconds are 24 hours: a task created 23 hours ago can still teach, one
    // exactly a day old cannot. The move must also start from a known list and leave the title
    // alone, and the task must not be locked.
    if (!before.list_id || !list_changed || !learning || before.is_locked || saved.title != before.title ||
        domain::millis_between(before.created_at, now) >= 86'400'000)
        return {};
    const auto guessed = before.list_id->to_string();
    const bool was_guess =
        std::any_of(guesses.begin(), guesses.end(), [&](const db::CaptureSignal& s) { return s.value == guessed; });
    // If no guess named the old list, the move corrects nothing and there is nothing to learn.
    if (!was_guess) return {};
    return nlp::title_keywords(saved.title, nlp::lexicon_set({nlp::kLanguageEn}));
}

// The id parsed, then every check on the live row inside the write's step,
// so the row is read once, under the write lock.
ipc::Outcome<Task> save_checked(TaskContext& ctx, const db::Database& db, TaskPayload payload) {
    std::optional<base::Uuid> given;
    if (payload.id) {
        auto parsed = base::Uuid::parse(*payload.id);
        if (!parsed) return std::unexpected("not a task id: " + *payload.id);
        given = *parsed;
    }
    // A redacted view sent back carries an empty title and a null note: any
    // title or note member, null included, meets the lock of a hidden task.
    const bool touches_texts = !payload.title.left_out() || !payload.description.left_out();

    // What quick capture guessed for this task, and whether it may learn.
    std::vector<db::CaptureSignal> guesses;
    bool learning = false;
    if (given) {
        // Guesses are looked up under a key made from the task's own id, so a payload without an
        // id has none. Both reads are optional to the save: a failed lookup leaves no guesses, and
        // failed settings fall back to the default for learning.
        const std::string features[] = {"task:" + given->to_string()};
        if (auto rows = db.capture_learning(features)) guesses = std::move(*rows);
        auto settings = db.load_settings();
        learning = settings ? settings->capture_learning : db::AppSettings{}.capture_learning;
    }
    // A given id with no live row is not refused: the callback then builds a new task under that
    // id.
    const base::Uuid id = given ? *given : *base::Uuid::new_v4();

    // The callback can only return a write or nothing, so it leaves the reason for a refusal in
    // refused and the old row in before. The code after the write reads both.
    std::optional<ipc::Failure> refused;
    std::optional<Task> before;
    // The callback moves the payload out, so it must run no more than once for each save.
    auto saved = db.write_task(id, kNewTagColor, [&](const std::optional<Task>& live) -> std::optional<db::Database::TaskWrite> {
        // The lock is tested before the content checks, so a hidden task answers task_locked
        // whatever the texts sent hold. Edits that leave out both title and description go through
        // without revealing the task.
        if (live && touches_texts && live->is_locked && !ctx.is_task_revealed(id)) {
            refused = ipc::Failure::bare(ipc::bare::task_locked);
            return std::nullopt;
        }
        auto checked = check_payload(ctx, std::move(payload), live ? &*live : nullptr);
        if (!checked) {
            refused = std::move(checked).error();
            return std::nullopt;
        }
        auto fields = merge_task_payload(live, std::move(checked->edit));
        if (!fields) {
            refused = std::move(fields).error();
            return std::nullopt;
        }
        db::Database::TaskWrite write;
        write.tag_names = std::move(checked->tag_names);
        if (checked->list_name)
            write.list_by_name = db::Database::NamedList{std::move(*checked->list_name), std::string(kNewListColor)};
        if (!live) {
            write.task = new_task_from_fields(std::move(*fields), id, kPageDeviceId, ctx.clock(), ctx.zones());
            return write;
        }
        // The old row is copied because the list correction further down compares it with the
        // saved one. It stays empty for a new task, which skips that step.
        before = *live;
        // Starting from the whole live row keeps what the edit never touches, such as created_at,
        // status and order_key.
        write.task = *live;
        apply_task_edit(write.task, std::move(*fields), ctx.clock(), ctx.zones());
        return write;
    });
    if (!saved) return std::unexpected(db_failure(saved.error()));
    // The write itself succeeded but yielded no task, which is how a refusal by the callback
    // arrives. The fallback text applies only if no reason was recorded.
    if (!*saved) return std::unexpected(refused.value_or(ipc::Failure::text("a new task needs a title")));
    Task task = std::move(**saved);

    if (before) {
        const bool list_changed = !before->list_id || before->list_id != task.list_id;
        if (list_changed) {
            // Once the task has moved, its old guesses are dropped, even when learning is switched
            // off. The results here and below are ignored on purpose, since the task is already
            // saved and must not be reported as failed.
            for (const auto& row : guesses) (void)db.forget_capture_signal(row.feature, row.field, row.value);
        }
        const auto keywords =
            corrected_guess_keywords(*before, task, learning, guesses, domain::timestamp_now(ctx.clock()));
        // Keywords exist only if the old list was known, so before->list_id can be dereferenced
        // here. The old list is recorded with 0 and 1, the new one with 1 and 0, and a move to the
        // inbox records nothing for the new list.
        if (!keywords.empty()) {
            (void)db.record_capture_signal(keywords, "list", before->list_id->to_string(), 0, 1);
            if (task.list_id && *task.list_id != inbox_list_id())
                (void)db.record_capture_signal(keywords, "list", task.list_id->to_string(), 1, 0);
        }
    }
    // Reached only after a successful write, so a refused or failed save sends no signal.
    ctx.signal_tasks_changed();
    return task;
}

}  // namespace

ipc::Outcome<domain::TaskView> save_task_body(TaskContext& ctx, TaskPayload payload) {
    auto db = ctx.database();
    // No database is available before one is installed or while an erase is running, and both
    // cases get the same answer.
    if (!db) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    auto saved = save_checked(ctx, *db, std::move(payload));
    if (!saved) return std::unexpected(std::move(saved).error());
    return build_task_view(*db, ctx, std::move(*saved));
}

}  // namespace orvane::commands::tasks
