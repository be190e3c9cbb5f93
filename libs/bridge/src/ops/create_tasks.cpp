/*
 * Creates the tasks of one agent call in a single unit of work and answers with one result per
 * item, in the order sent. A call that repeats an earlier client_request_id is answered from that
 * earlier batch. Otherwise run_item takes each item through parsing, list and tag lookup, the
 * duplicate and pin checks, saving and the activity entry. A refused item is rolled back and
 * recorded while the rest go on; a retryable error or a failing savepoint ends the whole call.
 * CallState carries names and new tasks from item to item, so the order of items matters.
 */
#include "ops/create_tasks.hpp"

#include <map>
#include <unordered_map>
#include <unordered_set>

#include "ops/activity.hpp"
#include "ops/batch_replay.hpp"
#include "ops/task_views.hpp"
#include "ops/task_write_checks.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/commands/tasks/task_save.hpp"
#include "orvane/domain/name_key.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

constexpr std::string_view kSavepoint = "batch_item";

// A task this call has already made, kept so later items can be compared with it without another
// read. The key is what gets compared; id and title go into the refusal.
struct Created {
    std::string id, title, key;
    base::Uuid list;
};

// What the items of one call share: names and keys read once per call.
struct CallState {
    std::vector<Created> created;
    // Filled for a list the first time an item needs it and not extended as items are saved:
    // titles added by this call are found through `created` instead.
    std::unordered_map<base::Uuid, std::vector<std::pair<std::string, std::pair<base::Uuid, std::string>>>> open_keys;
    TagLookup tags;
};

using ItemOutcome = std::variant<domain::Task, BridgeError>;

// Compares name keys within one list, first against this call's own tasks, then against the open
// ones in the database. With two items titled "Buy milk" for the same list, the first is saved and
// lands in `created`; the second matches it there and is refused with the first one's id. The same
// title in a different list is no match.
std::optional<BridgeError> check_duplicate(OpContext& ctx, db::AgentWork& w, CallState& call,
                                           const tools::NewTaskArgs& a, const base::Uuid& list) {
    if (a.allow_duplicate) return std::nullopt;  // the list was checked when it was resolved
    const auto key = domain::name_key(a.title);
    auto duplicate = [&](std::string id, std::string title) {
        auto e = new_agent_error(BridgeErrorCode::duplicate_task);
        e.message = "A task called “" + a.title + "” is already in that list. Set allow_duplicate to add it anyway.";
        e.fields["existing"] = {{"kind", "task"}, {"id", std::move(id)}, {"name", std::move(title)}};
        return e;
    };
    for (const auto& c : call.created)
        if (c.list == list && c.key == key) return duplicate(c.id, c.title);
    auto it = call.open_keys.find(list);
    // The titles are read before the item saves its own task, so rolling that item back can't
    // leave its title behind in the cache. A list with no open tasks still gets an empty entry,
    // which spares later items the read.
    if (it == call.open_keys.end()) {
        auto rows = w.open_task_titles(list);
        if (!rows) return bridge_write_error(ctx.log, rows.error());
        auto& keys = call.open_keys[list];
        for (auto& [id, title] : *rows) keys.push_back({domain::name_key(title), {id, std::move(title)}});
        it = call.open_keys.find(list);
    }
    for (const auto& [k, row] : it->second)
        if (k == key) return duplicate(row.first.to_string(), row.second);
    return std::nullopt;
}

// Collects the arguments in a TaskEdit and lets the task commands turn it into a whole task;
// nothing is stored until run_item passes the result to create_task. Optional arguments that
// weren't sent leave their field of the edit untouched.
std::variant<domain::Task, BridgeError> build_task(OpContext& ctx, const tools::NewTaskArgs& a,
                                                  const base::Uuid& list) {
    commands::tasks::TaskEdit e;
    e.title = a.title;
    if (a.notes) e.description = ipc::Patch<std::string>::of(*a.notes);
    // The cast carries the number over unchanged, so the parsed values and domain::Horizon have to
    // agree. The same holds for emotional_weight below.
    if (a.horizon) e.horizon = static_cast<domain::Horizon>(*a.horizon);
    e.list_id = ipc::Patch<base::Uuid>::of(list);
    if (a.do_date) e.do_date = ipc::Patch<domain::CivilDate>::of(*a.do_date);
    if (a.due_date) {
        // The task stores a timestamp, so the given due date is converted with the item's own time
        // zone passed along. A failed conversion refuses the item.
        auto due = due_instant(ctx, *a.due_date, a.time_zone);
        if (auto* err = std::get_if<BridgeError>(&due)) return std::move(*err);
        e.due_date = ipc::Patch<domain::Timestamp>::of(std::get<domain::Timestamp>(due));
    }
    if (a.scheduled_time) e.scheduled_time = ipc::Patch<std::string>::of(*a.scheduled_time);
    if (a.time_zone) e.time_zone = ipc::Patch<std::string>::of(*a.time_zone);
    if (a.reminder_at) e.reminder_at = ipc::Patch<domain::Timestamp>::of(*a.reminder_at);
    e.is_urgent_alarm = a.is_urgent_alarm;
    if (a.recurrence) e.recurrence_rule = ipc::Patch<domain::RecurrenceRule>::of(*a.recurrence);
    if (a.estimated_minutes)
        e.estimated_minutes = ipc::Patch<std::uint32_t>::of(static_cast<std::uint32_t>(*a.estimated_minutes));
    if (a.emotional_weight)
        e.emotional_weight = ipc::Patch<domain::EmotionalWeight>::of(static_cast<domain::EmotionalWeight>(*a.emotional_weight));
    e.is_pinned = a.is_pinned;
    // There is no existing task to merge into, hence the nullopt. A merge that yields nothing is
    // reported as a missing title.
    auto fields = commands::tasks::merge_task_payload(std::nullopt, std::move(e));
    if (!fields) return field_error("title", "a new task needs a title");
    auto id = base::Uuid::new_v4();
    if (!id) return new_agent_error(BridgeErrorCode::internal);
    return commands::tasks::new_task_from_fields(std::move(*fields), *id, kAgentDevice, ctx.clock, ctx.zones);
}

