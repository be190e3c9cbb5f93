/*
 * Carries out the commands that save and delete lists and that create, rename, delete and fill
 * list groups. Each body first takes the database from the context and answers with the locked
 * text if there is none, then checks ids and names, and only then writes. Database errors pass
 * through one of the failure mappers, which give a few expected cases a bare text of their own.
 * Saving is one path for both new and existing lists, decided by whether the id is found.
 */
#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"
#include "orvane/commands/tasks/task_bodies.hpp"
#include "orvane/commands/tasks/task_save.hpp"
#include "orvane/commands/tasks/task_views.hpp"
#include "orvane/domain/notes_cap.hpp"
#include "orvane/domain/time/zones.hpp"
#include "tasks/task_text.hpp"

namespace orvane::commands::tasks {

// Used by the group commands, where a missing group and a taken name get bare texts; other errors
// keep the general database wording.
ipc::Failure group_failure(const db::DbError& e) {
    if (e.is_not_found()) return bare_text(ipc::bare::not_found);
    if (e.is_name_taken()) return bare_text(ipc::bare::name_taken);
    return db_failure(e);
}

// Differs from the group mapper in two ways: a refused share role has its own text, and a missing
// list is left to the general wording.
ipc::Failure list_failure(const db::DbError& e) {
    if (e.is_name_taken()) return bare_text(ipc::bare::name_taken);
    if (e.is_share_role()) return bare_text(ipc::bare::share_role);
    return db_failure(e);
}

// All or nothing: one malformed id fails the call as not found, before anything is written. Order
// and repeats are kept as given.
Answer<std::vector<base::Uuid>> parse_list_ids(const std::vector<std::string>& texts) {
    std::vector<base::Uuid> ids;
    ids.reserve(texts.size());
    for (const auto& t : texts) {
        auto id = base::Uuid::parse(t);
        if (!id) return std::unexpected(bare_text(ipc::bare::not_found));
        ids.push_back(*id);
    }
    return ids;
}

// Has three results: an error when the icon is too long, an empty optional when the text is blank,
// and otherwise the trimmed text. Blank is a success, since that is how an icon gets cleared.
Answer<std::optional<std::string>> check_list_icon(std::string_view icon) {
    const auto trimmed = base::trim_white_space(icon);
    if (trimmed.empty()) return std::optional<std::string>{};
    std::size_t count = 0;
    for ([[maybe_unused]] const auto ch : base::Utf8View(trimmed)) ++count;
    // The limit is on the characters the UTF-8 view yields, not on bytes, so an icon of 12
    // four-byte characters, 48 bytes, still passes.
    if (count > 12) return std::unexpected(coded_failure(code::list_icon_not_emoji));
    return std::optional<std::string>(std::string(trimmed));
}

// An id that is absent or malformed is replaced by a fresh one, so the save becomes a creation. A
// well-formed id that is not stored also creates a list, under that very id.
Answer<domain::List> save_list_body(TaskContext& ctx, ListSave save) {
    auto db = ctx.database();
    if (!db) return std::unexpected(locked_text());
    const auto now = domain::timestamp_now(ctx.clock());
    std::optional<base::Uuid> id;
    if (save.id) {
        if (auto parsed = base::Uuid::parse(*save.id)) id = *parsed;
    }
    if (!id) id = *base::Uuid::new_v4();
    // Trimmed as every other way of naming a list trims it; blanks alone,
    // Unicode ones too, are no name.
    save.name = std::string(base::trim_white_space(save.name));
    if (save.name.empty()) return std::unexpected(db_failure(db::DbError::validation("List name cannot be empty")));
    // Looked up before the length check, which needs the stored name to let an unchanged long one
    // through.
    auto existing = db->get_list(*id);
    if (!existing) return std::unexpected(db_failure(existing.error()));
    // A name stored so before the cap may stay while the rest changes.
    if (domain::list_name_too_long(save.name) && !(*existing && (*existing)->name == save.name))
        return std::unexpected(coded_failure(code::list_name_too_long));

    // The outer level tells whether an icon was sent at all, the inner one whether it has a value.
    // Not sent leaves the stored icon alone; sent as a blank gives an outer value with an empty
    // inner one, which clears it.
    std::optional<std::optional<std::string>> icon;
    if (save.icon_slug) {
        auto checked = check_list_icon(*save.icon_slug);
        if (!checked) return std::unexpected(std::move(checked).error());
        icon = std::move(*checked);
    }
    if (*existing) {
        // Starts from the stored list, so a colour, icon or sharing choice that was not sent keeps
        // its value. The name and the update time are replaced on each save.
        domain::List list = std::move(**existing);
        list.name = std::move(save.name);
        if (save.color_hex) list.color_hex = std::move(*save.color_hex);
        if (icon) list.icon_slug = std::move(*icon);
        if (save.is_shared) list.kind = *save.is_shared ? domain::ListKind::shared : domain::ListKind::personal;
        list.updated_at = now;
        auto saved = db->update_list(list);
        if (!saved) return std::unexpected(list_failure(saved.error()));
        return std::move(*saved);
    }
    // Needed for new lists alone: an update keeps the owner it was stored with.
    auto owner = db->local_user_id();
    if (!owner) return std::unexpected(db_failure(owner.error()));
    domain::List list;
    list.id = *id;
    list.name = std::move(save.name);
    // A new list is personal unless sharing was asked for, whereas an update with no choice keeps
    // its kind.
    list.kind = save.is_shared.value_or(false) ? domain::ListKind::shared : domain::ListKind::personal;
    list.owner_id = *owner;
    list.color_hex = save.color_hex ? std::move(*save.color_hex) : std::string(kNewListColor);
    if (icon) list.icon_slug = std::move(*icon);
    list.created_at = now;
    list.updated_at = now;
    auto added = db->add_list(list);
    if (!added) return std::unexpected(list_failure(added.error()));
    return std::move(*added);
}

Answer<void> delete_list_body(TaskContext& ctx, std::string_view id_text) {
    auto db = ctx.database();
    if (!db) return std::unexpected(locked_text());
    auto id = base::Uuid::parse(id_text);
    // A malformed id is answered with the parser's own message here, where the group commands
    // answer not found.
    if (!id) return std::unexpected(id.error().message());
    if (auto done = db->delete_list(*id); !done) return std::unexpected(db_failure(done.error()));
    return {};
}

Answer<domain::ListGroup> create_list_group_body(TaskContext& ctx, std::string_view name,
                                                 const std::vector<std::string>& list_ids) {
    auto db = ctx.database();
    if (!db) return std::unexpected(locked_text());
    // The cap is measured without surrounding blanks, so they do not count against the name. The
    // text itself is handed on as it came.
    if (domain::group_name_too_long(base::trim_white_space(name)))
        return std::unexpected(coded_failure(code::group_name_too_long));
    auto ids = parse_list_ids(list_ids);
    if (!ids) return std::unexpected(std::move(ids).error());
    auto group = db->create_list_group(name, *ids);
    if (!group) return std::unexpected(group_failure(group.error()));
    return std::move(*group);
}

Answer<domain::ListGroup> rename_list_group_body(TaskContext& ctx, std::string_view id_text, std::string_view name) {
    auto db = ctx.database();
    if (!db) return std::unexpected(locked_text());
    auto id = base::Uuid::parse(id_text);
    if (!id) return std::unexpected(bare_text(ipc::bare::not_found));
    // Same measure as at creation, so a name accepted there is not refused here for its length.
    if (domain::group_name_too_long(base::trim_white_space(name)))
        return std::unexpected(coded_failure(code::group_name_too_long));
    auto group = db->rename_list_group(*id, name);
    if (!group) return std::unexpected(group_failure(group.error()));
    return std::move(*group);
}

Answer<void> delete_list_group_body(TaskContext& ctx, std::string_view id_text) {
    auto db = ctx.database();
    if (!db) return std::unexpected(locked_text());
    auto id = base::Uuid::parse(id_text);
    if (!id) return std::unexpected(bare_text(ipc::bare::not_found));
    if (auto done = db->remove_list_group(*id); !done) return std::unexpected(group_failure(done.error()));
    return {};
}

Answer<void> set_list_group_body(TaskContext& ctx, const std::vector<std::string>& list_ids,
                                 std::optional<std::string> group_id) {
    auto db = ctx.database();
    if (!db) return std::unexpected(locked_text());
    auto ids = parse_list_ids(list_ids);
    if (!ids) return std::unexpected(std::move(ids).error());
    // Stays empty when no group was sent, and the database is then given no group. A malformed id
    // is refused instead of being taken for that case.
    std::optional<base::Uuid> group;
    if (group_id) {
        auto parsed = base::Uuid::parse(*group_id);
        if (!parsed) return std::unexpected(bare_text(ipc::bare::not_found));
        group = *parsed;
    }
    // A failure returns from here, so the sync engine is not woken for a change that was not
    // stored.
    if (auto done = db->set_lists_group(*ids, group); !done) return std::unexpected(group_failure(done.error()));
    // The group's share picks up the change.
    if (ctx.owns_shared_group(*db)) ctx.wake_sync_engine();
    return {};
}

}  // namespace orvane::commands::tasks
