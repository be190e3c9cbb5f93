// The words a brain-dump line puts in front of the time a task takes
// ("takes about 45 minutes", "dauert etwa 45 Minuten"): once the parser has
// taken the time out, they are left at the end of the title.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "orvane/nlp/lexicon.hpp"

namespace orvane::ai::offline {

// `title` without the lead-in phrase of any of `languages` (English always)
// that ends both the title and `before_estimate`, the line's text up to the
// estimate, nor the comma or dash in front of it. A title that would be
// left empty stays as it is.
std::string drop_estimate_lead_in(std::string_view title, std::string_view before_estimate,
                                  std::span<const nlp::CaptureLanguage> languages);

}  // namespace orvane::ai::offline
