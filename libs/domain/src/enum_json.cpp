/*
 * Writes an optional weight as a JSON member, with null when it is absent.
 */
#include "orvane/domain/enum_json.hpp"

namespace orvane::domain {

void write_emotional_weight_member(base::json::Writer& w, std::optional<EmotionalWeight> weight) {
    w.key("emotional_weight");
    if (weight) w.string(enum_text(*weight));
    else w.null();
}

}  // namespace orvane::domain
