#include "host.hpp"
#include "host_window.hpp"

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include "orvane/shell/windows/app_config.hpp"

// Making, finding, showing and placing the windows, the test driver's view
// among them.
namespace orvane::shell::gtk {

namespace {

// WebKitGTK reads Alt+Left and Alt+Right as back and forward, which no page
// here has (each is the one document of its window), while the main page
// moves a task a day back or ahead with them. The view never sees the two
// keys; the element with the focus gets them as the page's own key press.
gboolean on_view_key_press(GtkWidget* widget, GdkEventKey* event, gpointer) {
    const guint mods = event->state & gtk_accelerator_get_default_mod_mask();
    if ((mods & ~GDK_SHIFT_MASK) != GDK_MOD1_MASK) return FALSE;
    const char* key = nullptr;
    switch (event->keyval) {
        case GDK_KEY_Left:
        case GDK_KEY_KP_Left: key = "ArrowLeft"; break;
        case GDK_KEY_Right:
        case GDK_KEY_KP_Right: key = "ArrowRight"; break;
        default: return FALSE;
    }
    const bool shift = (mods & GDK_SHIFT_MASK) != 0;
    std::string script = std::string("(document.activeElement || document.body).dispatchEvent(new KeyboardEvent('keydown', {key: '") +
                         key + "', code: '" + key + "', altKey: true, shiftKey: " + (shift ? "true" : "false") +
                         ", bubbles: true, cancelable: true, composed: true}));";
    webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(widget), script.c_str(), gssize(script.size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
    return TRUE;
}

}  // namespace

Host::HostWindow* Host::find(std::string_view label) {
    auto it = windows_.find(label);
    return it == windows_.end() ? nullptr : it->second.get();
}

Host::HostWindow* Host::find_by_manager(WebKitUserContentManager* ucm) {
    for (auto& [label, w] : windows_)
        if (w->manager == ucm) return w.get();
    return nullptr;
}

Host::HostWindow* Host::create_window(std::string_view label, bool for_automation) {
    const WindowDecl* declared = find_window_decl(label);
    auto made = runtime_.find(label);
    const WindowDecl* decl = declared ? declared : made != runtime_.end() ? &made->second->decl : nullptr;
    if (!decl) return nullptr;
    auto w = std::make_unique<HostWindow>();
    w->label = std::string(label);
    w->manager = webkit_user_content_manager_new();
    g_signal_connect(w->manager, "script-message-with-reply-received::orvane", G_CALLBACK(on_message_cb), this);
    webkit_user_content_manager_register_script_message_handler_with_reply(w->manager, "orvane", nullptr);
    WebKitUserScript* shim = webkit_user_script_new(ipc_script_.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr,
                                                    nullptr);
    webkit_user_content_manager_add_script(w->manager, shim);
    webkit_user_script_unref(shim);
    // The other windows' pages live in the main page's web process, which
    // spares a process of their own (some 180 MiB at idle). A related view
    // takes the main view's context and automation flag.
    HostWindow* main = label == "main" ? nullptr : find("main");
    if (main && declared && !declared->on_demand)
        w->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", main->view,
                                               "user-content-manager", w->manager, nullptr));
    else
        // A window made on demand or at run time shares the main view's context, and so
        // its local storage and storage events, in a web process of its own:
        // a related view made once the main page runs ended the shared
        // process (seen under the test driver with WebKitGTK 2.50).
        w->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager",
                                               w->manager, "is-controlled-by-automation",
                                               for_automation || (main && options_.automation) ? TRUE : FALSE, nullptr));
    WebKitSettings* settings = webkit_web_view_get_settings(w->view);
    webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    if (paint_without_gpu_)
        webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    g_signal_connect(w->view, "decide-policy", G_CALLBACK(on_decide_policy_cb), this);
    g_signal_connect(w->view, "key-press-event", G_CALLBACK(on_view_key_press), nullptr);
    if (label == "main") g_signal_connect(w->view, "load-changed", G_CALLBACK(on_main_load_changed_cb), this);

    w->window = gtk_application_window_new(app_);
    GtkWindow* win = GTK_WINDOW(w->window);
    // A window made after the language changed, such as the quick-add window
    // built on first use, takes that language's title.
    gtk_window_set_title(win, window_title(label, decl->title).c_str());
    gtk_window_set_default_size(win, int(decl->size.width), int(decl->size.height));
    if (decl->min_size) {
        GdkGeometry hints{};
        hints.min_width = int(decl->min_size->width);
        hints.min_height = int(decl->min_size->height);
        gtk_window_set_geometry_hints(win, nullptr, &hints, GDK_HINT_MIN_SIZE);
    }
    if (decl->center) gtk_window_set_position(win, GTK_WIN_POS_CENTER);
    if (place_file_ && label != "quick-add") {
        if (auto kept = places_.find(label); kept != places_.end()) {
            // A screen unplugged since would leave the window where nobody sees it.
            std::vector<ScreenArea> screens;
            GdkDisplay* display = gtk_widget_get_display(w->window);
            for (int i = 0, n = gdk_display_get_n_monitors(display); i < n; ++i) {
                GdkRectangle area{};
                gdk_monitor_get_workarea(gdk_display_get_monitor(display, i), &area);
                screens.push_back({area.x, area.y, area.width, area.height});
            }
            const WindowPlace p = onto_nearest_screen(kept->second, screens);
            gtk_window_set_position(win, GTK_WIN_POS_NONE);
            gtk_window_set_default_size(win, p.width, p.height);
            gtk_window_move(win, p.x, p.y);
            if (p.maximized) gtk_window_maximize(win);
        }
        follow_place(w->window, label);
    }
    gtk_window_set_resizable(win, decl->resizable);
    gtk_window_set_decorated(win, decl->decorations);
    gtk_window_set_keep_above(win, decl->always_on_top);
    gtk_window_set_skip_taskbar_hint(win, decl->skip_taskbar);
    if (!decl->minimizable || !decl->maximizable) gtk_window_set_type_hint(win, GDK_WINDOW_TYPE_HINT_UTILITY);
    gtk_container_add(GTK_CONTAINER(w->window), GTK_WIDGET(w->view));
    // Closing the main window hides it into a tray that shows, and quits
    // where none does; the quick-add window only hides. A window made on
    // demand or at run time goes when closed.
    if (declared && !declared->on_demand)
        g_signal_connect(w->window, "delete-event",
                         label == "main" ? G_CALLBACK(on_main_delete_cb) : G_CALLBACK(gtk_widget_hide_on_delete),
                         this);
    gtk_application_window_set_show_menubar(GTK_APPLICATION_WINDOW(w->window), label == "main");
    // The sync engine slows down while the main window is in the background.
    if (label == "main") {
        auto focus = +[](GtkWidget*, GdkEventFocus* event, gpointer data) -> gboolean {
            auto* host = static_cast<Host*>(data);
            if (AppState* state = host->shell_ ? host->shell_->state() : nullptr)
                state->main_window_focus(event->in != 0);
            // The main window's page shows the link request itself.
            if (event->in)
                if (HostWindow* prompt = host->find("link-request")) host->deliver(*prompt, "link-prompt-yield", "null");
            return FALSE;
        };
        g_signal_connect(w->window, "focus-in-event", G_CALLBACK(focus), this);
        g_signal_connect(w->window, "focus-out-event", G_CALLBACK(focus), this);
    }
    // The quick-add window goes when the focus leaves it. A keyboard grab
    // (the capture shortcut's own press among them) takes the focus only
    // for a moment, so the window goes only if the focus has not come back.
    if (label == "quick-add")
        g_signal_connect(w->window, "focus-out-event",
                         G_CALLBACK(+[](GtkWidget* widget, GdkEvent*, gpointer) -> gboolean {
                             g_timeout_add_full(
                                 G_PRIORITY_DEFAULT, 150,
                                 [](gpointer window) -> gboolean {
                                     if (!gtk_window_has_toplevel_focus(GTK_WINDOW(window)))
                                         gtk_widget_hide(GTK_WIDGET(window));
                                     return G_SOURCE_REMOVE;
                                 },
                                 g_object_ref(widget), g_object_unref);
                             return FALSE;
                         }),
                         nullptr);
    // A WebDriver "close window" ends the view; the window goes with it, and
    // so does its entry, so nothing later reaches either.
    g_signal_connect_swapped(w->view, "close", G_CALLBACK(gtk_widget_destroy), w->window);
    g_signal_connect(w->window, "destroy", G_CALLBACK(on_window_destroyed_cb), this);
    gtk_widget_show(GTK_WIDGET(w->view));

    std::string url = std::string(kAppOrigin) + "/" + std::string(decl->url);
    webkit_web_view_load_uri(w->view, url.c_str());
    if (decl->visible) gtk_widget_show(w->window);
    auto* raw = w.get();
    {
        std::lock_guard lock(made_mutex_);
        made_labels_.push_back(w->label);
    }
    windows_[w->label] = std::move(w);
    return raw;
}

