// Steps of a task: the Subtask record and its source, the page's lighter
// StepPayload form, and the stored detail of an AI-made step (AiMeta).
// Plain values; the functions keep no state and may run on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/writer.hpp"

#include "orvane/base/uuid.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::domain {

struct ManualSource {
    friend bool operator==(const ManualSource&, const ManualSource&) = default;
};
struct AiGeneratedSource {
    std::uint8_t spiciness = 0;
    std::string model_tag;  // "heuristic", or provider:model
    friend bool operator==(const AiGeneratedSource&, const AiGeneratedSource&) = default;
};

struct SubtaskSource {
    using Manual = ManualSource;
    using AiGenerated = AiGeneratedSource;
    using Variant = std::variant<Manual, AiGenerated>;
    Variant value;
    friend bool operator==(const SubtaskSource&, const SubtaskSource&) = default;
};

struct Subtask {
    base::Uuid id;
    base::Uuid task_id;
    std::string title;
    bool is_completed = false;
    SubtaskSource source;
    std::int32_t order_index = 0;
    Timestamp created_at;
    std::optional<Timestamp> completed_at;
    friend bool operator==(const Subtask&, const Subtask&) = default;
};

struct StepSourcePayload {
    std::uint8_t spiciness = 0;
    std::string model_tag;
    friend bool operator==(const StepSourcePayload&, const StepSourcePayload&) = default;
};

// What the page sends for one step of the steps command.
struct StepPayload {
    std::string id;  // a known step id, or the page's own text for a new step
    std::string title;
    bool is_completed = false;
    std::optional<StepSourcePayload> source;
    friend bool operator==(const StepPayload&, const StepPayload&) = default;
};

// The `source_metadata_json` column of an AI-made step.
struct AiMeta {
    std::uint8_t spiciness = 0;
    std::string model_tag;
    friend bool operator==(const AiMeta&, const AiMeta&) = default;
};

// --- steps -----------------------------------------------------------------------

nlohmann::json subtask_to_json_value(const Subtask& step);
base::json::ReadResult<Subtask> subtask_from_json_value(const nlohmann::json& value);
base::json::ReadResult<Subtask> read_subtask(base::json::Reader& r);
base::json::ReadResult<SubtaskSource> read_subtask_source(base::json::Reader& r);

// --- stored source columns ---------------------------------------------------------

// The whole `source_metadata_json` text of an AI-made step.
base::json::ReadResult<AiMeta> ai_meta_from_json(std::string_view text);
// {"model_tag":...,"spiciness":...}
std::string ai_meta_to_json(const AiMeta& meta);

// `source_type` is "manual" or "ai_generated"; the detail is none for a manual step.
struct SourceColumns {
    std::string_view source_type;
    std::optional<std::string> source_metadata_json;
};
SourceColumns subtask_source_columns(const SubtaskSource& source);
// "ai_generated" (exact bytes) with a readable detail gives AiGenerated; every
// other case is Manual, a bad detail included.
SubtaskSource subtask_source_from_columns(std::string_view source_type, const std::optional<std::string>& detail);

}  // namespace orvane::domain
