// What the shell's logic asks of the windows and the event loop. The GTK
// host forwards each call to the main loop, so every member may be called
// from any thread; tests use a recording double.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::shell {

class ShellPort {
public:
    virtual ~ShellPort() = default;
    virtual void show_main_window() = 0;
    // Centred, shown, focused, and told quick-capture-opened.
    virtual void show_quick_add_window() = 0;
    // `payload_json` is one JSON value.
    virtual void emit_all(std::string_view event, std::string payload_json) = 0;
    virtual void emit_to(std::string_view window_label, std::string_view event, std::string payload_json) = 0;
    // Nothing when there is no main window or its state cannot be told.
    virtual std::optional<bool> main_window_visible() = 0;
    // Ends the event loop; the process exits with `code` (or restarts).
    virtual void exit_app(int code) = 0;
    virtual void restart_app() = 0;
};

}  // namespace orvane::shell
