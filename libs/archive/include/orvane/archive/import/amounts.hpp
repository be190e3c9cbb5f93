// Estimates and weights as other apps write them: "1h30m", "~45 min",
// "1,5" in a decimal-comma file; "P1", "High", "Élevée". Pure; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "orvane/archive/import/import_dates.hpp"
#include "orvane/domain/task_enums.hpp"

namespace orvane::archive {

// Whole minutes, or nothing for a text that names no length of time.
std::optional<std::uint32_t> parse_estimate_minutes(std::string_view text, const ImportLocaleHints& hints);

// A priority or energy word or number in five languages.
std::optional<domain::EmotionalWeight> parse_import_weight(std::string_view text);

}  // namespace orvane::archive
