// Cutting a brain dump into capture lines without a model: lines, bullets
// and list numbers, sentences and clauses where a new task begins, and
// joining phrases such as " and add ". Pure apart from the spell checker of
// the context; never fails.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orvane/nlp/capture/records.hpp"

namespace orvane::ai::offline {

bool is_clause_break(char32_t c);
std::vector<std::string> split_brain_dump(std::string_view text, const nlp::CaptureContext& context);
std::vector<std::string> split_clauses(std::string_view line, const nlp::CaptureContext& context,
                                       const std::vector<nlp::CaptureLanguage>& languages);
std::string clean_piece(std::string_view piece, bool not_first, const std::vector<nlp::CaptureLanguage>& languages);

}  // namespace orvane::ai::offline
