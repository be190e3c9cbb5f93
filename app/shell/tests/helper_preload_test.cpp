/*
 * Runs preload_list_with over a table of existing list values with one library path, and compares
 * the new list it returns.
 */
#include "orvane/shell/helper_preload.hpp"

#include <gtest/gtest.h>

namespace orvane::shell {
namespace {

constexpr std::string_view kVoice = "/usr/lib/voice.so.1";

struct PreloadCase {
    const char* name;
    std::optional<std::string_view> current;
    std::optional<std::string> expected;
};

TEST(HelperPreload, KeepsTheUsersEntriesFirstAndNamesTheLibraryOnce) {
    // No value back means that the library is already named and the list can stay as it is. Colons
    // and spaces both separate entries, and a trailing colon is not doubled. Entries are compared
    // whole, so voice.so.12 does not count as voice.so.1.
    const PreloadCase cases[] = {
        {"unset", std::nullopt, std::string(kVoice)},
        {"empty", "", std::string(kVoice)},
        {"only separators", " : ", std::string(kVoice)},
        {"one entry of the user's", "/opt/hook.so", "/opt/hook.so:/usr/lib/voice.so.1"},
        {"spaces between entries", "a.so b.so", "a.so b.so:/usr/lib/voice.so.1"},
        {"a trailing separator", "a.so:", "a.so:/usr/lib/voice.so.1"},
        {"named already", "a.so:/usr/lib/voice.so.1", std::nullopt},
        {"named already, first, space-separated", "/usr/lib/voice.so.1 b.so", std::nullopt},
        {"a longer name that starts the same", "/usr/lib/voice.so.12", "/usr/lib/voice.so.12:/usr/lib/voice.so.1"},
    };
    for (const auto& c : cases) EXPECT_EQ(preload_list_with(c.current, kVoice), c.expected) << c.name;
}

}  // namespace
}  // namespace orvane::shell
