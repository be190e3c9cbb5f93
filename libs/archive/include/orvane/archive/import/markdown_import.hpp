// The reader of Markdown checklists, hand-written or our own backup:
// checkbox items become tasks, indented items their steps, headings name
// the list (or, in a backup, the horizon), and "@do(...)", "@due(...)",
// "#tag", "~estimate" and "!weight" inside an item fill its fields.
// Pure but for new ids; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "orvane/archive/import/imported_task.hpp"
#include "orvane/i18n/localisation.hpp"

namespace orvane::archive {

inline constexpr std::string_view kMarkdownImporter = "importer-markdown";

ReaderOutput read_markdown_tasks(i18n::Localisation& texts, std::string_view text, const ImportOptions& options);

enum class CheckboxState { open, completed, let_go };
struct CheckboxItem {
    CheckboxState state = CheckboxState::open;
    std::string_view text;
    friend bool operator==(const CheckboxItem&, const CheckboxItem&) = default;
};
// "- [ ] x", "* [x] x", "+ [~] x"; not "1. [ ] x" nor "-[ ]x".
std::optional<CheckboxItem> parse_checkbox_item(std::string_view trimmed_line);

// The text without the first `marker` (ASCII case ignored) and its value up
// to the next ")"; the text unchanged and no value without that ")".
std::pair<std::string, std::optional<std::string>> take_marker_value(std::string_view text, std::string_view marker);

// Rules, underlines and emphasised lines, which need no warning.
bool is_decorative_line(std::string_view trimmed_line);

}  // namespace orvane::archive
