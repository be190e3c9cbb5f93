// The four app actions and what a command line asks of the program: the
// stdio-mode test, start in the tray, an app action, a link to open. Pure;
// any thread.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvane::shell {

enum class AppAction { new_task, new_list, capture_thoughts, today };

std::string_view action_name(AppAction a);  // "new-task", ...
std::optional<AppAction> action_from_name(std::string_view name);
// A tray item id "action:<name>".
std::optional<AppAction> parse_app_action(std::string_view item_id);

inline constexpr std::string_view kLinkScheme = "orvane-todo://";

struct LaunchOptions {
    bool in_tray = false;
    std::optional<AppAction> action;
    std::optional<std::string> pending_link;
    // The start-hidden value the setup stores: with an action, whether it
    // is new-task; otherwise in_tray.
    bool start_hidden() const { return action ? *action == AppAction::new_task : in_tray; }
};

// `args` without the program's own path.
LaunchOptions parse_launch_options(std::span<const std::string> args);
// The first --action naming an action ("--action x" or "--action=x").
std::optional<AppAction> find_action(std::span<const std::string> args);
// The first "orvane-todo://" argument, or a join address made into one.
std::optional<std::string> find_link(std::span<const std::string> args);

// The stdio proxy mode for AI tools.
struct StdioMode {
    std::optional<std::string> client;  // absent: started without a valid client
};
inline constexpr std::string_view kStdioWithoutClient =
    "Orvane - To Do was started with --mcp-stdio but without a valid --client <id>. "
    "Use the setup that Settings > Agent connections shows.";
// Nothing when the command line starts the desktop program.
std::optional<StdioMode> parse_stdio_arguments(std::span<const std::string> args);

// "--help" or "-h" anywhere: the options are printed and nothing starts.
bool asks_for_help(std::span<const std::string> args);
inline constexpr std::string_view kHelpText =
    "Usage: orvane-todo [--in-tray] [--action ACTION] [LINK]\n"
    "       orvane-todo --mcp-stdio --client ID\n"
    "\n"
    "Orvane - To Do, a personal task manager. A second start on the same desktop\n"
    "hands its options to the program already running.\n"
    "\n"
    "  --in-tray          start with no window, in the tray\n"
    "  --action ACTION    new-task, new-list, capture-thoughts or today\n"
    "  LINK               an orvane-todo:// link or an invite's join address to open\n"
    "  --mcp-stdio --client ID\n"
    "                     connect an AI tool to the running program over standard\n"
    "                     input and output (Settings > Agent connections shows the line)\n"
    "  -h, --help         print these options and exit\n"
    "\n"
    "The data folder is $XDG_DATA_HOME/com.orvane.todo (~/.local/share/com.orvane.todo),\n"
    "or ORVANE_DATA_DIR when that is set.\n";

}  // namespace orvane::shell
