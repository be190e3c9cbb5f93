// Other apps export a repeating task once per occurrence and keep dates in
// the past; this brings such a file into the shape the program keeps.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <set>

#include "orvane/archive/import/dates.hpp"
#include "orvane/archive/import/import_dates.hpp"
#include "orvane/archive/import/import_preview.hpp"
#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/domain/recurrence.hpp"
#include "orvane/domain/schedule.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::archive {
namespace {

using domain::CivilDate;
using domain::Task;
using domain::Timestamp;

// Makes titles that differ in case or spacing equal: " Water  Plants" becomes "water plants".
std::string match_text(std::string_view text) { return base::to_lower(base::collapse_white_space(trim_text(text))); }

// The task's own zone comes first; the import's zone steps in when there is none or its name is
// unknown.
const date::time_zone* task_zone(const Task& task, const date::time_zone* zone) {
    if (task.time_zone)
        if (const auto* z = base::find_time_zone(*task.time_zone)) return z;
    return zone;
}

// Fixed width, so equal times give equal text in the series key: 9:05 becomes "09:05:00".
std::string hms(domain::CivilTime t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02u:%02u:%02u", t.hour(), t.minute(), t.second());
    return buf;
}

bool ascii_equal(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        auto low = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return low(x) == low(y);
    });
}

// Names match in any ASCII case, and the spelling that came first stays.
void add_tag_name(std::vector<std::string>& names, std::string_view name) {
    if (std::ranges::none_of(names, [&](const std::string& n) { return ascii_equal(n, name); }))
        names.emplace_back(name);
}

// Stops at the largest value instead of wrapping round to zero.
void bump(std::uint32_t& n) {
    if (n < std::numeric_limits<std::uint32_t>::max()) ++n;
}

// Brings a kept series task up to date on or after today.
void bring_up_to_date(Task& t, CivilDate today, Timestamp now, const date::time_zone* zone) {
    // Requires a recurrence rule, as it is read without a check. On return do_date is set and
    // never lies before today.
    const auto* tz = task_zone(t, zone);
    std::optional<CivilDate> base = t.do_date ? t.do_date : local_due_date(t, zone);
    if (!base) {
        t.do_date = today;
    } else if (*base >= today) {
        t.do_date = *base;
    } else {
        // The last planned date is remembered as missed before do_date moves on.
        t.recurrence_metadata.missed_occurrence_date = *base;
        std::optional<CivilDate> next;
        // Just a fixed schedule is stepped through its rule. Other modes, and a step that gives no
        // usable date, leave next empty, and the task falls to today.
        if (std::holds_alternative<domain::FixedScheduleMode>(t.recurrence_rule->mode.value)) {
            auto step = domain::first_occurrence_from(*t.recurrence_rule, *base, today);
            if (auto* n = std::get_if<domain::ScheduleStep::Next>(&step.value)) next = n->date;
            else if (auto* r = std::get_if<domain::ScheduleStep::Rolled>(&step.value)) next = r->date;
            if (next && *next < today) next.reset();
        }
        t.do_date = next.value_or(today);
        t.recurrence_metadata.roll_forward_count = std::max<std::uint32_t>(t.recurrence_metadata.roll_forward_count, 1);
    }
    // A past due time moves to the new do date and keeps its local time of day: due on the 3rd at
    // 17:00 with do_date now the 10th becomes the 10th at 17:00. If that local time gives no
    // instant, both due fields are cleared together.
    if (t.due_date && *t.due_date < now) {
        const auto old = domain::civil_in_zone(*t.due_date, tz);
        const domain::CivilDateTime moved{*t.do_date, old.time};
        if (auto at = instant_from_local(moved, tz)) {
            t.due_date = *at;
            t.due_local = moved;
        } else {
            t.due_date.reset();
            t.due_local.reset();
        }
    }
    t.horizon = *t.do_date <= today ? domain::Horizon::today : domain::Horizon::upcoming;
}

