/*
 * Turns a parsed import into a batch: tasks are normalised unless kept as they are, list and tag
 * names are matched to existing entries or given new ones, and finished tasks get completion log
 * entries. build_import_batch parses the content and hands the result to batch_from_parsed, which
 * moves the parsed data into the batch. import_landings works out the list for each task without
 * building a batch, so its rules for folded duplicates, list names and spelling have to stay in
 * step with batch_from_parsed.
 */
#include "orvane/archive/import/import_batch.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>

#include "orvane/archive/import/import_dates.hpp"
#include "orvane/archive/import/import_preview.hpp"
#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/uuid_block.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::archive {
namespace {

using domain::Task;
using domain::Timestamp;

// Folds ASCII letters only; other bytes must match exactly. This is narrower than base::to_lower,
// which makes the lookup keys for lists and tags.
bool ascii_equal(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        auto low = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return low(x) == low(y);
    });
}


// Milliseconds since the epoch, then a fixed counter: 1700000000 seconds and 123456789 nanoseconds
// give "1700000000123:0001". Overflow is clamped to the nearest 64-bit limit instead of wrapping.
std::string batch_clock_text(Timestamp now) {
    const auto s = now.unix_seconds();
    std::int64_t ms;
    if (__builtin_mul_overflow(s, 1000, &ms)) ms = s < 0 ? std::numeric_limits<std::int64_t>::min()
                                                         : std::numeric_limits<std::int64_t>::max();
    else if (__builtin_add_overflow(ms, now.subsec_nanos() / 1'000'000, &ms)) ms = std::numeric_limits<std::int64_t>::max();
    return std::to_string(ms) + ":0001";
}

// Zero padding makes text order agree with number order up to 999999: 2 gives "0|000002:", which
// sorts before "0|000010:".
std::string list_order_key(std::size_t n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0|%06zu:", n);
    return buf;
}

// Reminders by lead are placed on the do date, at its time or else 09:00.
void place_reminder(Task& t, Timestamp now, const date::time_zone* zone) {
    // A lead replaces whatever reminder the task came with. With a do date of 5 March, a scheduled
    // time of 00:10 and a lead of 30, the reminder falls on 4 March at 23:40.
    if (t.reminder_lead_minutes) {
        const date::time_zone* tz = zone;
        if (t.time_zone)
            if (const auto* z = base::find_time_zone(*t.time_zone)) tz = z;
        // Both are cleared first, so a task with a lead but no do date ends up with no reminder.
        t.reminder_local.reset();
        t.reminder_at.reset();
        if (t.do_date) {
            domain::CivilTime at = *domain::new_civil_time(9, 0, 0);
            if (t.scheduled_time)
                if (auto read = parse_time_of_day_hhmm(*t.scheduled_time)) at = *read;
            // The subtraction treats the civil time as if it were UTC, so the lead counts
            // wall-clock minutes. The zone comes in only when the result is turned into an
            // instant.
            const domain::CivilDateTime base_time{*t.do_date, at};
            if (auto base_instant = domain::timestamp_from_civil(base_time))
                if (auto moved = domain::add_seconds(*base_instant, -std::int64_t{*t.reminder_lead_minutes} * 60)) {
                    const auto local = domain::civil_utc(*moved);
                    t.reminder_local = local;
                    // Uses the task's own zone when it has one that is found, else the zone of the
                    // import.
                    t.reminder_at = instant_from_local(local, tz);
                }
        }
    }
    // Only reminders given as a fixed instant are dropped for being past; one computed from a lead
    // stays. A reminder exactly at now is kept.
    if (!t.reminder_lead_minutes && t.reminder_at && *t.reminder_at < now) {
        t.reminder_at.reset();
        t.reminder_local.reset();
    }
}

// Trims on both sides of the hash removal, so " ## home" gives "home" and a lone "#" gives an
// empty name, which the caller skips.
std::string_view without_hashes(std::string_view name) {
    name = trim_text(name);
    while (name.starts_with('#')) name.remove_prefix(1);
    return trim_text(name);
}

}  // namespace

// Accepts exactly two digits, a colon and two digits, so "9:00" fails on length. Whether the hour
// and minute are in range is left to new_civil_time.
std::optional<domain::CivilTime> parse_time_of_day_hhmm(std::string_view text) {
    if (text.size() != 5 || text[2] != ':') return std::nullopt;
    auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    if (!digit(0) || !digit(1) || !digit(3) || !digit(4)) return std::nullopt;
    return domain::new_civil_time((text[0] - '0') * 10 + (text[1] - '0'), (text[3] - '0') * 10 + (text[4] - '0'), 0);
}

// Fills only the local times that are missing. It runs after place_reminder, whose local time it
// therefore leaves alone.
void fill_local_times(Task& task, const date::time_zone* zone) {
    if (!task.due_local && task.due_date) task.due_local = domain::civil_in_zone(*task.due_date, zone);
    if (!task.reminder_local && task.reminder_at) task.reminder_local = domain::civil_in_zone(*task.reminder_at, zone);
}

