// The plaintext of one sync operation as it travels sealed between this
// user's computers: the record, its compact JSON form and the strict reader
// of that form. Plain values and pure functions; any thread.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/base/json/error.hpp"
#include "orvane/base/result.hpp"

namespace orvane::sync {

struct Actor {
    std::string kind;                 // "agent", ...
    std::optional<std::string> name;  // an agent's name, at most 40 characters
    friend bool operator==(const Actor&, const Actor&) = default;
};

struct OpPayload {
    std::uint16_t v = 1;                             // format version; 2 and above is not applied
    std::string e;                                   // "task", "list", "subtask", "tag", "list_group"
    std::string id;                                  // the entity's id
    std::optional<std::string> f;                    // none: the whole entity
    nlohmann::json val;                              // kept with its JSON kind; null is a value
    std::string hlc;                                 // the operation's clock text
    std::optional<std::map<std::string, std::string>> fc;  // field clocks of a whole-entity operation
    std::optional<std::string> b;                    // base clock of a field operation
    std::optional<Actor> a;
    friend bool operator==(const OpPayload&, const OpPayload&) = default;
};

// Versions this build applies; a payload above is read but stops the pull.
inline constexpr std::uint16_t kMaxAppliedPayloadVersion = 1;

// Compact JSON, keys in record order, absent fields left out (never null).
std::string serialize_op_payload(const OpPayload& payload);

// The object or the positional array form; a repeated key, a missing
// required key, a value of the wrong type or anything but white space after
// the value is refused with the reader's message.
base::Result<OpPayload, base::json::JsonError> deserialize_op_payload(std::string_view text);

}  // namespace orvane::sync
