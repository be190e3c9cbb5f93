// Agent clients: the AI tools that may reach the agent bridge, each with the
// digest of its token, its scopes and the lists it may see. Plain values.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/uuid.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::db {

// The ordinal is also the scope byte of the bridge's tool table.
enum class AgentScope : std::uint8_t { read, write, delete_, import, export_encrypted, export_plain, share };

inline constexpr std::array<std::string_view, 7> kAgentScopeNames = {
    "read", "write", "delete", "import", "export_encrypted", "export_plain", "share"};

std::string_view scope_name(AgentScope scope);
// Exact, case and all; none for any other text.
std::optional<AgentScope> scope_from_name(std::string_view name);

using TokenHash = std::array<std::uint8_t, 32>;

struct ApiClient {
    std::string id;
    std::string name;
    TokenHash token_hash{};
    std::set<AgentScope> permissions;
    // None: every list. An empty list is no list at all.
    std::optional<std::vector<base::Uuid>> list_allow_list;
    domain::Timestamp created_at;
    std::optional<domain::Timestamp> last_used_at;
    // "restored" after a backup was swapped in.
    std::optional<std::string> suspended_reason;
    std::optional<domain::Timestamp> suspended_at;
    friend bool operator==(const ApiClient&, const ApiClient&) = default;
};

// What clearing the agent store removed.
struct ClearedAgentStore {
    std::vector<std::string> client_ids;  // in id order
    std::int64_t activity_rows = 0;
    std::int64_t confirmations = 0;
};

}  // namespace orvane::db