void Host::create_declared_windows() {
    for (const auto& decl : declared_windows()) {
        if (decl.on_demand) continue;
        if (decl.label != "main") {
            deferred_.emplace_back(decl.label);
            continue;
        }
        // Under automation as well: the driver's request for a view is
        // answered with this one, whose page has been loading meanwhile.
        create_window(decl.label, options_.automation);
    }
    if (deferred_.empty()) return;
    deferred_timer_ = g_timeout_add_seconds(3, [](gpointer self) -> gboolean {
        auto* host = static_cast<Host*>(self);
        host->deferred_timer_ = 0;
        host->create_deferred_windows();
        return G_SOURCE_REMOVE;
    }, this);
}

void Host::create_deferred_windows() {
    if (deferred_timer_) {
        g_source_remove(deferred_timer_);
        deferred_timer_ = 0;
    }
    auto labels = std::move(deferred_);
    deferred_.clear();
    for (const auto& label : labels) create_window(label, false);
}

Host::HostWindow* Host::find_or_build(std::string_view label) {
    if (HostWindow* w = find(label)) return w;
    if (std::ranges::find(deferred_, label) == deferred_.end()) return nullptr;
    create_deferred_windows();
    return find(label);
}

void Host::on_window_destroyed_cb(GtkWidget* window, gpointer data) {
    auto* self = static_cast<Host*>(data);
    auto it = std::ranges::find_if(self->windows_, [&](const auto& entry) { return entry.second->window == window; });
    if (it == self->windows_.end()) return;
    {
        std::lock_guard lock(self->made_mutex_);
        std::erase(self->made_labels_, it->first);
    }
    self->windows_.erase(it);
}

