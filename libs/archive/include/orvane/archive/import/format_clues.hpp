// Clues an import takes before it picks a reader: which app wrote a JSON
// text, and whether a text holds Markdown checkbox lines. Neither can fail.
// Pure functions; any thread may call them.
#pragma once

#include <string_view>

namespace orvane::archive {

// "orvane", "todoist", "google_tasks" or "things3"; "orvane" also when the
// text is no JSON or nothing matches, so that the program's own reader
// reports what is wrong. The caller has removed a byte-order mark.
std::string_view detect_json_format(std::string_view text);

// True when a line, trimmed, opens with "- [ ]", "- [x]", "- [X]", "- [-]",
// "- [~]", "* [ ]" or "* [x]".
bool has_markdown_checkboxes(std::string_view text);

}  // namespace orvane::archive
