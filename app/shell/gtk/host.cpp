#include "host.hpp"
#include "reply_response.hpp"
#include "snapshot_response.hpp"

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include <libsoup/soup.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "orvane/base/files.hpp"
#include "orvane/ipc/failure.hpp"
#include "orvane/shell/windows/app_config.hpp"
#include "orvane/shell/commands/commands.hpp"
#include "orvane/shell/start/memory_release.hpp"
#include "orvane/shell/windows/render_mode.hpp"

namespace orvane::shell::gtk {

// Together longer than a full read of a large folder takes on a busy machine.
constexpr guint kReleaseEverySeconds = 3;
constexpr int kReleaseTicks = 4;

struct Host::HostWindow {
    std::string label;
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
    WebKitUserContentManager* manager = nullptr;
    std::map<std::string, int, std::less<>> listening;  // event -> listeners on the page
};

namespace {

// Pending reply to one page call; lives until the answer is back on the main loop.
struct PendingReply {
    WebKitScriptMessageReply* reply;
    JSCContext* js;
    Reply answer;
    std::shared_ptr<ParkedReplies> parked;
    std::string window;
};

gboolean send_reply(gpointer data) {
    std::unique_ptr<PendingReply> p(static_cast<PendingReply*>(data));
    if (p->answer) {
        JSCValue* v = p->answer->size() >= kParkRepliesFrom ? parked_answer(p->js, p->parked, p->window, *p->answer)
                                                            : nullptr;
        if (!v) v = jsc_value_new_string(p->js, p->answer->c_str());
        webkit_script_message_reply_return_value(p->reply, v);
        g_object_unref(v);
    } else {
        webkit_script_message_reply_return_error_message(p->reply, ipc::failure_text(p->answer.error()).c_str());
    }
    webkit_script_message_reply_unref(p->reply);
    g_object_unref(p->js);
    return G_SOURCE_REMOVE;
}

gboolean run_function(gpointer data) {
    std::unique_ptr<std::function<void()>> fn(static_cast<std::function<void()>*>(data));
    (*fn)();
    return G_SOURCE_REMOVE;
}

std::string string_property(JSCValue* object, const char* name) {
    JSCValue* v = jsc_value_object_get_property(object, name);
    std::string out;
    if (v && jsc_value_is_string(v)) {
        char* s = jsc_value_to_string(v);
        out = s;
        g_free(s);
    }
    if (v) g_object_unref(v);
    return out;
}

std::string event_script(std::string_view event, const std::string& payload_json) {
    return "window.dispatchEvent(new CustomEvent(" + nlohmann::json("orvane:" + std::string(event)).dump() +
           ", {detail: " + payload_json + "}));";
}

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

Host::Host(GtkApplication* app, HostOptions options, base::Logger log)
    : app_(app), options_(std::move(options)), log_(std::move(log)) {
    if (!options_.sandbox) {
        place_file_ = window_state_file();
        if (place_file_) places_ = read_window_places(*place_file_);
    }
    WebKitWebsiteDataManager* data = nullptr;
    if (options_.data_folder) {
        // Made here, for the user alone, before the web processes fill it.
        if (auto made = base::create_folders(*options_.data_folder / "webview" / "cache"); !made)
            log_.warn("the web view's folder could not be made", {{"error", made.error().message}});
        auto base = (*options_.data_folder / "webview").string();
        auto cache = (*options_.data_folder / "webview" / "cache").string();
        data = webkit_website_data_manager_new("base-data-directory", base.c_str(), "base-cache-directory",
                                               cache.c_str(), nullptr);
    } else {
        data = webkit_website_data_manager_new_ephemeral();
    }
    context_ = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);
    webkit_web_context_register_uri_scheme(context_, std::string(kAssetScheme).c_str(), serve_asset_cb, this,
                                           nullptr);
    auto* security = webkit_web_context_get_security_manager(context_);
    webkit_security_manager_register_uri_scheme_as_secure(security, std::string(kAssetScheme).c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, std::string(kAssetScheme).c_str());
    // Any call that needs the network process starts it now, alongside the
    // main page's web process rather than after it; this name never leaves
    // the computer.
    webkit_web_context_prefetch_dns(context_, "localhost");
    // Every page comes from the program itself and none is navigated away
    // from: the engine's memory cache and page cache would only hold copies.
    webkit_web_context_set_cache_model(context_, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    ipc_script_ = assets_.get("/ipc.js").value_or("");
    paint_without_gpu_ = paint_without_gpu("/dev/dri", [](std::string_view name) -> std::optional<std::string> {
        const char* v = std::getenv(std::string(name).c_str());
        return v ? std::optional<std::string>(v) : std::nullopt;
    });
    if (paint_without_gpu_) log_.info("the web views paint without the GPU, as there is none to use");
    if (options_.automation) {
        webkit_web_context_set_automation_allowed(context_, TRUE);
        g_signal_connect(context_, "automation-started", G_CALLBACK(on_automation_started_cb), this);
    }
}

Host::~Host() {
    threads_.stop_and_join();
    if (deferred_timer_) g_source_remove(deferred_timer_);
    if (release_timer_) g_source_remove(release_timer_);
    // Taken out first: each destroy below finds nothing left to forget.
    auto windows = std::move(windows_);
    windows_.clear();
    for (auto& [label, w] : windows)
        if (w->window) gtk_widget_destroy(w->window);
    if (tray_reads_) {
        g_cancellable_cancel(tray_reads_);
        g_object_unref(tray_reads_);
    }
    if (tray_watch_) g_bus_unwatch_name(tray_watch_);
    for (guint id : tray_signals_) g_dbus_connection_signal_unsubscribe(tray_bus_, id);
    if (tray_bus_) g_object_unref(tray_bus_);
    if (tray_menu_) g_object_unref(tray_menu_);
    if (indicator_) g_object_unref(indicator_);
    if (context_) g_object_unref(context_);
}

void Host::set_shell(Shell* shell, Dispatcher* dispatcher) {
    shell_ = shell;
    dispatcher_ = dispatcher;
    add_window_quit();
}

void Host::on_main(std::function<void()> fn) {
    g_main_context_invoke(nullptr, run_function, new std::function<void()>(std::move(fn)));
}

commands::SaveChoice Host::ask(const commands::SaveDialogRequest& request) {
    auto run = [this, &request]() -> commands::SaveChoice {
        HostWindow* main = find("main");
        GtkWindow* parent = main && main->window ? GTK_WINDOW(main->window) : nullptr;
        GtkFileChooserNative* dialog = gtk_file_chooser_native_new(request.title.c_str(), parent,
                                                                   GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
        // The user's documents, not wherever the program was started from.
        const gchar* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
        const std::string start = documents && g_file_test(documents, G_FILE_TEST_IS_DIR) ? documents : g_get_home_dir();
        gtk_file_chooser_set_current_folder(chooser, start.c_str());
        gtk_file_chooser_set_current_name(chooser, request.proposed_name.c_str());
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, request.filter_name.c_str());
        gtk_file_filter_add_pattern(filter, ("*." + request.extension).c_str());
        gtk_file_chooser_add_filter(chooser, filter);
        commands::SaveChoice choice = commands::SaveCancelled{};
        if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
            // A portal may hand back a place that is no local file.
            gchar* name = gtk_file_chooser_get_filename(chooser);
            if (name) choice = std::filesystem::path(name);
            else choice = commands::SaveNotAPath{};
            g_free(name);
        }
        g_object_unref(dialog);
        return choice;
    };
    if (g_main_context_is_owner(g_main_context_default())) return run();
    std::promise<commands::SaveChoice> answer;
    auto future = answer.get_future();
    on_main([&] { answer.set_value(run()); });
    return future.get();
}

commands::OpenChoice Host::ask_open(const commands::OpenDialogRequest& request) {
    auto run = [this, &request]() -> commands::OpenChoice {
        HostWindow* main = find("main");
        GtkWindow* parent = main && main->window ? GTK_WINDOW(main->window) : nullptr;
        GtkFileChooserNative* dialog = gtk_file_chooser_native_new(request.title.c_str(), parent,
                                                                   GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, request.filter_name.c_str());
        gtk_file_filter_add_pattern(filter, ("*." + request.extension).c_str());
        gtk_file_chooser_add_filter(chooser, filter);
        commands::OpenChoice choice = commands::OpenCancelled{};
        if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
            gchar* name = gtk_file_chooser_get_filename(chooser);
            if (name) choice = std::filesystem::path(name);
            else choice = commands::OpenNotAPath{};
            g_free(name);
        }
        g_object_unref(dialog);
        return choice;
    };
    if (g_main_context_is_owner(g_main_context_default())) return run();
    std::promise<commands::OpenChoice> answer;
    auto future = answer.get_future();
    on_main([&] { answer.set_value(run()); });
    return future.get();
}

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

