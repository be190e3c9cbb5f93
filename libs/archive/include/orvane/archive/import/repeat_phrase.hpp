// Repeats and dates written as a phrase in the user's own language
// ("jeden Montag", "todos los días a las 9", "5 März"), read with the
// capture parser one language at a time. Only a phrase that is wholly a
// repeat, or wholly one dated day naming its month, counts. Pure; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/domain/recurrence.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::archive {

struct PhraseReading {
    std::optional<domain::RecurrenceRule> repeat;
    std::optional<std::string> time_of_day;  // "HH:MM"
    std::optional<domain::CivilDate> date;   // only without a repeat
    friend bool operator==(const PhraseReading&, const PhraseReading&) = default;
};

inline constexpr std::size_t kPhraseByteLimit = 80;

// en 0, es 1, fr 2, de 3, pt 4 from a tag such as "de" or "pt_BR".
std::optional<std::uint8_t> phrase_language_index(std::string_view tag);

// The source's language, the app's, then en, de, es, fr, pt (repeats kept).
std::vector<std::uint8_t> phrase_languages(std::string_view source_tag, std::string_view app_tag);

std::optional<PhraseReading> read_phrase_in_language(std::string_view phrase, std::uint8_t language,
                                                     domain::CivilDate reference);

// `app_tag` is the interface language of the program.
std::optional<PhraseReading> read_repeat_phrase(std::string_view phrase, std::string_view source_tag,
                                                std::string_view app_tag, domain::CivilDate reference);

}  // namespace orvane::archive
