// The threads the start-up pass asks for on this desktop: the desktop
// entry's app actions, the renamed program's check and the notifications'
// first run, each on a thread of the host's own set, which joins them.
// Called from the main loop; the host leaves them out in automation runs.
#pragma once

#include <expected>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/base/log.hpp"
#include "orvane/shell/commands/app_state.hpp"
#include "orvane/shell/start/unlock_services.hpp"

namespace orvane::shell {

// The desktop entry's app actions in the language asked last: the start's
// write and a change of language's may overlap, so they take turns.
class JumpListWriter {
public:
    void start(OwnedThreads& threads, AppState& state, std::string_view locale, const base::Logger& log);

private:
    std::mutex mutex_;
    std::string locale_;
};

void start_renamed_program_check(OwnedThreads& threads, const std::filesystem::path& backups_folder,
                                 const base::Logger& log);
void start_notifications_thread(OwnedThreads& threads, const std::filesystem::path& data_folder,
                                const std::optional<std::filesystem::path>& second_folder, const base::Logger& log);
// What those threads wrote into this user's data folder, for erasing all
// data: the desktop entry and the icon. Both are tried.
std::expected<void, std::string> remove_desktop_files();

}  // namespace orvane::shell
