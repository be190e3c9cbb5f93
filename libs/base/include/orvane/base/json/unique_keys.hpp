// Reading small JSON files into nlohmann values: a value, refused when it
// does not parse or an object repeats a key (which of two values would
// count is otherwise up to the reader). Any thread.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane::base::json {

inline std::optional<nlohmann::json> parse_without_repeats(std::string_view text) {
    std::vector<std::set<std::string>> open;
    bool repeated = false;
    auto watch = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        if (event == E::object_start) open.emplace_back();
        else if (event == E::object_end && !open.empty()) open.pop_back();
        else if (event == E::key && !open.empty() && !open.back().insert(parsed.get<std::string>()).second)
            repeated = true;
        return true;
    };
    auto value = nlohmann::json::parse(text.begin(), text.end(), watch, false);
    if (value.is_discarded() || repeated) return std::nullopt;
    return value;
}

}  // namespace orvane::base::json
