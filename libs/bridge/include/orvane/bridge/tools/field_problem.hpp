// The problems a tool call's arguments can have, and the VALIDATION error
// object they become: every problem of one call is reported at once, so an
// agent can mend all of its mistakes in one go. Plain values; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane::bridge::tools {

struct FieldProblem {
    std::string field;             // the key it concerns, or "arguments"
    std::string message;           // shown to the agent as it is
    std::vector<std::string> ids;  // candidates of an ambiguous name; the decoder never sets it

    friend bool operator==(const FieldProblem&, const FieldProblem&) = default;
};

using FieldProblems = std::vector<FieldProblem>;

inline constexpr std::string_view arguments_field = "arguments";
inline constexpr std::string_view not_an_object_text = "Send the arguments as a JSON object.";
inline constexpr std::string_view unknown_field_text = "Unknown field.";
inline constexpr std::string_view required_text = "Required.";
inline constexpr std::string_view validation_message = "Some of what was sent isn't valid.";
inline constexpr std::string_view validation_hint =
    "Fix what `fields` names and send it again; sent unchanged, it fails the same way.";

void add_field_problem(FieldProblems& problems, std::string_view field, std::string_view message);

// The members of the VALIDATION error as the agent receives it under
// `error`: code, message, retryable, hint, see and `fields` (one object per
// problem, in order; `ids` only where a problem carries ids).
nlohmann::json field_errors_to_json(const FieldProblems& problems);

}  // namespace orvane::bridge::tools
