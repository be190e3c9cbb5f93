/*
 * Turns what an agent typed about a task's list, tags, pin and due date into ids and instants, or
 * into a refusal the agent can act on. The list and tag resolvers look up what exists, filter it
 * by what the client may use, and create something only when asked to. Whatever they create is
 * appended to the caller's `made` vector and lives on the caller's unit of work, so a caller that
 * refuses later has to undo that work. Database errors come back as refusals too, after passing
 * through the log.
 */
#include "ops/task_write_checks.hpp"

#include "ops/refusals.hpp"

#include <algorithm>

#include "orvane/base/clock_zone.hpp"
#include "orvane/domain/name_key.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

constexpr std::string_view kListColor = "#b38865";
constexpr std::string_view kTagColor = "#7c8c74";

BridgeError not_found(std::string_view message) {
    auto e = new_agent_error(BridgeErrorCode::not_found);
    e.message = std::string(message);
    return e;
}

}  // namespace

std::variant<base::Uuid, BridgeError> resolve_task_list(OpContext& ctx, db::AgentWork& w,
                                                        const std::optional<base::Uuid>& list_id,
                                                        const std::optional<std::string>& list_name, bool create,
                                                        std::vector<domain::List>& made) {
    if (list_id && list_name) {
        auto e = field_error("list_id", "Give list_id or list_name, not both.");
        e.fields["fields"].push_back({{"field", "list_name"}, {"message", "Give list_id or list_name, not both."}});
        return e;
    }
    if (!list_id && !list_name) return *base::Uuid::parse(kInboxId);
    if (list_id) {
        // A list the client may not use gets the same message as one that does not exist, so the
        // answer does not reveal which it was.
        if (!client_may_use_list(ctx.client, *list_id)) return not_found("No list like that.");
        auto lists = w.lists();
        if (!lists) return list_lookup_failed(ctx.log, lists.error());
        for (const auto& l : *lists)
            if (l.id == *list_id) return l.id;
        return not_found("No list like that.");
    }
    // Only lists the client may use count towards the match. If three lists share a name and the
    // client may use one of them, that one is taken; if it may use two, the call is refused with
    // both ids so the agent can choose by list_id.
    auto named = w.lists_named(*list_name);
    if (!named) return list_lookup_failed(ctx.log, named.error());
    std::vector<domain::List> usable;
    for (auto& l : *named)
        if (client_may_use_list(ctx.client, l.id)) usable.push_back(std::move(l));
    if (usable.size() == 1) return usable.front().id;
    if (usable.size() > 1) {
        auto e = field_error("list_name", std::to_string(usable.size()) + " lists have this name. Use list_id instead.");
        json ids = json::array();
        for (const auto& l : usable) ids.push_back(l.id.to_string());
        // Adds the ids to the entry field_error made for list_name, which is expected at index 0.
        e.fields["fields"][0]["ids"] = std::move(ids);
        return e;
    }
    if (!create) return not_found("No list like that.");
    // A client tied to an allow list can't create one even with `create` set, since the new list
    // would not be among those it was given.
    if (ctx.client.list_allow_list) return not_found("No list like that. This client can only use the lists it was given.");
    auto list = w.create_list(*list_name, kListColor);
    if (!list) {
        if (list.error().kind == db::DbError::Kind::name_taken) {
            auto e = new_agent_error(BridgeErrorCode::name_taken);
            e.message = "A list called “" + *list_name + "” already exists.";
            return e;
        }
        return bridge_write_error(ctx.log, list.error());
    }
    made.push_back(*list);
    return list->id;
}

