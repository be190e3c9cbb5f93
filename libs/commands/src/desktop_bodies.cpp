// Bodies of the desktop-integration and welcome-window commands.
#include <system_error>

#include "body_support.hpp"
#include "bodies.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/commands/os_info.hpp"
#include "orvane/commands/windows.hpp"
#include "orvane/lock/erase/webview_cleanup.hpp"
#include "third_party_notices.hpp"

namespace orvane::commands {

// The writer appends to out as members are added, so out must be declared first and outlive it.
// Both accent members are written as null rather than left out, which keeps the set of keys the
// same in every reply.
std::string write_os_info(const BuildInfo& build) {
    std::string out;
    out.reserve(128);
    base::json::Writer w(out);
    w.begin_object()
        .member("os", ipc::os_name)
        .member("arch", build.arch)
        .member("family", std::string_view("unix"))
        .member("is_desktop", true)
        .member("is_mobile", false)
        .member("shortcut_super", std::string_view("Ctrl"))
        .member("shortcut_alt", std::string_view("Alt"))
        .member("shortcut_shift", std::string_view("Shift"))
        .member("native_look", std::string_view("gtk"))
        // The desktop publishes no accent colour the program could read.
        .member("system_accent_hex", nullptr)
        .member("system_accent_palette", nullptr)
        .member("app_version", build.version)
        .end_object();
    return out;
}

}  // namespace orvane::commands

