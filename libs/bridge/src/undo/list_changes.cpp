/*
 * Takes back a recorded change to a list, a list group or a tag by comparing three states: the
 * record's before, its after and the live row. The two snapshots say what happened: after alone
 * means a creation, both mean an edit, and before alone, for groups and tags, a deletion. Live
 * values that still equal after are put back or removed; the others go into out.kept with a
 * reason. Store errors mostly travel up through TRY, while conditions such as a taken name end as
 * a kept entry in a successful result.
 */
#include "undo/list_changes.hpp"

#include <algorithm>

#include "orvane/db/store/agent_list_work.hpp"
#include "orvane/domain/name_key.hpp"
#include "undo/undo_change.hpp"

namespace orvane::bridge::undo {

using nlohmann::json;

namespace {

constexpr std::string_view kNotHere = "This can't be undone here.";
constexpr std::string_view kChangedStays = "It was changed after this, so it stays.";
constexpr std::string_view kDeletedSince = "It was deleted since, so nothing was changed.";

// T is named by the caller because read's own result is a wrapper around it. The value is moved
// out of that wrapper, and a missing key, a non-object or a failed read all give none.
template <class T, class Read>
std::optional<T> member(const json& record, std::string_view key, Read read) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_object()) return std::nullopt;
    auto v = read(*it);
    if (!v) return std::nullopt;
    return std::move(*v);
}

std::optional<domain::List> list_member(const json& record, std::string_view key) {
    return member<domain::List>(record, key, [](const json& v) { return domain::list_from_json_value(v); });
}

std::optional<domain::Tag> tag_member(const json& record, std::string_view key) {
    return member<domain::Tag>(record, key, [](const json& v) { return domain::tag_from_json_value(v); });
}

// A group snapshot as the group tools write it: its name and list ids.
struct GroupSnapshot {
    std::string name;
    std::vector<base::Uuid> lists;
};

// Entries that aren't UUID strings are left out and the rest are kept, so a missing key or a value
// that isn't an array gives an empty list, not an error.
std::vector<base::Uuid> id_array(const json& value, std::string_view key) {
    std::vector<base::Uuid> out;
    auto it = value.find(key);
    if (it == value.end() || !it->is_array()) return out;
    for (const auto& e : *it)
        if (e.is_string())
            if (auto id = base::Uuid::parse(e.get_ref<const std::string&>())) out.push_back(*id);
    return out;
}

std::optional<GroupSnapshot> group_member(const json& record, std::string_view key) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_object()) return std::nullopt;
    auto name = it->find("name");
    if (name == it->end() || !name->is_string()) return std::nullopt;
    return GroupSnapshot{name->get<std::string>(), id_array(*it, "list_ids")};
}

bool same_look(const domain::List& a, const domain::List& b) {
    return a.name == b.name && a.color_hex == b.color_hex && a.icon_slug == b.icon_slug;
}

// The list's own id is excepted, so its present name doesn't block the rename. Names are compared
// by name_key, not by their raw text. A failed read goes to the caller, which keeps the name as if
// it were taken.
db::DbResult<bool> list_name_taken(db::AgentWork& w, std::string_view name, const base::Uuid& except) {
    const auto key = domain::name_key(name);
    for (const auto& l : TRY(w.lists()))
        if (l.id != except && domain::name_key(l.name) == key) return true;
    return false;
}

// The name lookups count a failure as a taken name: nothing is renamed on a guess.
bool group_name_taken(db::AgentListWork& lw, std::string_view name, const base::Uuid& except) {
    auto groups = lw.groups();
    if (!groups) return true;
    const auto key = domain::name_key(name);
    return std::ranges::any_of(*groups, [&](const auto& g) { return g.id != except && domain::name_key(g.name) == key; });
}

bool tag_name_taken(db::AgentWork& w, std::string_view name, const base::Uuid& except) {
    auto tags = w.tags();
    if (!tags) return true;
    const auto key = domain::name_key(name);
    return std::ranges::any_of(*tags, [&](const auto& t) { return t.id != except && domain::name_key(t.name) == key; });
}

