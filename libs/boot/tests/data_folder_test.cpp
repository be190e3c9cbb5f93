/*
 * Checks how the data folder is chosen from the platform default, the Roaming folder and
 * environment variables, and how a folder is recognised as synced. The environment is a map handed
 * in through env_of, so the results do not depend on the machine running the tests.
 */
#include "orvane/boot/data_folder.hpp"

#include <map>

#include <gtest/gtest.h>

namespace orvane::boot {
namespace {

// The lookup owns its map, so it can outlive this call. A missing name gives nullopt while an
// empty value comes back as an empty string, which lets the tests tell "not set" from "set to
// nothing".
EnvLookup env_of(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
        auto it = vars.find(std::string(name));
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(DataFolder, PlatformFolderFollowsXdg) {
    EXPECT_EQ(platform_data_folder(env_of({{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/u"}})),
              fs::path("/x/data/com.orvane.todo"));
    // A relative XDG_DATA_HOME is not a valid setting: the home default applies.
    EXPECT_EQ(platform_data_folder(env_of({{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/u"}})),
              fs::path("/home/u/.local/share/com.orvane.todo"));
    // With neither variable set there is no base to build on, so the answer is nullopt and not a
    // relative path.
    EXPECT_EQ(platform_data_folder(env_of({})), std::nullopt);
}

TEST(DataFolder, OverrideAndRoaming) {
    auto plain = resolve_data_dir(fs::path("/d/com.orvane.todo"), fs::path("/r/com.orvane.todo"), env_of({}));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->path, "/d/com.orvane.todo");
    EXPECT_EQ(plain->roaming, fs::path("/r/com.orvane.todo"));
    EXPECT_FALSE(plain->in_synced_folder);
    EXPECT_EQ(plain->retry.attempts, 10u);

    auto same = resolve_data_dir(fs::path("/d/app"), fs::path("/d/./app"), env_of({}));
    // "/d/./app" and "/d/app" are the same folder once the dot is resolved, so there is no
    // separate Roaming folder to report.
    EXPECT_FALSE(same->roaming);

    // An empty override is ignored.
    auto empty = resolve_data_dir(fs::path("/d/app"), std::nullopt, env_of({{"ORVANE_DATA_DIR", ""}}));
    EXPECT_EQ(empty->path, "/d/app");

    auto over = resolve_data_dir(fs::path("/d/app"), fs::path("/r/app"),
                                 env_of({{"ORVANE_DATA_DIR", "/home/u/ONEDRIVE - Work/orvane"}}));
    EXPECT_EQ(over->path, "/home/u/ONEDRIVE - Work/orvane");
    // The override also drops the Roaming folder that was passed in. The path counts as synced
    // through its component "ONEDRIVE - Work", whatever the case.
    EXPECT_FALSE(over->roaming);
    EXPECT_TRUE(over->in_synced_folder);

    EXPECT_FALSE(resolve_data_dir(std::nullopt, std::nullopt, env_of({})));
}

TEST(DataFolder, SyncedFolderRules) {
    // Only the first two rows turn on this folder; the others are decided by the names of their
    // own components.
    const std::vector<fs::path> drive{"/home/u/Cloud"};
    struct Row {
        const char* folder;
        bool synced;
    } rows[] = {
        {"/home/u/cloud/orvane", true},   // below the OneDrive folder, any case
        {"/home/u/Cloudy/orvane", false}, // a component, not a text prefix
        {"/home/u/OneDriveX/o", true},    // 9 bytes beginning onedrive
        {"/home/u/OneDrive/o", true},
        {"/home/u/OneDriv/o", false},     // 7 bytes
        {"/m/com~apple~CloudDocs/o", true},
        {"/m/com~apple~clouddocsX/o", false},
        {"/home/u/tasks", false},
    };
    for (const auto& r : rows) EXPECT_EQ(is_in_synced_folder(r.folder, drive), r.synced) << r.folder;
    // An empty entry must not count as the parent of every path.
    EXPECT_FALSE(is_in_synced_folder("/home/u/tasks", {fs::path()}));
    // The result has its own order, OneDrive before OneDriveCommercial, and the variable set to
    // nothing is left out.
    EXPECT_EQ(onedrive_folders(env_of({{"OneDriveCommercial", "/c"}, {"OneDrive", "/a"}, {"OneDriveConsumer", ""}})),
              (std::vector<fs::path>{"/a", "/c"}));
}

}  // namespace
}  // namespace orvane::boot
