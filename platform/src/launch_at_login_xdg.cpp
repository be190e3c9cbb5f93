/*
 * Switches starting at login on or off by writing or deleting one desktop entry in the user's
 * autostart folder. The file itself is the state: `is_enabled` looks for it on disk at each call,
 * and nothing is cached. An instance without a configuration folder refuses both calls with an
 * error.
 */
#include "orvane/platform/launch_at_login.hpp"

#include <cstdlib>
#include <system_error>

#include "orvane/base/files.hpp"

namespace orvane::platform {

namespace fs = std::filesystem;

XdgAutostart::XdgAutostart(fs::path config_home, fs::path program)
    : config_home_(std::move(config_home)), program_(std::move(program)) {}

XdgAutostart XdgAutostart::for_this_user() {
    fs::path config;
    // A variable set to nothing counts as unset. With neither variable the path stays empty, which
    // the other methods test for.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) config = x;
    else if (const char* h = std::getenv("HOME"); h && *h) config = fs::path(h) / ".config";
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return XdgAutostart(std::move(config), std::move(program));
}

fs::path XdgAutostart::entry_path() const { return config_home_ / "autostart" / "com.orvane.todo.desktop"; }

std::expected<bool, std::string> XdgAutostart::is_enabled() {
    if (config_home_.empty()) return std::unexpected(std::string("no configuration folder"));
    std::error_code ec;
    // The status follows links, so a link to a missing file also counts as off. Not found is
    // tested before `ec`, which may be set for it as well.
    auto status = fs::status(entry_path(), ec);
    // No entry is the switched-off state, not a failure.
    if (status.type() == fs::file_type::not_found) return false;
    if (ec) return std::unexpected(ec.message());
    return fs::is_regular_file(status);
}

std::expected<void, std::string> XdgAutostart::set_enabled(bool enabled) {
    if (config_home_.empty()) return std::unexpected(std::string("no configuration folder"));
    if (!enabled) {
        std::error_code ec;
        // Removing an entry that is not there sets no error, so switching off twice succeeds.
        fs::remove(entry_path(), ec);
        if (ec) return std::unexpected(ec.message());
        return {};
    }
    // Exec= quoting: the path in double quotes, with \ " ` $ escaped.
    std::string quoted = "\"";
    for (char c : program_.string()) {
        if (c == '\\' || c == '"' || c == '`' || c == '$') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string entry = "[Desktop Entry]\nType=Application\nName=Orvane\nExec=" + quoted +
                        " --in-tray\nX-GNOME-Autostart-enabled=true\n";
    base::AtomicWriteOptions options;
    options.mode = 0644;
    options.create_folders = true;
    // Switching on again writes the entry anew with this object's program path.
    auto written = base::write_file_atomically(entry_path(), entry, options);
    if (!written) return std::unexpected(written.error().message);
    return {};
}

}  // namespace orvane::platform