// Folds one more occurrence into the kept task, which has already been brought up to date. With
// today the 10th, copies from the 3rd and the 5th leave the 5th as the missed date, and a copy for
// the 12th replaces a kept do date of the 17th. The horizon is not touched here; the second pass
// corrects it when the date becomes today.
void merge_copy(ImportedTask& kept, const ImportedTask& copy, CivilDate today) {
    auto& k = kept.task;
    bump(k.recurrence_metadata.roll_forward_count);
    if (copy.task.do_date && *copy.task.do_date < today) {
        auto& missed = k.recurrence_metadata.missed_occurrence_date;
        missed = missed ? std::max(*missed, *copy.task.do_date) : *copy.task.do_date;
    }
    if (copy.task.do_date && *copy.task.do_date >= today &&
        (!k.do_date || *copy.task.do_date < *k.do_date || *k.do_date < today))
        k.do_date = copy.task.do_date;
    for (const auto& name : copy.tag_names) add_tag_name(kept.tag_names, name);
}

}  // namespace

// Text that is equal for occurrences of the same series. The do date is left out, because it
// differs from one occurrence to the next, and so are the tags, which merge_copy unites. Absent
// values are written as null or empty text, so each field keeps its place and can't be taken for
// its neighbour.
std::string series_key_text(const ImportedTask& imported, const date::time_zone* zone) {
    const Task& t = imported.task;
    nlohmann::json key = nlohmann::json::array();
    key.push_back(match_text(t.title));
    if (t.recurrence_rule) {
        auto rule = domain::recurrence_rule_to_json_value(*t.recurrence_rule);
        // The end date gets a place of its own below, and the display text does not affect the
        // match.
        rule.erase("until_date");
        rule.erase("display_text");
        key.push_back(std::move(rule));
        key.push_back(t.recurrence_rule->until_date ? nlohmann::json(domain::format_civil_date(*t.recurrence_rule->until_date))
                                                    : nlohmann::json());
    } else {
        key.push_back(nullptr);
        key.push_back(nullptr);
    }
    key.push_back(t.scheduled_time ? nlohmann::json(*t.scheduled_time) : nlohmann::json());
    if (imported.list_name) key.push_back(match_text(*imported.list_name));
    else if (t.list_id) key.push_back(t.list_id->to_string());
    else key.push_back(nullptr);
    key.push_back(t.description ? std::string(trim_text(*t.description)) : std::string());
    nlohmann::json steps = nlohmann::json::array();
    for (const auto& s : t.subtasks) steps.push_back(match_text(s.title));
    key.push_back(std::move(steps));
    key.push_back(t.estimated_minutes ? nlohmann::json(*t.estimated_minutes) : nlohmann::json());
    key.push_back(t.emotional_weight ? nlohmann::json(static_cast<int>(*t.emotional_weight)) : nlohmann::json());
    key.push_back(t.reminder_lead_minutes ? nlohmann::json(*t.reminder_lead_minutes) : nlohmann::json());
    // The due date counts as its distance from the do date plus the local time. Do Monday and due
    // Wednesday at 17:00 therefore gives the same pair each week, though the dates differ.
    if (t.due_date) {
        const auto local = domain::civil_in_zone(*t.due_date, task_zone(t, zone));
        key.push_back(nlohmann::json::array(
            {t.do_date ? nlohmann::json(domain::days_between(*t.do_date, local.date)) : nlohmann::json(),
             hms(local.time)}));
    } else {
        key.push_back(nullptr);
    }
    return key.dump();
}

// Returns the indexes of the copies in rising order. Tasks that are not active or have no rule are
// never copies.
std::vector<std::size_t> recurring_duplicates(const std::vector<ImportedTask>& tasks, const date::time_zone* zone) {
    // The same judgement as the first pass below: a copy matches a kept task
    // by its key or its id, both as read, which merging never changes.
    std::vector<std::size_t> collapsed;
    std::set<std::string, std::less<>> keys;
    std::set<base::Uuid> ids;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const auto& imported = tasks[i];
        if (imported.task.status != domain::TaskStatus::active || !imported.task.recurrence_rule) continue;
        std::string key = series_key_text(imported, zone);
        if (keys.contains(key) || ids.contains(imported.task.id)) {
            collapsed.push_back(i);
            continue;
        }
        // Only a kept task is recorded; the id of a copy that matched by key finds no later
        // matches.
        keys.insert(std::move(key));
        ids.insert(imported.task.id);
    }
    return collapsed;
}

