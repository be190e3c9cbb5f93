// The capture language of a language tag ("de-AT", "pt_BR"). Pure; any
// thread.
#pragma once

#include <optional>
#include <string_view>

#include "orvane/nlp/lexicon.hpp"

namespace orvane::nlp {

// A language tag as a capture language (en 0 .. pt 4), or none.
std::optional<CaptureLanguage> normalize_for_match(std::string_view tag);

}  // namespace orvane::nlp
