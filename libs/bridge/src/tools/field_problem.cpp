/*
 * Collects the problems found in a call's fields and turns them into one VALIDATION error object.
 */
#include "orvane/bridge/tools/field_problem.hpp"

namespace orvane::bridge::tools {

// Leaves ids empty; field_errors_to_json writes the "ids" key just for problems where they were
// filled in afterwards.
void add_field_problem(FieldProblems& problems, std::string_view field, std::string_view message) {
    problems.push_back({std::string(field), std::string(message), {}});
}

// An empty list still gives a VALIDATION error, with fields as [].
nlohmann::json field_errors_to_json(const FieldProblems& problems) {
    nlohmann::json fields = nlohmann::json::array();
    for (const auto& p : problems) {
        nlohmann::json one = {{"field", p.field}, {"message", p.message}};
        if (!p.ids.empty()) one["ids"] = p.ids;
        fields.push_back(std::move(one));
    }
    return {{"code", "VALIDATION"},
            {"message", validation_message},
            {"retryable", false},
            {"hint", validation_hint},
            {"see", "orvane://guide/errors#validation"},
            {"fields", std::move(fields)}};
}

}  // namespace orvane::bridge::tools
