/*
 * Brings settings that still name an old program over to the running one, provided the running
 * file's stem is kCurrentStem. follow_program_rename first writes an enabled launch-at-login entry
 * again, then has the repointer go through the user's folders in a bounded number of passes.
 * start_renamed_exe_check puts that work on a thread through the starter it is given, with the
 * whole check held by the thread's body.
 */
#include "orvane/shell/start/renamed_program.hpp"

#include <array>
#include <cstdlib>

namespace orvane::shell {
namespace {

constexpr std::string_view kCurrentStem = "orvane-todo";
constexpr std::array<std::string_view, 2> kOldNames{"ovrane-app", "ovrane-app.exe"};

bool same_ascii_letters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

}  // namespace

std::vector<std::filesystem::path> user_folders(const std::filesystem::path& home) {
    // A variable counts when it is set, not empty and absolute. XDG_DATA_HOME=data is relative, so
    // the folder falls back to .local/share under home.
    auto from_env = [&](const char* name, const char* fallback) {
        const char* value = std::getenv(name);
        return value && *value && std::filesystem::path(value).is_absolute() ? std::filesystem::path(value)
                                                                             : home / fallback;
    };
    return {home, from_env("XDG_DATA_HOME", ".local/share"), from_env("XDG_CONFIG_HOME", ".config")};
}

void follow_program_rename(const RenamedProgramFollowUp& f) {
    if (!f.program) return;
    const std::string stem = f.program->filename() == ".." ? std::string() : f.program->stem().string();
    if (!same_ascii_letters(stem, kCurrentStem)) return;

    if (f.launch_at_login) {
        // An entry that is off, or whose state can't be read, is left alone, so this never turns
        // launch at login on for someone who had it off.
        if (auto on = f.launch_at_login->is_enabled(); on && *on) {
            if (auto written = f.launch_at_login->set_enabled(true))
                f.log.info("launch at login points at this program");
            else
                f.log.warn("launch at login wasn't written again", {{"error", written.error()}});
        }
    }

    // An empty home would turn the fallback folders into paths relative to the working directory.
    // The login entry is handled above because it needs neither home nor repointer.
    if (!f.repointer || !f.home || f.home->empty()) return;
    const auto folders = user_folders(*f.home);
    // Each pass covers all the folders again. The loop ends early when the report asks for no
    // further try, when there is no wait function, or when the wait returns false.
    for (int pass = 0; pass < kRenamedMostPasses; ++pass) {
        const auto report = f.repointer->repoint(folders, f.backups, kOldNames, *f.program);
        if (!report.changed.empty())
            f.log.info("agent settings moved to the renamed program", {{"changed", joined(report.changed)}});
        for (const auto& still : report.still_old)
            f.log.warn("agent settings still name the old program", {{"owner", still.owner}, {"error", still.error}});
        if (!report.try_again) return;
        if (!f.wait || !f.wait(kRenamedRetryWait)) return;
    }
}

bool start_renamed_exe_check(const RenamedThreadStart& start, RenamedExeCheck check,
                             const std::filesystem::path& backups) {
    // Copied first, because check is moved into the closure below and its log is still needed if
    // the thread doesn't start.
    auto log = check.log;
    bool started = start("renamed-exe", [check = std::move(check), backups] {
        // The raw pointers passed here stay valid because the closure holds check while its body
        // runs; backups is captured as a copy for the same reason.
        follow_program_rename({.program = check.program,
                               .launch_at_login = check.launch_at_login.get(),
                               .repointer = check.repointer.get(),
                               .backups = backups,
                               .home = check.home,
                               .wait = check.wait,
                               .log = check.log});
    });
    if (!started) log.warn("renamed program check not started", {{"err", "the thread could not be started"}});
    return started;
}

}  // namespace orvane::shell
