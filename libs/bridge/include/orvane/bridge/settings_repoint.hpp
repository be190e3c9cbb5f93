// After the program file was renamed: every AI tool's "orvane-todo" server
// that still runs the old file is pointed at the running program, changing
// only that command. A desktop app that runs now is left for a later call
// (it would write its own settings back). Blocking; any thread.
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::bridge {

struct RepointFailure {
    std::string owner, error;
};
struct RepointResult {
    std::vector<std::string> changed;  // owner names of rewritten files
    std::vector<RepointFailure> failed;
    std::vector<std::string> deferred;  // desktop apps running now
};

// `desktop_running` empty: this computer's own check for Claude Desktop.
RepointResult repoint_agent_settings(const std::filesystem::path& home, const std::filesystem::path& backups,
                                     const std::function<bool()>& desktop_running,
                                     std::span<const std::string_view> old_names,
                                     const std::filesystem::path& program);

}  // namespace orvane::bridge
