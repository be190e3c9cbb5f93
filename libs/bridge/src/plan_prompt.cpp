/*
 * Answers the two prompt requests of MCP: the list, which holds the single prompt "plan", and that
 * prompt filled in with the user's topic. get_plan_prompt checks the name first, then the topic,
 * and each refusal is an invalid-params error whose text says what to send. Nothing is planned or
 * saved here; the result is a message for the agent's model.
 */
#include "orvane/bridge/plan_prompt.hpp"

#include "orvane/bridge/guide_pages.hpp"

namespace orvane::bridge {

namespace {

McpError invalid(std::string message) { return McpError{rpc::kInvalidParams, std::move(message), {}}; }

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9 and counts as
// 1.
std::size_t scalar_count(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char b : text)
        if ((b & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

nlohmann::json list_agent_prompts() {
    nlohmann::json what = {{"name", "what"},
                           {"title", "What to plan"},
                           {"description",
                            "In your own words: \"a weekend in Lisbon in March\", \"this month's bills\", \"moving "
                            "house\"."},
                           {"required", true}};
    // The explicit array() calls keep one-element lists as JSON arrays; bare nested braces could
    // be read as an object or as the element itself.
    return {{"prompts", nlohmann::json::array({{{"name", "plan"},
                                                {"title", "Plan with Orvane"},
                                                {"description",
                                                 "Plan something you'll do (a trip, bills, a move, chores, a project) "
                                                 "and save it as tasks in Orvane, your to-do list."},
                                                {"arguments", nlohmann::json::array({what})}}})}};
}

std::expected<nlohmann::json, McpError> get_plan_prompt(const nlohmann::json& params) {
    // The const operator[] needs a key that exists, hence contains first. A params that isn't an
    // object leaves name null and is refused below, so the later find works on an object.
    const auto* name = params.is_object() && params.contains("name") ? &params["name"] : nullptr;
    if (!name || !name->is_string() || name->get_ref<const std::string&>() != "plan")
        return std::unexpected(invalid("There's no prompt by that name. prompts/list names it: plan."));
    const nlohmann::json* what = nullptr;
    // Arguments that aren't an object, or a topic that isn't a string, count as a missing topic.
    if (auto it = params.find("arguments"); it != params.end() && it->is_object())
        if (auto w = it->find("what"); w != it->end() && w->is_string()) what = &*w;
    if (!what) return std::unexpected(invalid("Say what to plan (what)."));
    auto text = trim_topic(what->get_ref<const std::string&>());
    if (text.empty()) return std::unexpected(invalid("Say what to plan (what)."));
    // Measured after trimming and in code points, not bytes: 2000 two-byte letters (4000 bytes)
    // pass, 2001 letters don't.
    if (scalar_count(text) > 2000) return std::unexpected(invalid("Keep what to plan under 2000 characters."));
    std::string message = "Plan this with me and save it in Orvane, my to-do list: " + text +
                          "\n\nUse the orvane-todo tools. Look at my lists first and add to what's there. A bigger "
                          "plan gets its own list; one task per action, starting with a verb, with its date when "
                          "there is one; steps for its parts; a repeat for bills. Then tell me in a line or two what "
                          "you saved. The orvane://guide/planning resource has the details.";
    return nlohmann::json{
        {"description", "Plan with Orvane"},
        {"messages", nlohmann::json::array({{{"role", "user"}, {"content", {{"type", "text"}, {"text", message}}}}})}};
}

}  // namespace orvane::bridge
