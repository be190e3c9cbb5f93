// The windows' size, place and maximised state kept from one run to the
// next, in ".window-state.json" under the user's configuration folder for
// the program. A file that is missing or damaged keeps nothing. Any thread;
// the host reads it once at start and writes it at the end.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "orvane/base/result.hpp"

namespace orvane::shell {

struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;

    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// By window label.
using WindowPlaces = std::map<std::string, WindowPlace, std::less<>>;

// A monitor's area in the desktop's coordinates.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A kept place whose title bar is on no monitor (one unplugged, a smaller
// screen now, or only a few pixels left on one) moved onto the nearest one,
// shrunk to fit it where it is larger; a place with some 100 px of its top
// edge on a monitor, or one with no monitor known, stays as it is.
WindowPlace onto_nearest_screen(WindowPlace place, std::span<const ScreenArea> screens);

// $XDG_CONFIG_HOME/com.orvane.todo/.window-state.json, or under ~/.config;
// none without either.
std::optional<std::filesystem::path> window_state_file();
WindowPlaces read_window_places(const std::filesystem::path& file);
// Written beside the file and renamed over it.
base::Result<void, std::string> write_window_places(const std::filesystem::path& file, const WindowPlaces& places);

}  // namespace orvane::shell
