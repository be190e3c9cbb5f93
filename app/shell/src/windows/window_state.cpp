/*
 * Keeps window places in a JSON file under the user's config folder and moves a place back onto a
 * screen when its title bar could not be reached. Reading is forgiving: a damaged file gives no
 * places and a damaged entry is skipped. Writing reports its failure as a message.
 */
#include "orvane/shell/windows/window_state.hpp"

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "orvane/base/files.hpp"

namespace orvane::shell {

namespace {

// Past any screen: a value beyond it is damage, not a place.
constexpr int kLargest = 100000;
// The strip along a window's top edge that must be on a monitor for its
// title bar to be taken hold of.
constexpr long long kGripWidth = 100;
constexpr long long kGripHeight = 40;

// Bounds every number read from the file, which also keeps the int sums in onto_nearest_screen far
// from overflow.
bool plausible(const WindowPlace& p) {
    return p.width > 0 && p.height > 0 && p.width <= kLargest && p.height <= kLargest && p.x > -kLargest &&
           p.x < kLargest && p.y > -kLargest && p.y < kLargest;
}

}  // namespace

// Returns the place unchanged if one screen holds its grip strip, or if no screen has a usable
// size; otherwise it is shrunk and moved onto the nearest screen. On equal distance the earlier
// screen wins.
WindowPlace onto_nearest_screen(WindowPlace place, std::span<const ScreenArea> screens) {
    const ScreenArea* nearest = nullptr;
    long long best = 0;
    for (const auto& screen : screens) {
        if (screen.width <= 0 || screen.height <= 0) continue;
        // How far apart the two are on each axis; zero on both: they overlap.
        const long long dx = std::max({0LL, 0LL + screen.x - (place.x + place.width),
                                       0LL + place.x - (screen.x + screen.width)});
        const long long dy = std::max({0LL, 0LL + screen.y - (place.y + place.height),
                                       0LL + place.y - (screen.y + screen.height)});
        // Width shared by window and screen, negative when they lie apart. A window 800 wide at x
        // 1850 on a screen from 0 to 1920 shares 70, which is under the 100 needed, so it is not
        // held and ends up at x 1120.
        const long long across = std::min(0LL + place.x + place.width, 0LL + screen.x + screen.width) -
                                 std::max(0LL + place.x, 0LL + screen.x);
        // A window smaller than the strip needs just its own size on the screen. The top edge must
        // not lie above the screen, and the strip's full height must fit: with a height of 1080, y
        // 1040 passes and y 1041 does not.
        const bool held = across >= std::min(0LL + place.width, kGripWidth) && place.y >= screen.y &&
                          0LL + place.y + std::min(0LL + place.height, kGripHeight) <= 0LL + screen.y + screen.height;
        if (held) return place;
        // The squared distance is enough for comparing, and 64 bits hold it for plausible places.
        const long long distance = dx * dx + dy * dy;
        if (!nearest || distance < best) {
            nearest = &screen;
            best = distance;
        }
    }
    if (!nearest) return place;
    // Size is cut before position, because clamp needs its upper bound not to fall below the lower
    // one.
    place.width = std::min(place.width, nearest->width);
    place.height = std::min(place.height, nearest->height);
    place.x = std::clamp(place.x, nearest->x, nearest->x + nearest->width - place.width);
    place.y = std::clamp(place.y, nearest->y, nearest->y + nearest->height - place.height);
    return place;
}

std::optional<std::filesystem::path> window_state_file() {
    std::filesystem::path config;
    // A variable that is set but empty counts as unset.
    if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c) config = c;
    else if (const char* home = std::getenv("HOME"); home && *home) config = std::filesystem::path(home) / ".config";
    else return std::nullopt;
    return config / "com.orvane.todo" / ".window-state.json";
}

WindowPlaces read_window_places(const std::filesystem::path& file) {
    WindowPlaces places;
    auto text = base::read_file(file, 64 * 1024);
    if (!text) return places;
    // Parsing without exceptions yields a discarded value on bad text, which is_object then turns
    // away.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) return places;
    for (const auto& [label, p] : json.items()) {
        if (!p.is_object()) continue;
        WindowPlace place;
        // A missing key or a wrong type throws here and costs this entry alone; the other windows
        // keep their places.
        try {
            place = {p.at("x").get<int>(), p.at("y").get<int>(), p.at("width").get<int>(), p.at("height").get<int>(),
                     p.at("maximized").get<bool>()};
        } catch (const nlohmann::json::exception&) {
            continue;
        }
        if (plausible(place)) places.emplace(label, place);
    }
    return places;
}

base::Result<void, std::string> write_window_places(const std::filesystem::path& file, const WindowPlaces& places) {
    // Starts as an object so that an empty map is written as {} and not as null.
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [label, p] : places)
        json[label] = {{"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height}, {"maximized", p.maximized}};
    if (auto made = base::create_folders(file.parent_path()); !made) return std::unexpected(made.error().message);
    if (auto written = base::write_file_atomically(file, json.dump()); !written)
        return std::unexpected(written.error().message);
    return {};
}

}  // namespace orvane::shell
