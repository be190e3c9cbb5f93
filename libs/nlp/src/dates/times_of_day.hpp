// Readers of a time of day in every capture language (am/pm, 24-hour and
// hour-letter forms, day parts, "halb"/"viertel" phrases, dotted times), the
// placement of a time on a day part, and the time-context tests. Pure; any
// thread.
#pragma once

#include <cstdint>
#include <optional>

#include "word_readers.hpp"

namespace orvane::nlp {

enum class ClockKind : std::int32_t { none = -1, exact = 0, am_or_pm = 1, as_said = 2 };

// A time read from tokens. For exact and am_or_pm the hour and minute form a
// valid civil time; for as_said they are the hour and minute as written.
struct ClockReading {
    ClockKind kind = ClockKind::none;
    std::uint32_t hour = 0;
    std::uint32_t minute = 0;
    std::uint64_t consumed = 0;

    explicit operator bool() const { return kind != ClockKind::none; }
    CivilTime time() const;
    friend bool operator==(const ClockReading&, const ClockReading&) = default;
};

struct HourLetterTime {
    std::uint32_t hour = 0;
    std::uint32_t minute = 0;
    bool leading_zero = false;
};

ClockReading read_clock_phrase(TokenView tokens, bool after_at, bool german_um, Lexicons lexicons);
ClockReading read_time_phrase(TokenView tokens, int strictness, bool german_at, Lexicons lexicons);
ClockReading read_time_at(TokenView tokens, Lexicons lexicons);
ClockReading read_clock_time(TokenView tokens, Lexicons lexicons);
ClockReading read_explicit_time(TokenView tokens, Lexicons lexicons);
ClockReading read_bare_hour(TokenView tokens, Lexicons lexicons);
ClockReading read_in_the_day_part(TokenView tokens, Lexicons lexicons);
std::optional<CivilTime> read_24_hour_time(std::string_view text);
std::optional<CivilTime> read_meridiem_time(std::string_view text, Lexicons lexicons);
std::optional<CivilTime> read_number_then_meridiem(std::string_view text, const CaptureToken* next,
                                                   Lexicons lexicons);
std::optional<HourLetterTime> read_hour_letter_time(std::string_view text, Lexicons lexicons);
bool flag_am_pm_question(CivilTime t, TokenView tokens, Lexicons lexicons);

// The time of a day part (index = DayPart value).
CivilTime day_part_time(std::uint8_t part);

struct PlacedTime {
    enum class Status : std::uint8_t { placed = 0, with_alternative = 1, none = 2 };
    Status status = Status::none;
    CivilTime alt_time;
    std::optional<CivilDate> alt_date;
    CivilTime time;
    std::optional<CivilDate> date;
};

std::optional<CivilDateTime> next_day_for_time(std::optional<CivilDate> date, CivilDateTime now,
                                               std::uint8_t day_part, CivilTime time);
PlacedTime apply_day_part(const ClockReading& r, std::uint8_t day_part, int strictness,
                          std::optional<CivilDate> date, CivilDateTime now);

struct TimeAfterDayPart {
    PlacedTime placed;
    std::uint64_t extra_consumed = 0;
    std::uint8_t day_part = 255;  // 255: no day part left to apply
};
TimeAfterDayPart read_time_after_day_part(TokenView tokens, std::uint64_t count, CivilTime time,
                                          std::optional<CivilDate> date, CivilDateTime now, Lexicons lexicons);

bool time_context_follows(TokenView tokens, Lexicons lexicons);
bool english_noun_lead(const CaptureToken* previous, TokenView tokens, Lexicons lexicons);
bool weekday_abbreviation_stands(const CaptureToken* previous, TokenView tokens, Lexicons lexicons);

// The payload of the first kind with `tag` among the word's kinds.
std::optional<std::uint32_t> first_payload(Lexicons lexicons, std::string_view word, LexTag tag,
                                           bool non_english = false);

}  // namespace orvane::nlp