ImportBatch batch_from_parsed(const i18n::Localisation& texts, ParsedImport parsed, bool as_is, domain::CivilDate today,
                              Timestamp now, const date::time_zone* zone) {
    ImportBatch batch;
    batch.format_key = parsed.format_key;
    batch.as_is = as_is;
    batch.is_lossless = parsed.is_lossless;
    // Comes before the loop over tasks, so that lists, tags and log entries are worked out from
    // the normalised tasks.
    if (!as_is) {
        const auto counts = normalize_imported_tasks(parsed.tasks, today, now, zone);
        batch.collapsed_recurring_duplicates = counts.collapsed;
        batch.rolled_forward = counts.rolled_forward;
    }
    base::UuidBlock ids;
    auto new_id = [&ids] { return ids.next().value_or(base::Uuid{}); };
    const std::string batch_id = new_id().to_string();
    const std::string clock = batch_clock_text(now);
    // One generated owner id is shared by the lists created below; lists that came with the import
    // keep their own.
    const base::Uuid owner = new_id();
    std::map<std::string, base::Uuid> list_ids, tag_ids;
    // These maps have to be filled before the lists and tags are moved into the batch. When two
    // names lower to the same key, emplace keeps the first.
    for (const auto& l : parsed.lists) list_ids.emplace(base::to_lower(l.name), l.id);
    for (const auto& t : parsed.tags) tag_ids.emplace(base::to_lower(t.name), t.id);
    // Rows repeat a few list and tag names, and lowering one goes through
    // the Unicode tables, so each name as written is lowered once.
    std::unordered_map<std::string, std::string> lowered;
    // The returned reference stays valid while more names are added, because unordered_map doesn't
    // move its elements when it rehashes.
    auto lower_key = [&](std::string_view name) -> const std::string& {
        auto it = lowered.find(std::string(name));
        if (it == lowered.end()) it = lowered.emplace(std::string(name), base::to_lower(name)).first;
        return it->second;
    };
    // Ids of tasks that already have a log entry, so that the loop doesn't write a second one.
    std::set<base::Uuid> logged;
    for (const auto& e : parsed.completion_log) logged.insert(e.task_id);
    batch.lists = std::move(parsed.lists);
    batch.tags = std::move(parsed.tags);
    batch.completion_log = std::move(parsed.completion_log);

    for (auto& imported : parsed.tasks) {
        Task& t = imported.task;
        // A lossless import keeps its reminders as they came.
        if (!parsed.is_lossless) place_reminder(t, now, zone);
        fill_local_times(t, zone);
        if (!t.import_batch_id) t.import_batch_id = batch_id;

        // A task without a list name skips this block and keeps the list_id it already has.
        if (imported.list_name) {
            const auto kept = import_list_name(imported);
            // A blank name or "inbox" means no list, so both the name and the id are cleared.
            if (!kept) {
                imported.list_name.reset();
                t.list_id.reset();
            } else {
                // Copied because kept is a view of imported.list_name, which is overwritten below.
                std::string name(*kept);
                const std::string& key = lower_key(name);
                auto it = list_ids.find(key);
                if (it == list_ids.end()) {
                    // Counts the lists that came with the import as well, so colours and order
                    // keys carry on after them: with three such lists, the first new one takes
                    // number 3 and the key "0|000003:". The palette wraps around at its end.
                    const std::size_t n = batch.lists.size();
                    domain::List l;
                    l.id = new_id();
                    l.name = name;
                    l.kind = domain::ListKind::personal;
                    l.owner_id = owner;
                    l.color_hex = std::string(kImportListPalette[n % kImportListPalette.size()]);
                    l.order_key = list_order_key(n);
                    l.created_at = l.updated_at = now;
                    l.hlc_timestamp = clock;
                    it = list_ids.emplace(key, l.id).first;
                    batch.lists.push_back(std::move(l));
                }
                imported.list_name = name;
                t.list_id = it->second;
            }
        }

        std::vector<std::string> kept;
        for (const auto& raw : imported.tag_names) {
            std::string_view name = without_hashes(raw);
            if (name.empty()) continue;
            // Drops repeats within one task and keeps the first spelling: "#Home" followed by
            // "home" leaves "Home".
            if (std::ranges::any_of(kept, [&](const std::string& k) { return ascii_equal(k, name); })) continue;
            kept.emplace_back(name);
            const std::string& key = lower_key(name);
            auto it = tag_ids.find(key);
            if (it == tag_ids.end()) {
                domain::Tag tag;
                tag.id = new_id();
                tag.name = std::string(name);
                tag.is_system = key == kFromEarlierTag;
                tag.color_hex = std::string(tag.is_system ? kFromEarlierColor : std::string_view("#94A3B8"));
                tag.created_at = now;
                it = tag_ids.emplace(key, tag.id).first;
                batch.tags.push_back(std::move(tag));
            }
            // The id can be present already, either from the import itself or because two
            // spellings that differ in non-ASCII case share one lowered key.
            if (std::ranges::find(t.tag_ids, it->second) == t.tag_ids.end()) t.tag_ids.push_back(it->second);
        }
        imported.tag_names = std::move(kept);

        const bool finished = t.status == domain::TaskStatus::completed || t.status == domain::TaskStatus::let_go;
        if (finished && !logged.contains(t.id)) {
            // The log time is completed_at, else let_go_at, else now. The same time then fills the
            // field that matches the status if it is empty, so task and log agree.
            const Timestamp at = t.completed_at ? *t.completed_at : t.let_go_at ? *t.let_go_at : now;
            if (t.status == domain::TaskStatus::completed && !t.completed_at) t.completed_at = at;
            if (t.status == domain::TaskStatus::let_go && !t.let_go_at) t.let_go_at = at;
            domain::CompletionLogEntry e;
            e.id = new_id();
            e.task_id = t.id;
            // The list was settled earlier in this pass, so the entry records the final list_id.
            e.list_id = t.list_id;
            e.title = t.title;
            e.status = t.status;
            e.completed_at = at;
            e.estimated_minutes = t.estimated_minutes;
            e.emotional_weight = t.emotional_weight;
            batch.completion_log.push_back(std::move(e));
            logged.insert(t.id);
        }
    }
    batch.tasks = std::move(parsed.tasks);
    batch.members = std::move(parsed.members);
    batch.list_groups = std::move(parsed.list_groups);
    // Rendered to English text here because the next statement moves the messages away.
    for (const auto& m : parsed.warnings) batch.warnings.push_back(render_localized_message(texts, m, "en"));
    batch.warning_messages = std::move(parsed.warnings);
    batch.skipped_row_reasons = std::move(parsed.skipped_row_reasons);
    batch.skipped_row_messages = std::move(parsed.skipped_row_messages);
    batch.skipped_rows = parsed.skipped_rows;
    return batch;
}

