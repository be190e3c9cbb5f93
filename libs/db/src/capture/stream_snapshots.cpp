/*
 * Turns stored rows into outbox operations, in two forms. Whole-item operations carry a row under
 * one given clock, while field operations send each shared member separately under its own stored
 * clock. For a share, collect_share_items first gathers the list with its tasks and steps, and
 * write_item_field_ops then writes them item by item. Everything runs on the caller's unit of
 * work.
 */
#include "capture/stream_snapshots.hpp"

#include "capture/change_recorder.hpp"
#include "capture/outbox.hpp"
#include "capture/share_scope.hpp"
#include "capture/snapshot_filters.hpp"

namespace orvane::db {

DbResult<std::vector<ShareItem>> collect_share_items(UnitOfWork& uow, std::string_view list_id) {
    std::vector<ShareItem> items;
    auto lists = TRY(load_entity_json(uow.connection(), Entity::list, kById, list_id));
    auto list = lists.find(std::string(list_id));
    // A missing or private list shares nothing, its tasks included. Stopping with capture off also
    // keeps write_share_field_ops from counting operations that write_outbox_op would not write.
    if (list == lists.end() || snapshot_flag(list->second, "is_private") || !uow.sync_capture()) return items;
    items.push_back(ShareItem{list->first, Entity::list, list->second});
    auto tasks = TRY(load_entity_json(uow.connection(), Entity::task, kShareableOfList, list_id));
    // Parents are collected before their children and written in that order, which matters because
    // the push query falls back to rowid between equal clocks.
    for (auto& [task_id, task] : tasks) {
        items.push_back(ShareItem{task_id, Entity::task, std::move(task)});
        auto steps = TRY(load_entity_json(uow.connection(), Entity::subtask, kByTaskId, task_id));
        for (auto& [step_id, step] : steps) items.push_back(ShareItem{step_id, Entity::subtask, std::move(step)});
    }
    return items;
}

DbResult<bool> write_snapshot_op(UnitOfWork& uow, Entity kind, std::string_view entity_id,
                                 const std::optional<std::string>& stream_id, std::string_view hlc) {
    auto rows = TRY(load_entity_json(uow.connection(), kind, kById, entity_id));
    auto row = rows.find(std::string(entity_id));
    if (row == rows.end()) return false;
    TRY(write_entity_op(uow, kind, entity_id, row->second, hlc, stream_id));
    return true;
}

// Writes to the personal stream, with the same clock on each operation. A list with 2 tasks of 3
// steps each gives 1 + 2 + 6 = 9.
DbResult<std::int64_t> write_list_snapshot(UnitOfWork& uow, std::string_view list_id, std::string_view hlc) {
    if (!uow.sync_capture()) return 0;
    std::int64_t count = 0;
    auto lists = TRY(load_entity_json(uow.connection(), Entity::list, kById, list_id));
    for (const auto& [id, row] : lists) {
        TRY(write_entity_op(uow, Entity::list, id, row, hlc, std::nullopt));
        ++count;
    }
    auto tasks = TRY(load_entity_json(uow.connection(), Entity::task, kLiveOfList, list_id));
    for (const auto& [task_id, task] : tasks) {
        TRY(write_entity_op(uow, Entity::task, task_id, task, hlc, std::nullopt));
        ++count;
        auto steps = TRY(load_entity_json(uow.connection(), Entity::subtask, kByTaskId, task_id));
        for (const auto& [step_id, step] : steps) {
            TRY(write_entity_op(uow, Entity::subtask, step_id, step, hlc, std::nullopt));
            ++count;
        }
    }
    return count;
}

// A field with a row in field_clocks goes out under that clock, so an old edit keeps its age; one
// without gets fallback_hlc. If only title has a clock, title keeps it and status takes the
// fallback.
DbResult<std::int64_t> write_item_field_ops(UnitOfWork& uow, Entity kind, std::string_view entity_id,
                                            const Snapshot& row, std::string_view stream_id,
                                            std::string_view fallback_hlc) {
    std::map<std::string, std::string> clocks;
    {
        auto st = TRY(uow.connection().prepare("SELECT field, hlc FROM field_clocks WHERE entity = ?1 AND entity_id = ?2"));
        TRY(st.bind_all(entity_name(kind), entity_id));
        while (TRY(st.step())) {
            auto field = TRY(st.text(0));
            clocks[field] = TRY(st.text(1));
        }
    }
    // The caller's row is const, so apply_rolled_fields works on a copy. The list id and the
    // members are read after it, to pick up what it changed.
    Snapshot copy = row;
    TRY(apply_rolled_fields(uow.connection(), kind, entity_id, copy));
    // Taken from the snapshot here because whole_item_members drops sync_list_id as bookkeeping.
    const auto list_id = snapshot_text(copy, "sync_list_id");
    const std::optional<std::string> stream{std::string(stream_id)};
    std::int64_t count = 0;
    // With true as the last argument personal fields stay out, so a task's do_date or reminder_at
    // never reaches the share stream from here.
    for (auto& [name, value] : whole_item_members(copy, kind, true)) {
        auto clock = clocks.find(name);
        OutboxOp op{std::string(entity_id), clock != clocks.end() ? clock->second : std::string(fallback_hlc), list_id,
                    name, std::move(value), kind};
        TRY(write_outbox_op(uow, op, stream));
        ++count;
    }
    return count;
}

DbResult<std::int64_t> write_entity_field_ops(UnitOfWork& uow, Entity kind, std::string_view entity_id,
                                              std::string_view stream_id, std::string_view fallback_hlc) {
    auto rows = TRY(load_entity_json(uow.connection(), kind, kById, entity_id));
    auto row = rows.find(std::string(entity_id));
    if (row == rows.end()) return 0;
    return write_item_field_ops(uow, kind, entity_id, row->second, stream_id, fallback_hlc);
}

DbResult<std::int64_t> write_share_field_ops(UnitOfWork& uow, std::string_view list_id, std::string_view stream_id,
                                             std::string_view fallback_hlc) {
    auto items = TRY(collect_share_items(uow, list_id));
    std::int64_t count = 0;
    // A failure part way returns at once with earlier operations already handed to the unit of
    // work, so undoing them is up to its owner.
    for (const auto& item : items)
        count += TRY(write_item_field_ops(uow, item.kind, item.entity_id, item.row, stream_id, fallback_hlc));
    return count;
}

}  // namespace orvane::db
