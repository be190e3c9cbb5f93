/*
 * Checks how user names are kept out of the log: log_home_folder picks the home folder from the
 * environment, and scrub_log_line turns that folder into ~ and the name after a users or home
 * folder into *. Without a known home the * rule still applies.
 */
#include "orvane/shell/log/log_scrub.hpp"

#include <gtest/gtest.h>

namespace orvane::shell {
namespace {

TEST(LogScrub, TheHomeFolderInItsThreeFormsAndOtherUsersNames) {
    const std::optional<std::string> ann = "C:\\Users\\Ann";
    // The home is also found in another letter case, with forward slashes, or with backslashes
    // doubled as in JSON. The * rule needs users as a whole folder name, so myusers is left as it
    // is, and the shared Public folder keeps its name.
    struct Case {
        std::string line, scrubbed;
    } cases[] = {
        {"C:\\Users\\Ann\\AppData\\Local\\x.db", "~\\AppData\\Local\\x.db"},
        {"open c:/users/ann/x failed", "open ~/x failed"},
        {R"({"path":"C:\\Users\\Ann\\AppData\\x.db"})", R"({"path":"~\\AppData\\x.db"})"},
        {"C:\\Users\\Bob\\x and /home/bob/x", "C:\\Users\\*\\x and /home/*/x"},
        {"C:\\Users\\Public\\x", "C:\\Users\\Public\\x"},
        {"C:\\Users\\Annie\\x", "~ie\\x"},
        {"D:\\myusers\\bob", "D:\\myusers\\bob"},
        {"C:\\Users\\Bob Smith\\x", "C:\\Users\\* Smith\\x"},
        {"C:\\Users\\bob,next\\x", "C:\\Users\\*\\x"},
        {R"(C:\\Users\\Bob\\x)", R"(C:\\Users\\*\\x)"},
        {"users/zoë/x née", "users/*/x née"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(scrub_log_line(c.line, ann), c.scrubbed) << c.line;
}

TEST(LogScrub, ALinuxHomeAndNoHomeAtAll) {
    EXPECT_EQ(scrub_log_line("key at /home/ann/.config/x and /home/carl/y", std::string("/home/ann")),
              "key at ~/.config/x and /home/*/y");
    EXPECT_EQ(scrub_log_line("/home/ann/x", std::nullopt), "/home/*/x");
}

TEST(LogScrub, TheHomeFolderComesFromTheEnvironment) {
    using Env = i18n::FixedEnvironment;
    EXPECT_EQ(log_home_folder(Env({{"HOME", "/home/ann//"}})), "/home/ann");
    EXPECT_EQ(log_home_folder(Env({{"USERPROFILE", "C:\\Users\\Ann\\"}, {"HOME", "/home/ann"}})), "C:\\Users\\Ann");
    EXPECT_EQ(log_home_folder(Env({{"USERPROFILE", ""}, {"HOME", "/home/ann"}})), "/home/ann");
    // With trailing separators cut, these three homes have 2, 3 and 0 characters, too few to be
    // used. Replacing C: would hit every path on that drive.
    EXPECT_EQ(log_home_folder(Env({{"HOME", "C:\\"}})), std::nullopt);
    EXPECT_EQ(log_home_folder(Env({{"HOME", "/ab/"}})), std::nullopt);
    EXPECT_EQ(log_home_folder(Env({{"HOME", "///"}})), std::nullopt);
    // A profile that is no valid text gives way to HOME.
    EXPECT_EQ(log_home_folder(Env({{"USERPROFILE", "C:\\\xff"}, {"HOME", "/home/bo//"}})), "/home/bo");
    EXPECT_EQ(log_home_folder(Env({})), std::nullopt);
}

}  // namespace
}  // namespace orvane::shell
