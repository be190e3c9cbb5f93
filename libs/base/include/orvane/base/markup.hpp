// Escaping text for HTML and XML documents built as strings. Pure; any thread.
#pragma once

#include <string>
#include <string_view>

namespace orvane::base {

// HTML wants the numeric form; some XML readers know only the named one.
enum class Apostrophe { numeric, named };

// &, <, >, " and ' as entities (the apostrophe as "&#39;" or "&apos;");
// everything else, including non-ASCII, unchanged.
std::string escape_markup(std::string_view text, Apostrophe apostrophe);

}  // namespace orvane::base
