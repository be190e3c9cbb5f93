/*
 * Picks JSON or an event stream as the answer's form from the text of an Accept header. Each
 * comma-separated range is scored by how closely it names a form and by its q; the closest match
 * per form counts, and the two qualities then decide.
 */
#include "orvane/bridge/mcp_accept.hpp"

#include <charconv>
#include <optional>
#include <string>

namespace orvane::bridge {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Changes ASCII letters only, whatever the locale.
std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& ch : out)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return out;
}

// q as thousandths; an unreadable q counts as 1.
int quality_of(std::string_view params) {
    // The first q parameter decides and others are passed over. "q" has to be followed directly by
    // "=", so "q =0.5" is ignored and the result stays 1000.
    while (!params.empty()) {
        auto to = params.find(';');
        auto param = trim(params.substr(0, to));
        params = to == std::string_view::npos ? std::string_view() : params.substr(to + 1);
        if (param.size() < 2 || (param[0] != 'q' && param[0] != 'Q') || param[1] != '=') continue;
        auto value = param.substr(2);
        double q = 1;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), q);
        if (ec != std::errc{} || end != value.data() + value.size() || q < 0 || q > 1) return 1000;
        // Rounds to the nearest thousandth: 0.8 gives 800, and 0.0004 gives 0, which counts as a
        // refusal.
        return static_cast<int>(q * 1000 + 0.5);
    }
    return 1000;
}

struct Match {
    int specificity = -1;  // 2 exact, 1 type/*, 0 */*
    int quality = 0;
};

}  // namespace

McpAnswerForm mcp_answer_form(std::string_view accept) {
    Match json, stream;
    auto consider = [](Match& m, int specificity, int quality) {
        if (specificity > m.specificity) m = {specificity, quality};
    };
    while (true) {
        auto to = accept.find(',');
        auto item = accept.substr(0, to);
        auto semi = item.find(';');
        auto range = lower(trim(item.substr(0, semi)));
        const int q = semi == std::string_view::npos ? 1000 : quality_of(item.substr(semi + 1));
        if (range == "*/*") {
            consider(json, 0, q);
            consider(stream, 0, q);
        } else if (range == "application/*") {
            consider(json, 1, q);
        } else if (range == "text/*") {
            consider(stream, 1, q);
        } else if (range == "application/json") {
            consider(json, 2, q);
        } else if (range == "text/event-stream") {
            consider(stream, 2, q);
        }
        if (to == std::string_view::npos) break;
        accept.remove_prefix(to + 1);
    }
    // The client must accept both forms: "application/json" alone leaves the stream at 0 and is
    // not acceptable, as is an empty header.
    if (json.quality == 0 || stream.quality == 0) return McpAnswerForm::not_acceptable;
    if (stream.quality > json.quality) return McpAnswerForm::event_stream;
    if (stream.quality == json.quality && stream.specificity == 2 && json.specificity < 2)
        return McpAnswerForm::event_stream;
    return McpAnswerForm::json;
}

}  // namespace orvane::bridge