void Host::serve_asset_cb(WebKitURISchemeRequest* request, gpointer data) {
    auto* self = static_cast<Host*>(data);
    std::string uri = webkit_uri_scheme_request_get_uri(request);
    const std::string snapshot = std::string(kAppOrigin) + std::string(kSnapshotPath);
    const bool open_first = uri == snapshot + std::string(kSnapshotOpenFirstQuery);
    if ((uri == snapshot || open_first) && self->dispatcher_) {
        WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
        HostWindow* w = view ? self->find_by_manager(webkit_web_view_get_user_content_manager(view)) : nullptr;
        const char* page = view ? webkit_web_view_get_uri(view) : nullptr;
        CommandRequest call;
        // A view the program did not make is no window: the access check refuses it.
        call.window = w ? w->label : std::string();
        call.origin = page && std::string_view(page).starts_with(std::string(kAppOrigin) + "/") ? PageOrigin::local
                                                                                              : PageOrigin::remote;
        call.open_tasks_first = open_first;
        serve_snapshot(request, *self->dispatcher_, std::move(call));
        // The read's pieces and the scan's freed pages go back to the
        // system, a few times while the read may still be finishing.
        self->release_ticks_ = kReleaseTicks;
        if (!self->release_timer_)
            self->release_timer_ = g_timeout_add_seconds(kReleaseEverySeconds, [](gpointer data) -> gboolean {
                auto* host = static_cast<Host*>(data);
                return_free_memory();
                if (--host->release_ticks_ > 0) return G_SOURCE_CONTINUE;
                host->release_timer_ = 0;
                return G_SOURCE_REMOVE;
            }, self);
        return;
    }
    if (uri.starts_with(std::string(kAppOrigin) + std::string(kParkedReplyPath))) {
        WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
        HostWindow* w = view ? self->find_by_manager(webkit_web_view_get_user_content_manager(view)) : nullptr;
        std::optional<std::string> body;
        if (w) body = self->parked_->take(std::string_view(uri).substr(kAppOrigin.size()), w->label,
                                          ParkedReplies::Clock::now());
        serve_parked_reply(request, std::move(body));
        return;
    }
    std::optional<ServedAsset> asset;
    if (uri.starts_with(std::string(kAppOrigin) + "/") || uri == kAppOrigin)
        asset = serve_asset(self->assets_, uri, embedded_script_hashes(), self->log_);
    if (!asset) {
        GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not part of the program");
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    auto* copy = new std::string(std::move(asset->bytes));
    GBytes* bytes = g_bytes_new_with_free_func(copy->data(), copy->size(),
                                               [](gpointer p) { delete static_cast<std::string*>(p); }, copy);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, gint64(g_bytes_get_size(bytes)));
    webkit_uri_scheme_response_set_content_type(response, asset->content_type.c_str());
    webkit_uri_scheme_response_set_status(response, 200, nullptr);
    if (asset->security_policy) {
        SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
        soup_message_headers_append(headers, "Content-Security-Policy", asset->security_policy->c_str());
        webkit_uri_scheme_response_set_http_headers(response, headers);
    }
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

gboolean Host::on_message_cb(WebKitUserContentManager* ucm, JSCValue* message, WebKitScriptMessageReply* reply,
                             gpointer data) {
    auto* self = static_cast<Host*>(data);
    HostWindow* w = self->find_by_manager(ucm);
    if (!w || !self->dispatcher_ || !jsc_value_is_object(message)) {
        webkit_script_message_reply_return_error_message(reply, "the program cannot take this call");
        return TRUE;
    }
    CommandRequest request;
    request.key = string_property(message, "cmd");
    request.window = w->label;
    const char* uri = webkit_web_view_get_uri(w->view);
    std::string page = uri ? uri : "";
    request.origin = page.starts_with(std::string(kAppOrigin) + "/") ? PageOrigin::local : PageOrigin::remote;
    // Read by the dispatcher, which refuses text that is not one object.
    request.args = string_property(message, "args");
    if (request.args.empty()) request.args = "{}";

    webkit_script_message_reply_ref(reply);
    JSCContext* js = jsc_value_get_context(message);
    g_object_ref(js);
    auto answered = [reply, js, parked = self->parked_, window = w->label](Reply answer) {
        g_main_context_invoke(nullptr, send_reply, new PendingReply{reply, js, std::move(answer), parked, window});
    };
    self->dispatcher_->dispatch(std::move(request), std::move(answered));
    return TRUE;
}

Reply Host::handle_plugin(const CommandRequest& request, const nlohmann::json& args) {
    HostWindow* w = find(request.window);
    if (!w) return reject("no such window");
    const std::string& key = request.key;
    if (key == kEventListen || key == kEventUnlisten) {
        auto event = args.value("event", std::string());
        if (event.empty()) return reject("an event name is needed");
        int& count = w->listening[event];
        count = key == kEventListen ? count + 1 : std::max(0, count - 1);
        return std::string("null");
    }
    GtkWindow* win = GTK_WINDOW(w->window);
    if (key == kWindowHide) gtk_widget_hide(w->window);
    else if (key == kWindowMinimize) gtk_window_iconify(win);
    else if (key == kWindowToggleMaximize) {
        if (gtk_window_is_maximized(win)) gtk_window_unmaximize(win);
        else gtk_window_maximize(win);
    } else if (key == kWindowSetSize) {
        double width = args.value("width", 0.0), height = args.value("height", 0.0);
        if (width >= 1 && height >= 1) {
            // GTK keeps a window the user cannot resize at its size request
            // (at first its default size), whatever resize asks: both follow.
            if (!gtk_window_get_resizable(win)) {
                gtk_window_set_default_size(win, int(width), int(height));
                gtk_widget_set_size_request(w->window, int(width), int(height));
            }
            gtk_window_resize(win, int(width), int(height));
        }
    } else if (key == kWindowStartDragging) {
        gint x = 0, y = 0;
        GdkDisplay* display = gtk_widget_get_display(w->window);
        GdkSeat* seat = gdk_display_get_default_seat(display);
        gdk_device_get_position(gdk_seat_get_pointer(seat), nullptr, &x, &y);
        gtk_window_begin_move_drag(win, 1, x, y, GDK_CURRENT_TIME);
    } else {
        return reject("Command " + key + " not allowed by ACL");
    }
    return std::string("null");
}

gboolean Host::on_decide_policy_cb(WebKitWebView* view, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer data) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
        return FALSE;
    auto* self = static_cast<Host*>(data);
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    std::string url = uri ? uri : "";
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && navigation_allowed(url)) return FALSE;
    std::string label;
    for (auto& [l, w] : self->windows_)
        if (w->view == view) label = l;
    std::string scheme, host;
    if (GUri* parsed = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr)) {
        scheme = g_uri_get_scheme(parsed) ? g_uri_get_scheme(parsed) : "";
        host = g_uri_get_host(parsed) ? g_uri_get_host(parsed) : "";
        g_uri_unref(parsed);
    }
    self->log_.warn("refused a navigation away from the app",
                    {{"window", label}, {"scheme", scheme}, {"host", host}});
    webkit_policy_decision_ignore(decision);
    return TRUE;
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

