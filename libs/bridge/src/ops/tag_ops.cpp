/*
 * Lists, creates, renames and deletes tags for an agent client, showing it only the tags its lists
 * let it see. Listing sorts the visible tags by name key and pages through them with a cursor. The
 * writes run in one agent_work callback each: they check visibility, revision or name first, then
 * store, then record activity, and leave the outcome in an optional outside the callback. A
 * separate flag, set only when something was written, decides whether the window is notified.
 * Creating can also be repeated with the same request id, which answers with the tag made earlier.
 */
#include "ops/tag_ops.hpp"

#include <algorithm>

#include "ops/activity.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/bridge/tools/field_rules.hpp"
#include "orvane/bridge/tools/views.hpp"
#include "orvane/db/store/agent_list_work.hpp"
#include "orvane/domain/name_key.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

// Used when create_tag is called without a color.
constexpr std::string_view kTagColor = "#7c8c74";
constexpr std::string_view kRevisionConflict =
    "It changed since you read it. Nothing was saved; here is the current copy.";

using TagRow = db::AgentListWork::TagRow;

json tag_view(const domain::Tag& t, const std::string& clock) {
    return tools::tag_view_to_json({t.id.to_string(), t.name, t.color_hex, clock});
}

// The tag if this client may touch it.
std::variant<TagRow, BridgeError> client_tag(OpContext& ctx, db::AgentListWork& lw, const base::Uuid& id) {
    auto seen = lw.visible_tags(client_lists(ctx.client));
    if (!seen) return bridge_write_error(ctx.log, seen.error());
    // Visibility is settled before the row is loaded, so a hidden tag and a missing one get the
    // same not_found.
    if (std::ranges::none_of(*seen, [&](const auto& t) { return t.first.id == id; }))
        return new_agent_error(BridgeErrorCode::not_found);
    // The visible list holds only the tag and a string; the full row adds the ids of the tasks
    // that carry it, which the activity entries need.
    auto row = lw.tag(id);
    if (!row) return bridge_write_error(ctx.log, row.error());
    if (!*row) return new_agent_error(BridgeErrorCode::not_found);
    return std::move(**row);
}

// Meant for use after a write: if the tag can't be read back, the answer falls back to its bare id
// instead of turning a finished change into an error.
json client_tag_view(OpContext& ctx, db::AgentListWork& lw, const base::Uuid& id) {
    auto t = client_tag(ctx, lw, id);
    if (auto* r = std::get_if<TagRow>(&t)) return tag_view(r->tag, r->clock);
    ctx.log.warn("agent bridge: the tag couldn't be read back");
    return json{{"id", id.to_string()}};
}

BridgeError tag_name_taken(std::string_view name) {
    auto e = new_agent_error(BridgeErrorCode::name_taken);
    e.message = "A tag called “" + std::string(name) + "” already exists.";
    return e;
}

// Any live tag with the name's key, but `self` keeping its own name.
std::optional<BridgeError> tag_name_free(OpContext& ctx, db::AgentWork& w, db::AgentListWork& lw,
                                         std::string_view name, const std::optional<domain::Tag>& self) {
    // A rename that names_equal treats as the same name passes without reading other tags.
    if (self && domain::names_equal(self->name, name)) return std::nullopt;
    const auto key = domain::name_key(name);
    // Names are checked against all tags, not only the visible ones, so a name can be refused
    // because of a tag the client can't see.
    auto all = w.tags();
    if (!all) return bridge_write_error(ctx.log, all.error());
    for (const auto& t : *all) {
        if ((self && t.id == self->id) || domain::name_key(t.name) != key) continue;
        auto e = tag_name_taken(name);
        auto seen = lw.visible_tags(client_lists(ctx.client));
        if (!seen) return bridge_write_error(ctx.log, seen.error());
        // The clashing tag's id and name are given only if the client may see it; otherwise the
        // refusal says just that the name is taken.
        if (std::ranges::any_of(*seen, [&](const auto& v) { return v.first.id == t.id; }))
            e.fields["existing"] = {{"kind", "tag"}, {"id", t.id.to_string()}, {"name", t.name}};
        return e;
    }
    return std::nullopt;
}

// Adds the carrying tasks to the tag's own fields, so a delete's activity entry still shows where
// the tag was.
json tag_value(const TagRow& row) {
    auto v = domain::tag_to_json_value(row.tag);
    json ids = json::array();
    for (const auto& id : row.task_ids) ids.push_back(id.to_string());
    v["task_ids"] = std::move(ids);
    return v;
}

// The current copy is read again for the answer and simply left out if that read fails; the
// conflict is reported either way.
BridgeError conflict(OpContext& ctx, db::AgentListWork& lw, const base::Uuid& id) {
    auto e = new_agent_error(BridgeErrorCode::revision_conflict);
    e.message = std::string(kRevisionConflict);
    auto t = client_tag(ctx, lw, id);
    if (auto* r = std::get_if<TagRow>(&t)) e.fields["current"] = tag_view(r->tag, r->clock);
    return e;
}

