/*
 * Serves the built-in guide as MCP resources and as help topics. The page list in kGuidePages
 * drives the listings and the lookup: a name is checked against it, matched to its template, and
 * rendered by filling in limits and generated tables. Resource reads strip the URI down to a name
 * and then take the same path as a direct lookup. Nothing is cached, so each read renders its page
 * afresh.
 */
#include "orvane/bridge/guide_pages.hpp"

#include <utility>

#include "guide_texts.hpp"
#include "orvane/bridge/bridge_error.hpp"
#include "orvane/bridge/bridge_guards.hpp"
#include "orvane/bridge/http_gate.hpp"
#include "orvane/bridge/mcp_lines.hpp"

namespace orvane::bridge {

namespace {

// Walks the codes by number from 0 to internal, so the enum must have no gaps and internal must
// stay last; a code placed after it would be missing from the page. Each entry ends in a newline
// and the next adds one before itself, which gives the blank line between sections.
std::string error_table() {
    std::string out;
    for (int c = 0; c <= static_cast<int>(BridgeErrorCode::internal); ++c) {
        const auto code = static_cast<BridgeErrorCode>(c);
        if (!out.empty()) out += "\n";
        out += "### " + std::string(error_code_text(code)) + "\n\nHTTP " + std::to_string(error_http_status(code)) +
               ". Retry: " + (error_retryable(code) ? "yes" : "no") + ".\n\n" + std::string(error_default_hint(code)) +
               "\n";
    }
    return out;
}

// The refusals are listed by hand, unlike the error codes, so a new one shows on the page once it
// is added here. Retry and hint come from the body built for the refusal itself, which keeps page
// and answer in step.
std::string transport_table() {
    std::string out;
    for (auto g : {GateRefusal::host_not_allowed, GateRefusal::origin_not_allowed, GateRefusal::not_found,
                   GateRefusal::method_not_allowed, GateRefusal::bad_request, GateRefusal::payload_too_large,
                   GateRefusal::unsupported_media_type, GateRefusal::request_timeout}) {
        const auto body = gate_refusal_body(g)["error"];
        if (!out.empty()) out += "\n";
        out += "### " + std::string(refusal_code(g)) + "\n\nHTTP " + std::to_string(refusal_status(g)) +
               ". Retry: " + (body["retryable"].get<bool>() ? "yes" : "no") + ".\n\n" +
               body["hint"].get<std::string>() + "\n";
    }
    return out;
}

// A placeholder with no entry in the table stays in the page as typed, braces included.
std::string render(std::string_view tpl) {
    std::string text;
    // Source files checked out with CRLF endings would carry them into the templates; dropping the
    // CR before each LF gives the same page either way. A lone CR is kept.
    for (std::size_t i = 0; i < tpl.size(); ++i)
        if (!(tpl[i] == '\r' && i + 1 < tpl.size() && tpl[i + 1] == '\n')) text.push_back(tpl[i]);
    // The durations are printed as bare counts, and the templates add the unit in words: a
    // constant changed from hours to minutes would print 120 where the page says hours for a limit
    // of 2. Entries typed as text, such as PAGE_ROWS, follow no constant.
    const std::pair<std::string_view, std::string> fills[] = {
        {"REQUESTS_PER_MINUTE", std::to_string(kRequestsPerWindow)},
        {"BAD_TOKENS", std::to_string(kBadTokensBeforePause)},
        {"BAD_TOKEN_PAUSE", std::to_string(kBadTokenPause.count())},
        {"MAX_REQUEST_MIB", std::to_string(kHttpBodyLimit / 1'048'576)},
        {"MAX_IMPORT_MB", "20"},
        {"FILE_SLOTS", "2"},
        {"FILE_LINE_WAIT", std::to_string(kLargeLineDeadline.count())},
        {"HTTP_HEADERS", "10"},
        {"HTTP_BODY", "10"},
        {"HTTP_CONNECTION", "120"},
        {"PIPE_IDLE_HOURS", std::to_string(kPipeIdleLimit.count())},
        {"PAGE_ROWS", "200"},
        {"DELETES_BEFORE_CONFIRMING", "5"},
        {"DELETE_WINDOW_MIN", "10"},
        {"CONFIRMATION_HOURS", "24"},
        {"MAX_WAITING", "20"},
        {"ERROR_TABLE", error_table()},
        {"TRANSPORT_TABLE", transport_table()},
        {"SKILL_MARKER", std::string(kSkillMarker)},
        {"DEFAULT_RULE", std::string(kDefaultRule)},
    };
    for (const auto& [name, value] : fills) {
        const std::string key = "{{" + std::string(name) + "}}";
        // The search goes on after the inserted value, so a value that contains its own key can't
        // loop forever. Fills run in table order, so text put in by ERROR_TABLE is still scanned
        // for the keys below it, but not for those above.
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    return text;
}

// Names without a branch fall through to the skill page. guide_page_text checks the name first, so
// an unknown one doesn't get here, but a page added to kGuidePages also needs its branch or it
// would serve the skill text.
std::string_view template_of(std::string_view name) {
    if (name == "start") return detail::kStartTemplate;
    if (name == "planning") return detail::kPlanningTemplate;
    if (name == "errors") return detail::kErrorsTemplate;
    if (name == "limits") return detail::kLimitsTemplate;
    if (name == "confirmations") return detail::kConfirmationsTemplate;
    return detail::kSkillTemplate;
}

}  // namespace

// The order here is the order in both listings. The name is the key for template_of and the last
// part of the URI, so renaming a page also means changing the links inside the templates.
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

// Names match exactly, case included: "errors" finds its page, "Errors" gives nullopt.
std::optional<std::string> guide_page_text(std::string_view name) {
    for (const auto& p : kGuidePages)
        if (p.name == name) return render(template_of(name));
    return std::nullopt;
}

nlohmann::json help_topics() {
    nlohmann::json topics = nlohmann::json::array();
    for (const auto& p : kGuidePages)
        topics.push_back({{"topic", p.name}, {"title", p.title}, {"summary", p.description}, {"uri", guide_uri(p.name)}});
    return {{"topics", topics},
            {"next", "Call help with a topic, for example {\"topic\": \"start\"}, or read the uri as an MCP resource."}};
}

// Blanks inside the topic stay: "  errors\n" becomes "errors", while "a b" is unchanged. A topic
// of nothing but blanks becomes an empty string, which names no page.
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

// Gives nullopt for another scheme, a bare prefix or an unknown page. The prefix has to match the
// one guide_uri writes, or listed resources couldn't be read back.
std::optional<nlohmann::json> read_guide_resource(std::string_view uri) {
    constexpr std::string_view prefix = "orvane://guide/";
    if (uri.size() <= prefix.size() || !uri.starts_with(prefix)) return std::nullopt;
    // The error objects' links name a section after "#".
    auto name = uri.substr(prefix.size());
    name = name.substr(0, name.find('#'));
    auto text = guide_page_text(name);
    if (!text) return std::nullopt;
    return nlohmann::json{{"contents", nlohmann::json::array({{{"uri", guide_uri(name)},
                                                               {"mimeType", "text/markdown"},
                                                               {"text", *text}}})}};
}

}  // namespace orvane::bridge
