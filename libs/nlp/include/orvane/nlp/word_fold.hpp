// The accent fold the capture lexicons use, for other libraries that match
// words the same way (the AI features' word lists). Pure; any thread.
#pragma once

#include <string>
#include <string_view>

namespace orvane::nlp {

// NFD with the combining-mark blocks dropped, "ß" as "ss", U+1E9E as "SS",
// U+02BC and U+2019 as "'". Case is kept.
std::string fold_for_lexicon(std::string_view s);

}  // namespace orvane::nlp