// One item inside its savepoint; a refusal leaves nothing of it.
std::variant<ItemOutcome, Replay> run_item(OpContext& ctx, db::AgentWork& w, CallState& call, const json& raw,
                                           const std::string& batch_id, const std::optional<std::string>& key) {
    // A JSON null gets past this check and is parsed as `{}`, so it meets the same field rules as
    // an empty object. An array, string or number stops here.
    if (!raw.is_object() && !raw.is_null())
        return ItemOutcome(field_error("arguments", "Send the arguments as a JSON object."));
    auto parsed = tools::parse_new_task_args(raw.is_null() ? json::object() : raw);
    if (!parsed) {
        auto e = new_agent_error(BridgeErrorCode::validation);
        e.fields["fields"] = tools::field_errors_to_json(parsed.error())["fields"];
        return ItemOutcome(std::move(e));
    }
    const auto& a = *parsed;
    // Lists and tags made while resolving names are gathered here so the activity entry can name
    // them beside the task. If the item is refused later, the caller's rollback undoes them too.
    std::vector<domain::List> made_lists;
    std::vector<domain::Tag> made_tags;
    auto list = resolve_task_list(ctx, w, a.list_id, a.list_name, a.create_list_if_missing, made_lists);
    if (auto* e = std::get_if<BridgeError>(&list)) return ItemOutcome(std::move(*e));
    const auto list_id = std::get<base::Uuid>(list);
    // Stays empty when no tags were sent, which keeps that case distinct from an empty list of
    // tags.
    std::optional<std::vector<base::Uuid>> tag_ids;
    if (a.tags) {
        auto tags = resolve_task_tags(ctx, w, call.tags, *a.tags, a.create_tags_if_missing, made_tags);
        if (auto* e = std::get_if<BridgeError>(&tags)) return ItemOutcome(std::move(*e));
        tag_ids = std::get<std::vector<base::Uuid>>(std::move(tags));
    }
    // Needs the resolved list, as duplicates are judged per list, and has to run before
    // create_task: a first read of the open titles after saving would find the item's own.
    if (auto e = check_duplicate(ctx, w, call, a, list_id)) return ItemOutcome(std::move(*e));
    if (a.is_pinned)
        if (auto e = check_pin_limit(ctx, w, std::nullopt)) return ItemOutcome(std::move(*e));
    auto built = build_task(ctx, a, list_id);
    if (auto* e = std::get_if<BridgeError>(&built)) return ItemOutcome(std::move(*e));
    auto saved = w.create_task(std::get<domain::Task>(built), tag_ids);
    if (!saved) return ItemOutcome(bridge_write_error(ctx.log, saved.error()));
    // Reads the task back so that the answer and the activity entry show it as stored. If no live
    // row comes back, the value returned by create_task serves instead.
    auto back = w.live_task(saved->id);
    if (!back) return ItemOutcome(bridge_write_error(ctx.log, back.error()));
    domain::Task task = *back ? std::move(**back) : std::move(*saved);
    AgentChange change{"create_tasks", "task", task.id.to_string(), json(nullptr), domain::task_to_json_value(task),
                       json{{"task_id", task.id.to_string()}}, std::nullopt, std::move(made_lists), std::move(made_tags)};
    // Written on the same unit of work as the task, so neither is kept without the other. A Replay
    // is passed up as a result of its own because it ends the batch, not just this item.
    auto written = write_activity_entry(ctx, w, change, batch_id, key);
    if (auto* r = std::get_if<Replay>(&written)) return std::move(*r);
    if (auto* e = std::get_if<BridgeError>(&written)) return ItemOutcome(std::move(*e));
    // Comes last, when nothing in the item can be refused any more. Added earlier, it could make
    // later items clash with a task that was rolled back.
    call.created.push_back({task.id.to_string(), a.title, domain::name_key(a.title), list_id});
    return ItemOutcome(std::move(task));
}

}  // namespace

