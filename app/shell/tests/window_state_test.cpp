// The windows' kept places: what is written is read back; a file that is
// missing, damaged or names a place no screen has keeps nothing of it.
#include "orvane/shell/windows/window_state.hpp"

#include <fstream>

#include <gtest/gtest.h>

#include "orvane/testing/temp_folder.hpp"

namespace orvane::shell {
namespace {

TEST(WindowState, WrittenPlacesComeBackAndDamageKeepsNothing) {
    ::orvane::testing::TempFolder folder("orvane-wstate");
    const auto file = folder.path() / "com.orvane.todo" / ".window-state.json";
    EXPECT_TRUE(read_window_places(file).empty());

    const WindowPlaces places{{"main", {50, 60, 900, 600, false}}, {"welcome", {-20, 0, 700, 500, true}}};
    ASSERT_TRUE(write_window_places(file, places));
    EXPECT_EQ(read_window_places(file), places);

    struct Case {
        const char* text;
        std::size_t kept;
    } cases[] = {
        {"{not json", 0},
        {"[1, 2]", 0},
        {R"({"main": {"x": 1, "y": 2, "width": 3}})", 0},
        {R"({"main": {"x": 1, "y": 2, "width": "3", "height": 4, "maximized": false}})", 0},
        {R"({"main": {"x": 1, "y": 2, "width": 0, "height": 4, "maximized": false}})", 0},
        {R"({"main": {"x": 1, "y": 9999999, "width": 3, "height": 4, "maximized": false}})", 0},
        {R"({"main": {"x": 1, "y": 2, "width": 3, "height": 4, "maximized": false}, "bad": 7})", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(file) << c.text;
        EXPECT_EQ(read_window_places(file).size(), c.kept);
    }
}

}  // namespace
}  // namespace orvane::shell
