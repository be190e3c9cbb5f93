/*
 * Checks the text-level helpers that setup uses to edit files belonging to the user: TOML tables,
 * JSON members, marked rule blocks, and the writing and backing up of settings. Most of them take
 * text and return new text or a refusal, so the tests compare whole strings; only the write and
 * backup test touches the disk, in a temporary folder of its own. The common rule is that text
 * which isn't ours survives, and a form the helper can't edit is refused with a one-line reason.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "setup/ai_tools.hpp"
#include "setup/desktop_apps.hpp"
#include "setup/json_members.hpp"
#include "setup/rule_files.hpp"
#include "setup/settings_files.hpp"
#include "setup/toml_server.hpp"

namespace orvane::bridge::setup {
namespace {

namespace fs = std::filesystem;

// Colour sequences and control characters are dropped, runs of blanks become one space, blank
// lines are skipped, and a line is cut at 300 characters. A byte that isn't UTF-8 turns into the
// replacement character, and output with nothing visible gives no detail at all.
TEST(ProgramOutput, TheDetailIsTheFirstCleanLine) {
    // Some literals are split in two because a hex escape takes all the hex digits that follow:
    // written in one piece, \x07 and b would be read as the single byte 0x7b.
    const struct {
        std::string in;
        std::optional<std::string> out;
    } cases[] = {
        {"\x1b[31merror\x1b[0m:  bad   flag\n", "error: bad flag"},
        {"\n  \n \t\n", std::nullopt},
        {std::string(500, 'x'), std::string(300, 'x')},
        {"\n\nthird line\nfourth", "third line"},
        {"a\x07" "b\x1b" "c", "abc"},
        {"caf\xc3\xa9 \xff!", "caf\xc3\xa9 \xef\xbf\xbd!"},
    };
    for (const auto& c : cases) EXPECT_EQ(output_detail(c.in), c.out) << c.in;
}

TEST(TomlServer, OnlyOurTableChanges) {
    const LaunchSpec spec{"/opt/orvane/orvane-todo", {"--mcp-stdio", "--client", "a"}, {}};
    auto empty = upsert_toml_server("", spec);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text,
              "[mcp_servers.orvane-todo]\ncommand = \"/opt/orvane/orvane-todo\"\nargs = [\"--mcp-stdio\", \"--client\", \"a\"]\n");
    EXPECT_FALSE(empty->replaced);

    // The quoted key names the same table as the bare one. The comment behind the old command goes
    // with the replaced table, while the blank line and the comment ahead of [x] belong to what
    // follows and stay.
    const std::string mine = "# top\n[mcp_servers.\"orvane-todo\"]\ncommand = \"old\"  # was here\nargs = []\n\n# mine\n[x]\ny = 1\n";
    auto again = upsert_toml_server(mine, spec);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->replaced);
    EXPECT_EQ(again->text, "# top\n" + empty->text + "\n# mine\n[x]\ny = 1\n");

    const struct {
        std::string text, error_start;
    } refused[] = {
        {"mcp_servers = { a = 1 }\n", "its mcp_servers isn't a table"},
        {"mcp_servers = 3\n", "its mcp_servers isn't a table"},
        {"a = 1\nb = 2\nc = = 3\n", "not valid TOML ("},
        {"[mcp_servers]\norvane-todo = { command = \"old\" }\n", "its orvane-todo entry is written in a form"},
    };
    for (const auto& c : refused) {
        auto r = upsert_toml_server(c.text, spec);
        ASSERT_FALSE(r) << c.text;
        EXPECT_TRUE(r.error().starts_with(c.error_start)) << r.error();
        // A parser's message may span several lines; the reason passed on has to fit on one.
        EXPECT_EQ(r.error().find('\n'), std::string::npos);
    }
}

TEST(SettingsFiles, AFailedWriteLeavesTheFileAndNoTemporaryOne) {
    const fs::path dir = fs::temp_directory_path() / ("orvane-settings-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto file = dir / "settings.json";
    { std::ofstream(file) << "{\"a\": 1}\n"; }
    // A folder where the temporary file would go: its creation fails.
    fs::create_directory(dir / ".settings.json.orvane-tmp");
    // The new text goes to a temporary name in the same folder first, so a failure at that step
    // happens before the real file is touched.
    EXPECT_FALSE(write_settings_atomically(file, "{}"));
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"a\": 1}\n");
    fs::remove(dir / ".settings.json.orvane-tmp");

    // A first copy is kept for good.
    const auto first = backup_settings_file(dir / "backups", "claude-code", dir / ".claude.json", "one");
    ASSERT_TRUE(first);
    // The owner comes first, then the file name without its leading dot: claude-code and
    // .claude.json give claude-code-claude.json.
    EXPECT_EQ(first->filename(), "claude-code-claude.json");
    // The second call succeeds without writing over the first copy, so the backup keeps the text
    // from before Orvane's first change, not from before its latest.
    ASSERT_TRUE(backup_settings_file(dir / "backups", "claude-code", dir / ".claude.json", "two"));
    std::ifstream kept(*first);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "one");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace orvane::bridge::setup

namespace orvane::bridge::setup {
namespace {

TEST(RuleBlocks, OneBlockStaysAndOnlyItChanges) {
    // No value stands for a file that doesn't exist yet; the result is then the block alone.
    const std::string block = put_rule_block(std::nullopt);
    ASSERT_TRUE(block.ends_with("<!-- orvane-todo:end -->\n"));
    const std::string b = block.substr(0, block.size() - 1);  // without its line end
    // The block is set off by exactly one blank line however the text ended: "mine" gains two line
    // ends, "mine\n" one and "mine\n\n" none. Where two blocks are found, the first keeps its
    // place and the second goes together with the blank line before it.
    const struct {
        std::optional<std::string> in;
        std::string out;
    } cases[] = {
        {std::nullopt, b + "\n"},
        {"  \n", b + "\n"},
        {"mine", "mine\n\n" + b + "\n"},
        {"mine\n", "mine\n\n" + b + "\n"},
        {"mine\n\n", "mine\n\n" + b + "\n"},
        {"top\n\n" + b + "\n\nmiddle\n\n" + b + "\n", "top\n\n" + b + "\n\nmiddle\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(put_rule_block(c.in), c.out) << c.in.value_or("(none)");
    const auto crlf = put_rule_block(std::string("a\r\nb"));
    // Every line end is the file's own CRLF.
    EXPECT_EQ(std::ranges::count(crlf, '\n'), std::ranges::count(crlf, '\r'));
    // Removing undoes the putting: the blank line added ahead of the block goes too, so "top\n"
    // comes back as it was.
    EXPECT_EQ(remove_rule_blocks("top\n\n" + b + "\n"), "top\n");
    EXPECT_EQ(remove_rule_blocks("a\n\n" + b + "\n\nz\n"), "a\n\nz\n");
    // No value tells the caller that there was nothing to remove, which differs from a text that
    // became empty.
    EXPECT_FALSE(remove_rule_blocks("nothing of ours\n"));
    // A lost end marker: the lines Orvane writes still mark the block.
    const auto lost = b.substr(0, b.rfind("\n\n<!-- orvane-todo:end -->"));
    // Without the end marker the block must not run on to the end of the file, or the user's
    // "after" line would be lost with it.
    EXPECT_EQ(remove_rule_blocks("keep\n\n" + lost + "\nafter\n"), "keep\nafter\n");
}

}  // namespace
}  // namespace orvane::bridge::setup

namespace orvane::bridge::setup {
namespace {

// A member's value is kept as raw text, not parsed and printed again, so the user's spacing inside
// it survives a rewrite.
TEST(JsonMembers, MembersKeepTheirTextAndErrorsSayWhere) {
    auto m = read_json_members("{\n\t\"a\" : [1,  2],\n\t\"b\":{\"c\": \"}\"}\n}\n");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->size(), 2u);
    EXPECT_EQ((*m)[0].text, "[1,  2]");
    // The brace inside the string must not end the object early.
    EXPECT_EQ((*m)[1].text, "{\"c\": \"}\"}");
    // Spacing around the colon is made uniform, the value's own double space isn't touched, and no
    // line end follows the closing brace.
    EXPECT_EQ(write_json_members(*m, "\t", 0), "{\n\t\"a\": [1,  2],\n\t\"b\": {\"c\": \"}\"}\n}");
    EXPECT_EQ(write_json_members({}, "  ", 0), "{}");
    // At depth 1 with a two-space unit, the member sits at four spaces, the further lines of its
    // value get the same four in front, and the closing brace goes back to two.
    EXPECT_EQ(write_json_members({{"n", "{\n\"x\": 1\n}", false}}, "  ", 1), "{\n    \"n\": {\n    \"x\": 1\n    }\n  }");
    // Lines and columns count from 1 and point at the start of what is wrong: in the second case
    // two spaces, "a", the colon and a space fill columns 1 to 7, so the bad word begins at column
    // 8.
    const struct {
        std::string text, error;
    } bad[] = {
        {"[1]", "not plain JSON (line 1, column 1)"},
        {"{\n  \"a\": tru\n}", "not plain JSON (line 2, column 8)"},
        {"{\"a\": 1} x", "not plain JSON (line 1, column 10)"},
        {"{\"a\": 1,}", "not plain JSON (line 1, column 9)"},
    };
    for (const auto& c : bad) {
        auto r = read_json_members(c.text);
        ASSERT_FALSE(r) << c.text;
        EXPECT_EQ(r.error(), c.error) << c.text;
    }
    // The unit is the white space before the first member, without the CR of a CRLF. An object
    // that is empty or on one line shows none, and two spaces are assumed.
    const struct {
        std::string text, unit;
    } indents[] = {{"{\n    \"a\": 1\n}", "    "}, {"{\r\n\t\"a\": 1\r\n}", "\t"}, {"{}", "  "}, {"{\"a\": 1}", "  "}};
    for (const auto& c : indents) EXPECT_EQ(detect_json_indent(c.text), c.unit) << c.text;
    // All four programs are called claude, so the folder has to tell the desktop app from the
    // command-line tool.
    EXPECT_TRUE(is_claude_desktop_exe("/opt/Claude-Desktop/claude"));
    EXPECT_TRUE(is_claude_desktop_exe("/usr/lib/AnthropicClaude/claude"));
    EXPECT_FALSE(is_claude_desktop_exe("/home/me/.local/bin/claude"));
    EXPECT_FALSE(is_claude_desktop_exe("/home/me/.local/share/claude/versions/2.0/claude"));
}

}  // namespace
}  // namespace orvane::bridge::setup
