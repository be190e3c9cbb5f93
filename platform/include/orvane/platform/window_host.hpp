// What command bodies ask of the program's windows, by label ("main",
// "quick-add", "welcome"). The GTK host forwards each call to the main loop;
// every member may be called from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::platform {

// One line of the tray menu; an empty id is a separator.
struct TrayMenuEntry {
    std::string id;
    std::string text;
    friend bool operator==(const TrayMenuEntry&, const TrayMenuEntry&) = default;
};

struct WindowSpec {
    std::string label;
    std::string page;  // the app page, "welcome.html"
    std::string title;
    std::uint32_t width = 0, height = 0;
    std::uint32_t min_width = 0, min_height = 0;
    bool centred = true;
    bool dark = false;
    bool transparent = false;
};

class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual bool exists(std::string_view label) = 0;
    // Each answers the framework's message on failure; a missing window is
    // no failure.
    virtual std::optional<std::string> show(std::string_view label) = 0;
    virtual std::optional<std::string> unminimise(std::string_view label) = 0;
    virtual std::optional<std::string> focus(std::string_view label) = 0;
    // Shown, not minimised and focused: false when there is no such window,
    // nothing when that cannot be told.
    virtual std::optional<bool> in_front(std::string_view) { return std::nullopt; }
    virtual std::optional<std::string> create(const WindowSpec& spec) = 0;
    // The native look for light or dark; whether a backdrop was applied.
    virtual bool apply_look(std::string_view label, bool dark) = 0;
    // `payload_json` is one JSON value.
    virtual void emit_all(std::string_view event, std::string payload_json) = 0;
    virtual void emit_to(std::string_view label, std::string_view event, std::string payload_json) = 0;

    // The program's one tray icon, once it is shown.
    virtual bool has_tray() = 0;
    virtual std::optional<std::string> set_tray_menu(std::vector<TrayMenuEntry> entries) = 0;
    virtual std::optional<std::string> set_tray_tooltip(std::string_view text) = 0;
    virtual std::optional<std::string> set_title(std::string_view label, std::string_view title) = 0;
};

}  // namespace orvane::platform