namespace orvane::commands::detail {

namespace fs = std::filesystem;

Reply get_os_info(Context& ctx, Invocation) { return write_os_info(ctx.build()); }

Reply third_party_notices(Context&, Invocation) { return json_string(third_party_notices_text()); }

// Applies the look to the window that made the call and answers whether the window host took it.
// With no window host the answer is false, not an error. followSystem changes nothing but the log
// line, where an absent value counts as false, yet a value that is not a boolean still refuses the
// whole command.
Reply set_window_theme(Context& ctx, Invocation call) {
    auto args = args_of("set_window_theme", call);
    auto dark = args.required("isDark", base::json::read_bool);
    if (!dark) return std::unexpected(dark.error());
    auto follow = args.optional("followSystem", base::json::read_bool);
    if (!follow) return std::unexpected(follow.error());
    bool applied = false;
    if (auto* w = ctx.desktop().windows) applied = w->apply_look(call.window, *dark);
    ctx.log().debug("window theme", {{"window", call.window},
                                     {"is_dark", *dark},
                                     {"follow_system", follow->value_or(false)},
                                     {"has_mica", applied}});
    return applied ? "true" : "false";
}

// Each exchange reads a flag and clears it in one step, so a flag acts on one call at most. After
// a start in the tray, the first call reads started_in_tray as true and leaves the main window
// alone; a second call reads false and shows it. The focus mode flag works the other way round:
// the reminder wake happens only on the call that found it set.
Reply app_ready(Context& ctx, Invocation) {
    if (ctx.focus_mode_active.exchange(false)) ctx.reminder_wake.wake();
    if (!ctx.started_in_tray.exchange(false)) show_main_window(ctx);
    return kNull;
}

Reply flush_done(Context& ctx, Invocation) {
    ctx.quit_flush.mark_flushed();
    return kNull;
}

// The next start deletes the old local storage the marker asks for.
Reply local_storage_migrated(Context& ctx, Invocation) {
    // Without a webview folder there is nowhere to put the marker, so the page gets a coded
    // failure instead of a null that would read as success.
    const auto& folder = ctx.webview_folder();
    if (!folder) return std::unexpected(ipc::Failure::coded("NO_WEBVIEW_PROFILE"));
    auto requested = lock::mark_local_storage_for_wipe(*folder);
    if (!requested) {
        ctx.log().warn("could not mark the old webview local storage for deletion",
                       {{"kind", requested.error().message()}});
        return std::unexpected(ipc::Failure::coded("LOCAL_COPY_NOT_RECORDED"));
    }
    // The value inside a successful result goes to the log alone; the page gets null whether it is
    // true or false.
    ctx.log().info("old webview local storage marked for deletion", {{"requested", *requested}});
    return kNull;
}

// Answers the link as a JSON string, or null when none is waiting, so the page must accept both
// shapes.
Reply take_pending_link(Context& ctx, Invocation) {
    auto link = ctx.pending_link.take();
    return link ? json_string(*link) : kNull;
}

Reply take_pending_action(Context& ctx, Invocation) {
    auto action = ctx.pending_action.take();
    return action ? json_string(*action) : kNull;
}

// A database that does not open fails the command, but later trouble is softened so the settings
// page still gets an answer: unreadable settings give the default shortcut of a fresh AppSettings,
// and a login state that is missing or unreadable counts as off.
Reply desktop_integration_state(const Context& ctx) {
    auto database = open_database(ctx);
    if (!database) return std::unexpected(database.error());
    auto settings = load_settings_checked(ctx, *database);
    std::string shortcut = settings ? settings->capture_shortcut : db::AppSettings{}.capture_shortcut;
    bool on = false;
    if (auto* login = ctx.desktop().launch_at_login) on = login->is_enabled().value_or(false);
    // The outcome that register_capture_shortcut stored last. It stays empty after a success, so
    // the page reads a value here as a refusal still in force.
    auto error = ctx.last_shortcut_error.copy();
    std::string out;
    base::json::Writer w(out);
    w.begin_object()
        .member("launch_at_login_available", true)
        .member("launch_at_login", on)
        .member("capture_shortcut", shortcut)
        .member("shortcut_error", error)
        .end_object();
    return out;
}

Reply get_desktop_integration(Context& ctx, Invocation) {
    return desktop_integration_state(ctx);
}

// The sandbox check comes before anything touches the desktop. After setting, the state is read
// back and that is what the caller gets, so a desktop that accepts the call without changing
// anything is reported as it really stands: asked for true, it may answer false.
Reply apply_launch_at_login(const Context& ctx, bool enabled) {
    if (auto refused = refuse_in_sandbox(ctx)) return std::unexpected(*refused);
    auto* login = ctx.desktop().launch_at_login;
    if (!login) return std::unexpected(std::string("launch at login is not available"));
    if (auto set = login->set_enabled(enabled); !set) return std::unexpected(set.error());
    auto now = login->is_enabled();
    if (!now) return std::unexpected(now.error());
    return *now ? "true" : "false";
}

Reply set_launch_at_login(Context& ctx, Invocation call) {
    auto enabled = args_of("set_launch_at_login", call).required("enabled", base::json::read_bool);
    if (!enabled) return std::unexpected(enabled.error());
    return apply_launch_at_login(ctx, *enabled);
}

// Takes `shortcut` from the desktop and records the outcome for
// get_desktop_integration.
ipc::Outcome<void> register_capture_shortcut(Context& ctx, const std::string& shortcut) {
    // Whatever happens, the outcome replaces the recorded one, so a success also wipes the text of
    // an earlier refusal. A missing shortcut service is reported like a refusal that is neither
    // invalid nor taken: SHORTCUT_UNSUPPORTED, with the shortcut as argument.
    auto* keys = ctx.desktop().shortcuts;
    std::optional<ipc::Failure> error;
    if (!keys) {
        error = ipc::Failure::coded(ipc::InvokeError("SHORTCUT_UNSUPPORTED").with_arg("shortcut", shortcut));
    } else if (auto taken = keys->take(shortcut); !taken) {
        std::string_view code = taken.error() == platform::ShortcutRefusal::invalid ? "SHORTCUT_INVALID"
                                : taken.error() == platform::ShortcutRefusal::taken ? "SHORTCUT_TAKEN"
                                                                                     : "SHORTCUT_UNSUPPORTED";
        error = ipc::Failure::coded(ipc::InvokeError(code).with_arg("shortcut", shortcut));
    }
    // get_desktop_integration answers the refusal's text as a value.
    ctx.last_shortcut_error.set(error ? std::optional<std::string>(ipc::failure_text(*error)) : std::nullopt);
    if (error) return std::unexpected(*error);
    return {};
}

// Registers with the desktop first and stores second, so a shortcut the desktop refuses never
// reaches the settings. If the store then fails, the old shortcut is registered again to bring the
// desktop back in line with what is saved.
Reply apply_capture_shortcut(Context& ctx, std::string_view requested) {
    auto database = open_database(ctx);
    if (!database) return std::unexpected(database.error());
    if (auto refused = refuse_in_sandbox(ctx)) return std::unexpected(*refused);
    auto settings = load_settings_checked(ctx, *database);
    if (!settings) return std::unexpected(settings.error());
    // The trimmed text is both registered and stored, so the two cannot differ by stray spaces
    // around it.
    std::string wanted(base::trim_white_space(requested));
    // Read before anything changes, because this is the value the failure path below registers
    // again.
    std::string old = settings->capture_shortcut;
    if (auto registered = register_capture_shortcut(ctx, wanted); !registered)
        return std::unexpected(registered.error());
    // Only this one field changes, inside the store's transaction, so a
    // settings save running meanwhile keeps everything else it wrote.
    auto stored = database->update_settings([&](db::AppSettings& s) { s.capture_shortcut = wanted; });
    // Registering the old shortcut also rewrites last_shortcut_error with its own outcome. The
    // caller still gets the database error, since that is what stopped the change.
    if (!stored) {
        (void)register_capture_shortcut(ctx, old);
        return std::unexpected(db_error_text(stored.error()));
    }
    return kNull;
}

Reply set_capture_shortcut(Context& ctx, Invocation call) {
    auto shortcut = args_of("set_capture_shortcut", call).required("shortcut", base::json::read_string);
    if (!shortcut) return std::unexpected(shortcut.error());
    return apply_capture_shortcut(ctx, *shortcut);
}

// The welcome window.

std::string welcome_title(const Context& ctx) {
    // Without localisation the message id itself becomes the title, so the window is never left
    // without one.
    if (auto* l10n = ctx.l10n()) return l10n->t_plain("window-welcome-title");
    return "window-welcome-title";
}

Reply open_welcome(Context& ctx, Invocation call) {
    auto dark = args_of("open_welcome", call).required("isDark", base::json::read_bool);
    if (!dark) return std::unexpected(dark.error());
    auto* w = ctx.desktop().windows;
    if (!w) return std::unexpected(std::string("no window host"));
    // A welcome window that exists is brought forward instead of created twice. Showing and
    // unminimising may fail quietly, but a failed focus is reported. isDark is not applied on this
    // path; welcome_look is the command that changes an open window.
    if (w->exists("welcome")) {
        (void)w->show("welcome");
        (void)w->unminimise("welcome");
        if (auto failed = w->focus("welcome")) return std::unexpected(*failed);
        return kNull;
    }
    platform::WindowSpec spec;
    spec.label = "welcome";
    spec.page = "welcome.html";
    spec.title = welcome_title(ctx);
    spec.width = 1180;
    spec.height = 820;
    spec.min_width = 720;
    spec.min_height = 520;
    spec.centred = true;
    spec.dark = *dark;
    spec.transparent = true;
    // The look can be applied only once the window exists, so it follows the creation. Its result
    // is dropped: a window without the look still counts as opened.
    if (auto failed = w->create(spec)) return std::unexpected(*failed);
    (void)w->apply_look("welcome", *dark);
    return kNull;
}

Reply welcome_action(Context& ctx, Invocation call) {
    auto action = args_of("welcome_action", call).required("action", base::json::read_string);
    if (!action) return std::unexpected(action.error());
    // The general app actions are tried first, then the two agent actions that belong to this
    // window. Any other word is refused with NOT_FOUND before a window is shown.
    if (is_app_action(*action)) {
        run_app_action(ctx, *action);
    } else if (*action == "agent-add" || *action == "agent-connections") {
        // The main window is shown before the link is delivered, so the settings page it leads to
        // opens in a window the user can see.
        show_main_window(ctx);
        deliver_open_link(ctx, *action == "agent-add" ? "orvane-todo://settings/connections/add"
                                                      : "orvane-todo://settings/connections");
    } else {
        return std::unexpected(ipc::Failure::coded("NOT_FOUND"));
    }
    return kNull;
}

Reply welcome_look(Context& ctx, Invocation call) {
    auto dark = args_of("welcome_look", call).required("isDark", base::json::read_bool);
    if (!dark) return std::unexpected(dark.error());
    auto* w = ctx.desktop().windows;
    // A welcome window that is already closed is an ordinary case here and answers false, like a
    // look that could not be applied.
    if (!w || !w->exists("welcome")) return "false";
    return w->apply_look("welcome", *dark) ? "true" : "false";
}

}  // namespace orvane::commands::detail
