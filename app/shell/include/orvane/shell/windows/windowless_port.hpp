// The shell's port for the command-line tools, which have no windows: it
// shows nothing, makes no tray, never ends or restarts the process, and
// drops events unless a tool hands them on. Any thread.
#pragma once

#include "orvane/shell/windows/shell_port.hpp"

namespace orvane::shell {

class WindowlessPort : public ShellPort {
public:
    void show_main_window() override {}
    void show_quick_add_window() override {}
    void emit_all(std::string_view, std::string) override {}
    void emit_to(std::string_view, std::string_view, std::string) override {}
    std::optional<bool> main_window_visible() override { return std::nullopt; }
    bool window_made(std::string_view) override { return false; }
    void exit_app(int) override {}
    void restart_app() override {}
    bool has_tray() override { return false; }
    std::optional<std::string> set_tray_menu(std::vector<platform::TrayMenuEntry>) override { return std::nullopt; }
    std::optional<std::string> set_tray_tooltip(std::string_view) override { return std::nullopt; }
    std::optional<std::string> set_window_title(std::string_view, std::string_view) override { return std::nullopt; }
};

}  // namespace orvane::shell
