// The windows' kept places: what is written is read back; a file that is
// missing, damaged or names a place no screen has keeps nothing of it; a
// place on no monitor comes back on the nearest one.
#include "orvane/shell/windows/window_state.hpp"

#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "orvane/testing/temp_folder.hpp"

namespace orvane::shell {
namespace {

TEST(WindowState, WrittenPlacesComeBackAndDamageKeepsNothing) {
    ::orvane::testing::TempFolder folder("orvane-wstate");
    // The subfolder does not exist yet, so the write below has to create it; the damaged texts
    // written later rely on it too.
    const auto file = folder.path() / "com.orvane.todo" / ".window-state.json";
    EXPECT_TRUE(read_window_places(file).empty());

    // A negative position and a maximized window are included to show that the sign and the flag
    // survive the round trip.
    const WindowPlaces places{{"main", {50, 60, 900, 600, false}}, {"welcome", {-20, 0, 700, 500, true}}};
    ASSERT_TRUE(write_window_places(file, places));
    EXPECT_EQ(read_window_places(file), places);

    // A root that is no object, a missing or mistyped field, a zero width or a far-off coordinate
    // costs the entry, without an exception. The last case shows that entries are judged one by
    // one: "bad" is dropped and "main" stays.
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
        // Opening truncates the previous text, and the temporary stream closes at the end of the
        // statement, so the read sees the complete new text.
        std::ofstream(file) << c.text;
        EXPECT_EQ(read_window_places(file).size(), c.kept);
    }
}

// A window stays put while enough of its top edge is on a screen: 120 pixels across are enough at
// x 1800, 70 at x 1850 are not. Otherwise it moves just far enough to fit, as 1920 - 1200 = 720,
// and y stays at 100. One larger than the screen is cut to the screen's size, and the maximized
// flag is kept.
TEST(WindowState, APlaceOnNoMonitorComesOntoTheNearestOne) {
    // The second screen is shorter, so a window brought onto it ends at 1024: in "nearer the
    // second", x is 1920 + 1280 - 400 = 2800 and y is 1024 - 300 = 724.
    const ScreenArea left{0, 0, 1920, 1080}, right{1920, 0, 1280, 1024};
    const std::vector<ScreenArea> one{left}, two{left, right};
    struct Case {
        const char* name;
        WindowPlace kept;
        const std::vector<ScreenArea>* screens;
        WindowPlace shown;
    } cases[] = {
        {"on its monitor", {100, 80, 900, 600, false}, &one, {100, 80, 900, 600, false}},
        {"partly off it", {1500, 900, 900, 600, false}, &one, {1500, 900, 900, 600, false}},
        {"its title bar's end on it", {1800, 900, 1200, 800, false}, &one, {1800, 900, 1200, 800, false}},
        {"its corner alone on it", {1915, 1075, 1200, 800, false}, &one, {720, 280, 1200, 800, false}},
        {"too little of its top across", {1850, 100, 1200, 800, false}, &one, {720, 100, 1200, 800, false}},
        {"its top above the monitor", {100, -20, 900, 600, false}, &one, {100, 0, 900, 600, false}},
        {"on the second one", {2600, 100, 900, 600, true}, &two, {2600, 100, 900, 600, true}},
        {"the second one gone", {2600, 100, 900, 600, true}, &one, {1020, 100, 900, 600, true}},
        {"above every screen", {300, -2000, 900, 600, false}, &two, {300, 0, 900, 600, false}},
        {"left of them, larger", {-5000, 200, 2400, 1200, false}, &one, {0, 0, 1920, 1080, false}},
        {"nearer the second", {3400, 1500, 400, 300, false}, &two, {2800, 724, 400, 300, false}},
        {"no monitor known", {2600, 100, 900, 600, false}, nullptr, {2600, 100, 900, 600, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null pointer in the table becomes an empty span, for which the kept place must come
        // back unchanged.
        const std::span<const ScreenArea> screens = c.screens ? std::span<const ScreenArea>(*c.screens)
                                                              : std::span<const ScreenArea>();
        EXPECT_EQ(onto_nearest_screen(c.kept, screens), c.shown);
    }
}

}  // namespace
}  // namespace orvane::shell
