/*
 * Builds an OpPayload from an outbox row. A row with a field carries base_hlc in b; one without
 * carries its clocks in fc, so the two are never both set.
 */
#include "orvane/sync/payload/outbox_op.hpp"

namespace orvane::sync {

std::string_view entity_kind_name(EntityKind kind) {
    switch (kind) {
        case EntityKind::task: return "task";
        case EntityKind::list: return "list";
        case EntityKind::subtask: return "subtask";
        case EntityKind::tag: return "tag";
        case EntityKind::list_group: return "list_group";
    }
    // Reached just for a value outside the enumerators; there is no default label, so compilers
    // can warn of a missing case.
    return "task";
}

OpPayload op_payload_from_outbox_row(const OutboxOp& op) {
    OpPayload p{.v = 1,
                .e = std::string(entity_kind_name(op.kind)),
                .id = op.entity_id,
                .f = op.field,
                .val = op.value,
                .hlc = op.hlc,
                .a = op.actor};
    if (op.field) p.b = op.base_hlc;
    else if (!op.field_clocks.empty()) p.fc = op.field_clocks;
    return p;
}

}  // namespace orvane::sync
