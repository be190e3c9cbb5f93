// The parser's explanations and questions: capture notes with their codes,
// arguments and English texts, field notes, ambiguities and their options,
// the which-date and AM/PM questions. Pure values and functions; any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "orvane/domain/time/time_values.hpp"

namespace orvane::nlp {

enum class NoteKind : std::uint8_t {
    text, weight, minutes, horizon, tomorrow, remind_at, spelled, learned_habit, word_suggests_weight,
    mentions_list, list_matched, in_list, in_horizon, typical_for_weight, reminds_at_time, spelling_fixed,
    ask_which_date, ask_today_or_next_week, ask_am_pm, ask_horizon, ask_which_do_date, ask_which_deadline,
    ask_passed_today, ask_when_remind, date, today_on, next_weekday, tomorrow_on, today_past, time, in_an_hour,
    this_evening, tomorrow_at, voice_cancelled, voice_cancel_marker, voice_replaced_time, voice_set_time,
    voice_replaced, voice_applied,
};
inline constexpr std::size_t kNoteKindCount = 39;

using NoteArg = std::variant<std::string, std::uint32_t>;

struct CaptureNote {
    NoteKind kind = NoteKind::text;
    std::vector<NoteArg> args;                   // in the order of the kind's argument keys
    std::shared_ptr<const CaptureNote> nested;   // the value of learned_habit

    static CaptureNote make(NoteKind kind, std::vector<NoteArg> args = {}) { return {kind, std::move(args), {}}; }
    static CaptureNote learned(std::uint32_t accepted, std::uint32_t total, std::string feature, std::string field,
                               CaptureNote value);

    friend bool operator==(const CaptureNote& a, const CaptureNote& b);
};

// The code written for the page ("ask_am_pm") and the argument keys.
std::string_view note_code(NoteKind kind);
std::vector<std::string_view> note_arg_keys(NoteKind kind);

std::string render_capture_note(const CaptureNote& note);

// Labels used by the English texts.
std::string_view weight_label(std::uint8_t weight);
std::string_view horizon_label(std::uint8_t horizon);
std::string_view weekday_name(std::uint8_t weekday);  // 0 reads as Monday, above 7 as Sunday

enum class NoteSource : std::uint8_t { learned, lexicon, context, default_ };
std::string_view note_source_text(NoteSource s);

struct FieldNote {
    std::string field;
    std::string value;
    std::string label;
    std::string reason;
    CaptureNote label_code;
    CaptureNote reason_code;
    float confidence = 0;
    NoteSource source = NoteSource::default_;
};

struct AmbiguityOption {
    std::string label;
    CaptureNote label_code;
    std::string field;
    std::string value;
    friend bool operator==(const AmbiguityOption&, const AmbiguityOption&) = default;
};

struct CaptureAmbiguity {
    std::string kind;
    std::string raw_text;
    std::string prompt;
    CaptureNote prompt_code;
    std::vector<AmbiguityOption> options;
    float confidence = 0;
    friend bool operator==(const CaptureAmbiguity&, const CaptureAmbiguity&) = default;
};

FieldNote make_field_note(std::string field, std::string value, CaptureNote label_code, float confidence,
                          NoteSource source, CaptureNote reason_code);
FieldNote make_reminder_note(std::string value, CaptureNote label_code, CaptureNote reason_code);
AmbiguityOption make_option(CaptureNote label_code, std::string field, std::string value);

// What which_date_question looks at: a mention's date, clause and deadline flag.
struct DatedClause {
    domain::CivilDate date;
    std::string clause;
    bool is_deadline = false;
};

struct ChosenDate {
    domain::CivilDate date;
    std::string clause;
};

std::optional<ChosenDate> which_date_question(const std::vector<DatedClause>& mentions, bool deadline,
                                              std::vector<CaptureAmbiguity>& ambiguities);

struct AmPmChoice {
    domain::CivilTime time;
    std::optional<CaptureAmbiguity> question;
};

CaptureAmbiguity am_pm_question(std::uint32_t hour, std::uint32_t minute, bool deadline, std::string clause);
AmPmChoice resolve_am_pm(std::uint32_t hour, std::uint32_t minute, std::uint32_t mode, bool deadline,
                         domain::CivilDate mention_date, domain::CivilDate today, domain::CivilDateTime now,
                         std::string clause);

// "%H:%M" and "%Y-%m-%d" texts of the data.
std::string hhmm_text(domain::CivilTime t);
std::string ymd_text(domain::CivilDate d);

}  // namespace orvane::nlp
