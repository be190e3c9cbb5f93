// The program's desktop entry, com.orvane.todo.desktop under
// $XDG_DATA_HOME/applications: its name, the orvane-todo link scheme, and
// the app actions ("--action <name>") the desktop offers on the program's
// icon, titled in the interface language. Written whole and atomically;
// any thread, one writer at a time.
#pragma once

#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace orvane::platform {

struct DesktopAction {
    std::string name;   // "new-task", ...
    std::string title;  // already in the interface language
};

// A path as one Exec= argument: in double quotes, \ " ` $ escaped.
std::string exec_quoted(std::string_view path);
// A value with line breaks, tabs and backslashes escaped.
std::string desktop_entry_value(std::string_view text);

std::string desktop_entry_text(const std::filesystem::path& program, std::span<const DesktopAction> actions);

class DesktopEntry {
public:
    virtual ~DesktopEntry() = default;
    virtual std::expected<void, std::string> write(std::span<const DesktopAction> actions) = 0;
};

class XdgDesktopEntry final : public DesktopEntry {
public:
    XdgDesktopEntry(std::filesystem::path data_home, std::filesystem::path program);
    // $XDG_DATA_HOME (else ~/.local/share) and /proc/self/exe.
    static XdgDesktopEntry for_this_user();

    std::expected<void, std::string> write(std::span<const DesktopAction> actions) override;
    // No entry is no failure.
    std::expected<void, std::string> remove();
    std::filesystem::path entry_path() const;

private:
    std::filesystem::path data_home_;
    std::filesystem::path program_;
};

}  // namespace orvane::platform
