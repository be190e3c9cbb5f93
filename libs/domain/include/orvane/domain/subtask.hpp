// Steps of a task: the Subtask record and its source, the page's lighter
// StepPayload form, and the stored detail of an AI-made step (AiMeta).
// Plain values; the functions keep no state and may run on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "orvane/base/uuid.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::domain {

struct SubtaskSource {
    struct Manual {
        friend bool operator==(const Manual&, const Manual&) = default;
    };
    struct AiGenerated {
        std::uint8_t spiciness = 0;
        std::string model_tag;  // "heuristic", or provider:model
        friend bool operator==(const AiGenerated&, const AiGenerated&) = default;
    };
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

}  // namespace orvane::domain