// Each field is settled alone. Say the agent changed name and colour and the user then picked
// another colour: live.name still equals after.name and goes back, while the colour is kept as
// newer. live is this function's own copy, so the restored fields gather there and are written in
// one update.
db::DbResult<UndoOutcome> undo_list_update(db::AgentWork& w, db::AgentListWork& lw, const domain::List& before,
                                           const domain::List& after, domain::List live) {
    UndoOutcome out;
    const auto newer = std::string(kChangedSinceNewerStays);
    bool touched = false;
    if (before.name != after.name) {
        if (live.name != after.name) {
            out.kept.push_back({"name", newer});
        } else {
            auto taken = list_name_taken(w, before.name, live.id);
            if (!taken || *taken) {
                out.kept.push_back({"name", "Another list has that name now, so the name stays."});
            } else {
                live.name = before.name;
                out.restored.push_back("name");
                touched = true;
            }
        }
    }
    if (before.color_hex != after.color_hex) {
        if (live.color_hex != after.color_hex) {
            out.kept.push_back({"colour", newer});
        } else {
            live.color_hex = before.color_hex;
            out.restored.push_back("colour");
            touched = true;
        }
    }
    if (before.icon_slug != after.icon_slug) {
        if (live.icon_slug != after.icon_slug) {
            out.kept.push_back({"icon", newer});
        } else {
            live.icon_slug = before.icon_slug;
            out.restored.push_back("icon");
            touched = true;
        }
    }
    // The group has its own store call below, so a record that changed nothing but the group skips
    // this write.
    if (touched) TRY(lw.update_list(live));
    if (before.group_id != after.group_id) {
        // An earlier group must still exist before the list can return to it. If the list had no
        // group before, there is nothing to look up and the empty id goes straight to set_group.
        if (live.group_id != after.group_id) {
            out.kept.push_back({"group", newer});
        } else if (before.group_id && !TRY(lw.group(*before.group_id))) {
            out.kept.push_back({"group", "Its old group was deleted since, so it stays where it is."});
        } else {
            TRY(lw.set_group(std::span(&live.id, 1), before.group_id));
            out.restored.push_back("group");
        }
    }
    return out;
}

}  // namespace

db::DbResult<UndoOutcome> undo_list_change(db::AgentWork& w, const json& record) {
    const auto id = record_id(record, "list_id");
    if (!id) return nothing(std::string(kNotHere));
    const auto before = list_member(record, "before");
    const auto after = list_member(record, "after");
    // after is required: without it there is no agent's result to compare the live list with, and
    // a deleted list isn't brought back here.
    if (!after) return nothing(std::string(kNotHere));
    db::AgentListWork lw(w);
    auto live = TRY(lw.list(*id));
    UndoOutcome out;
    if (!live) {
        if (!before) return nothing("The list is gone already.");
        out.kept.push_back({"the list", std::string(kDeletedSince)});
        return out;
    }
    // before present means an edit, settled field by field. From here on the list is one the agent
    // created, and undoing means removing it.
    if (before) return undo_list_update(w, lw, *before, *after, std::move(*live));
    // A list moved, archived or made private since is the user's now, as
    // much as one renamed.
    const bool same = same_look(*live, *after) && live->group_id == after->group_id &&
                      live->is_private == after->is_private && live->is_archived == after->is_archived;
    if (!same) {
        out.kept.push_back({"the list", std::string(kChangedStays)});
    } else if (TRY(w.live_tasks_in_list(*id)) > 0) {
        out.kept.push_back({"the list", "It has tasks in it now, so it stays."});
    } else {
        TRY(w.remove_list(*id));
        out.restored.push_back("the list");
    }
    return out;
}

