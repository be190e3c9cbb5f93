// One change as the push batch loader hands it over from the outbox, with
// the field clocks it read beside it, and the payload made from it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/sync/payload/op_payload.hpp"

namespace orvane::sync {

enum class EntityKind { task, list, subtask, tag, list_group };

std::string_view entity_kind_name(EntityKind kind);

struct OutboxOp {
    std::string op_id;
    EntityKind kind = EntityKind::task;
    std::string entity_id;
    std::optional<std::string> field;  // none: the whole entity
    nlohmann::json value;              // from value_json, its kind kept
    std::string hlc;
    std::optional<std::string> list_id;
    std::optional<Actor> actor;
    std::map<std::string, std::string> field_clocks;  // a whole-entity operation's
    std::optional<std::string> base_hlc;              // a field operation's
};

// Never fails: every field maps straight onto the payload.
OpPayload op_payload_from_outbox_row(const OutboxOp& op);

}  // namespace orvane::sync