json write_result(json view, bool changed, bool replayed) {
    return json{{"tag", std::move(view)}, {"changed", changed}, {"replayed", replayed}};
}

}  // namespace

OpResult list_tags(OpContext& ctx, const tools::ListTagsArgs& args) {
    std::optional<OpResult> answer;
    auto r = ctx.database.agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
        db::AgentListWork lw(w);
        // `tag` points into `tags` below, which must stay alive and unchanged until the items are
        // built.
        struct Keyed {
            std::string key, id;
            const std::pair<domain::Tag, std::string>* tag;
        };
        // On an error TRY leaves the callback with `answer` unset, so the check of `r` has to come
        // before the dereference at the end.
        const auto tags = TRY(lw.visible_tags(client_lists(ctx.client)));
        std::vector<Keyed> keyed;
        keyed.reserve(tags.size());
        for (const auto& t : tags) keyed.push_back({domain::name_key(t.first.name), t.first.id.to_string(), &t});
        // The id breaks ties between equal keys, giving a fixed order that a cursor can resume
        // from.
        std::ranges::sort(keyed, [](const Keyed& a, const Keyed& b) { return std::tie(a.key, a.id) < std::tie(b.key, b.id); });
        auto start = keyed.begin();
        // Starts at the first tag strictly after the cursor's key and id, so paging carries on
        // even if the tag it names has since gone. With keys a, b, c, d and a limit of 2, the
        // first page ends at b and the next starts at c.
        if (args.cursor)
            start = std::ranges::find_if(keyed, [&](const Keyed& k) {
                return std::tie(k.key, k.id) > std::tie(args.cursor->first, args.cursor->second);
            });
        const auto limit = static_cast<std::size_t>(args.limit.value_or(100));
        const auto left = static_cast<std::size_t>(keyed.end() - start);
        const auto end = start + static_cast<std::ptrdiff_t>(std::min(left, limit));
        json items = json::array();
        for (auto it = start; it != end; ++it) items.push_back(tag_view(it->tag->first, it->tag->second));
        json next = nullptr;
        // A cursor is given only when tags remain: with 100 left and a limit of 100 it is null.
        // The second test keeps `end - 1` valid when the page is empty.
        if (left > limit && end != start)
            next = tools::encode_cursor(tools::tags_cursor_kind, (end - 1)->key, (end - 1)->id);
        answer = json{{"items", std::move(items)}, {"next_cursor", std::move(next)}};
        return {};
    });
    if (!r) return bridge_read_failed(ctx.log, r.error());
    return std::move(*answer);
}

OpResult create_tag(OpContext& ctx, const tools::CreateTagArgs& a) {
    const std::string name(base::trim_white_space(a.name));
    const std::string color = a.color.value_or(std::string(kTagColor));
    std::optional<OpResult> answer;
    bool created = false;
    auto done = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        db::AgentListWork lw(w);
        // Answers a repeated request with the tag as it stands now, not as it was created. If it
        // has since been deleted or hidden, the answer is not_found; if the request id belongs to
        // another action, or the entry has no usable tag id, it is refused.
        auto replay = [&](const db::ApiActivity& earlier) {
            std::optional<base::Uuid> id;
            if (earlier.entity_id)
                if (auto p = base::Uuid::parse(*earlier.entity_id)) id = *p;
            if (earlier.action != "create_tag" || !id) {
                answer = request_id_used_elsewhere();
                return;
            }
            auto t = client_tag(ctx, lw, *id);
            if (auto* r = std::get_if<TagRow>(&t))
                answer = write_result(tag_view(r->tag, r->clock), false, true);
            else
                answer = std::get<BridgeError>(std::move(t));
        };
        // This must come before the name check, or a repeated request would find the tag it made
        // the first time and be told the name is taken.
        if (a.client_request_id) {
            auto earlier = w.find_replayed_activity(ctx.client.id, *a.client_request_id, ctx.now);
            if (!earlier) {
                answer = bridge_write_error(ctx.log, earlier.error());
                return false;
            }
            if (*earlier) {
                replay(**earlier);
                return false;
            }
        }
        if (auto e = tag_name_free(ctx, w, lw, name, std::nullopt)) {
            answer = std::move(*e);
            return false;
        }
        auto made = w.ensure_tag(name, color);
        if (!made) {
            answer = bridge_write_error(ctx.log, made.error());
            return false;
        }
        // Read back so that the activity entry holds the stored row; a row that is missing without
        // a database error is answered as internal.
        auto row = lw.tag(made->id);
        if (!row || !*row) {
            answer = row ? new_agent_error(BridgeErrorCode::internal) : bridge_write_error(ctx.log, row.error());
            return false;
        }
        AgentChange change{"create_tag", "tag", made->id.to_string(), json(nullptr), tag_value(**row),
                           json{{"tag_id", made->id.to_string()}}, std::nullopt, {}, {}};
        auto written = write_activity_entry(ctx, w, change, std::nullopt, a.client_request_id);
        // Writing the entry can itself turn up an earlier one for this request, which is answered
        // just like the lookup above, with `created` left false.
        if (auto* r = std::get_if<Replay>(&written)) {
            replay(r->earlier);
            return false;
        }
        if (auto* e = std::get_if<BridgeError>(&written)) {
            answer = std::move(*e);
            return false;
        }
        answer = write_result(client_tag_view(ctx, lw, made->id), true, false);
        created = true;
        return true;
    });
    if (!done) return bridge_write_error(ctx.log, done.error());
    if (created) notify_window(ctx);
    return std::move(*answer);
}

