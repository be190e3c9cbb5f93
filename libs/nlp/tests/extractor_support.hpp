// Renders extraction results as short texts for table tests.
#pragma once

#include <string>

#include "test_support.hpp"

namespace nlp_test {

// Optional parts are printed only when set and in a fixed order, so an unexpected flag changes the
// text and fails the comparison. Tokens 0 and 1 on 5 March 2026 at 19:00 give "date[0,2)
// 2026-03-05 19:00".
inline std::string show_mention(const orvane::nlp::DateMention& m) {
    using namespace orvane::nlp;
    std::string s = "date[";
    s += std::to_string(m.start);
    s += ',';
    s += std::to_string(m.end);
    s += ')';
    s += ' ';
    s += m.date ? ymd_text(*m.date) : "-";
    if (m.time) {
        s += ' ';
        s += hhmm_text(*m.time);
    }
    if (m.bare_time) {
        s += " ~";
        s += std::to_string(m.bare_time->hour);
        s += m.bare_time->minute < 10 ? ":0" : ":";
        s += std::to_string(m.bare_time->minute);
    }
    if (m.is_deadline) s += " due";
    if (m.asks_am_pm) s += " ampm";
    // 255 means that the mention has no day part.
    if (m.day_part != 255) {
        s += " part";
        s += std::to_string(m.day_part);
    }
    if (m.zone_name) {
        s += ' ';
        s += *m.zone_name;
    }
    if (!m.ambiguities.empty()) {
        s += " ?";
        // Only the first ambiguity is shown; further ones do not change the text.
        s += m.ambiguities[0].kind;
    }
    return s;
}

// The limit is printed as two numbers, the kind and then the count, and is left out when the kind
// is none.
inline std::string show_repeat(const orvane::nlp::RepeatMention& r) {
    using namespace orvane::nlp;
    std::string s = std::string("repeat[").append(std::to_string(r.start)) + std::string(",").append(std::to_string(r.end)) + ") " + r.rule.display_text;
    if (r.time) s += " @" + hhmm_text(*r.time);
    if (r.limit_kind != LimitKind::none)
        s += std::string(" limit").append(std::to_string(static_cast<int>(r.limit_kind))) + std::string(":").append(std::to_string(r.limit_count));
    return s;
}

inline std::string show_span(const orvane::nlp::PassSpan& p) {
    using K = orvane::nlp::PassSpan::Kind;
    // Indexed by the numeric value of the kind, so the names must stay in the order of
    // PassSpan::Kind and grow with it.
    const char* names[] = {"tag", "list", "estimate", "energy", "horizon", "reminder", "alarm"};
    std::string s = std::string(names[static_cast<int>(p.kind)]) + std::string("[").append(std::to_string(p.first)) + "," +
                    std::to_string(p.end) + ")";
    if (p.kind == K::tag || p.kind == K::list) s += " " + p.text;
    if (p.kind == K::estimate || p.kind == K::energy || p.kind == K::horizon) s += std::string(" ").append(std::to_string(p.value));
    // The lead is a count of minutes before the event, shown with a minus sign. A reminder without
    // one prints "at".
    if (p.kind == K::reminder) s += p.lead ? std::string(" -").append(std::to_string(*p.lead)) : " at";
    return s;
}

// Results are grouped as spans, repeats and dates, not by their place in the line, so expected
// texts must follow that order.
inline std::string show_result(const orvane::nlp::ExtractionResult& r) {
    std::string out;
    auto add = [&](const std::string& s) { out += (out.empty() ? "" : "; ") + s; };
    for (const auto& p : r.spans) add(show_span(p));
    for (const auto& rep : r.repeats) add(show_repeat(rep));
    for (const auto& d : r.dates) add(show_mention(d));
    return out.empty() ? "nothing" : out;
}

}  // namespace nlp_test
