// JSON forms of the task model's word enums: members written as their text,
// values read from a string or a {"word": null} object. Stateless; any thread.
#pragma once

#include <optional>

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/domain/task_enums.hpp"
#include "orvane/domain/word_enum.hpp"

namespace orvane::domain {

// Reads any word enum that has an EnumWords table.
template <class E>
base::json::ReadResult<E> read_word_enum(base::json::Reader& r) {
    auto index = base::json::read_word(r, EnumWords<E>::words);
    if (!index) return std::unexpected(std::move(index).error());
    return static_cast<E>(*index);
}

inline base::json::ReadResult<TaskStatus> read_task_status(base::json::Reader& r) {
    return read_word_enum<TaskStatus>(r);
}
inline base::json::ReadResult<Horizon> read_horizon(base::json::Reader& r) { return read_word_enum<Horizon>(r); }
inline base::json::ReadResult<EmotionalWeight> read_emotional_weight(base::json::Reader& r) {
    return read_word_enum<EmotionalWeight>(r);
}

// The member "emotional_weight" for compact JSON text; absent writes null.
void write_emotional_weight_member(base::json::Writer& w, std::optional<EmotionalWeight> weight);

}  // namespace orvane::domain
