/*
 * Builds a desktop entry for the program and writes it to, or removes it from, the applications
 * folder under the user's data folder. The text registers the program for its link scheme and
 * gives each action a group that starts the same program with --action. An empty data folder means
 * there is no place for the entry.
 */
#include "orvane/platform/desktop_entry.hpp"

#include <cstdlib>

#include "orvane/base/files.hpp"

namespace orvane::platform {

namespace fs = std::filesystem;

// The quotes keep a path with spaces in one argument, and the four characters that keep a meaning
// inside them get a backslash: /opt/a$b becomes "/opt/a\$b".
std::string exec_quoted(std::string_view path) {
    std::string out = "\"";
    for (char c : path) {
        if (c == '\\' || c == '"' || c == '`' || c == '$') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

// A raw line break would end the value and start a new line of the file.
std::string desktop_entry_value(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
    return out;
}

std::string desktop_entry_text(const fs::path& program, std::span<const DesktopAction> actions) {
    const std::string exec = exec_quoted(program.string());
    std::string out =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Orvane - To Do\n"
        "Exec=" + exec + " %u\n"
        "Icon=com.orvane.todo\n"
        "Terminal=false\n"
        "Categories=Office;ProjectManagement;\n"
        "MimeType=x-scheme-handler/orvane-todo;\n"
        "StartupWMClass=com.orvane.todo\n";
    // Actions named new and today give "Actions=new;today;". The names in this list have to match
    // the group headers written below.
    if (!actions.empty()) {
        out += "Actions=";
        for (const auto& a : actions) out += a.name + ";";
        out += "\n";
    }
    for (const auto& a : actions)
        out += "\n[Desktop Action " + a.name + "]\nName=" + desktop_entry_value(a.title) + "\nExec=" + exec +
               " --action " + a.name + "\n";
    return out;
}

XdgDesktopEntry::XdgDesktopEntry(fs::path data_home, fs::path program)
    : data_home_(std::move(data_home)), program_(std::move(program)) {}

XdgDesktopEntry XdgDesktopEntry::for_this_user() {
    fs::path data;
    // An empty variable counts as unset. With neither set, data stays empty: write then fails, and
    // remove succeeds without doing anything.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) data = x;
    else if (const char* h = std::getenv("HOME"); h && *h) data = fs::path(h) / ".local" / "share";
    std::error_code ec;
    // The link leads to the running binary, whatever name it was started by.
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return XdgDesktopEntry(std::move(data), std::move(program));
}

fs::path XdgDesktopEntry::entry_path() const { return data_home_ / "applications" / "com.orvane.todo.desktop"; }

std::expected<void, std::string> XdgDesktopEntry::write(std::span<const DesktopAction> actions) {
    if (data_home_.empty()) return std::unexpected(std::string("no data folder for desktop entries"));
    base::AtomicWriteOptions options;
    options.mode = 0644;
    options.create_folders = true;
    auto written = base::write_file_atomically(entry_path(), desktop_entry_text(program_, actions), options);
    if (!written) return std::unexpected(written.error().message);
    return {};
}

std::expected<void, std::string> XdgDesktopEntry::remove() {
    if (data_home_.empty()) return {};
    std::error_code ec;
    // A missing file doesn't set ec, so removing twice succeeds.
    fs::remove(entry_path(), ec);
    if (ec) return std::unexpected("the desktop entry could not be removed: " + ec.message());
    return {};
}

}  // namespace orvane::platform