void Host::on_main_load_changed_cb(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* self = static_cast<Host*>(data);
    if (event != WEBKIT_LOAD_FINISHED || self->deferred_.empty()) return;
    // Not from inside WebKit's signal: on the next turn of the loop.
    g_idle_add([](gpointer host) -> gboolean {
        static_cast<Host*>(host)->create_deferred_windows();
        return G_SOURCE_REMOVE;
    }, self);
}

void Host::on_automation_started_cb(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, std::string(kExecutableName).c_str());
    webkit_application_info_set_version(info, 0, 9, 15);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_automation_view_cb), data);
}

WebKitWebView* Host::on_create_automation_view_cb(WebKitAutomationSession*, gpointer data) {
    auto* self = static_cast<Host*>(data);
    HostWindow* w = self->find("main");
    if (!w) w = self->create_window("main", true);
    if (!w) return nullptr;
    gtk_widget_show(w->window);
    return w->view;
}

void Host::show_main_window() {
    on_main([this] {
        if (HostWindow* w = find("main")) {
            gtk_widget_show(w->window);
            gtk_window_present(GTK_WINDOW(w->window));
        }
    });
}

std::optional<std::string> Host::make_window(const platform::WindowSpec& spec) {
    if (find_window_decl(spec.label) || spec.page.empty() || spec.page.find('/') != std::string::npos)
        return std::string("a window of this kind cannot be made: ") + spec.label;
    on_main([this, spec] {
        if (find(spec.label)) return;
        auto r = std::make_unique<RuntimeWindow>();
        r->label = spec.label;
        r->url = spec.page;
        r->title = spec.title;
        r->decl.label = r->label;
        r->decl.url = r->url;
        r->decl.title = r->title;
        r->decl.size = {double(spec.width), double(spec.height)};
        if (spec.min_width || spec.min_height) r->decl.min_size = Size{double(spec.min_width), double(spec.min_height)};
        r->decl.center = spec.centred;
        r->decl.transparent = spec.transparent;
        r->decl.visible = true;
        runtime_[spec.label] = std::move(r);
        if (HostWindow* w = create_window(spec.label, false)) gtk_window_present(GTK_WINDOW(w->window));
    });
    return std::nullopt;
}

