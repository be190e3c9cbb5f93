// Escaping text for HTML and XML documents built as strings: the Recovery Kit
// page and the notification documents. Pure; any thread.
#pragma once

#include <string>
#include <string_view>

namespace orvane::base {

// HTML wants the numeric form; some XML readers know only the named one.
enum class Apostrophe { numeric, named };

// &, <, >, " and ' as entities (the apostrophe as "&#39;" or "&apos;");
// everything else, including non-ASCII, unchanged.
std::string escape_markup(std::string_view text, Apostrophe apostrophe);

// For XML 1.0 documents: the named apostrophe, and only characters XML may
// hold. Tab, line feed and carriage return are kept; other control
// characters and U+FFFE, U+FFFF dropped; ill-formed bytes become U+FFFD.
std::string escape_xml(std::string_view text);

}  // namespace orvane::base