std::variant<std::vector<base::Uuid>, BridgeError> resolve_task_tags(OpContext& ctx, db::AgentWork& w,
                                                                     TagLookup& lookup,
                                                                     const std::vector<std::string>& names,
                                                                     bool create, std::vector<domain::Tag>& made) {
    // Both parts of the lookup are filled on first use and kept, so a caller that passes the same
    // TagLookup for several tasks reads the tags once. `visible` holds what the client may see,
    // while `keys` covers all tags, which is how a hidden tag with the wanted name is noticed.
    if (!lookup.visible) {
        auto tags = w.visible_tags(client_lists(ctx.client));
        if (!tags) return bridge_write_error(ctx.log, tags.error());
        lookup.visible.emplace();
        for (const auto& t : *tags) lookup.visible->insert(t.id);
    }
    if (!lookup.keys) {
        auto tags = w.tags();
        if (!tags) return bridge_write_error(ctx.log, tags.error());
        lookup.keys.emplace();
        for (const auto& t : *tags) lookup.keys->try_emplace(domain::name_key(t.name), t.id);
    }
    std::vector<base::Uuid> ids;
    json missing = json::array();
    for (const auto& name : names) {
        const auto key = domain::name_key(name);
        const auto found = lookup.keys->find(key);
        std::optional<base::Uuid> id;
        if (found == lookup.keys->end()) {
            if (create) {
                auto tag = w.ensure_tag(name, kTagColor);
                if (!tag) return bridge_write_error(ctx.log, tag.error());
                made.push_back(*tag);
                // The new tag joins both parts of the lookup at once, so a later mention finds it.
                // For the names "Home", "Home" the first makes the tag, the second finds it, and
                // the id is stored once. made_keys lets forget_made() take the key out again.
                lookup.visible->insert(tag->id);
                lookup.keys->emplace(key, tag->id);
                lookup.made_keys.push_back(key);
                id = tag->id;
            } else {
                missing.push_back(name);
            }
        } else if (lookup.visible->contains(found->second)) {
            id = found->second;
        } else if (create) {
            // The tag exists where this client can't look: say so without naming it.
            auto e = new_agent_error(BridgeErrorCode::name_taken);
            e.message = "A tag called “" + name + "” already exists.";
            return e;
        } else {
            // Without `create`, a hidden tag is reported as missing, exactly like one that does
            // not exist.
            missing.push_back(name);
        }
        if (id && std::ranges::find(ids, *id) == ids.end()) ids.push_back(*id);
    }
    // Checked after the loop so that one answer names all the missing tags, not just the first.
    if (!missing.empty()) {
        auto e = not_found("No tag with that name. Set create_tags_if_missing to make it.");
        e.fields["tags"] = std::move(missing);
        return e;
    }
    return ids;
}

// `leave_out` is the task being changed, which must not count against itself. Locked tasks and
// tasks in lists the client may not use still count but are not listed: with three pinned and one
// of them locked, the pin is refused and at most two are shown.
std::optional<BridgeError> check_pin_limit(OpContext& ctx, db::AgentWork& w, const std::optional<base::Uuid>& leave_out) {
    auto pinned = w.pinned_tasks();
    if (!pinned) return bridge_write_error(ctx.log, pinned.error());
    json current = json::array();
    std::size_t counted = 0;
    for (const auto& t : *pinned) {
        if (leave_out && t.id == *leave_out) continue;
        ++counted;
        if (!t.is_locked && client_may_use_list(ctx.client, t.list_id))
            current.push_back({{"id", t.id.to_string()}, {"revision", t.hlc_timestamp}, {"title", t.title}});
    }
    if (counted < 3) return std::nullopt;
    auto e = new_agent_error(BridgeErrorCode::pin_limit);
    e.message = "Three tasks are already pinned. Unpin one first, or leave this one unpinned.";
    e.fields["current"] = std::move(current);
    return e;
}

std::variant<domain::Timestamp, BridgeError> due_instant(OpContext& ctx, const tools::Due& due,
                                                         const std::optional<std::string>& zone_name) {
    if (const auto* t = std::get_if<domain::Timestamp>(&due)) return *t;
    const auto day = std::get<domain::CivilDate>(due);
    const date::time_zone* zone = zone_name ? base::find_time_zone(*zone_name) : nullptr;
    // Covers both a call without a zone name and a name that find_time_zone does not know.
    if (!zone) zone = ctx.zones.zone();
    const domain::CivilDateTime end{day, *domain::new_civil_time(23, 59, 59)};
    const auto r = domain::resolve_local(end, zone);
    // For 10 March in a zone at UTC+2 this gives 21:59:59 UTC that day. When the local time has no
    // instant, as when a clock change skips it, the offset from before the change is used instead.
    if (r.first) return *r.first;
    if (auto t = domain::timestamp_from_civil(end, r.offset_before)) return *t;
    return field_error("due_date", "That day is outside the dates Orvane can keep.");
}

}  // namespace orvane::bridge::ops