void Host::present_window(std::string_view label) {
    on_main([this, label = std::string(label)] {
        if (HostWindow* w = find(label)) {
            gtk_window_deiconify(GTK_WINDOW(w->window));
            gtk_widget_show(w->window);
            gtk_window_present(GTK_WINDOW(w->window));
        }
    });
}

void Host::show_quick_add_window() {
    on_main([this] {
        if (HostWindow* w = find_or_build("quick-add")) {
            gtk_window_set_position(GTK_WINDOW(w->window), GTK_WIN_POS_CENTER_ALWAYS);
            gtk_widget_show(w->window);
            gtk_window_present(GTK_WINDOW(w->window));
            deliver(*w, "quick-capture-opened", "null");
        }
    });
}

void Host::toggle_quick_add_window() {
    on_main([this] {
        HostWindow* w = find("quick-add");
        if (!w || !w->window || !gtk_widget_get_visible(w->window)) return show_quick_add_window();
        log_.info("capture shortcut pressed again; the quick-add window closes");
        gtk_widget_hide(w->window);
    });
}

std::optional<bool> Host::main_window_visible() {
    // Asked from the main loop (the watchdog's timer).
    HostWindow* w = find("main");
    if (!w) return std::nullopt;
    return gtk_widget_get_visible(w->window) != FALSE;
}

std::optional<bool> Host::main_window_in_front() {
    auto look = [this]() -> bool {
        HostWindow* w = find("main");
        if (!w || !gtk_widget_get_visible(w->window)) return false;
        GdkWindow* gdk = gtk_widget_get_window(w->window);
        if (gdk && (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_ICONIFIED)) return false;
        return gtk_window_is_active(GTK_WINDOW(w->window)) != FALSE;
    };
    if (g_main_context_is_owner(g_main_context_default())) return look();
    auto answer = std::make_shared<std::promise<bool>>();
    auto future = answer->get_future();
    on_main([answer, look] { answer->set_value(look()); });
    // A main loop that is ending may never run it: then it cannot be told.
    if (future.wait_for(std::chrono::seconds(1)) != std::future_status::ready) return std::nullopt;
    return future.get();
}

bool Host::window_made(std::string_view label) {
    std::lock_guard lock(made_mutex_);
    return std::ranges::find(made_labels_, label) != made_labels_.end();
}

std::optional<std::string> Host::open_window(std::string_view window_label) {
    const WindowDecl* decl = find_window_decl(window_label);
    if (!decl || !decl->on_demand) return "no window " + std::string(window_label) + " is made on demand";
    on_main([this, label = std::string(window_label)] {
        HostWindow* w = find(label);
        if (!w) w = create_window(label, false);
        if (!w) return;
        gtk_window_deiconify(GTK_WINDOW(w->window));
        gtk_widget_show(w->window);
        gtk_window_present(GTK_WINDOW(w->window));
    });
    return std::nullopt;
}

