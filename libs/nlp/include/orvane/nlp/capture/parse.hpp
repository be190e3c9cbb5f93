// The capture parser's entry: one typed line, the spans the user keeps as
// typed and the context become a ParsedCapture. Never fails; pure apart
// from the spell checker the typo pass may ask. Any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/nlp/capture/records.hpp"
#include "orvane/nlp/lexicon.hpp"

namespace orvane::nlp {

struct NoteSplit {
    std::string_view text;
    std::optional<std::string> description;
};

// Cuts the note off at the first " // ".
NoteSplit split_capture_note(std::string_view line);

// Fills the UTF-16 offsets of every span of the result from the text part.
void fill_u16_offsets(std::string_view text_part, ParsedCapture& parsed);

ParsedCapture extract_capture(std::string_view line, const std::vector<IgnoredSpan>& ignored,
                              const CaptureContext& context);

// A phrase read in one language on a given day, without lists, learned
// corrections or the spelling service: how other apps' written dates and
// repeats are read on import.
struct CaptureOptions {
    CaptureLanguage language = kLanguageEn;
    domain::CivilDate today;
};
ParsedCapture extract_capture(std::string_view line, const CaptureOptions& options);

}  // namespace orvane::nlp
