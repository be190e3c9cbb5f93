// JSON forms of the task model's word enums: members written as their text,
// values read from a string or a {"word": null} object, and the agent
// tools' optional status argument. Stateless; any thread.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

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

base::json::ReadResult<TaskStatus> task_status_from_json_value(const nlohmann::json& value);
base::json::ReadResult<Horizon> horizon_from_json_value(const nlohmann::json& value);
// null reads as absent.
base::json::ReadResult<std::optional<EmotionalWeight>> emotional_weight_from_json_value(const nlohmann::json& value);

// Member writers for compact JSON text.
void write_status_member(base::json::Writer& w, TaskStatus status);
void write_horizon_member(base::json::Writer& w, std::string_view key, Horizon horizon);
// Absent writes null.
void write_emotional_weight_member(base::json::Writer& w, std::optional<EmotionalWeight> weight);

// An agent tool's optional status: null gives none; an unknown text fails
// with "Must be one of: active, completed, let_go, archived.".
base::json::ReadResult<std::optional<TaskStatus>> read_optional_status(const nlohmann::json& value);

}  // namespace orvane::domain
