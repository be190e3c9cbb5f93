// The database's records of a change on its way out and in, turned into
// the payload-side records and back. Pure.
#pragma once

#include <optional>

#include "orvane/db/sync/pulled_ops.hpp"
#include "orvane/db/sync/push_ops.hpp"
#include "orvane/sync/payload/outbox_op.hpp"
#include "orvane/sync/seal/op_seal.hpp"

namespace orvane::sync {

// None: an entity kind this build does not push.
std::optional<OutboxOp> outbox_op_of(const db::PushOp& row);
db::RemoteOp remote_op_of(PulledOp&& op);
// The payload's part of a pulled change, of the own stream or a share's.
db::RemoteOp remote_op_of_payload(OpPayload&& payload);

}  // namespace orvane::sync
