#include "orvane/bridge/guide_pages.hpp"

namespace orvane::bridge {

const std::array<GuidePage, 6> kGuidePages = {{
    {"start", "Getting started", "The first calls, paging, polling for changes, safe writes, untrusted data and tone."},
    {"planning", "Planning with the user",
     "Orvane is the user's to-do list: when to save a plan there, and how to build it."},
    {"errors", "Errors and what to do next", "Every error code: what it means, whether to retry, and the next step."},
    {"limits", "Limits, timeouts and retries",
     "The rate limit, sizes, timeouts, and how to back off and retry safely."},
    {"confirmations", "Requests that wait for the user",
     "PENDING_CONFIRMATION: which requests wait, and how to check on them."},
    {"skill", "Skill file", "This guide as a SKILL.md, for agents that load skills."},
}};

std::string guide_uri(std::string_view name) { return "orvane://guide/" + std::string(name); }

std::optional<std::string> guide_page_text(std::string_view name) {
    for (const auto& p : kGuidePages)
        if (p.name == name) return "# " + std::string(p.title) + "\r\n\r\n" + std::string(p.description) + "\r\n";
    return std::nullopt;
}

nlohmann::json help_topics() {
    nlohmann::json topics = nlohmann::json::array();
    for (const auto& p : kGuidePages)
        topics.push_back({{"topic", p.name}, {"title", p.title}, {"summary", p.description}, {"uri", guide_uri(p.name)}});
    return {{"topics", topics},
            {"next", "Call help with a topic, for example {\"topic\": \"start\"}, or read the uri as an MCP resource."}};
}

std::string trim_topic(std::string_view topic) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto from = topic.find_first_not_of(blanks);
    if (from == std::string_view::npos) return {};
    return std::string(topic.substr(from, topic.find_last_not_of(blanks) - from + 1));
}

nlohmann::json list_guide_resources() {
    nlohmann::json resources = nlohmann::json::array();
    for (const auto& p : kGuidePages)
        resources.push_back({{"uri", guide_uri(p.name)},
                             {"name", p.name},
                             {"title", p.title},
                             {"description", p.description},
                             {"mimeType", "text/markdown"}});
    return {{"resources", resources}};
}

std::optional<nlohmann::json> read_guide_resource(std::string_view uri) {
    constexpr std::string_view prefix = "orvane://guide/";
    if (!uri.starts_with(prefix)) return std::nullopt;
    auto text = guide_page_text(uri.substr(prefix.size()));
    if (!text) return std::nullopt;
    return nlohmann::json{
        {"contents", nlohmann::json::array({{{"uri", std::string(uri)}, {"mimeType", "text/markdown"}, {"text", *text}}})}};
}

}  // namespace orvane::bridge
