// The brain dump without a model: capture lines cut from the text, each read
// by the quick-capture parser and placed on Today, Upcoming or Later with an
// estimate, an energy weight and a reason, Today kept to three lines and 330
// minutes. Pure apart from the spell checker of the context and the random
// ids; never fails.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orvane/i18n/messages.hpp"
#include "orvane/nlp/capture/records.hpp"
#include "orvane/nlp/capture/spelling.hpp"

namespace orvane::ai::offline {

struct BrainDumpLine {
    std::string text;
    nlp::CaptureOverrides overrides;
};

struct BrainDumpItem {
    std::string temp_id;
    std::string title;
    std::string target_horizon;  // inbox, today, upcoming, later, someday
    std::optional<domain::CivilDate> do_date;
    std::optional<domain::Timestamp> due_date;
    std::uint32_t estimated_minutes = 0;
    std::string energy_weight;
    std::optional<std::string> suggested_list;
    std::string reasoning;
    std::string source_text;
    std::optional<std::string> scheduled_time;
    std::optional<domain::RecurrenceRule> recurrence;
    // The capture parser's open questions about the line (which date, am or pm).
    std::vector<nlp::Ambiguity> ambiguities;
    std::vector<nlp::SpellingCorrection> spelling;
};

struct BrainDumpPlan {
    std::string gentle_greeting;
    std::uint32_t suggested_today_count = 0;
    std::uint32_t suggested_today_duration_minutes = 0;
    std::vector<BrainDumpItem> tasks;
    std::string provider_used = "heuristic";
    std::optional<std::string> fallback_notice;
};

inline constexpr std::uint32_t today_line_limit = 3;
inline constexpr std::uint32_t today_minute_limit = 330;

// Dates in the reasons are written in the user's region format
// (`format_locale`, such as "en-GB"); the words are in the capture language.
BrainDumpPlan plan_brain_dump(const std::vector<BrainDumpLine>& lines, const nlp::CaptureContext& context,
                              const i18n::MessageFormatter& messages, std::string_view format_locale);
BrainDumpPlan brain_dump_offline(std::string_view text, const nlp::CaptureContext& context,
                                 const i18n::MessageFormatter& messages, std::string_view format_locale);

}  // namespace orvane::ai::offline
