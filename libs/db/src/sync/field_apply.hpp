// One pulled field of one row: last writer wins by the field's clock, with
// pending local changes, shared bases and the completion rule respected.
#pragma once

#include "orvane/domain/hlc.hpp"
#include "sync/apply_context.hpp"

namespace orvane::db::sync {

// Two statuses written within this window on two devices: a completion wins.
inline constexpr std::int64_t kStatusClashWindowMs = 60000;

class RowLook;

// `clock` is the field's clock as its sender wrote it; the decision limits
// how far ahead of this computer it counts. A snapshot's members pass the
// look at their row they share; its clocks are written when it is.
DbResult<void> apply_remote_field(ApplyContext& ctx, const RemoteOp& op, OpOrder ops, Entity e, std::string_view id,
                                  std::string_view field, const nlohmann::json& value, const domain::Hlc& clock,
                                  RowLook* look = nullptr);

// `remote` unlimited: the minute between two statuses is measured alike on
// both computers only between the stamps as they were written.
DbResult<bool> decide_status_clash(Connection& conn, std::string_view task_id, const std::optional<domain::Hlc>& local,
                                   const std::optional<std::string>& local_base, const nlohmann::json& remote_status,
                                   const std::optional<std::string>& remote_base, const domain::Hlc& remote,
                                   bool plain);
// Whether the completion fields of the change `op` belongs to win with its
// status (the snapshot's own, or the batch's status operation of the same
// clock); none when the status rule had nothing to say.
DbResult<std::optional<bool>> follow_status_decision(ApplyContext& ctx, OpOrder ops, std::string_view task_id,
                                                     const RemoteOp& op, const RowLook* look = nullptr);

}  // namespace orvane::db::sync
