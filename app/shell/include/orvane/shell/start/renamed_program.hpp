// After the program file was renamed (the old "ovrane-app"), the launch-at-
// login entry and the AI tools' settings that name the program are brought up
// to date at every start, on the thread "renamed-exe". Reports only through
// the log; the waits between passes block only that thread.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/platform/launch_at_login.hpp"

namespace orvane::shell {

// The folders where AI tools keep settings, from a home folder: the home
// folder itself, then the user's data and config folders.
std::vector<std::filesystem::path> user_folders(const std::filesystem::path& home);

struct StillOldSettings {
    std::string owner;
    std::string error;
};

struct RepointReport {
    std::vector<std::string> changed;       // settings rewritten in this pass
    std::vector<StillOldSettings> still_old;
    bool try_again = false;
};

// Rewrites AI tools' settings that name an old program so that they name
// this one, with backups in `backups`.
class AgentSettingsRepointer {
public:
    virtual ~AgentSettingsRepointer() = default;
    virtual RepointReport repoint(std::span<const std::filesystem::path> folders, const std::filesystem::path& backups,
                                  std::span<const std::string_view> old_names, const std::filesystem::path& program) = 0;
};

struct RenamedProgramFollowUp {
    std::optional<std::filesystem::path> program;  // the running program file
    platform::LaunchAtLogin* launch_at_login = nullptr;
    AgentSettingsRepointer* repointer = nullptr;
    std::filesystem::path backups;                 // <data>/agent-setup-backups
    std::optional<std::filesystem::path> home;     // none or empty: no agent pass
    // Waits before the next pass; false when the program is stopping.
    std::function<bool(std::chrono::seconds)> wait;
    base::Logger log;
};

inline constexpr std::chrono::seconds kRenamedRetryWait{300};
inline constexpr int kRenamedMostPasses = 288;

// The whole follow-up: returns when it is done, given up, or stopped.
void follow_program_rename(const RenamedProgramFollowUp& f);

// What the running program lends the follow-up's thread; the thread keeps
// the entry and the repointer until it ends.
struct RenamedExeCheck {
    std::optional<std::filesystem::path> program;
    std::shared_ptr<platform::LaunchAtLogin> launch_at_login;
    std::shared_ptr<AgentSettingsRepointer> repointer;
    std::optional<std::filesystem::path> home;
    std::function<bool(std::chrono::seconds)> wait;  // false once the program quits
    base::Logger log;
};
using RenamedThreadStart = std::function<bool(std::string_view name, std::function<void()> body)>;
// Runs the follow-up on the thread "renamed-exe"; a thread that cannot
// start is logged and the program goes on without it.
bool start_renamed_exe_check(const RenamedThreadStart& start, RenamedExeCheck check,
                             const std::filesystem::path& backups);

}  // namespace orvane::shell
