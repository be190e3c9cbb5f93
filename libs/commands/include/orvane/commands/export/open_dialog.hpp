// The desktop's Open dialog for one file type, as the export file commands
// ask it: a title, one filter and the answer (a path, nothing, or a place
// that is no path). The shell's GTK chooser and the tools' scripted double
// stand behind it.
#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace orvane::commands {

struct OpenDialogRequest {
    std::string title;
    std::string filter_name;
    std::string extension;  // without the dot
};
struct OpenCancelled {};
struct OpenNotAPath {};
using OpenChoice = std::variant<OpenCancelled, OpenNotAPath, std::filesystem::path>;

class OpenDialog {
public:
    virtual ~OpenDialog() = default;
    // Blocks until the user answers; owned by the main window.
    virtual OpenChoice ask_open(const OpenDialogRequest& request) = 0;
};

}  // namespace orvane::commands
