/*
 * Answers save and open dialogs from the lines of a text file instead of asking anyone. Both kinds
 * draw on one shared list through take(), so the lines must stand in the order the dialogs are
 * asked.
 */
#include "orvane/shell/start/scripted_dialogs.hpp"

#include <filesystem>
#include <fstream>

namespace orvane::shell {

// With no file name, or a file that can't be opened, the list stays empty and each dialog counts
// as cancelled.
ScriptedDialogs::ScriptedDialogs(const char* file) {
    if (!file || !*file) return;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) answers_.push_back(line);
}

commands::SaveChoice ScriptedDialogs::ask(const commands::SaveDialogRequest& request) {
    auto next = take();
    if (!next) return commands::SaveCancelled{};
    // A trailing slash names a folder: "/tmp/out/" with the proposed name "a.json" gives
    // "/tmp/out/a.json".
    if (next->ends_with('/')) return std::filesystem::path(*next) / request.proposed_name;
    return std::filesystem::path(*next);
}

commands::OpenChoice ScriptedDialogs::ask_open(const commands::OpenDialogRequest&) {
    auto next = take();
    if (!next) return commands::OpenCancelled{};
    return std::filesystem::path(*next);
}

std::optional<std::string> ScriptedDialogs::take() {
    std::lock_guard lock(mutex_);
    // A "cancel" line uses up its turn like any other answer, so the next dialog gets the line
    // after it. Past the end the result is a cancel too.
    if (used_ >= answers_.size() || answers_[used_] == "cancel") {
        ++used_;
        return std::nullopt;
    }
    return answers_[used_++];
}

}  // namespace orvane::shell
