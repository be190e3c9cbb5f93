// Share scope of changes: whether any share is active, which share stream a
// changed row belongs to (with this install's role and the row's privacy
// flags), the fixed table of which fields travel in a share, and the route
// of one field operation. Pure tables, or reads on the caller's connection.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "clock/clock_service.hpp"
#include "core/connection.hpp"
#include "capture/entity_snapshot.hpp"
#include "orvane/db/share/share_records.hpp"

namespace orvane::db {

// This install's role in a stream.
using StreamRole = ShareRole;

struct ScopeStream {
    std::string id;
    StreamRole role = StreamRole::viewer;
    friend bool operator==(const ScopeStream&, const ScopeStream&) = default;
};

// The flags are false whenever there is no stream.
struct ChangeScope {
    std::optional<ScopeStream> stream;
    bool list_private = false;
    bool is_private = false;
    bool locked = false;
    friend bool operator==(const ChangeScope&, const ChangeScope&) = default;
};

// The stream a row's changes go to: its stream unless a flag is set.
std::optional<ScopeStream> effective_stream(const ChangeScope& scope);

DbResult<bool> sharing_active(Connection& conn);
DbResult<ChangeScope> share_scope_of_change(Connection& conn, Entity kind, const Snapshot& row);

enum class ShareScope : std::uint8_t { shared, personal, not_shared };
ShareScope share_field_scope(Entity kind, std::string_view field);

struct RoutePersonal {
    friend bool operator==(const RoutePersonal&, const RoutePersonal&) = default;
};
struct RouteShare {
    std::string stream_id;
    friend bool operator==(const RouteShare&, const RouteShare&) = default;
};
struct RouteRefused {
    friend bool operator==(const RouteRefused&, const RouteRefused&) = default;
};
using Route = std::variant<RoutePersonal, RouteShare, RouteRefused>;

namespace share_route {
// Where one field operation goes, by kind, field, the scope's stream and its
// three flags.
Route route(Entity kind, std::string_view field, const std::optional<ScopeStream>& stream, bool list_private,
            bool is_private, bool locked);
}  // namespace share_route

}  // namespace orvane::db
