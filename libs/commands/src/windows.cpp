/*
 * Shows windows and passes actions, links and task updates to the page. Actions and links are also
 * left in the context as pending, and nothing is shown or emitted when the desktop has no windows
 * object.
 */
#include "orvane/commands/windows.hpp"

#include "body_support.hpp"

namespace orvane::commands {

bool is_app_action(std::string_view t) {
    return t == "new-task" || t == "new-list" || t == "capture-thoughts" || t == "today";
}

void show_main_window(const Context& ctx) {
    auto* w = ctx.desktop().windows;
    if (!w || !w->exists("main")) return;
    // Each step is tried even when the one before failed.
    (void)w->show("main");
    (void)w->unminimise("main");
    (void)w->focus("main");
}

void show_quick_add_window(const Context& ctx) {
    auto* w = ctx.desktop().windows;
    if (!w || !w->exists("quick-add")) return;
    (void)w->show("quick-add");
    (void)w->focus("quick-add");
    w->emit_to("quick-add", "quick-capture-opened", "null");
}

void run_app_action(Context& ctx, std::string_view action) {
    ctx.log().info("app action", {{"action", action}});
    // Quick add does this job by itself, so nothing is left pending and the main window stays as
    // it is.
    if (action == "new-task") {
        show_quick_add_window(ctx);
        return;
    }
    show_main_window(ctx);
    // Stored before the event goes out, so a page reacting to the event finds the action already
    // pending.
    ctx.pending_action.set(std::string(action));
    if (auto* w = ctx.desktop().windows) w->emit_all("app-action", detail::json_string(action));
}

void deliver_open_link(Context& ctx, std::string_view link) {
    ctx.pending_link.set(std::string(link));
    if (auto* w = ctx.desktop().windows) w->emit_all("open-link", detail::json_string(link));
}

// The payload must already be JSON text; it is passed on unquoted.
void emit_tasks_updated(const Context& ctx, std::string payload_json) {
    if (auto* w = ctx.desktop().windows) w->emit_to("main", "tasks-updated", std::move(payload_json));
}

}  // namespace orvane::commands
