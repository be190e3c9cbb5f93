// The agent client table: its column encodings, the row mapper and the
// operations on it, plus clearing the whole agent store. Pool forms take
// their own connection; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/connection.hpp"
#include "core/db_handle.hpp"
#include "orvane/db/store/agent_clients.hpp"

namespace orvane::db {

inline constexpr std::string_view kClientColumns =
    "id, name, token_hash, permissions, list_allow_list, created_at, last_used_at, suspended_reason, suspended_at";

// Names in ordinal order, no spaces; "[]" when empty.
std::string scopes_to_json(const std::set<AgentScope>& scopes);
// Unknown names are dropped, repeats count once; anything but an array of
// strings is the json error.
DbResult<std::set<AgentScope>> scopes_from_json(std::string_view text);
std::string list_ids_to_json(std::span<const base::Uuid> ids);

// Columns 0 to 8 in kClientColumns order.
DbResult<ApiClient> read_api_client_row(const Statement& st);

DbResult<std::optional<ApiClient>> get_api_client(Connection& conn, std::string_view id);
DbResult<std::optional<ApiClient>> get_api_client(const DbHandle& db, std::string_view id);
DbResult<std::optional<ApiClient>> find_api_client_by_token_hash(Connection& conn, const TokenHash& hash);
// Through the handle's kept lookups when it has them.
DbResult<std::optional<ApiClient>> find_api_client_by_token_hash(const DbHandle& db, const TokenHash& hash);
// Oldest first.
DbResult<std::vector<ApiClient>> list_api_clients(const DbHandle& db);
DbResult<void> insert_api_client(const DbHandle& db, const ApiClient& client);
DbResult<bool> touch_api_client(const DbHandle& db, std::string_view id, domain::Timestamp at);
DbResult<bool> set_client_scopes(const DbHandle& db, std::string_view id, const std::set<AgentScope>& scopes);
DbResult<bool> set_client_lists(const DbHandle& db, std::string_view id,
                                const std::optional<std::vector<base::Uuid>>& lists);
// False both for no such client and for one that was not suspended.
DbResult<bool> resume_api_client(const DbHandle& db, std::string_view id);
DbResult<std::int64_t> suspend_all_api_clients(const DbHandle& db, std::string_view reason, domain::Timestamp at);
DbResult<bool> delete_api_client(const DbHandle& db, std::string_view id);

// All three tables in one transaction: all or nothing.
DbResult<ClearedAgentStore> clear_agent_store(const DbHandle& db);

}  // namespace orvane::db
