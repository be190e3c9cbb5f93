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

db::RemoteOp remote_op_of(PulledOp&& op) {
    db::RemoteOp r;
    r.v = op.payload.v;
    r.e = std::move(op.payload.e);
    r.id = std::move(op.payload.id);
    r.f = std::move(op.payload.f);
    r.val = std::move(op.payload.val);
    r.hlc = std::move(op.payload.hlc);
    r.fc = std::move(op.payload.fc);
    r.b = std::move(op.payload.b);
    if (op.payload.a) {
        nlohmann::json a = {{"k", op.payload.a->kind}};
        if (op.payload.a->name) a["n"] = *op.payload.a->name;
        r.a = std::move(a);
    }
    r.device_id = std::move(op.device_id);
    r.op_id = std::move(op.op_id);
    r.list_id = std::move(op.list);
    r.seq = op.seq;
    return r;
}

}  // namespace orvane::sync
