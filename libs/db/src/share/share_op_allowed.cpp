// The receiving side of routing: an operation read from a share stream is
// taken only when its writer's role could have sent it there.
#include "capture/outbox.hpp"
#include "capture/share_scope.hpp"
#include "orvane/db/share/share_records.hpp"

namespace orvane::db {

bool share_op_allowed(std::string_view kind_name, const std::optional<std::string>& field, ShareRole writer) {
    const auto kind = entity_from_name(kind_name);
    if (!kind || *kind == Entity::tag) return false;
    if (!field) {
        if (writer == ShareRole::owner) return true;
        return writer == ShareRole::collaborator && (*kind == Entity::task || *kind == Entity::subtask);
    }
    if (*field == "withdrawn") return writer == ShareRole::owner;
    const auto route = share_route::route(*kind, *field, ScopeStream{"", writer}, false, false, false);
    return std::holds_alternative<RouteShare>(route);
}

}  // namespace orvane::db
