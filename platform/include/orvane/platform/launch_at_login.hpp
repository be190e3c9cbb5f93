// The launch-at-login entry. On Linux it is the XDG autostart file
// com.orvane.todo.desktop, whose command starts the program in the tray.
// Any thread; the file is written atomically.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace orvane::platform {

class LaunchAtLogin {
public:
    virtual ~LaunchAtLogin() = default;
    virtual std::expected<bool, std::string> is_enabled() = 0;
    // The error is the component's message.
    virtual std::expected<void, std::string> set_enabled(bool enabled) = 0;
};

class XdgAutostart final : public LaunchAtLogin {
public:
    // `config_home`: $XDG_CONFIG_HOME (or ~/.config); `program`: the path
    // the entry starts.
    XdgAutostart(std::filesystem::path config_home, std::filesystem::path program);
    // From the environment and /proc/self/exe.
    static XdgAutostart for_this_user();

    std::expected<bool, std::string> is_enabled() override;
    std::expected<void, std::string> set_enabled(bool enabled) override;

    std::filesystem::path entry_path() const;

private:
    std::filesystem::path config_home_;
    std::filesystem::path program_;
};

}  // namespace orvane::platform
