// Text services that the export writers and the import readers share:
// folding a label so that words compare across case, accents and spacing,
// the spreadsheet formula guard of CSV cells, and the catalogue languages.
// Pure functions; any thread may call them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orvane/i18n/environment.hpp"
#include "orvane/i18n/localisation.hpp"

namespace orvane::archive {

// Trimmed, lower-cased, accents dropped, "-", "." and "_" as blanks, the
// grave accent and the typographic apostrophes as "'", "ß" as "ss", runs of
// white space as one blank.
std::string fold_label(std::string_view text);

// A cell that a spreadsheet would run as a formula ("=", "+", "-", "@", tab
// or carriage return first): written with an apostrophe in front.
bool needs_formula_guard(std::string_view text);

// "en", then every built-in interface language, each once.
std::vector<std::string> catalog_languages(const i18n::Environment& env);

// Levenshtein distance over Unicode scalars, each edit costing 1.
std::size_t label_distance(std::string_view a, std::string_view b);

// Without Unicode white space and commas at either end.
std::string_view trim_spaces_and_commas(std::string_view text);
// Without double quotation marks at either end.
std::string_view trim_quotes(std::string_view text);

// The folded names under which other apps and our own Markdown backup write
// the Inbox, each once: five built-in words, then the catalogue's word in
// every catalogue language.
std::vector<std::string> inbox_heading_names(const i18n::Localisation& texts);

}  // namespace orvane::archive
