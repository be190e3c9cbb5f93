// Save and Open dialogs that answer from a file a test wrote, one line per
// dialog in turn: a path, a folder ending in "/" (the proposed name in it),
// or "cancel"; without the file, or past its end, every dialog is
// cancelled. orvane-invoke always answers this way; the program only in
// automation runs, where no one is there to click a file chooser.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "orvane/commands/export/open_dialog.hpp"
#include "orvane/commands/kit/kit_commands.hpp"

namespace orvane::shell {

class ScriptedDialogs final : public commands::SaveDialog, public commands::OpenDialog {
public:
    // `file` null or empty: no answers.
    explicit ScriptedDialogs(const char* file);
    commands::SaveChoice ask(const commands::SaveDialogRequest& request) override;
    commands::OpenChoice ask_open(const commands::OpenDialogRequest& request) override;

private:
    std::optional<std::string> take();
    std::mutex mutex_;
    std::vector<std::string> answers_;
    std::size_t used_ = 0;
};

}  // namespace orvane::shell