std::size_t count_recurring_duplicates(const std::vector<ImportedTask>& tasks, const date::time_zone* zone) {
    return recurring_duplicates(tasks, zone).size();
}

// Changes the vector in place, and the order of the passes matters: merging settles the do dates,
// the second pass derives horizons from them, and the third limits how many are left for today.
NormalisedCounts normalize_imported_tasks(std::vector<ImportedTask>& tasks, CivilDate today, Timestamp now,
                                          const date::time_zone* zone) {
    NormalisedCounts counts;
    // Pass 1: one task per repeating series, the kept ones closed up in
    // place (a second vector would hold every task twice).
    std::size_t kept = 0;
    std::map<std::string, std::size_t> by_key;
    std::map<base::Uuid, std::size_t> by_id;
    auto keep = [&](std::size_t i) {
        // The check avoids moving a task onto itself while nothing has been dropped yet. For a
        // series copy at index 2 of three tasks, the first two stay put, kept ends at 2 and the
        // tail is erased.
        if (i != kept) tasks[kept] = std::move(tasks[i]);
        ++kept;
    };
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        auto& imported = tasks[i];
        if (imported.task.status != domain::TaskStatus::active || !imported.task.recurrence_rule) {
            keep(i);
            continue;
        }
        // Must be taken before bring_up_to_date, which changes the dates the key is made from;
        // later copies still carry the dates as read.
        std::string key = series_key_text(imported, zone);
        std::optional<std::size_t> match;
        if (auto it = by_key.find(key); it != by_key.end()) match = it->second;
        else if (auto id = by_id.find(imported.task.id); id != by_id.end()) match = id->second;
        if (match) {
            merge_copy(tasks[*match], imported, today);
            ++counts.collapsed;
            continue;
        }
        bring_up_to_date(imported.task, today, now, zone);
        // Both maps store the place the task will have after closing up, not i. They are filled
        // before keep, which may move the task away.
        by_key.emplace(std::move(key), kept);
        by_id.emplace(imported.task.id, kept);
        keep(i);
    }
    tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(kept), tasks.end());

    // Pass 2: nothing left in the past.
    const Timestamp from = domain::add_seconds(now, -86'400).value_or(now);
    const Timestamp to = domain::add_seconds(now, 172'800).value_or(now);
    // The window runs from one day back to two days ahead of now. A task with a past do date but a
    // due time inside it still matters, so it is shown for today and keeps its date.
    auto in_window = [&](const Task& t) { return t.due_date && *t.due_date >= from && *t.due_date <= to; };
    for (auto& imported : tasks) {
        auto& t = imported.task;
        if (t.status != domain::TaskStatus::active || !t.do_date) continue;
        if (*t.do_date == today) {
            if (t.horizon == domain::Horizon::upcoming) t.horizon = domain::Horizon::today;
        } else if (*t.do_date < today && in_window(t)) {
            if (t.horizon == domain::Horizon::inbox || t.horizon == domain::Horizon::upcoming)
                t.horizon = domain::Horizon::today;
        } else if (*t.do_date < today) {
            // Other past tasks lose their do date and are put off, with a tag that lets them be
            // found again. Series tasks don't get here, as the first pass left them at today or
            // after.
            t.horizon = domain::Horizon::later;
            t.do_date.reset();
            bump(t.deferred_count);
            add_tag_name(imported.tag_names, "from-earlier");
            ++counts.rolled_forward;
        }
    }

    // Pass 3: at most three for today.
    std::vector<std::size_t> today_tasks;
    for (std::size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i].task.status == domain::TaskStatus::active && tasks[i].task.horizon == domain::Horizon::today)
            today_tasks.push_back(i);
    if (today_tasks.size() > 3) {
        // Sorts indexes, not tasks, so the tasks keep their order in the vector. From the fourth
        // place on, a task goes to later but keeps its dates.
        std::ranges::stable_sort(today_tasks, [&](std::size_t i, std::size_t j) {
            return recurring_duplicate_order(tasks[i].task, i, tasks[j].task, j, from, to);
        });
        for (std::size_t k = 3; k < today_tasks.size(); ++k) tasks[today_tasks[k]].task.horizon = domain::Horizon::later;
    }
    return counts;
}

}  // namespace orvane::archive
