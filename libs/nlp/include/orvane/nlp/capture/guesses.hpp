// Guesses the capture preview offers: the user's list named or mentioned in
// a line, the emotional weight a title's words suggest, and the values the
// user's past choices favour (Wilson lower bound, 32-bit arithmetic).
// Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "orvane/nlp/capture/records.hpp"

namespace orvane::nlp {

inline constexpr std::string_view kInboxListId = "00000000-0000-4000-8000-000000000001";

struct ListMatch {
    enum class Kind : std::uint8_t { none, exact, fuzzy };
    Kind kind = Kind::none;
    const CaptureListEntry* entry = nullptr;
};

ListMatch resolve_list_name(std::string_view text, const std::vector<CaptureListEntry>& lists);
std::optional<CaptureSuggestion> guess_capture_list(const std::vector<std::string>& features,
                                                    const std::vector<CaptureListEntry>& lists);

// The title's learning features: up to 8 keywords, then up to 6 pairs.
std::vector<std::string> extract_features(std::string_view text, Lexicons lexicons);
std::optional<CaptureSuggestion> guess_emotional_weight(const std::vector<std::string>& features, Lexicons lexicons);

std::optional<CaptureSuggestion> guess_from_learning(std::string_view field, const std::vector<std::string>& features,
                                                     const std::vector<CaptureSignal>& signals,
                                                     const std::vector<CaptureListEntry>& lists,
                                                     const std::optional<CaptureSuggestion>& prior);

// The Wilson lower bound (z = 1) of k successes in n trials, in f32.
float wilson_lower_bound(float k, float n);

// The letters and digits of a text in order, case kept.
std::string alphanumeric_only(std::string_view text);

// A decimal unsigned 32-bit number with an optional leading "+".
std::optional<std::uint32_t> read_u32_text(std::string_view text);

}  // namespace orvane::nlp
