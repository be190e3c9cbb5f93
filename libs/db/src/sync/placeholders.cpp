/*
 * Inserts a bare row so that a pulled field has something to land on. The entity kind picks the
 * INSERT, and the references a row needs come from the operation, the batch or the local user. The
 * row's own clock goes in with the INSERT; the field clocks follow in one last step shared by
 * every kind.
 */
#include "sync/placeholders.hpp"

#include "settings/settings_store.hpp"
#include "sync/row_look.hpp"

namespace orvane::db::sync {

namespace {

// Tries the operation's own list, then a list_id the batch holds for the same task, and ends at
// the inbox when neither takes tasks.
DbResult<std::string> placeholder_list(ApplyContext& ctx, const RemoteOp& op, OpOrder ops, std::string_view id) {
    if (op.list_id && TRY(list_takes_tasks(ctx.conn, *op.list_id))) return *op.list_id;
    if (auto v = batch_field_value(ops, Entity::task, id, "list_id"); v && v->is_string()) {
        const auto& list = v->get_ref<const std::string&>();
        if (TRY(list_takes_tasks(ctx.conn, list))) return list;
    }
    return std::string(kInboxId);
}

}  // namespace

DbResult<bool> create_placeholder(ApplyContext& ctx, const RemoteOp& op, OpOrder ops, Entity e, std::string_view id,
                                  RowLook* look) {
    auto& conn = ctx.conn;
    switch (e) {
        case Entity::list: {
            const auto owner = TRY(local_user_id(conn, ctx.env));
            TRY(conn.execute("INSERT INTO lists (id, name, owner_id, created_at, updated_at, hlc_timestamp) "
                             "VALUES (?1, '', ?2, ?3, ?3, ?4)",
                             id, owner.to_string(), ctx.now_text, kZeroClock));
            break;
        }
        case Entity::subtask: {
            auto parent = batch_field_value(ops, Entity::subtask, id, "task_id");
            // Both checks come before the INSERT, so a false answer leaves no row behind; the
            // caller then keeps the step's operation waiting.
            if (!parent || !parent->is_string()) return false;
            const auto& task_id = parent->get_ref<const std::string&>();
            if (!TRY(read_row_clock(conn, Entity::task, task_id))) return false;
            TRY(conn.execute("INSERT INTO subtasks (id, task_id, title, created_at, hlc_timestamp) "
                             "VALUES (?1, ?2, '', ?3, ?4)",
                             id, task_id, ctx.now_text, kZeroClock));
            break;
        }
        case Entity::tag:
            // The id is part of the name, so placeholders with different ids get different names:
            // id 7 gives 'tag-7'.
            TRY(conn.execute("INSERT INTO tags (id, name, created_at, hlc_timestamp) VALUES (?1, 'tag-' || ?1, ?2, ?3)",
                             id, ctx.now_text, kZeroClock));
            break;
        case Entity::list_group:
            TRY(conn.execute("INSERT INTO list_groups (id, name, created_at, updated_at, hlc_timestamp) "
                             "VALUES (?1, '', ?2, ?2, ?3)",
                             id, ctx.now_text, kZeroClock));
            break;
        case Entity::task: {
            const auto list = TRY(placeholder_list(ctx, op, ops, id));
            TRY(conn.execute("INSERT INTO tasks (id, list_id, title, status, created_at, updated_at, hlc_timestamp, "
                             "device_id, version) VALUES (?1, ?2, '', 'active', ?3, ?3, ?4, ?5, 1)",
                             id, list, ctx.now_text, kZeroClock, op.device_id));
            break;
        }
    }
    // The caller reads the row clock back from the look straight after this, so the look has to
    // learn of the new row here.
    if (look)
        look->placed(ctx, kZeroClock);
    else
        TRY(stamp_all_field_clocks(ctx, e, id, kZeroClock));
    return true;
}

}  // namespace orvane::db::sync