// Decides whether a task names a list of its own: blank text and "inbox" in any ASCII case do not.
// The result is a view into the task's string, so it must not outlive or survive a change to it.
std::optional<std::string_view> import_list_name(const ImportedTask& task) {
    if (!task.list_name) return std::nullopt;
    const std::string_view name = trim_text(*task.list_name);
    if (name.empty() || ascii_equal(name, "inbox")) return std::nullopt;
    return name;
}

// The landings point into parsed and hold views of its names, so parsed must stay alive and
// unchanged while they are used. Order follows the tasks, with folded duplicates left out.
std::vector<ImportLanding> import_landings(const ParsedImport& parsed, bool as_is, const date::time_zone* zone) {
    const std::vector<std::size_t> folded = as_is ? std::vector<std::size_t>{} : recurring_duplicates(parsed.tasks, zone);
    // By lowered name, the spelling the batch's list of that name has: the
    // file's list, else the first task's that names it; each name as
    // written is lowered once.
    std::unordered_map<std::string, std::string_view> spelt;
    for (const auto& l : parsed.lists) spelt.try_emplace(base::to_lower(l.name), l.name);
    // Points at entries of spelt, which keep their address as that map grows.
    std::unordered_map<std::string_view, const std::string_view*> written;
    auto spelling = [&](std::string_view name) {
        auto it = written.find(name);
        if (it == written.end()) {
            auto& entry = *spelt.try_emplace(base::to_lower(name)).first;
            // A null data pointer marks an entry that try_emplace has just made without a
            // spelling; the first task to use the name supplies it.
            if (entry.second.data() == nullptr) entry.second = name;
            it = written.emplace(name, &entry.second).first;
        }
        return *it->second;
    };
    std::vector<ImportLanding> out;
    out.reserve(parsed.tasks.size() - folded.size());
    auto next_folded = folded.begin();
    for (std::size_t i = 0; i < parsed.tasks.size(); ++i) {
        // A single forward walk, which relies on the folded indexes being in ascending order.
        if (next_folded != folded.end() && *next_folded == i) {
            ++next_folded;
            continue;
        }
        const auto& imported = parsed.tasks[i];
        ImportLanding landing{&imported, std::nullopt, std::nullopt};
        // Three outcomes: no name keeps the task's list_id, a usable name gives the shared
        // spelling, and a blank or "inbox" name leaves both empty.
        if (!imported.list_name) {
            landing.list_id = imported.task.list_id;
        } else if (const auto name = import_list_name(imported)) {
            landing.list_name = spelling(*name);
        }
        out.push_back(landing);
    }
    return out;
}

// A parse error is passed on unchanged and no batch is built. The same today, now and zone go to
// both steps, so relative dates are judged against one moment.
base::Result<ImportBatch, ImportError> build_import_batch(i18n::Localisation& texts, std::string_view source_name,
                                                          std::string_view content, bool as_is, domain::CivilDate today,
                                                          Timestamp now, const date::time_zone* zone) {
    auto parsed = parse_import(texts, source_name, content, ImportOptions{zone, today, now});
    if (!parsed) return std::unexpected(std::move(parsed.error()));
    return batch_from_parsed(texts, std::move(*parsed), as_is, today, now, zone);
}

// Matches exactly, including case; an absent mode counts as false.
bool keep_as_is(const std::optional<std::string>& mode) { return mode && (*mode == "as_is" || *mode == "asis"); }

}  // namespace orvane::archive
