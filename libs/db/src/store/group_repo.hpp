// The list group repository: live groups, putting lists into a group or
// taking them out, creating, renaming, deleting (ungrouping its lists) and
// restoring a group. Writes take the caller's unit of work and record their
// changes; the store_* forms take a pooled connection and commit.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvane/base/uuid.hpp"
#include "core/connection.hpp"
#include "orvane/db/db_env.hpp"
#include "store/store_entry_points.hpp"
#include "core/uow.hpp"
#include "orvane/domain/list.hpp"

namespace orvane::db {

inline constexpr std::string_view LIST_GROUP_COLUMNS =
    "id, name, order_key, created_at, updated_at, hlc_timestamp, is_deleted";

// "List group with id {id} not found".
DbError list_group_not_found(const base::Uuid& id);

DbResult<domain::ListGroup> read_list_group_row(const Statement& st);
DbResult<std::optional<domain::ListGroup>> get_list_group(Connection& conn, const base::Uuid& id);
// Unreadable rows are skipped with a warning.
DbResult<std::vector<domain::ListGroup>> query_list_groups(Connection& conn, const DbEnv& env = {});
DbResult<bool> list_group_exists(Connection& conn, std::string_view group_id);
// NameTaken when a live group other than `except` has the name's key.
DbResult<void> find_list_group_by_name(Connection& conn, std::string_view name,
                                       const std::optional<base::Uuid>& except = std::nullopt,
                                       const DbEnv& env = {});
// Distinct ids in first-seen order with the group text each live list holds.
DbResult<std::vector<std::pair<base::Uuid, std::optional<std::string>>>> current_groups_of_lists(
    Connection& conn, std::span<const base::Uuid> list_ids);

DbResult<std::uint32_t> set_lists_group(UnitOfWork& uow, std::span<const base::Uuid> list_ids,
                                        const std::optional<base::Uuid>& group_id);
DbResult<domain::ListGroup> insert_list_group(UnitOfWork& uow, std::string_view name,
                                              std::span<const base::Uuid> list_ids);
DbResult<domain::ListGroup> rename_list_group_row(UnitOfWork& uow, const base::Uuid& group_id, std::string_view name);
DbResult<void> remove_list_group(UnitOfWork& uow, const base::Uuid& group_id);
// Whether this account's share `stream_id` of the group is to end: the group
// is deleted here (marked so, or purged with its tombstone kept), or was
// deleted here while that share was live, though restored since.
DbResult<bool> group_share_ends(Connection& conn, const base::Uuid& group_id, std::string_view stream_id);
// Whether the group's live share is to end though the group is live: it was
// deleted while shared and restored since.
DbResult<bool> group_share_ending(Connection& conn, std::string_view group_id);
DbResult<std::pair<domain::ListGroup, std::uint32_t>> restore_list_group(UnitOfWork& uow, const base::Uuid& group_id,
                                                                          std::span<const base::Uuid> list_ids);

DbResult<std::vector<domain::ListGroup>> store_list_list_groups(const DbHandle& db);
DbResult<std::uint32_t> store_set_lists_group(const DbHandle& db, std::span<const base::Uuid> list_ids,
                                              const std::optional<base::Uuid>& group_id);
DbResult<domain::ListGroup> store_create_list_group(const DbHandle& db, std::string_view name,
                                                    std::span<const base::Uuid> list_ids);
DbResult<void> store_remove_list_group(const DbHandle& db, const base::Uuid& group_id);
DbResult<domain::ListGroup> store_rename_list_group(const DbHandle& db, const base::Uuid& group_id,
                                                    std::string_view name);

}  // namespace orvane::db
