// Short texts of parse results for the capture table tests.
#pragma once

#include <string>

#include "orvane/testing/json_floats.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "test_support.hpp"

namespace nlp_test {

// Builds the context from one letter per language, in the order given: e, s, f and d are English,
// Spanish, French and German, and other letters give Portuguese. "ed" thus adds English before
// German.
inline orvane::nlp::CaptureContext context_of(std::string_view langs, orvane::domain::CivilDate date,
                                              orvane::domain::CivilTime time, std::string zone = "Europe/Berlin") {
    using namespace orvane::nlp;
    CaptureContext c;
    for (char l : langs)
        c.languages.push_back(l == 'e' ? kLanguageEn : l == 's' ? kLanguageEs : l == 'f' ? kLanguageFr
                              : l == 'd' ? kLanguageDe : kLanguagePt);
    // Day-first order is fixed here, so a test that needs month-first order must change the
    // returned context.
    c.day_first = 1;
    c.reference = ReferenceTime{std::move(zone), date, time};
    return c;
}

// title | fields | questions
inline std::string show_parsed(const orvane::nlp::ParsedCapture& p) {
    using namespace orvane::nlp;
    // The parts come out in a fixed order and unset ones are left out, so expected strings must
    // follow the order of these lines. The horizon is the exception: it is printed for every
    // result.
    std::string s = "\"" + p.title + "\"";
    auto add = [&](std::string part) { s += " " + part; };
    if (p.description) add("note=" + *p.description);
    for (const auto& t : p.tags) add("#" + t);
    if (p.list_name) add("@" + *p.list_name);
    if (p.do_date) add("do=" + ymd_text(*p.do_date));
    if (p.scheduled_time) add("at=" + *p.scheduled_time);
    if (p.due_date) add("due=" + orvane::domain::format_timestamp_rfc3339(*p.due_date));
    if (p.time_zone) add("tz=" + *p.time_zone);
    if (p.recurrence) add("repeat=" + p.recurrence->display_text);
    if (p.recurrence && p.recurrence->until_date) add("until=" + ymd_text(*p.recurrence->until_date));
    add(std::string("h=").append(horizon_name(p.horizon)));
    if (p.estimate_minutes) add("est=" + std::to_string(*p.estimate_minutes));
    // 255 stands for no energy given and prints nothing; 0 prints like other levels.
    if (p.emotional_weight != 255) add(std::string("energy=").append(energy_name(p.emotional_weight)));
    // A reminder ahead of time shows its lead as a negative number, so 15 minutes before gives
    // "remind=-15"; other kinds except none give "remind=at".
    if (p.reminder_kind != kReminderNone)
        add(p.reminder_kind == kReminderBefore ? "remind=-" + std::to_string(p.reminder_lead_minutes) : "remind=at");
    if (p.reminder_at) add("rem=" + orvane::domain::format_timestamp_rfc3339(*p.reminder_at));
    if (p.is_urgent_alarm) add("alarm");
    for (const auto& f : p.typo_fixes) add("fix:" + f.typed + ">" + f.fixed);
    // A question shows its kind and the option values without labels: two date options give
    // "?date(2026-03-05,2026-05-03)".
    for (const auto& a : p.ambiguities) {
        std::string q = "?" + a.kind + "(";
        for (std::size_t i = 0; i < a.options.size(); ++i) q += (i ? "," : "") + a.options[i].value;
        add(q + ")");
    }
    return s;
}

}  // namespace nlp_test

namespace nlp_test {

// Joins one suggestion into "field=value (source confidence: label / reason)"; show_preview uses
// it for both applied and offered edits, so a change here alters both.
inline std::string show_edit_label(const orvane::nlp::CaptureSuggestion& s) {
    std::string c = std::string(orvane::nlp::note_source_text(s.source));
    return s.field + "=" + s.value + " (" + c + " " + orvane::base::json::format_f32(s.confidence) + ": " + s.label + " / " +
           s.reason + ")";
}

// One line per preview: fields, spans (characters/UTF-16), guesses, questions.
inline std::string show_preview(const orvane::nlp::CapturePreview& p) {
    using namespace orvane::nlp;
    std::string s = "\"" + p.title + "\"";
    auto add = [&](const std::string& part) { s += " " + part; };
    if (p.description) add("note=" + *p.description);
    for (const auto& t : p.tags) add("#" + t);
    // New and deferred lists carry a marker in front of the name, so a test can tell them from an
    // existing list with the same name.
    switch (p.list.kind) {
        case PreviewList::Kind::none: break;
        case PreviewList::Kind::existing: add("list=" + p.list.name); break;
        case PreviewList::Kind::new_list: add("list=new:" + p.list.name); break;
        case PreviewList::Kind::deferred: add("list=deferred:" + p.list.name); break;
    }
    if (p.do_date) add("do=" + ymd_text(*p.do_date));
    if (p.scheduled_time) add("at=" + *p.scheduled_time);
    if (p.due_date) add("due=" + orvane::domain::format_timestamp_rfc3339(*p.due_date));
    if (p.time_zone) add("tz=" + *p.time_zone);
    if (p.recurrence) add("repeat=" + p.recurrence->display_text);
    add(std::string("h=").append(horizon_name(p.horizon)));
    if (p.estimate_minutes) add("est=" + std::to_string(*p.estimate_minutes));
    if (p.emotional_weight != 255) add(std::string("energy=").append(energy_name(p.emotional_weight)));
    if (p.reminder_at) add("rem=" + orvane::domain::format_timestamp_rfc3339(*p.reminder_at));
    if (p.reminder_lead_minutes) add("lead=" + std::to_string(*p.reminder_lead_minutes));
    if (p.is_urgent_alarm) add("alarm");
    if (p.locked) add("locked");
    s += " | spans";
    // Indexed by the token kind's numeric value, so the names must stay in the enum's order, and a
    // kind added there needs its name here at the same place.
    constexpr const char* kinds[] = {"tag", "list", "date", "repeat", "est", "energy", "horizon", "remind", "alarm", "literal"};
    for (const auto& e : p.tokens) {
        s += " ";
        s += kinds[static_cast<int>(e.kind)];
        s += "[" + std::to_string(e.span.start) + "," + std::to_string(e.span.end);
        // The UTF-16 range is added when it differs from the character range: one emoji ahead of a
        // tag turns [2,6) into [2,6/3,7).
        if (e.span.u16_start != e.span.start || e.span.u16_end != e.span.end)
            s += "/" + std::to_string(e.span.u16_start) + "," + std::to_string(e.span.u16_end);
        s += ")";
    }
    for (const auto& a : p.applied) s += " | applied " + show_edit_label(a);
    for (const auto& a : p.suggestions) s += " | offered " + show_edit_label(a);
    // Unlike show_parsed, this spells out the prompt and the option labels, so a change of wording
    // shows up in preview tests.
    for (const auto& a : p.ambiguities) {
        s += " | ?" + a.kind + " " + a.prompt + " [";
        for (std::size_t i = 0; i < a.options.size(); ++i)
            s += (i ? "; " : "") + a.options[i].label + "=" + a.options[i].value;
        s += "]";
    }
    if (!p.confirmed.empty()) {
        s += " | confirmed";
        for (const auto& c : p.confirmed) s += " " + c.field + "=" + c.value;
    }
    return s;
}

}  // namespace nlp_test
