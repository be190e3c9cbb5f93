// Turning sync capture on: stores sync_enabled = "1" and seeds the outbox
// with every live row and every deletion the server has not seen (after a
// restore every deletion), in one unit of work. Blocks the caller; one
// connection per thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "capture/entity_snapshot.hpp"
#include "core/db_handle.hpp"
#include "core/uow.hpp"

namespace orvane::db {

// The number of operations written; 0 when capture was already on. With
// `after_restore`, for a server that lost what it was given, the rows and
// deletions of the shares this computer owns are seeded into their streams
// too, and deletions the server had seen go again.
DbResult<std::int64_t> enable_sync_capture_seeded(const DbHandle& db, bool after_restore);
// The same, but with `unless_switched_off` none, with nothing written, when
// the user switched sync off (sync_off_by_user "1") before this unit of work
// began.
DbResult<std::optional<std::int64_t>> enable_sync_capture(Connection& conn, const UowContext& ctx,
                                                          bool unless_switched_off, bool after_restore = false);
DbResult<std::optional<std::int64_t>> enable_sync_capture_pooled(const DbHandle& db, bool unless_switched_off,
                                                                 bool after_restore = false);

DbResult<std::int64_t> seed_outbox_deletions(UnitOfWork& uow, std::string_view hlc, bool after_restore);
// One whole-item operation into the account's own stream.
DbResult<void> seed_row_change(UnitOfWork& uow, Entity kind, std::string_view id, Snapshot row, std::string_view hlc);

// Field clock rows as the seeding reads them.
struct FieldClockRow {
    std::string entity;
    std::string entity_id;
    std::string hlc;
    std::optional<std::string> base_hlc;
};
DbResult<FieldClockRow> field_clock_from_row(const Statement& st);
// The server has seen the clock: base_hlc present and hlc not after it.
bool clock_seen_by_server(std::string_view hlc, const std::optional<std::string>& base_hlc);

}  // namespace orvane::db