void Host::destroy_window(std::string_view window_label) {
    on_main([this, label = std::string(window_label)] {
        if (HostWindow* w = find(label)) gtk_widget_destroy(w->window);
    });
}

bool Host::has_window(std::string_view label) {
    return find(label) || std::ranges::find(deferred_, label) != deferred_.end();
}

void Host::fit_main_window_to_monitor() {
    HostWindow* w = find("main");
    if (!w) return;
    GdkDisplay* display = gtk_widget_get_display(w->window);
    GdkWindow* gdk = gtk_widget_get_window(w->window);
    GdkMonitor* monitor = gdk ? gdk_display_get_monitor_at_window(display, gdk) : gdk_display_get_primary_monitor(display);
    if (!monitor) return;
    GdkRectangle area{};
    gdk_monitor_get_workarea(monitor, &area);
    int width = 0, height = 0;
    gtk_window_get_default_size(GTK_WINDOW(w->window), &width, &height);
    if (area.width <= 0 || area.height <= 0 || (width <= area.width && height <= area.height)) return;
    gtk_window_set_default_size(GTK_WINDOW(w->window), area.width * 9 / 10, area.height * 9 / 10);
    gtk_window_set_position(GTK_WINDOW(w->window), GTK_WIN_POS_CENTER);
}

void Host::follow_place(GtkWidget* window, std::string_view label) {
    struct Follow {
        Host* host;
        std::string label;
    };
    auto moved = +[](GtkWidget* widget, GdkEvent*, gpointer data) -> gboolean {
        auto* f = static_cast<Follow*>(data);
        GtkWindow* win = GTK_WINDOW(widget);
        auto& place = f->host->places_[f->label];
        place.maximized = gtk_window_is_maximized(win);
        // A maximised window keeps the place it goes back to.
        if (!place.maximized) {
            gtk_window_get_position(win, &place.x, &place.y);
            gtk_window_get_size(win, &place.width, &place.height);
        }
        return FALSE;
    };
    auto forget = +[](gpointer data, GClosure*) { delete static_cast<Follow*>(data); };
    g_signal_connect_data(window, "configure-event", G_CALLBACK(moved), new Follow{this, std::string(label)}, forget,
                          GConnectFlags(0));
    g_signal_connect_data(window, "window-state-event", G_CALLBACK(moved), new Follow{this, std::string(label)},
                          forget, GConnectFlags(0));
}

void Host::save_window_places() {
    if (!place_file_) return;
    // Only what was seen with a size: a window never shown keeps its last place.
    std::erase_if(places_, [](const auto& kept) { return kept.second.width <= 0 || kept.second.height <= 0; });
    if (auto written = write_window_places(*place_file_, places_); !written)
        log_.warn("the windows' places couldn't be saved", {{"error", written.error()}});
}

bool Host::build_main_window() { return create_window("main", false) != nullptr; }

void Host::start_window_watchdog(bool in_tray) {
    struct Check {
        Host* host;
        bool in_tray;
    };
    g_timeout_add_full(G_PRIORITY_DEFAULT, guint(std::chrono::duration_cast<std::chrono::milliseconds>(kWindowWatchdogDelay).count()),
                       [](gpointer p) -> gboolean {
                           auto* c = static_cast<Check*>(p);
                           if (c->host->shell_) c->host->shell_->watchdog_check(c->in_tray);
                           return G_SOURCE_REMOVE;
                       },
                       new Check{this, in_tray}, [](gpointer p) { delete static_cast<Check*>(p); });
}

std::optional<std::string> Host::set_window_title(std::string_view window_label, std::string_view title) {
    on_main([this, label = std::string(window_label), title = std::string(title)] {
        if (HostWindow* w = find(label); w && w->window) gtk_window_set_title(GTK_WINDOW(w->window), title.c_str());
    });
    return std::nullopt;
}

}  // namespace orvane::shell::gtk