OpResult create_tasks(OpContext& ctx, const tools::CreateTasksArgs& args) {
    if (auto p = tools::batch_size_problem("items", args.items.size()))
        return field_error(p->field, p->message);
    const auto batch = base::Uuid::new_v4();
    if (!batch) return new_agent_error(BridgeErrorCode::internal);
    const std::string batch_id = batch->to_string();
    const auto& key = args.client_request_id;

    // Set on each path that leaves the unit of work with true or false, so it holds a value
    // whenever `done` is not an error.
    std::optional<OpResult> answer;
    std::size_t succeeded = 0;
    auto done = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        if (key)
            if (auto earlier = answer_earlier_request(ctx, w, "create_tasks", *key, args.items.size())) {
                answer = std::move(*earlier);
                return false;
            }
        CallState call;
        std::vector<ItemOutcome> outcomes;
        outcomes.reserve(args.items.size());
        for (std::size_t i = 0; i < args.items.size(); ++i) {
            // The client's key goes with the first item alone, whether that item is saved or
            // refused, so the batch records it once. Passed to the second item too, it would run
            // into the key the first had just stored.
            const auto item_key = i == 0 ? key : std::nullopt;
            // Narrows made_keys to this item, so that forgetting made tags after a refusal leaves
            // those of earlier items in the lookup.
            call.tags.made_keys.clear();
            if (auto s = w.savepoint(kSavepoint); !s) {
                answer = bridge_write_error(ctx.log, s.error());
                return false;
            }
            auto ran = run_item(ctx, w, call, args.items[i], batch_id, item_key);
            if (auto* r = std::get_if<Replay>(&ran)) {
                // Another call with this key got there first.
                answer = replay_batch_answer(ctx, w, "create_tasks", r->earlier, args.items.size());
                return false;
            }
            auto& outcome = std::get<ItemOutcome>(ran);
            if (auto* e = std::get_if<BridgeError>(&outcome)) {
                // An error worth retrying becomes the answer to the whole call; recorded as an
                // item's refusal, it would be final for this batch.
                if (is_retryable(*e)) {
                    answer = std::move(*e);
                    return false;
                }
                // Tags this item made vanish with the rollback. If the lookup kept them, a later
                // item could be given ids whose rows are gone.
                call.tags.forget_made();
                if (auto r = w.roll_back_to(kSavepoint); !r) {
                    answer = bridge_write_error(ctx.log, r.error());
                    return false;
                }
                // Has to follow the rollback, which would otherwise undo this entry along with the
                // item.
                if (auto failed = record_refused_item(ctx, w, "create_tasks", "task", batch_id, item_key, e->code)) {
                    answer = std::move(*failed);
                    return false;
                }
            } else if (auto r = w.release(kSavepoint); !r) {
                answer = bridge_write_error(ctx.log, r.error());
                return false;
            }
            outcomes.push_back(std::move(outcome));
        }

        // The answer is built on this unit of work before it commits, so a
        // failing read can't turn a saved call into one the agent retries.
        json results = json::array();
        bool in_today = false;
        std::vector<domain::Task> saved;
        for (const auto& o : outcomes)
            if (const auto* t = std::get_if<domain::Task>(&o)) saved.push_back(*t);
        // If the names can't be read, each saved task is still reported as ok, with its id in
        // place of the full view.
        auto names = load_view_names(w, saved);
        for (std::size_t i = 0; i < outcomes.size(); ++i) {
            if (auto* t = std::get_if<domain::Task>(&outcomes[i])) {
                ++succeeded;
                in_today = in_today || is_in_today_view(*t, ctx.today);
                results.push_back(names ? batch_item_ok(i, "task", tools::task_view_to_json(task_view(*t, *names)))
                                        : batch_item_ok(i, "task", json{{"id", t->id.to_string()}}));
            } else {
                results.push_back(batch_item_error(i, std::get<BridgeError>(outcomes[i])));
            }
        }
        if (!names) ctx.log.warn("agent bridge: the saved tasks couldn't be read back");
        // Refused items count as failed: three items with the second refused give succeeded 2 and
        // failed 3 - 2 = 1.
        json out = {{"batch_id", batch_id},
                    {"results", std::move(results)},
                    {"succeeded", succeeded},
                    {"failed", outcomes.size() - succeeded},
                    {"replayed", false}};
        if (key) out["client_request_id"] = *key;
        // The summary is read only if a saved task shows up in Today. A failed read leaves the
        // field out and logs a warning; the batch stands.
        if (in_today) {
            if (auto today = today_after_write(ctx, w))
                tools::write_today_field(out, *today);
            else
                ctx.log.warn("agent bridge: the Today summary couldn't be read",
                             {{"error", db::db_error_kind_label(today.error().kind)}});
        }
        answer = std::move(out);
        return true;
    });
    if (!done) return bridge_write_error(ctx.log, done.error());
    // Runs after the unit of work has ended, and only if it saved a task: a replayed call or a
    // batch of refusals changes nothing the window shows as a task.
    if (*done && succeeded > 0) notify_window(ctx);
    return std::move(*answer);
}

}  // namespace orvane::bridge::ops
