// The timid spelling pass over a capture title: clear misspellings fixed
// through the spell checker, names, acronyms, list words, kept spellings and
// parser words left alone; and the learning keys of a capture. Runs on the
// caller's thread and waits for the shared spell checker.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/nlp/capture/records.hpp"

namespace orvane::nlp {

struct CaptureFieldValue {
    std::string field;
    std::string value;
    friend bool operator==(const CaptureFieldValue&, const CaptureFieldValue&) = default;
};

struct CaptureOverrides {
    std::vector<CaptureFieldValue> set;
    std::vector<CaptureFieldValue> dismissed;
};

struct SpellingCorrection {
    std::string typed;
    std::string fixed;
    friend bool operator==(const SpellingCorrection&, const SpellingCorrection&) = default;
};

struct SpellingResult {
    std::string text;
    std::vector<SpellingCorrection> corrections;
};

bool is_spelling_kept(std::string_view word, const CaptureContext& context, const CaptureOverrides* overrides);
bool is_checkable_word(std::string_view segment);
bool accept_suggestion(std::size_t distance, std::size_t chars);
std::string match_suggestion_case(std::string_view core, std::string_view suggestion);

// None without a speller in the context.
std::optional<SpellingResult> correct_spelling(std::string_view text, const std::vector<std::string>& literal_words,
                                               const CaptureContext& context, const CaptureOverrides* overrides);

// The features under which learning rows are loaded for this capture.
std::vector<std::string> spell_check_capture(const ParsedCapture& parsed, const CaptureContext& context);

}  // namespace orvane::nlp