OpResult rename_tag(OpContext& ctx, const tools::RenameTagArgs& a) {
    const std::string name(base::trim_white_space(a.name));
    std::optional<OpResult> answer;
    bool changed = false;
    auto done = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        db::AgentListWork lw(w);
        auto found = client_tag(ctx, lw, a.id);
        if (auto* e = std::get_if<BridgeError>(&found)) {
            answer = std::move(*e);
            return false;
        }
        const auto before = std::get<TagRow>(std::move(found));
        if (a.if_revision && *a.if_revision != before.clock) {
            answer = conflict(ctx, lw, a.id);
            return false;
        }
        // The comparison is exact, after trimming. An unchanged name writes nothing and records
        // nothing, and is answered with changed false.
        if (name != before.tag.name) {
            if (auto e = tag_name_free(ctx, w, lw, name, before.tag)) {
                answer = std::move(*e);
                return false;
            }
            domain::Tag next = before.tag;
            next.name = name;
            if (auto r = lw.rename_tag(next); !r) {
                // The store can still refuse the name after the check above has passed, and the
                // agent then gets the same kind of refusal.
                answer = r.error().kind == db::DbError::Kind::name_taken ? tag_name_taken(name)
                                                                          : bridge_write_error(ctx.log, r.error());
                return false;
            }
            auto after = lw.tag(a.id);
            if (!after || !*after) {
                answer = after ? new_agent_error(BridgeErrorCode::internal)
                               : bridge_write_error(ctx.log, after.error());
                return false;
            }
            AgentChange change{"rename_tag", "tag", a.id.to_string(), tag_value(before), tag_value(**after),
                               json{{"tag_id", a.id.to_string()}}, std::vector<std::string>{"name"}, {}, {}};
            if (auto e = record_bridge_activity(ctx, w, change)) {
                answer = std::move(*e);
                return false;
            }
            changed = true;
        }
        answer = write_result(client_tag_view(ctx, lw, a.id), changed, false);
        return changed;
    });
    if (!done) return bridge_write_error(ctx.log, done.error());
    if (changed) notify_window(ctx);
    return std::move(*answer);
}

OpResult delete_tag(OpContext& ctx, const tools::TagRefArgs& a) {
    std::optional<OpResult> answer;
    bool deleted = false;
    auto done = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        db::AgentListWork lw(w);
        auto found = client_tag(ctx, lw, a.id);
        if (auto* e = std::get_if<BridgeError>(&found)) {
            answer = std::move(*e);
            return false;
        }
        const auto tag = std::get<TagRow>(std::move(found));
        if (a.if_revision && *a.if_revision != tag.clock) {
            answer = conflict(ctx, lw, a.id);
            return false;
        }
        // Counts only tasks the client can see: a tag on five tasks, two of them hidden, reports
        // three. A task whose lookup fails isn't counted, and doesn't stop the delete.
        std::uint64_t untagged = 0;
        for (const auto& t : tag.task_ids)
            if (auto v = w.visible_task(t, client_lists(ctx.client)); v && *v) ++untagged;
        if (auto r = lw.remove_tag(a.id); !r) {
            answer = bridge_write_error(ctx.log, r.error());
            return false;
        }
        // The before value lists all the tasks that carried the tag, including those left out of
        // the count.
        AgentChange change{"delete_tag", "tag", a.id.to_string(), tag_value(tag), json(nullptr),
                           json{{"tag_id", a.id.to_string()}}, std::nullopt, {}, {}};
        if (auto e = record_bridge_activity(ctx, w, change)) {
            answer = std::move(*e);
            return false;
        }
        answer = json{{"id", a.id.to_string()}, {"deleted", true}, {"untagged_tasks", untagged}};
        deleted = true;
        return true;
    });
    if (!done) return bridge_write_error(ctx.log, done.error());
    if (deleted) notify_window(ctx);
    return std::move(*answer);
}

}  // namespace orvane::bridge::ops
