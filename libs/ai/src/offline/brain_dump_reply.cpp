/*
 * Prepares a request that turns free text into separate task lines, and reads the model's answer
 * back into a greeting and a list. The prompt, the schema and the parser are tied together by the
 * keys gentle_greeting and lines, so renaming a key means changing all three. The parser asks less
 * than the schema does: only a usable lines list is required. The functions share no mutable state
 * and can be called in any order.
 */
#include "orvane/ai/offline/brain_dump_reply.hpp"

#include <algorithm>

#include "orvane/ai/offline/reply_language.hpp"
#include "orvane/base/json/value.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/domain/time/patterns.hpp"

namespace orvane::ai::offline {

using nlohmann::json;

// The literal is parsed once, on the first call, and the returned reference stays valid for the
// rest of the program.
const ReplySchema& capture_lines_schema() {
    static const ReplySchema schema{
        "capture_lines", "A calm one-sentence greeting and one plain capture line per task the user mentioned.",
        json::parse(R"({"additionalProperties":false,"properties":{"gentle_greeting":{"type":"string"},
            "lines":{"items":{"type":"string"},"type":"array"}},"required":["gentle_greeting","lines"],
            "type":"object"})")};
    return schema;
}

// All the context's languages go into the sentence about date words, but only the first one picks
// the language instruction. With no languages at all, both fall back to English.
std::string brain_dump_system_prompt(const nlp::CaptureContext& context) {
    std::vector<std::string> names;
    for (auto l : context.languages) {
        auto name = language_name_for_tag(nlp::speller_tag(l));
        // Compared by name, so tags that share a display name are listed once, in the order they
        // first appear.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    if (names.empty()) names.push_back("English");
    std::string joined;
    // The names "Spanish" and "German" become "Spanish or German".
    for (const auto& n : names) joined += (joined.empty() ? "" : " or ") + n;
    const auto& d = context.reference.date;
    // Uses the context's reference date, not the clock, so "today" in the prompt is the same day
    // the context carries. If formatting fails, the date is left blank and the prompt is still
    // built.
    const auto date = domain::format_with_pattern(
                          domain::DateTimeFields{d.year(), static_cast<std::int32_t>(d.month()),
                                                 static_cast<std::int32_t>(d.day())},
                          std::nullopt, "%A, %B %-d, %Y")
                          .value_or("");
    const std::string_view first_tag = context.languages.empty() ? "en" : nlp::speller_tag(context.languages.front());
    return "You turn a messy brain dump into a clean task list. Today is " + date +
           ". Write one short line per separate task, in the language the user wrote in, starting with a verb where "
           "natural. Keep every date, time, deadline, repeat and duration the user said, as words in the line (e.g. "
           "\"call dentist tomorrow 3pm\", \"pay rent every month on the 1st\", \"finish slides by friday ~2h\"). "
           "Orvane reads those date and time words in " +
           joined +
           ": if you write a line in another language, write its date and time words in English. Never invent dates "
           "or times the user didn't say. Drop filler, repeats and things the user took back. Reply with JSON only: "
           "{\"gentle_greeting\": \"one calm sentence\", \"lines\": [\"...\"]} " +
           language_instruction("the greeting and every line", first_tag);
}

std::expected<BrainDumpReply, std::string> parse_brain_dump_reply(std::string_view reply) {
    const auto t = extract_json_text(reply);
    // Keeps the span from the first opening brace to the last closing one, so chatter around the
    // object is dropped. The close < open test catches text such as "} {", where the length below
    // would wrap around.
    const auto open = t.find('{');
    const auto close = t.rfind('}');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return std::unexpected("no JSON object in the reply");
    auto value = base::json::parse_value(std::string_view(t).substr(open, close - open + 1));
    if (!value) return std::unexpected("invalid JSON: " + value.error().text());
    if (!value->is_object() || !value->contains("lines") || !(*value)["lines"].is_array())
        return std::unexpected("the reply has no \"lines\" list");
    BrainDumpReply out;
    for (const auto& e : (*value)["lines"]) {
        // Counts kept lines, not entries read, so blank strings and non-strings use up no room.
        // Lines beyond the limit are dropped without an error.
        if (out.lines.size() >= brain_dump_reply_line_limit) break;
        if (!e.is_string()) continue;
        const auto line = base::trim_white_space(e.get_ref<const std::string&>());
        if (!line.empty()) out.lines.emplace_back(line);
    }
    // An empty array and an array of unusable entries both end here, so a successful result has at
    // least one line.
    if (out.lines.empty()) return std::unexpected("the reply listed no tasks");
    // A missing, blank or mistyped greeting leaves out.greeting as it was and doesn't fail the
    // reply.
    if (value->contains("gentle_greeting") && (*value)["gentle_greeting"].is_string()) {
        const auto g = base::trim_white_space((*value)["gentle_greeting"].get_ref<const std::string&>());
        if (!g.empty()) out.greeting = std::string(g);
    }
    return out;
}

}  // namespace orvane::ai::offline
