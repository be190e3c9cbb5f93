// The brain dump's tests of where a task begins: whether the words after a
// break open a new task (in English and the four word packs), whether a
// number opening a line is the day of a date, and the word helpers they
// share. Pure apart from the spell checker of the context; any thread the
// checker allows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/nlp/capture/records.hpp"

namespace orvane::ai::offline {

// The first five white-space words, trimmed of non-alphanumerics, lower-cased.
std::vector<std::string> first_words(std::string_view text);
// Every white-space word, trimmed, lower-cased and folded; empty ones left out.
std::vector<std::string> folded_words(std::string_view text);
template <class List>
bool word_in_list(const List& list, std::string_view word);

std::optional<std::string> strip_listed_prefix(std::string_view text, const std::vector<std::string_view>& prefixes);
bool looks_like_misspelled_verb(std::string_view word);
bool word_is_misspelled(const nlp::CaptureContext& context, std::string_view word);
// `spell_check` is the capture context whose checker may vouch for a misspelt verb, or none.
bool clause_opens_task(std::string_view clause, std::string_view previous,
                       const std::vector<nlp::CaptureLanguage>& languages, const nlp::CaptureContext* spell_check);
bool number_starts_date(std::string_view number, std::string_view text,
                        const std::vector<nlp::CaptureLanguage>& languages);

}  // namespace orvane::ai::offline
