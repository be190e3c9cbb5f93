// What the shell's logic asks of the windows and the event loop. The GTK
// host forwards each call to the main loop, so every member may be called
// from any thread; tests use a recording double.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/platform/window_host.hpp"

namespace orvane::shell {

class ShellPort {
public:
    virtual ~ShellPort() = default;
    virtual void show_main_window() = 0;
    // Centred, shown, focused, and told quick-capture-opened.
    virtual void show_quick_add_window() = 0;
    // The capture shortcut: shown as above, or closed when it is shown.
    virtual void toggle_quick_add_window() { show_quick_add_window(); }
    // `payload_json` is one JSON value.
    virtual void emit_all(std::string_view event, std::string payload_json) = 0;
    virtual void emit_to(std::string_view window_label, std::string_view event, std::string payload_json) = 0;
    // Nothing when there is no main window or its state cannot be told.
    virtual std::optional<bool> main_window_visible() = 0;
    // The main window is shown, not minimised and has the focus: false when
    // there is none, nothing when that cannot be told. Not on the main loop.
    virtual std::optional<bool> main_window_in_front() { return std::nullopt; }
    // Whether the window has been made; it may be hidden.
    virtual bool window_made(std::string_view window_label) = 0;
    // A window made on demand (the link prompt): built, or brought out of
    // the taskbar, shown and focused. The failure's text, if any.
    virtual std::optional<std::string> open_window(std::string_view window_label) {
        return "no window " + std::string(window_label) + " here";
    }
    // Gone with its page; nothing when there is none.
    virtual void destroy_window(std::string_view) {}
    // Ends the event loop; the process exits with `code` (or restarts).
    virtual void exit_app(int code) = 0;
    virtual void restart_app() = 0;
    // The tray icon is shown.
    virtual bool has_tray() = 0;
    // Each answers the framework's message on failure; a missing window or
    // tray is no failure.
    virtual std::optional<std::string> set_tray_menu(std::vector<platform::TrayMenuEntry> entries) = 0;
    virtual std::optional<std::string> set_tray_tooltip(std::string_view text) = 0;
    virtual std::optional<std::string> set_window_title(std::string_view window_label, std::string_view title) = 0;
    // A window made while the program runs (the welcome window): in the main
    // page's web process, shown when made, gone when closed. A port without
    // such windows answers the framework's message.
    virtual std::optional<std::string> make_window(const platform::WindowSpec& spec);
    // Shown, unminimised and focused; a missing window is no failure.
    virtual void present_window(std::string_view) {}
};

}  // namespace orvane::shell
