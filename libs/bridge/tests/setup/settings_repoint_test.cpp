/*
 * Runs repoint_agent_settings against a throwaway home folder holding five agents' settings, and
 * checks that a server entry still naming the old program gets the new path while the text around
 * it stays as it was. The fixture points the XDG variables into that home before each test and
 * puts them back afterwards. The one test calls the function three times on the same files, so
 * each call starts from what the last one left: first with the desktop app running, then with it
 * closed, then with nothing left to move.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "orvane/bridge/settings_repoint.hpp"
#include "setup/desktop_apps.hpp"

namespace orvane::bridge {
namespace {

namespace fs = std::filesystem;

// File names, not paths: entries match whatever folder they give. The JSON case below writes
// Ovrane-App.EXE behind Windows separators and still has to match, so neither letter case nor
// backslashes may matter.
constexpr std::string_view kOld[] = {"ovrane-app", "ovrane-app.exe"};

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void write(const fs::path& p, std::string_view text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// The process id in the folder name keeps test processes running at once apart.
class SettingsRepoint : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("orvane-repoint-" + std::to_string(::getpid()));
        // A run that was killed may have left a folder under the same process id.
        fs::remove_all(root);
        home = root / "home";
        // The desktop apps' folders follow these; keep them inside the test.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
        ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_DATA_HOME");
        // Variables that were unset before the test have no entry in saved, so they stay unset.
        for (const auto& [k, v] : saved) ::setenv(k.c_str(), v.c_str(), 1);
        fs::remove_all(root);
    }
    fs::path root, home;
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(SettingsRepoint, OnlyTheOldProgramsCommandMoves) {
    const fs::path program = "/opt/orvane/orvane-todo";
    const std::string claude =
        "{\n  \"numStartups\": 3,\n  \"mcpServers\": {\n    \"other\": {\"command\": \"/bin/true\"},\n"
        "    \"orvane-todo\": {\n      \"command\": \"C:\\\\Apps\\\\Ovrane-App.EXE\",\n      \"args\": []\n    }\n  }\n}\n";
    // The CRLF line ends, the double space after the equals sign and the trailing comment are
    // there to show that just the quoted path is exchanged.
    const std::string codex = "# mine\r\n[mcp_servers.orvane-todo]\r\ncommand =  \"/elsewhere/ovrane-app\"  # old\r\n"
                              "args = [\"--mcp-stdio\"]\r\n\r\n[other]\r\nx = 1\r\n";
    // The old name stands under a different server's key, and our own key already has the new
    // path, so this file is in none of the result's lists.
    const std::string gemini = "{\"mcpServers\": {\"ovrane-app-helper\": {\"command\": \"/bin/ovrane-app\"},"
                               " \"orvane-todo\": {\"command\": \"/opt/orvane/orvane-todo\"}}}";
    // Kept among the user's dotfiles, linked from home.
    write(home / "dotfiles/claude.json", claude);
    fs::create_symlink(home / "dotfiles/claude.json", home / ".claude.json");
    write(home / ".codex/config.toml", codex);
    write(home / ".gemini/settings.json", gemini);
    // The table header lacks its closing bracket. That has to end up in failed without keeping the
    // other files from being handled.
    write(home / ".grok/config.toml", "[mcp_servers.orvane-todo\ncommand = \"ovrane-app\"\n");
    const auto desktop = home / ".config/Claude/claude_desktop_config.json";
    write(desktop, "{\"mcpServers\": {\"orvane-todo\": {\"command\": \"/x/ovrane-app\"}}}");

    bool running = true;
    // The callback answers whether the desktop app is running. While it says true, that app's file
    // is put off and reported as deferred.
    auto r = repoint_agent_settings(home, root / "backups", [&] { return running; }, kOld, program);
    EXPECT_EQ(r.changed, (std::vector<std::string>{"claude-code", "codex"}));
    EXPECT_EQ(r.deferred, (std::vector<std::string>{"claude-desktop"}));
    ASSERT_EQ(r.failed.size(), 1u);
    EXPECT_EQ(r.failed[0].owner, "grok");
    EXPECT_TRUE(r.failed[0].error.starts_with("not valid TOML")) << r.failed[0].error;

    EXPECT_TRUE(fs::is_symlink(home / ".claude.json"));
    // One entry means that writing through the link left neither a temporary file nor a backup
    // beside the real file.
    EXPECT_EQ(std::distance(fs::directory_iterator(home / "dotfiles"), fs::directory_iterator()), 1);
    const auto now = read(home / "dotfiles/claude.json");
    EXPECT_NE(now.find("\"command\": \"/opt/orvane/orvane-todo\""), std::string::npos) << now;
    EXPECT_TRUE(now.starts_with("{\n  \"numStartups\": 3,\n  \"mcpServers\": {\n    \"other\": {\"command\": \"/bin/true\"},"))
        << now;
    EXPECT_EQ(read(home / ".codex/config.toml"),
              "# mine\r\n[mcp_servers.orvane-todo]\r\ncommand =  \"/opt/orvane/orvane-todo\"  # old\r\n"
              "args = [\"--mcp-stdio\"]\r\n\r\n[other]\r\nx = 1\r\n");
    // Another server names the old file; ours doesn't.
    EXPECT_EQ(read(home / ".gemini/settings.json"), gemini);
    // The backup is named after the owner and the file, codex plus config.toml, and holds the
    // bytes from before the change.
    EXPECT_EQ(read(root / "backups/codex-config.toml"), codex);

    running = false;
    r = repoint_agent_settings(home, root / "backups", [&] { return running; }, kOld, program);
    // The two files changed by the first call name the new program by now, so the file put off
    // earlier is the one left.
    EXPECT_EQ(r.changed, (std::vector<std::string>{"claude-desktop"}));
    EXPECT_TRUE(r.deferred.empty());
    EXPECT_NE(read(desktop).find("/opt/orvane/orvane-todo"), std::string::npos);

    // Nothing names the old program any more: nothing is written.
    r = repoint_agent_settings(home, root / "backups", [&] { return running; }, kOld, program);
    EXPECT_TRUE(r.changed.empty());
}

}  // namespace
}  // namespace orvane::bridge
