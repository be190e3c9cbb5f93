// The guide agents read: six pages served as MCP resources and through the
// help tool, and the help index. Constants only; any thread.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orvane::bridge {

struct GuidePage {
    std::string_view name;
    std::string_view title;
    std::string_view description;
};

extern const std::array<GuidePage, 6> kGuidePages;

std::string guide_uri(std::string_view name);  // "orvane://guide/<name>"
// The rendered page of that exact name; none for any other.
std::optional<std::string> guide_page_text(std::string_view name);
// {"topics": [{topic, title, summary, uri}...], "next": ...}
nlohmann::json help_topics();
std::string trim_topic(std::string_view topic);

// The MCP resources/list and resources/read answers; none: no such page.
nlohmann::json list_guide_resources();
std::optional<nlohmann::json> read_guide_resource(std::string_view uri);

}  // namespace orvane::bridge
