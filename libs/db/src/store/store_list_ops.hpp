// Pooled tag, list and list member operations: the reads with their fixed
// orders, finding or creating a list by name, and the unit-of-work wrappers
// around the list repository's writes. Each call takes its own pooled
// connection; any thread.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "orvane/base/uuid.hpp"
#include "store/store_entry_points.hpp"
#include "orvane/domain/list.hpp"
#include "orvane/domain/task_records.hpp"

namespace orvane::db {

// Every tag, by name regardless of case.
DbResult<std::vector<domain::Tag>> store_list_tags(const DbHandle& db);
// Live, unarchived lists by order key, then creation.
DbResult<std::vector<domain::List>> store_list_active_lists(const DbHandle& db);
// Live lists, archived ones included.
DbResult<std::vector<domain::List>> store_list_lists(const DbHandle& db);
DbResult<std::optional<domain::List>> store_get_list(const DbHandle& db, const base::Uuid& id);
DbResult<domain::List> store_update_list(const DbHandle& db, const domain::List& list);
// The list's tasks move to the Inbox, then the list is marked deleted, or
// with `delete_row` its row is removed.
DbResult<void> delete_list_in_transaction(const DbHandle& db, const base::Uuid& list_id, bool delete_row);
// Members of the lists by list id, joining time, then name; unreadable rows
// are skipped with a warning.
// The members of these lists on a connection held already.
DbResult<std::vector<std::pair<base::Uuid, domain::ListMember>>> query_list_members(
    Connection& conn, std::span<const base::Uuid> list_ids, const DbEnv& env);
DbResult<std::vector<std::pair<base::Uuid, domain::ListMember>>> store_list_members(
    const DbHandle& db, std::span<const base::Uuid> list_ids);

}  // namespace orvane::db
