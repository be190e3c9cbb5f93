/*
 * Decides whether a title or name is free, matching task and step titles by normalized key and
 * list and tag names through the store's own name lookup. The lookups share one result: no
 * conflict, one the client may see, or one it may not. The write checks turn a conflict into a
 * refusal, while check_name reports it as an ordinary answer. Task and step checks first make sure
 * the client can reach the list or task, since an answer about titles there would already reveal
 * something.
 */
#include "ops/name_checks.hpp"

#include <algorithm>

#include "orvane/bridge/tools/field_problem.hpp"
#include "orvane/domain/name_key.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

// `hidden` means taken by something the client may not see. `ref` stays empty then, but the name
// still counts as unavailable.
enum class Seen { none, visible, hidden };
struct Conflict {
    Seen seen = Seen::none;
    std::optional<tools::NamedRef> ref;
};

Conflict visible(std::string_view kind, const base::Uuid& id, std::string name) {
    return {Seen::visible, tools::NamedRef{std::string(kind), id.to_string(), std::move(name), std::nullopt}};
}

// The client gets a bare internal error; the kind of failure goes to the log.
BridgeError lookup_failed(OpContext& ctx, const db::DbError& e) {
    ctx.log.warn("agent bridge: name check failed", {{"error", db::db_error_kind_label(e.kind)}});
    return new_agent_error(BridgeErrorCode::internal);
}

// Tasks and steps point the client to allow_duplicate, while other kinds offer no override.
// `existing` is added only when there is a ref, so a hidden holder isn't identified.
BridgeError duplicate(std::string_view kind, std::string_view name, const std::optional<tools::NamedRef>& ref) {
    const std::string n(name);
    BridgeError e;
    if (kind == "task") {
        e = new_agent_error(BridgeErrorCode::duplicate_task);
        e.message = "A task called “" + n + "” is already in that list. Set allow_duplicate to add it anyway.";
    } else if (kind == "step") {
        e = new_agent_error(BridgeErrorCode::duplicate_step);
        e.message = "That task already has a step called “" + n + "”. Set allow_duplicate to add it anyway.";
    } else {
        e = new_agent_error(BridgeErrorCode::name_taken);
        e.message = "A " + std::string(kind) + " called “" + n + "” already exists.";
    }
    if (ref) e.fields["existing"] = tools::named_ref_to_json(*ref);
    return e;
}

using Found = std::variant<Conflict, BridgeError>;

// `key` must already come from name_key, as only the stored titles are normalized here. The first
// match ends the scan, and `leave_out` keeps a task from conflicting with its own row.
Found task_title_conflict(OpContext& ctx, db::AgentWork& w, const base::Uuid& list, const std::string& key,
                          const std::optional<base::Uuid>& leave_out) {
    auto rows = w.open_task_titles(list);
    if (!rows) return lookup_failed(ctx, rows.error());
    for (auto& [id, title] : *rows)
        if ((!leave_out || id != *leave_out) && domain::name_key(title) == key) return visible("task", id, title);
    return Conflict{};
}

Found step_title_conflict(OpContext& ctx, db::AgentWork& w, const base::Uuid& task, const std::string& key,
                          const std::optional<base::Uuid>& leave_out) {
    auto rows = w.step_titles(task);
    if (!rows) return lookup_failed(ctx, rows.error());
    for (auto& [id, title] : *rows)
        if ((!leave_out || id != *leave_out) && domain::name_key(title) == key) return visible("step", id, title);
    return Conflict{};
}

// Takes the name itself, not its key. All rows are tried before the answer is hidden: if the first
// holder is outside the client's lists and the second inside, the second is named.
Found list_name_conflict(OpContext& ctx, db::AgentWork& w, std::string_view name) {
    auto rows = w.lists_named(name);
    if (!rows) return lookup_failed(ctx, rows.error());
    if (rows->empty()) return Conflict{};
    for (auto& l : *rows)
        if (client_may_use_list(ctx.client, l.id)) return visible("list", l.id, l.name);
    return Conflict{Seen::hidden, std::nullopt};
}

// What tags a client sees depends on the lists it may use, so each holder is looked for by id
// among visible_tags. That set is loaded only when the name is taken.
Found tag_name_conflict(OpContext& ctx, db::AgentWork& w, std::string_view name) {
    auto rows = w.tag_rows_named(name);
    if (!rows) return lookup_failed(ctx, rows.error());
    if (rows->empty()) return Conflict{};
    auto seen = w.visible_tags(client_lists(ctx.client));
    if (!seen) return lookup_failed(ctx, seen.error());
    for (auto& t : *rows)
        if (std::ranges::any_of(*seen, [&](const domain::Tag& v) { return v.id == t.id; }))
            return visible("tag", t.id, t.name);
    return Conflict{Seen::hidden, std::nullopt};
}

std::optional<BridgeError> require_visible_task(OpContext& ctx, db::AgentWork& w, const base::Uuid& task) {
    auto found = w.visible_task(task, client_lists(ctx.client));
    if (!found) return lookup_failed(ctx, found.error());
    if (!*found) return new_agent_error(BridgeErrorCode::not_found);
    return std::nullopt;
}

}  // namespace

