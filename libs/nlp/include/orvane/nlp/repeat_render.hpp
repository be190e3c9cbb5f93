// The first date of a captured repeat, the English display text of a repeat
// rule, and the readers of horizon and energy value names. Pure apart from
// render_repeat, which changes only the rule it is given; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "orvane/domain/recurrence.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::nlp {

// The first date on or after today (tomorrow when the repeat's time of day
// has already passed, equal counting as passed) on which the repeat falls.
domain::CivilDate first_capture_repeat_date(const domain::RecurrenceMode& mode, domain::CivilDateTime now,
                                            std::optional<domain::CivilTime> time);

// Completes missing days from the anchor and writes display_text.
void render_repeat(domain::RecurrenceRule& rule, domain::CivilDate anchor);

inline constexpr std::uint8_t kNoValue = 255;
std::uint8_t parse_horizon(std::string_view text);  // 0..4 or 255
std::uint8_t parse_energy(std::string_view text);   // 0..4 or 255

}  // namespace orvane::nlp
