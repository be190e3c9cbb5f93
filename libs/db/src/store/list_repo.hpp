// The list repository: live lists by id and name, creating (from a name or
// a whole record), updating, and soft deletion after moving the list's tasks.
// Reads take a connection; writes take the caller's unit of work and record
// their changes. One thread at a time per connection.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvane/base/uuid.hpp"
#include "core/connection.hpp"
#include "orvane/db/db_env.hpp"
#include "core/uow.hpp"
#include "orvane/domain/list.hpp"
#include "orvane/domain/task_records.hpp"

namespace orvane::db {

inline constexpr std::string_view LIST_COLUMNS =
    "id, name, color_hex, icon_slug, kind, owner_id, is_archived, order_key, created_at, updated_at, hlc_timestamp, "
    "(SELECT g.id FROM list_groups g WHERE g.id = lists.group_id AND g.is_deleted = 0) AS group_id, is_private";
inline constexpr std::string_view kDefaultListColor = "#6366F1";

// "List with id {id} not found".
DbError list_not_found(const base::Uuid& id);

DbResult<domain::List> read_list_row(const Statement& st);
// The list id and the member.
DbResult<std::pair<base::Uuid, domain::ListMember>> read_list_member_row(const Statement& st);

// Ordered by order_key, then created_at; the first unreadable row fails the read.
DbResult<std::vector<domain::List>> query_lists(Connection& conn);
DbResult<std::optional<domain::List>> get_list(Connection& conn, const base::Uuid& id);
// Same name key, oldest first.
DbResult<std::vector<domain::List>> find_list_by_name(Connection& conn, std::string_view name);
// Name key to id; the oldest list wins a shared key.
DbResult<std::map<std::string, base::Uuid>> list_ids_by_name(Connection& conn);
DbResult<void> ensure_list_name_free(Connection& conn, std::string_view name,
                                     const std::optional<base::Uuid>& except = std::nullopt);
// After the greatest live key of lists and list groups together.
DbResult<std::string> next_order_key(Connection& conn);

DbResult<void> insert_list(Connection& conn, const domain::List& list);
DbResult<void> update_list_row(Connection& conn, const domain::List& list);

DbResult<domain::List> create_named_list(UnitOfWork& uow, std::string_view name, std::string_view color);
DbResult<domain::List> create_list_record(UnitOfWork& uow, const domain::List& list);
DbResult<domain::List> store_list_update(UnitOfWork& uow, const domain::List& list);
// Moves the tasks to `to_list`, then marks the list deleted, or with
// `delete_row` removes its row; an unknown list is the not-found error.
// Gives the number of tasks moved.
DbResult<std::uint32_t> soft_delete_list(UnitOfWork& uow, const base::Uuid& list_id, const base::Uuid& to_list,
                                         domain::Timestamp now, bool delete_row = false);
DbResult<std::uint32_t> move_list_tasks(UnitOfWork& uow, const base::Uuid& from_list, const base::Uuid& to_list,
                                        domain::Timestamp now);

}  // namespace orvane::db
