// The install's hybrid logical clock kept in meta (hlc_last, device_id), the
// forward-only row clock, the device identity and name-based row ids. Works
// on the caller's connection inside its transaction; keeps no state itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/connection.hpp"
#include "orvane/db/db_env.hpp"

namespace orvane::db {

// The five kinds of synced row, in this order.
enum class Entity : std::uint8_t { task, list, subtask, tag, list_group };
std::string_view entity_name(Entity e);
// The kind an entity_name text names; exact and case-sensitive.
std::optional<Entity> parse_entity_kind(std::string_view text);
std::string_view entity_table(Entity e);

// This install's node; makes and stores a device id when none is usable.
DbResult<std::string> hlc_node_id(Connection& conn, const DbEnv& env = {});
// The next local clock text, also stored as hlc_last.
DbResult<std::string> tick_hlc(Connection& conn, std::int64_t now_ms, const DbEnv& env = {});
// The local clock after seeing a remote one (at most five minutes ahead of
// now counts); an unreadable remote text is a plain tick.
DbResult<std::string> observe_hlc(Connection& conn, std::string_view remote, std::int64_t now_ms,
                                  const DbEnv& env = {});
// Raises the row's hlc_timestamp to `next` unless `previous` is a clock
// text that does not order before it.
DbResult<void> advance_row_clock(Connection& conn, Entity entity, std::string_view id, std::string_view previous,
                                 std::string_view next);
// A new device id (the clock's node) and this computer's sync keys dropped,
// with the one line that tells it. Gives the new id.
DbResult<std::string> renew_install_node(Connection& conn, const DbEnv& env = {});
// renew_install_node after another database was put in place, whose own
// sync rows are then retired at the next set-up.
DbResult<std::string> reset_device_identity(Connection& conn, const DbEnv& env = {});
DbResult<void> mark_put_in_place(Connection& conn);
// Version 5 UUID of the lower-cased name under the system's own namespace.
DbResult<std::string> stable_row_uuid(std::string_view name);

}  // namespace orvane::db
