// What a capture line means in time: do and due dates, times, zones and the
// repeat rule from the extractor's mentions, the horizon words at the edges
// of the line, and the reminder question. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orvane/nlp/capture/records.hpp"
#include "orvane/nlp/extractor.hpp"

namespace orvane::nlp {

struct DoPart {
    domain::CivilDate date;
    std::optional<domain::CivilTime> time;
    std::optional<std::string> zone;
};

struct DuePart {
    domain::CivilDate date;
    domain::CivilTime time;
    bool time_given = false;
    std::optional<std::string> zone;
};

struct CaptureDates {
    std::vector<CaptureEntry> entries;
    std::optional<domain::RecurrenceRule> recurrence;
    std::optional<DoPart> do_part;
    std::optional<DuePart> due_part;
};

CaptureDates assign_capture_dates(const CaptureTokens& tokens, std::vector<DateMention> mentions,
                                  const std::vector<RepeatMention>& repeats, const ReferenceTime& reference,
                                  std::vector<Ambiguity>& ambiguities, Lexicons lexicons);

// Someday / later at the first or last free word; an open-ended word sets
// `open_ended` and asks which horizon fits.
void assign_capture_horizon(const CaptureTokens& tokens, std::vector<CaptureEntry>& entries, ConsumedSet& consumed,
                            std::vector<Ambiguity>& ambiguities, bool& open_ended, Lexicons lexicons);

// The "when should it remind you?" question with its three moments.
Ambiguity derive_capture_reminder(const ReferenceTime& reference, Lexicons lexicons);

// Appends a reminder_at option for a local date-time in `zone`; nothing
// when the zone cannot place it.
void make_reminder_option(std::string_view zone, std::vector<AmbiguityOption>& options, CaptureEdit label,
                          domain::CivilDateTime local);

}  // namespace orvane::nlp