void Host::deliver(HostWindow& w, std::string_view event, const std::string& payload_json) {
    auto it = w.listening.find(event);
    if (it == w.listening.end() || it->second <= 0) return;
    std::string script = event_script(event, payload_json);
    webkit_web_view_evaluate_javascript(w.view, script.c_str(), gssize(script.size()), nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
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

void Host::emit_all(std::string_view event, std::string payload_json) {
    on_main([this, event = std::string(event), payload = std::move(payload_json)] {
        for (auto& [label, w] : windows_) deliver(*w, event, payload);
    });
}

void Host::emit_to(std::string_view window_label, std::string_view event, std::string payload_json) {
    on_main([this, label = std::string(window_label), event = std::string(event), payload = std::move(payload_json)] {
        if (HostWindow* w = find(label)) deliver(*w, event, payload);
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

void Host::exit_app(int) {
    on_main([this] { g_application_quit(G_APPLICATION(app_)); });
}

void Host::restart_app() {
    restart_requested_.exchange(true);
    exit_app(0);
}

void Host::set_log_folder(std::optional<std::filesystem::path> folder) {
    if (options_.log_folder_known) options_.log_folder_known(folder);
    log_folder_ = std::move(folder);
}

std::optional<std::filesystem::path> Host::framework_log_folder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / kAppId / "logs";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share" / kAppId / "logs";
    return std::nullopt;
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

std::string Host::current_ui_locale() {
    AppState* state = shell_ ? shell_->state() : nullptr;
    if (!state) return "en";
    auto current = state->localisation().current_locale();
    return current && !current->ui_locale.empty() ? current->ui_locale : "en";
}

std::string Host::window_title(std::string_view label, std::string_view fallback) {
    const std::string id = "window-" + std::string(label) + "-title";
    return messages(current_ui_locale())(id).value_or(std::string(fallback));
}

MessageLookup Host::messages(std::string_view locale) {
    return [this, tag = std::string(locale)](std::string_view id) -> std::optional<std::string> {
        std::string text = messages_.format_message(tag, id, {}, false);
        if (text == id) return std::nullopt;
        return text;
    };
}

std::optional<std::string> Host::set_window_title(std::string_view window_label, std::string_view title) {
    on_main([this, label = std::string(window_label), title = std::string(title)] {
        if (HostWindow* w = find(label); w && w->window) gtk_window_set_title(GTK_WINDOW(w->window), title.c_str());
    });
    return std::nullopt;
}

}  // namespace orvane::shell::gtk
