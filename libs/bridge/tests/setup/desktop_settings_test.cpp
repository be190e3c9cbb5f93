// Where the Claude desktop app keeps its settings, by the folders present:
// its data folder first, then a package install's copy of the roaming
// folder, then the settings folder; the first match wins.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "setup/desktop_apps.hpp"

namespace orvane::bridge::setup {
namespace {

namespace fs = std::filesystem;

TEST(DesktopSettings, TheFirstFolderPresentGivesTheClaudeFile) {
    struct Case {
        const char* label;
        std::vector<std::string> folders;  // made under the test's root
        std::string expected;              // empty: none
    };
    const std::vector<Case> cases = {
        {"nothing there", {}, ""},
        {"the settings folder", {"config/Claude"}, "config/Claude/claude_desktop_config.json"},
        {"a package", {"config/Claude", "data/Packages/Claude_pzs8sxrjxfjjc/LocalCache/Roaming/Claude"},
         "data/Packages/Claude_pzs8sxrjxfjjc/LocalCache/Roaming/Claude/claude_desktop_config.json"},
        {"a package without its roaming copy", {"config/Claude", "data/Packages/Claude_x/LocalCache"},
         "config/Claude/claude_desktop_config.json"},
        {"another app's package", {"data/Packages/ClaudeX/LocalCache/Roaming/Claude"}, ""},
        {"the second package has it",
         {"data/Packages/claude_a", "data/Packages/claude_b/LocalCache/Roaming/Claude"},
         "data/Packages/claude_b/LocalCache/Roaming/Claude/claude_desktop_config.json"},
        {"the data folder wins", {"data/Claude-Data/claude-1", "data/Packages/claude_a/LocalCache/Roaming/Claude"},
         "data/Claude-Data/claude-1/claude_desktop_config.json"},
    };
    const auto root = fs::temp_directory_path() / ("orvane-desktop-settings-" + std::to_string(::getpid()));
    for (const auto& c : cases) {
        fs::remove_all(root);
        fs::create_directories(root);
        for (const auto& f : c.folders) fs::create_directories(root / f);
        const UserFolders folders{root / "home", root / "config", root / "data"};
        const auto found = desktop_app_settings_file(kClaudeDesktop, folders);
        EXPECT_EQ(found ? fs::relative(*found, root).string() : std::string(), c.expected) << c.label;
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace orvane::bridge::setup
