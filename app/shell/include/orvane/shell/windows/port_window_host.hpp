// The command bodies' view of the windows, over the shell's port: the main
// and quick-add windows, their titles, the tray and the events to the
// pages. Windows the port does not know answer as absent. Any thread, as
// the port.
#pragma once

#include "orvane/platform/window_host.hpp"
#include "orvane/shell/windows/shell_port.hpp"

namespace orvane::shell {

class PortWindowHost final : public platform::WindowHost {
public:
    explicit PortWindowHost(ShellPort& port) : port_(port) {}

    bool exists(std::string_view label) override;
    std::optional<std::string> show(std::string_view label) override;
    std::optional<std::string> unminimise(std::string_view) override { return std::nullopt; }
    std::optional<std::string> focus(std::string_view) override { return std::nullopt; }
    std::optional<bool> in_front(std::string_view label) override {
        if (label != "main") return std::nullopt;
        return port_.main_window_in_front();
    }
    std::optional<std::string> create(const platform::WindowSpec& spec) override;
    bool apply_look(std::string_view, bool) override { return false; }
    void emit_all(std::string_view event, std::string payload_json) override;
    void emit_to(std::string_view label, std::string_view event, std::string payload_json) override;
    bool has_tray() override { return port_.has_tray(); }
    std::optional<std::string> set_tray_menu(std::vector<platform::TrayMenuEntry> entries) override {
        return port_.set_tray_menu(std::move(entries));
    }
    std::optional<std::string> set_tray_tooltip(std::string_view text) override { return port_.set_tray_tooltip(text); }
    std::optional<std::string> set_title(std::string_view label, std::string_view title) override {
        return port_.set_window_title(label, title);
    }

private:
    ShellPort& port_;
};

}  // namespace orvane::shell
