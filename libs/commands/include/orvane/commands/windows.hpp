// Window helpers the commands share: bringing the main or quick-add window
// forward, app actions, handing a link to the page, a second launch's
// command line, and the tasks-updated event. They only send window
// operations and events through the desktop's WindowHost; any thread.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "orvane/commands/context.hpp"

namespace orvane::commands {

// "new-task", "new-list", "capture-thoughts", "today".
bool is_app_action(std::string_view text);

void show_main_window(const Context& ctx);
// Centred, shown and focused, then told quick-capture-opened.
void show_quick_add_window(const Context& ctx);
// new-task brings the quick-add window forward; the others the main window,
// then keep the action pending and send app-action to all windows.
void run_app_action(Context& ctx, std::string_view action);
// Keeps the link pending and sends open-link to all windows.
void deliver_open_link(Context& ctx, std::string_view link);

// tasks-updated with `payload_json` to the main window only.
void emit_tasks_updated(const Context& ctx, std::string payload_json);

}  // namespace orvane::commands
