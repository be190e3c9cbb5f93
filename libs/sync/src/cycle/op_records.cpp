/*
 * Copies changes field by field between the database's records and the payload's, for push in one
 * direction and pull in the other.
 */
#include "cycle/op_records.hpp"

#include <array>
#include <utility>

namespace orvane::sync {

std::optional<OutboxOp> outbox_op_of(const db::PushOp& row) {
    static constexpr std::array kinds{EntityKind::task, EntityKind::list, EntityKind::subtask, EntityKind::tag,
                                      EntityKind::list_group};
    std::optional<EntityKind> kind;
    for (EntityKind k : kinds)
        if (entity_kind_name(k) == row.entity) kind = k;
    // An entity name matching none of the five kinds gives no op, which sealed_batch turns into an
    // error for the whole batch.
    if (!kind) return std::nullopt;
    OutboxOp op{.op_id = row.op_id,
                .kind = *kind,
                .entity_id = row.entity_id,
                .field = row.field,
                .value = row.val,
                .hlc = row.hlc,
                .list_id = row.list_id};
    if (row.actor) op.actor = Actor{.kind = row.actor->k, .name = row.actor->n};
    if (row.fc) op.field_clocks = *row.fc;
    op.base_hlc = row.base;
    return op;
}

db::RemoteOp remote_op_of_payload(OpPayload&& payload) {
    db::RemoteOp r;
    r.v = payload.v;
    r.e = std::move(payload.e);
    r.id = std::move(payload.id);
    r.f = std::move(payload.f);
    r.val = std::move(payload.val);
    r.hlc = std::move(payload.hlc);
    r.fc = std::move(payload.fc);
    r.b = std::move(payload.b);
    // The actor becomes a JSON object of "k" and, only when there is a name, "n".
    if (payload.a) {
        nlohmann::json a = {{"k", payload.a->kind}};
        if (payload.a->name) a["n"] = *payload.a->name;
        r.a = std::move(a);
    }
    return r;
}

db::RemoteOp remote_op_of(PulledOp&& op) {
    // Only op.payload is moved from here, so the op's other members are still whole for the lines
    // below.
    db::RemoteOp r = remote_op_of_payload(std::move(op.payload));
    r.device_id = std::move(op.device_id);
    r.op_id = std::move(op.op_id);
    r.list_id = std::move(op.list);
    r.seq = op.seq;
    return r;
}

}  // namespace orvane::sync
