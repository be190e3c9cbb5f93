// A list's share bookkeeping following its group: the two queues of lists
// that are to join (or, moved by an agent, not to join on their own) their
// group's share, the list's privacy when it left a share, and what a list
// move, an adoption or a privacy choice does to them. Inside the caller's
// unit of work.
#pragma once

#include <set>
#include <span>

#include "core/uow.hpp"
#include "orvane/domain/hlc.hpp"

namespace orvane::db::share {

DbResult<std::set<std::string>> load_list_id_set(Connection& conn, std::string_view key);
DbResult<void> forget_agent_list(Connection& conn, std::string_view list_id);
DbResult<void> add_lists_to_start(Connection& conn, std::span<const std::string> list_ids);
DbResult<void> queue_agent_lists_to_start(Connection& conn, std::span<const std::string> list_ids);
DbResult<void> prune_lists_to_start(Connection& conn);
DbResult<std::optional<domain::Hlc>> list_placement_clock(Connection& conn, std::string_view list_id);
DbResult<std::optional<std::string>> list_private_clock(Connection& conn, std::string_view list_id);
DbResult<bool> list_is_private(Connection& conn, std::string_view list_id);
// The group of a list, deleted or not; none without one.
DbResult<std::optional<std::string>> list_group_id(Connection& conn, std::string_view list_id);
DbResult<bool> still_private_since_stop(Connection& conn, std::string_view list_id);

DbResult<void> set_list_private_recorded(UnitOfWork& uow, std::string_view list_id, bool is_private);
DbResult<void> stop_list_by_privacy(UnitOfWork& uow, std::string_view list_id);
DbResult<void> prepare_list_for_share(UnitOfWork& uow, std::string_view list_id);
DbResult<void> reset_list_share_marks(UnitOfWork& uow, std::string_view list_id, bool restamp);

// Run by the list-group operations after writing the lists' new group and
// before recording their changes, so a reset of is_private is recorded with them.
DbResult<void> follow_group_sharing(UnitOfWork& uow, std::span<const std::string> list_ids);

}  // namespace orvane::db::share
