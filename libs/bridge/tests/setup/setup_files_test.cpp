#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>

#include "setup/ai_tools.hpp"
#include "setup/settings_files.hpp"
#include "setup/toml_server.hpp"

namespace orvane::bridge::setup {
namespace {

namespace fs = std::filesystem;

TEST(ProgramOutput, TheDetailIsTheFirstCleanLine) {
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
    EXPECT_FALSE(write_settings_atomically(file, "{}"));
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"a\": 1}\n");
    fs::remove(dir / ".settings.json.orvane-tmp");

    // A first copy is kept for good.
    const auto first = backup_settings_file(dir / "backups", "claude-code", dir / ".claude.json", "one");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->filename(), "claude-code-claude.json");
    ASSERT_TRUE(backup_settings_file(dir / "backups", "claude-code", dir / ".claude.json", "two"));
    std::ifstream kept(*first);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "one");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace orvane::bridge::setup