// Both refusals use the same code, so the client can't tell a list it may not use from one that is
// gone.
std::optional<BridgeError> require_usable_list(OpContext& ctx, db::AgentWork& w, const base::Uuid& list_id) {
    if (!client_may_use_list(ctx.client, list_id)) return new_agent_error(BridgeErrorCode::not_found);
    auto lists = w.lists();
    if (!lists) return lookup_failed(ctx, lists.error());
    if (std::ranges::none_of(*lists, [&](const domain::List& l) { return l.id == list_id; }))
        return new_agent_error(BridgeErrorCode::not_found);
    return std::nullopt;
}

std::optional<BridgeError> check_task_title_free(OpContext& ctx, db::AgentWork& w, std::string_view title,
                                                 const base::Uuid& list_id, const domain::Task* own,
                                                 bool allow_duplicate) {
    if (auto e = require_usable_list(ctx, w, list_id)) return e;
    // Setting allow_duplicate skips the title scan but not the list check above.
    if (allow_duplicate) return std::nullopt;
    const auto key = domain::name_key(title);
    // Keeping a title passes only within the task's own list. “Buy milk” in list A retitled “buy
    // milk” goes through, while moving it to list B sets it against B's open titles. A task
    // without a list_id counts as in Inbox.
    if (own) {
        const auto own_list = own->list_id ? *own->list_id : *base::Uuid::parse(kInboxId);
        if (own_list == list_id && domain::name_key(own->title) == key) return std::nullopt;
    }
    auto found = task_title_conflict(ctx, w, list_id, key, own ? std::optional(own->id) : std::nullopt);
    if (auto* e = std::get_if<BridgeError>(&found)) return std::move(*e);
    auto& c = std::get<Conflict>(found);
    if (c.seen == Seen::none) return std::nullopt;
    return duplicate("task", title, c.ref);
}

std::optional<BridgeError> check_step_title_free(OpContext& ctx, db::AgentWork& w, const base::Uuid& task_id,
                                                 std::string_view title, const domain::Subtask* renamed,
                                                 bool allow_duplicate, std::span<const AddedStep> added) {
    if (auto e = require_visible_task(ctx, w, task_id)) return e;
    if (allow_duplicate) return std::nullopt;
    const auto key = domain::name_key(title);
    if (renamed && domain::name_key(renamed->title) == key) return std::nullopt;
    // Steps already saved by this call come first, so a repeat within one call is answered with
    // the ref recorded for it. Their keys must come from name_key too.
    for (const auto& a : added)
        if (a.key == key) return duplicate("step", title, a.ref);
    auto found = step_title_conflict(ctx, w, task_id, key, renamed ? std::optional(renamed->id) : std::nullopt);
    if (auto* e = std::get_if<BridgeError>(&found)) return std::move(*e);
    auto& c = std::get<Conflict>(found);
    if (c.seen == Seen::none) return std::nullopt;
    return duplicate("step", title, c.ref);
}

// Reads nothing and checks no access, so the caller must have confirmed the task and loaded
// `known` beforehand.
std::optional<BridgeError> step_title_taken(std::string_view title, std::span<const AddedStep> known) {
    const auto key = domain::name_key(title);
    for (const auto& k : known)
        if (k.key == key) return duplicate("step", title, k.ref);
    return std::nullopt;
}

OpResult check_name(OpContext& ctx, const tools::CheckNameArgs& args) {
    if (auto p = tools::check_name_text_problem(args)) return field_error(p->field, p->message);
    const auto key = domain::name_key(args.name);
    // Tested on the key, so text that normalizes to nothing is refused as well as an empty string.
    if (key.empty()) return field_error("name", "A name can't be empty.");
    using K = tools::NameKind;
    if ((args.kind == K::list || args.kind == K::tag) && args.scope)
        return field_error("scope", "List and tag names are checked everywhere; leave scope out.");
    // Guarantees that scope is set where the step case below dereferences it.
    if (args.kind == K::step && !args.scope) return field_error("scope", "Give the id of the task the step is on.");

    std::optional<OpResult> answer;
    // Refusals, failed lookups included, are put in `answer` and the callback still ends normally,
    // so `r` reports a failure of the read itself.
    auto r = ctx.database.agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
        Found found = Conflict{};
        switch (args.kind) {
            case K::task: {
                const auto list = args.scope ? *args.scope : *base::Uuid::parse(kInboxId);
                if (auto e = require_usable_list(ctx, w, list)) {
                    answer = std::move(*e);
                    return {};
                }
                found = task_title_conflict(ctx, w, list, key, std::nullopt);
                break;
            }
            case K::step:
                if (auto e = require_visible_task(ctx, w, *args.scope)) {
                    answer = std::move(*e);
                    return {};
                }
                found = step_title_conflict(ctx, w, *args.scope, key, std::nullopt);
                break;
            case K::list: found = list_name_conflict(ctx, w, args.name); break;
            case K::tag: found = tag_name_conflict(ctx, w, args.name); break;
        }
        if (auto* e = std::get_if<BridgeError>(&found)) {
            answer = std::move(*e);
            return {};
        }
        const auto& c = std::get<Conflict>(found);
        // A hidden holder gives `available` false with `conflict` null, which tells the client the
        // name is taken but not by what.
        answer = json{{"available", c.seen == Seen::none},
                      {"conflict", c.ref ? tools::named_ref_to_json(*c.ref) : json(nullptr)},
                      {"normalized", key}};
        return {};
    });
    if (!r) return bridge_read_failed(ctx.log, r.error());
    return std::move(*answer);
}

}  // namespace orvane::bridge::ops