db::DbResult<UndoOutcome> undo_group_change(db::AgentWork& w, const json& record) {
    auto id = record_id(record, "group_id");
    // The id may stand under either key; group_id is tried first.
    if (!id) id = record_id(record, "list_group_id");
    if (!id) return nothing(std::string(kNotHere));
    const auto before = group_member(record, "before");
    const auto after = group_member(record, "after");
    db::AgentListWork lw(w);
    const auto live = TRY(lw.group(*id));
    UndoOutcome out;
    if (after && !before) {
        if (!live) return nothing("The list group is gone already.");
        if (live->name != after->name) {
            out.kept.push_back({"the list group", "It was renamed after this, so it stays."});
            return out;
        }
        // Lists put into it since are the user's grouping: it stays.
        auto held = TRY(lw.group_list_ids());
        const auto& now_in = held[*id];
        // The test runs one way: with after holding A and B, a live group of A alone can still be
        // removed, while one of A, B and C stays because of C.
        const bool filled = std::ranges::any_of(
            now_in, [&](const auto& l) { return std::ranges::find(after->lists, l) == after->lists.end(); });
        if (filled) {
            out.kept.push_back({"the list group", "Lists were put in it since, so it stays."});
            return out;
        }
        TRY(lw.remove_group(*id));
        out.restored.push_back("the list group");
        return out;
    }
    if (before && !after) {
        if (live) return nothing("The list group is back already.");
        // Lists put in another group since stay there; the store leaves them out.
        std::size_t moved = 0;
        // Counted before restore_group, while the lists' present groups can still be read as they
        // were. A list counts when it exists, sits in a group other than this one, and that group
        // is still there.
        for (const auto& l : before->lists) {
            const auto list = TRY(lw.list(l));
            if (list && list->group_id && *list->group_id != *id && TRY(lw.group(*list->group_id)))
                ++moved;
        }
        auto back = lw.restore_group(*id, before->lists);
        if (!back) {
            // A taken name is an expected outcome and becomes a reason for the page; other store
            // errors are passed on.
            if (!back.error().is_name_taken()) return std::unexpected(back.error());
            out.kept.push_back({"the list group", "Another list group has its name now, so it stays deleted."});
            return out;
        }
        out.restored.push_back("the list group");
        // The group can be back and still lack some of its lists, so one outcome may carry both a
        // restored and a kept entry.
        if (moved > 0)
            out.kept.push_back({"lists", "Some of its lists were put in another group since, so they stay there."});
        return out;
    }
    if (before && after) {
        // For a rename the checks run from existence, to the agent's name still being there, to a
        // clash with another group; the old name is written once all three pass.
        if (!live) {
            out.kept.push_back({"the list group", std::string(kDeletedSince)});
        } else if (live->name != after->name) {
            out.kept.push_back({"name", std::string(kChangedSinceNewerStays)});
        } else if (group_name_taken(lw, before->name, *id)) {
            out.kept.push_back({"name", "Another list group has that name now, so the name stays."});
        } else {
            TRY(lw.rename_group(*id, before->name));
            out.restored.push_back("name");
        }
        return out;
    }
    return nothing(std::string(kNotHere));
}

db::DbResult<UndoOutcome> undo_tag_change(db::AgentWork& w, const json& record) {
    const auto id = record_id(record, "tag_id");
    if (!id) return nothing(std::string(kNotHere));
    const auto before = tag_member(record, "before");
    const auto after = tag_member(record, "after");
    db::AgentListWork lw(w);
    const auto live = TRY(lw.tag(*id));
    UndoOutcome out;
    if (after && !before) {
        if (!live) return nothing("The tag is gone already.");
        // A tag renamed or recoloured since is kept, and so is one linked to a task; removal needs
        // both checks to pass.
        if (live->tag.name != after->name || live->tag.color_hex != after->color_hex) {
            out.kept.push_back({"the tag", std::string(kChangedStays)});
        } else if (TRY(lw.tag_links(*id)) > 0) {
            out.kept.push_back({"the tag", "Tasks carry it now, so it stays."});
        } else {
            TRY(lw.remove_tag(*id));
            out.restored.push_back("the tag");
        }
        return out;
    }
    if (before && !after) {
        if (live) return nothing("The tag is back already.");
        // before was parsed from this key, so the key exists, which the const operator[] needs: on
        // a missing key its behaviour is undefined. The task ids sit in the same object beside the
        // tag's own fields.
        const auto tasks = id_array(record["before"], "task_ids");
        auto back = lw.restore_tag(*before, tasks);
        if (!back) {
            if (!back.error().is_name_taken()) return std::unexpected(back.error());
            out.kept.push_back({"the tag", "Another tag has its name now, so it wasn't brought back."});
            return out;
        }
        out.restored.push_back("the tag");
        return out;
    }
    if (before && after) {
        if (!live) {
            out.kept.push_back({"name", "The tag was deleted since, so nothing was changed."});
        } else if (live->tag.name != after->name) {
            out.kept.push_back({"name", std::string(kChangedSinceNewerStays)});
        } else if (tag_name_taken(w, before->name, *id)) {
            out.kept.push_back({"name", "Another tag has that name now, so the name stays."});
        } else {
            // Starting from the live tag instead of the snapshot keeps a colour set since.
            domain::Tag renamed = live->tag;
            renamed.name = before->name;
            TRY(lw.rename_tag(renamed));
            out.restored.push_back("name");
        }
        return out;
    }
    return nothing(std::string(kNotHere));
}

}  // namespace orvane::bridge::undo
