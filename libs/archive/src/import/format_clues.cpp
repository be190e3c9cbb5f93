/*
 * Guesses which importer suits a text, from the shape of its JSON or, in a separate check, from
 * Markdown checkbox lines. There is no error answer: text that does not parse, an empty container
 * and a shape without a known clue are reported as "orvane". In arrays only the first element is
 * looked at, and the clues are tried in a fixed order, so an earlier match hides a later one.
 */
#include "orvane/archive/import/format_clues.hpp"

#include <array>
#include <nlohmann/json.hpp>

#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/json/value.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::archive {
namespace {

using nlohmann::json;

// A value that is not an object has no keys here, so an array's first element can be passed
// whatever its type.
bool has(const json& v, const char* key) { return v.is_object() && v.contains(key); }

bool has_string(const json& v, const char* key, std::string_view want) {
    if (!has(v, key)) return false;
    const auto& value = v.at(key);
    return value.is_string() && value.get_ref<const std::string&>() == want;
}

std::string_view from_array(const json& root) {
    if (root.empty()) return "orvane";
    const json& first = root.front();
    if (has(first, "hlc_timestamp") || has(first, "device_id")) return "orvane";
    if (has(first, "content")) return "todoist";
    // Has to come before the title test: an element with both a title and the status "needsAction"
    // would otherwise be taken for things3.
    if (has_string(first, "status", "needsAction")) return "google_tasks";
    if (has(first, "title")) return "things3";
    return "orvane";
}

std::string_view from_object(const json& root) {
    if (root.empty()) return "orvane";
    if (has(root, "schema_version")) return "orvane";
    if (has(root, "tasks") && has(root, "lists") && has(root, "completion_log")) return "orvane";
    if (has(root, "kind")) {
        const auto& kind = root.at("kind");
        if (kind.is_string() && kind.get_ref<const std::string&>().starts_with("tasks#")) return "google_tasks";
    }
    if (has(root, "items")) {
        const auto& items = root.at("items");
        if (items.is_array() && !items.empty()) {
            const json& first = items.front();
            if (has(first, "items") || has_string(first, "status", "needsAction") || has(first, "parent"))
                return "google_tasks";
            if (has(first, "content")) return "todoist";
            if (has(first, "checklist") || has(first, "when") || has(first, "deadline") || has(first, "schedule"))
                return "things3";
        }
    }
    // Also reached when items is empty or its first element gave no clue.
    if (has(root, "projects") && has(root, "items")) return "todoist";
    if (has(root, "tasks")) return "things3";
    return "orvane";
}

}  // namespace

std::string_view detect_json_format(std::string_view text) {
    auto parsed = base::json::parse_value(text);
    if (!parsed) return "orvane";
    if (parsed->is_array()) return from_array(*parsed);
    if (parsed->is_object()) return from_object(*parsed);
    return "orvane";
}

bool has_markdown_checkboxes(std::string_view text) {
    static constexpr std::array<std::string_view, 7> kOpenings{"- [ ]", "- [x]", "- [X]", "- [-]",
                                                               "- [~]", "* [ ]", "* [x]"};
    while (true) {
        auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Trimming lets indented, nested checkboxes count as well.
        line = trim_text(line);
        for (auto opening : kOpenings)
            if (line.starts_with(opening)) return true;
        // Must come before the step below: npos + 1 wraps to 0, so nothing would be removed and
        // the last line would be read forever.
        if (end == std::string_view::npos) return false;
        text.remove_prefix(end + 1);
    }
}

}  // namespace orvane::archive
