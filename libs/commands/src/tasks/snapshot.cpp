/*
 * Builds the JSON a page starts from, and the smaller reply that brings it up to date. The
 * starting snapshot streams through a callback in pieces, either as one object or as an object
 * with the open tasks followed by lines with the remaining ones. It carries a change number read
 * before the tasks, and the update reply answers for a number given by the caller. Both replies
 * share the writers for lists, groups and duplicate names.
 */
#include "orvane/commands/tasks/snapshot.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <variant>

#include "orvane/commands/ai_key.hpp"
#include "orvane/commands/page_entries.hpp"
#include "orvane/commands/tasks/task_bodies.hpp"
#include "orvane/commands/tasks/task_views.hpp"
#include "orvane/domain/name_key.hpp"
#include "orvane/domain/tag_names.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/domain/time/zones.hpp"
#include "orvane/domain/workload.hpp"
#include "orvane/i18n/date_order.hpp"
#include "tasks/task_text.hpp"

namespace orvane::commands::tasks {

namespace json = base::json;

// Finds lists whose names share a normalized key. Names used once are left out, and the groups
// come in key order because the map is sorted. The map holds pointers into `lists`, which must
// stay unchanged meanwhile.
std::vector<DuplicateLists> group_by_normalized_name(std::span<const domain::List> lists) {
    std::map<std::string, std::vector<const domain::List*>> by_key;
    for (const auto& l : lists) by_key[domain::name_key(l.name)].push_back(&l);
    std::vector<DuplicateLists> out;
    for (auto& [key, group] : by_key) {
        if (group.size() < 2) continue;
        // Oldest first, with the id text breaking ties, so the result does not depend on the input
        // order. The oldest list lends the group its name and its id comes first.
        std::sort(group.begin(), group.end(), [](const domain::List* a, const domain::List* b) {
            if (a->created_at != b->created_at) return a->created_at < b->created_at;
            return a->id.to_string() < b->id.to_string();
        });
        DuplicateLists d;
        d.name = group.front()->name;
        for (const auto* l : group) d.list_ids.push_back(l->id);
        out.push_back(std::move(d));
    }
    return out;
}

namespace {

void write_duplicates(json::Writer& w, std::span<const domain::List> lists) {
    // The key is written even without duplicates, as an empty array.
    w.key("duplicate_lists").begin_array();
    for (const auto& d : group_by_normalized_name(lists)) {
        w.begin_object().member("name", d.name);
        domain::write_id_list_field(w, "list_ids", d.list_ids);
        w.end_object();
    }
    w.end_array();
}

void write_views(json::Writer& w, std::string_view key, const std::vector<domain::TaskView>& views) {
    w.key(key).begin_array();
    for (const auto& v : views) domain::write_task_view(w, v);
    w.end_array();
}

// Hands the text written so far to `write` once it reaches a piece's size.
struct Pieces {
    // Both references belong to the caller: `out` is the very string the JSON writers append to,
    // so offering a piece empties it under them.
    const ReplyPieces& write;
    std::size_t piece_bytes;
    std::string& out;
    // Set once the callback answers false and never reset; from then on offers do nothing.
    bool stopped = false;
    // For a size of 1000, 700 waiting bytes are kept and 1200 go out whole, so a piece can exceed
    // the size by what was added since the last offer. `last` sends a short remainder, but empty
    // text is never sent.
    void offer(bool last = false) {
        if (stopped || (!last && out.size() < piece_bytes) || out.empty()) return;
        stopped = !write(out);
        out.clear();
    }
};

}  // namespace

// In two parts, the first object ends with a newline, further lines hold the other tasks, and the
// last of them also has `places`. An error can come after pieces were handed out, so a caller must
// not take what it received as complete until this succeeds.
ipc::Outcome<void> write_bootstrap_state(TaskContext& ctx, const ReplyPieces& write, std::size_t piece_bytes,
                                         BootstrapParts parts, std::size_t rest_line_bytes) {
    auto db = ctx.database();
    if (!db) return std::unexpected(locked_text());
    const auto opening = ctx.opening_record(*db);
    const auto today = domain::local_now(ctx.clock(), ctx.zones()).date;

    bool settings_unreadable = false;
    db::AppSettings settings;
    if (auto read = db->load_settings()) {
        settings = std::move(*read);
    } else {
        ctx.log().warn("settings unreadable; showing defaults", {{"error", std::string(db::db_error_kind(read.error()))}});
        // Defaults keep the page usable, and this flag goes into the reply so that they are not
        // mistaken for the stored settings.
        settings_unreadable = true;
    }
    const auto locale = ctx.localisation().apply_locale_preferences(settings.language, settings.region_format);
    ctx.localisation().set_capture_date_order(i18n::capture_date_order_from_setting(settings.capture_date_order));
    retime_floating_tasks(ctx, *db);

    // Read before the tasks: a change made meanwhile shows in both answers.
    auto seq = db->latest_task_change_seq();
    if (!seq) return std::unexpected(db_failure(seq.error()));

    std::string out;
    out.reserve(piece_bytes + 4096);
    Pieces pieces{write, piece_bytes, out};
    // False means the reader has gone and the array was left open, so the caller must stop
    // writing.
    const auto write_tasks = [&](json::Writer& to, const std::vector<domain::TaskView>& of) {
        to.key("tasks").begin_array();
        for (const auto& v : of) {
            domain::write_task_view(to, v);
            pieces.offer();
            if (pieces.stopped) return false;
        }
        to.end_array();
        return true;
    };
    const auto gone = [] { return std::unexpected(std::string("the snapshot's reader went away")); };
    std::vector<domain::Tag> tag_rows;  // the first text's, for the second's names
    // The whole reply but for the tasks left to a second part.
    const auto write_first = [&](std::vector<domain::Task> tasks) -> ipc::Outcome<void> {
        auto lists = db->lists();
        if (!lists) return std::unexpected(db_failure(lists.error()));
        auto groups = db->list_groups();
        if (!groups) return std::unexpected(db_failure(groups.error()));
        auto tags = db->tags();
        if (!tags) return std::unexpected(db_failure(tags.error()));

        std::vector<base::Uuid> shared;
        for (const auto& l : *lists)
            if (l.kind == domain::ListKind::shared) shared.push_back(l.id);
        // Lists, groups and tags fail the reply when unreadable. Members, calendar blocks, pace
        // and the latest sweep do not: a failed read leaves them empty or null.
        std::vector<domain::ListMember> members;
        if (auto read = db->list_members(shared))
            for (auto& [id, m] : *read) members.push_back(std::move(m));

        std::vector<domain::CalendarBlock> blocks_today;
        if (auto read = db->calendar_blocks(today)) blocks_today = std::move(*read);
        std::vector<domain::CalendarBlock> all_blocks;
        if (auto read = db->calendar_blocks(std::nullopt)) all_blocks = std::move(*read);
        // A first day of 0 counts as 1, and the clamp keeps the arithmetic below within 1 to 7.
        const int first_day = std::clamp<int>(locale->first_day == 0 ? 1 : locale->first_day, 1, 7);
        const int weekday = static_cast<int>(domain::weekday_of(today)) + 1;
        // Adding 7 keeps the remainder from going negative. Weekday 3 with first day 7 gives (3 -
        // 7 + 7) % 7 = 3, so the week began three days ago; when both are equal it begins today.
        const auto week_start = *domain::add_days(today, -((weekday - first_day + 7) % 7));
        // Six weeks from the week's start, with the end day itself excluded. If that date cannot
        // be formed, the end equals the start and no block is ahead.
        const auto week_end = domain::add_days(week_start, 42).value_or(week_start);
        std::vector<domain::CalendarBlock> ahead;
        for (const auto& b : all_blocks)
            if (b.date_local >= week_start && b.date_local < week_end) ahead.push_back(b);

        std::optional<float> pace;
        if (auto log = db->completion_log(400)) {
            const auto ratio = domain::estimate_pace_ratio(*log);
            // JSON has no form for infinity or NaN, so such a ratio is sent as null.
            if (ratio && std::isfinite(*ratio)) pace = *ratio;
        }
        std::optional<domain::Timestamp> latest_sweep;
        if (auto sweeps = db->latest_sweeps(1); sweeps && !sweeps->empty()) latest_sweep = sweeps->front().swept_at;

        // Active now and hidden or not, by id text, for the missed reminders;
        // a completed task left to the second part is not active.
        std::unordered_map<std::string, std::pair<bool, bool>> live_by_id;
        // Must be filled before `tasks` is moved into the views below.
        for (const auto& t : tasks)
            live_by_id.emplace(t.id.to_string(), std::pair{t.status == domain::TaskStatus::active,
                                                           t.is_locked && !ctx.is_task_revealed(t.id)});
        const bool has_ai_key = saved_ai_key_matches(*db, settings.ai_provider, settings.ai_base_url, ctx.log());
        auto views = build_task_views(*db, ctx, std::move(tasks));

        json::Writer w(out);
        w.begin_object();
        if (!write_tasks(w, views)) return gone();
        // The views are already in the text, so their contents are dropped before the rest is
        // built.
        views = {};
        domain::write_lists_field(w, *lists);
        domain::write_list_groups_field(w, *groups);
        domain::write_members_field(w, "list_members", members);
        domain::write_tags_field(w, *tags);
        write_settings_entry(w, settings, has_ai_key);
        w.member("settings_unreadable", settings_unreadable);
        w.member("absence_detected", opening.absence_days.has_value());
        w.member("absence_days", opening.absence_days);
        w.member("first_launch", opening.first_launch);
        std::string sweep_text;
        domain::write_optional_timestamp_json(latest_sweep, sweep_text);
        w.key("latest_sweep_at").raw(sweep_text);
        domain::write_calendar_blocks_field(w, "calendar_blocks", blocks_today);
        domain::write_calendar_blocks_field(w, "calendar_blocks_ahead", ahead);
        w.key("estimate_pace");
        if (pace) w.float32(*pace);
        else w.null();
        // Counts all blocks read, not just those of today or the six weeks ahead.
        w.member("calendar_block_count", static_cast<std::uint64_t>(all_blocks.size()));
        w.key("os_info").raw(ctx.os_info_json());
        w.key("missed_reminders").begin_array();
        for (const auto& m : opening.missed_reminders) {
            auto it = live_by_id.find(m.task_id);
            // A reminder is passed over when its task is not among those read or is no longer
            // active. One on a hidden task is still reported, but without its title and marked as
            // redacted.
            if (it == live_by_id.end() || !it->second.first) continue;
            const bool hidden = it->second.second;
            w.begin_object().member("task_id", m.task_id).member("title", hidden ? std::string() : m.title);
            w.member("redacted", hidden).end_object();
        }
        w.end_array();
        write_duplicates(w, *lists);
        write_locale_entry(w, *locale);
        w.member("changes_seq", *seq);
        w.end_object();
        // Moved out last, after the tags were written, for the second part to name its tasks from.
        tag_rows = std::move(*tags);
        return {};
    };

    if (parts == BootstrapParts::one) {
        auto tasks = db->live_tasks();
        if (!tasks) return std::unexpected(db_failure(tasks.error()));
        if (auto first = write_first(std::move(*tasks)); !first) return first;
    } else {
        // The completed tasks are most of a long-used file, and a screen's
        // open rows need none of them: the first text is out before they are
        // read, and the read stays open meanwhile, so they and their places
        // are what one read then gives.
        ipc::Outcome<void> first;
        // The newline goes with the first text: the reader knows it whole
        // only there.
        auto rest = db->live_tasks_open_first([&](std::vector<domain::Task> open) {
            // The callback can answer only true or false, so the actual error is kept in `first`.
            // It starts as a success and stays so if the callback is never reached.
            first = write_first(std::move(open));
            if (!first) return false;
            out.push_back('\n');
            pieces.offer(true);
            return !pieces.stopped;
        });
        // These two come before the database's own error because a callback that answered false
        // ended the read itself, and its cause is found here.
        if (!first) return first;
        if (pieces.stopped) return gone();
        if (!rest) return std::unexpected(db_failure(rest.error()));
        // From the tags the first text named, so both parts name them alike.
        const domain::TagNames names(tag_rows);
        std::vector<domain::TaskView> views;
        views.reserve(rest->tasks.size());
        for (auto& t : rest->tasks) {
            // Worked out in its own statement, because `t` is moved from in the next.
            const bool revealed = !t.is_locked || ctx.is_task_revealed(t.id);
            views.push_back(domain::make_task_view(std::move(t), names, revealed));
        }
        // In lines of about `rest_line_bytes`: the reader parses each as it
        // comes, where one long text would hold its thread at the end.
        rest_line_bytes = std::max<std::size_t>(rest_line_bytes, 1);
        // The minimum of one byte puts at least one view on each line while any remain; with zero,
        // this loop would write empty lines forever. With no views, one line still goes out so
        // that `places` arrives.
        for (std::size_t next = 0;;) {
            json::Writer line(out);
            line.begin_object().key("tasks").begin_array();
            // The limit is tested before each view, so a line may run over: at 1000 bytes with
            // views of 400, the third starts at 800 and the line closes at 1200.
            for (std::size_t written = 0; next < views.size() && written < rest_line_bytes;) {
                const auto before = out.size();
                domain::write_task_view(line, views[next++]);
                // Measured before the offer, which may empty `out` and would make this difference
                // wrap around.
                written += out.size() - before;
                pieces.offer();
                if (pieces.stopped) return gone();
            }
            line.end_array();
            if (next < views.size()) {
                line.end_object();
                out.push_back('\n');
                continue;
            }
            line.key("places").begin_array();
            for (const auto at : rest->places) {
                line.integer(at);
                // A stop is not checked here: later offers do nothing, and the check after the
                // last piece catches it.
                pieces.offer();
            }
            line.end_array();
            line.end_object();
            break;
        }
    }
    pieces.offer(true);
    if (pieces.stopped) return gone();

    // Reached only once the whole reply was handed over, so a failed or abandoned snapshot leaves
    // the interface language as it was.
    ctx.apply_ui_language(locale->ui_locale);
    return {};
}

// Collects the pieces, of about 1048576 bytes each, into one string. The callback always answers
// true, so the error for a departed reader cannot arise here.
ipc::Outcome<std::string> get_bootstrap_state_body(TaskContext& ctx) {
    std::string whole;
    auto written = write_bootstrap_state(ctx, [&whole](std::string_view piece) {
        whole.append(piece);
        return true;
    }, std::size_t(1) << 20);
    if (!written) return std::unexpected(std::move(written).error());
    return whole;
}

// Tasks come as changes after `since`, while lists, groups and duplicate names are sent whole each
// time.
ipc::Outcome<std::string> get_tasks_since_body(TaskContext& ctx, std::int64_t since) {
    auto db = ctx.database();
    if (!db) return std::unexpected(locked_text());
    retime_floating_tasks(ctx, *db);
    auto feed = db->task_changes_since(since);
    if (!feed) return std::unexpected(db_failure(feed.error()));
    std::string out;
    json::Writer w(out);
    if (std::holds_alternative<db::TaskChangesAhead>(*feed)) {
        // When the database finds the number ahead of it, the reply keeps the same keys with empty
        // arrays, and `reset` tells that they are no list of changes.
        w.begin_object().member("seq", 0).member("reset", true);
        for (auto key : {"tasks", "deleted", "ids", "lists", "list_groups", "duplicate_lists"})
            w.key(key).begin_array().end_array();
        w.end_object();
        return out;
    }
    auto& changes = std::get<db::TaskChangesSince>(*feed);
    auto lists = db->lists();
    if (!lists) return std::unexpected(db_failure(lists.error()));
    auto groups = db->list_groups();
    if (!groups) return std::unexpected(db_failure(groups.error()));
    // Only the tasks are moved out of `changes`; its number and id lists are still needed below.
    auto views = build_task_views(*db, ctx, std::move(changes.tasks));

    // An estimate to spare regrowth, not a limit: 10 tasks and 100 ids reserve 256 + 7000 + 3900 =
    // 11156 bytes, and longer text still fits by growing.
    out.reserve(256 + views.size() * 700 + changes.ids.size() * 39);
    w.begin_object().member("seq", changes.seq).member("reset", false);
    write_views(w, "tasks", views);
    domain::write_id_list_field(w, "deleted", changes.removed);
    domain::write_id_list_field(w, "ids", changes.ids);
    domain::write_lists_field(w, *lists);
    domain::write_list_groups_field(w, *groups);
    write_duplicates(w, *lists);
    w.end_object();
    return out;
}

}  // namespace orvane::commands::tasks
