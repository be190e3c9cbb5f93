/*
 * Pins how import text is told apart by its shape: JSON by the keys it holds, Markdown by its
 * checkbox lines. Both tests run a table of small inputs through one function and compare the
 * answer, so a new rule needs just a new row. For JSON, orvane doubles as the answer when the text
 * is broken, empty or gives no clue.
 */
#include "orvane/archive/import/format_clues.hpp"

#include <gtest/gtest.h>

#include <string>

namespace orvane::archive {
namespace {

TEST(FormatClues, JsonSourceIsNamedByItsKeys) {
    struct Case {
        // Owns its characters because the last row is joined together at run time.
        std::string text;
        std::string_view source;
    } cases[] = {
        {"[]", "orvane"},
        {"{}", "orvane"},
        {"42", "orvane"},
        {"\"text\"", "orvane"},
        {"null", "orvane"},
        {"not json", "orvane"},
        {"{\"a\":1", "orvane"},
        {R"(["a","b"])", "orvane"},
        {R"([{"title":"x","device_id":"d"}])", "orvane"},
        {R"([{"title":"x","hlc_timestamp":"h"}])", "orvane"},
        {R"([{"content":"x"}])", "todoist"},
        {R"([{"status":"needsAction","title":"x"}])", "google_tasks"},
        {R"([{"status":"completed","title":"x"}])", "things3"},
        {R"([{"name":"x"}])", "orvane"},
        {R"([1,{"content":"x"}])", "orvane"},
        {R"({"schema_version":1})", "orvane"},
        {R"({"tasks":[],"lists":[],"completion_log":[]})", "orvane"},
        {R"({"tasks":[],"lists":[]})", "things3"},
        {R"({"kind":"tasks#tasks","items":[]})", "google_tasks"},
        {R"({"kind":"tasks","items":[]})", "orvane"},
        {R"({"kind":7})", "orvane"},
        {R"({"items":[{"parent":"p"}]})", "google_tasks"},
        {R"({"items":[{"items":[]}]})", "google_tasks"},
        {R"({"items":[{"status":"needsAction"}]})", "google_tasks"},
        {R"({"items":[{"content":"c"}]})", "todoist"},
        {R"({"items":[{"when":"today"}]})", "things3"},
        {R"({"items":[{"deadline":"d"}]})", "things3"},
        {R"({"items":[{"title":"only"}]})", "orvane"},
        {R"({"items":[{"title":"only"}],"tasks":[]})", "things3"},
        {R"({"projects":[],"items":[]})", "todoist"},
        {R"({"data":{"tasks":[]}})", "orvane"},
        {std::string(200, '[') + std::string(200, ']'), "orvane"},
    };
    for (const auto& k : cases) EXPECT_EQ(detect_json_format(k.text), k.source) << k.text;
}

// The mark's case matters after a star but not after a dash: "- [X]" counts, "* [X]" does not.
TEST(FormatClues, MarkdownCheckboxLines) {
    struct Case {
        std::string_view text;
        bool found;
    } cases[] = {
        {"   - [ ] buy milk", true},
        {"- [x]", true},
        {"intro\r\n\t- [X] done\r\n", true},
        {"- [-] dropped", true},
        {"- [~] maybe", true},
        {"* [ ] star", true},
        {"* [x] star", true},
        {"* [X] star", false},
        {"+ [ ] plus", false},
        {"-[ ] tight", false},
        {"- [ x] odd", false},
        {"- [", false},
        {"", false},
        {"no boxes\nat all", false},
    };
    for (const auto& k : cases) EXPECT_EQ(has_markdown_checkboxes(k.text), k.found) << k.text;
}

}  // namespace
}  // namespace orvane::archive
