/*
 * Keeps a tray icon and menu for the program and decides what closing the main window means. An
 * icon can exist while no desktop component displays it, so the code follows the
 * StatusNotifierWatcher on the session bus and keeps its answer in tray_host_. The close handler
 * reads that flag to choose between hiding and quitting, and a change to absent brings a hidden
 * main window back. The menu has to be built before the icon, and building the icon starts the bus
 * watch. Changes to the menu or tooltip after that go through on_main.
 */
#include "host.hpp"

#include <fstream>

#include "orvane/shell/start/desktop_threads.hpp"

// The tray icon and its menu, and the desktop's helpers that run beside the windows.
namespace orvane::shell::gtk {

namespace {

constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
// Only the existence of this file counts; it is written empty, in the folder that holds
// place_file_.
constexpr const char* kTrayNoticeMarker = ".tray-notice-shown";

// The main window's menu, whose Quit the tray's language changes relabel.
GMenu* window_menu(const std::string& quit) {
    GMenu* app = g_menu_new();
    g_menu_append(app, quit.c_str(), "app.quit");
    GMenu* bar = g_menu_new();
    g_menu_append_submenu(bar, "Orvane", G_MENU_MODEL(app));
    // The menu bar holds its own reference to the submenu, so the local one is dropped here. The
    // bar itself is returned with its reference, which the caller must release.
    g_object_unref(app);
    return bar;
}

}  // namespace

// Can be called again without harm: once the "quit" action is registered, the lookup ends the
// call. The action's name has no prefix here, while the menu and the shortcut reach it as
// "app.quit" because it sits in the application's action map.
void Host::add_window_quit() {
    if (g_action_map_lookup_action(G_ACTION_MAP(app_), "quit")) return;
    GSimpleAction* quit = g_simple_action_new("quit", nullptr);
    g_signal_connect(quit, "activate", G_CALLBACK(+[](GSimpleAction*, GVariant*, gpointer self) {
                         auto* host = static_cast<Host*>(self);
                         host->log_.info("quit chosen in a window");
                         if (host->shell_) host->shell_->begin_quit();
                     }),
                     this);
    g_action_map_add_action(G_ACTION_MAP(app_), G_ACTION(quit));
    g_object_unref(quit);
    const gchar* keys[] = {"<Primary>q", nullptr};
    gtk_application_set_accels_for_action(app_, "app.quit", keys);
    const auto text = messages(current_ui_locale())("tray-quit").value_or("Quit");
    GMenu* bar = window_menu(text);
    gtk_application_set_menubar(app_, G_MENU_MODEL(bar));
    g_object_unref(bar);
}

// Returning TRUE on both paths stops GTK from destroying the window. It is merely hidden, so its
// entry and its page stay alive and it can be shown again.
gboolean Host::on_main_delete_cb(GtkWidget* window, GdkEvent*, gpointer data) {
    auto* self = static_cast<Host*>(data);
    gtk_widget_hide(window);
    if (self->tray_host_.load()) {
        self->tell_once_it_stays_in_the_tray();
        return TRUE;
    }
    // Nothing shows the tray: a hidden window would leave the program
    // running where the user cannot reach it.
    self->log_.info("main window closed with no tray shown; quitting");
    // Without a shell there is nothing to run the orderly quit, so the application is left
    // directly with status 0.
    if (self->shell_) self->shell_->begin_quit();
    else self->exit_app(0);
    return TRUE;
}

// With no place_file_ there is nowhere to keep the marker, and the notice then shows at every
// close into the tray. A marker that fails to be written is logged and does not hold the notice
// back.
void Host::tell_once_it_stays_in_the_tray() {
    std::optional<std::filesystem::path> marker;
    if (place_file_) marker = place_file_->parent_path() / kTrayNoticeMarker;
    std::error_code ec;
    if (marker && std::filesystem::exists(*marker, ec)) return;
    if (marker) {
        // Kept before it shows, so a quit under the notice does not bring it back.
        auto part = marker->string() + ".part";
        std::ofstream(part).close();
        std::filesystem::rename(part, *marker, ec);
        if (ec) log_.warn("the tray notice could not be remembered", {{"error", ec.message()}});
    }
    const auto text = messages(current_ui_locale());
    const auto title = text("tray-still-running-title").value_or("Orvane is still running");
    const auto body = text("tray-still-running-body")
                          .value_or("It keeps running in the tray, so your reminders still come. To quit, choose "
                                    "Quit in the tray icon's menu, or press Ctrl+Q in its window.");
    // The "%s" formats keep a percent sign in a translated text from being read as a format
    // directive. The dialog is shown rather than run, so the close handler returns at once and the
    // response signal destroys it later.
    GtkWidget* notice = gtk_message_dialog_new(nullptr, GTK_DIALOG_DESTROY_WITH_PARENT, GTK_MESSAGE_INFO,
                                               GTK_BUTTONS_OK, "%s", title.c_str());
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(notice), "%s", body.c_str());
    gtk_window_set_title(GTK_WINDOW(notice), "Orvane");
    g_signal_connect(notice, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(notice);
    log_.info("told once that closing the window leaves the program in the tray");
}

void Host::watch_tray_host() {
    if (tray_watch_) return;
    // Handed to every property read, so that a pending one can be cancelled before the host goes.
    tray_reads_ = g_cancellable_new();
    tray_watch_ = g_bus_watch_name(
        G_BUS_TYPE_SESSION, kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE,
        +[](GDBusConnection* bus, const gchar*, const gchar* owner, gpointer data) {
            auto* self = static_cast<Host*>(data);
            // The watcher can appear again under a new owner, so the subscriptions to the former
            // one are dropped first. They must go before tray_bus_ is released, because they are
            // removed on that same connection.
            for (guint id : self->tray_signals_) g_dbus_connection_signal_unsubscribe(self->tray_bus_, id);
            self->tray_signals_.clear();
            if (self->tray_bus_) g_object_unref(self->tray_bus_);
            self->tray_bus_ = G_DBUS_CONNECTION(g_object_ref(bus));
            // Neither signal is taken as the answer itself. When one tray host unregisters another
            // may remain, so both lead to a fresh read of the property.
            for (const char* member : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
                self->tray_signals_.push_back(g_dbus_connection_signal_subscribe(
                    bus, owner, kWatcherName, member, "/StatusNotifierWatcher", nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                    +[](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*,
                        gpointer data) { static_cast<Host*>(data)->read_tray_host(); },
                    self, nullptr));
            // The signals tell only of changes, so the present state is asked for. Asking after
            // subscribing leaves no gap in which a change could be missed.
            self->read_tray_host();
        },
        +[](GDBusConnection*, const gchar*, gpointer data) { static_cast<Host*>(data)->tray_host_changed(false); },
        this, nullptr);
}

void Host::read_tray_host() {
    if (!tray_bus_) return;
    g_dbus_connection_call(
        tray_bus_, kWatcherName, "/StatusNotifierWatcher", "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", kWatcherName, "IsStatusNotifierHostRegistered"), G_VARIANT_TYPE("(v)"),
        G_DBUS_CALL_FLAGS_NONE, 5000, tray_reads_,
        +[](GObject* bus, GAsyncResult* result, gpointer data) {
            GError* error = nullptr;
            GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &error);
            if (!reply) {
                const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
                g_error_free(error);
                // Cancelled: the host is going, and `data` with it.
                if (!cancelled) static_cast<Host*>(data)->tray_host_changed(false);
                return;
            }
            GVariant* value = nullptr;
            g_variant_get(reply, "(v)", &value);
            // A value of another type counts as no tray, as does a failed or timed-out call.
            const bool present =
                value && g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value);
            if (value) g_variant_unref(value);
            g_variant_unref(reply);
            static_cast<Host*>(data)->tray_host_changed(present);
        },
        this);
}

// The first answer is handled apart from later changes. If tray_host_ is false and the first
// answer is false too, no_tray_shown still runs, and then the equal values end the call.
void Host::tray_host_changed(bool present) {
    const bool first = !tray_host_known_;
    tray_host_known_ = true;
    if (first && !present && shell_) shell_->no_tray_shown();
    const bool was = tray_host_.exchange(present);
    if (was == present) return;
    log_.info("tray shown", {{"shown", present}});
    // The tray went with the window hidden in it: the window comes back, or
    // nothing would reach the program any more.
    if (!present)
        if (auto shown = main_window_visible(); shown && !*shown) show_main_window();
}

void Host::put_tray_menu(const std::vector<platform::TrayMenuEntry>& entries) {
    for (const auto& item : entries)
        if (item.id == "quit") {
            GMenu* bar = window_menu(item.text);
            gtk_application_set_menubar(app_, G_MENU_MODEL(bar));
            g_object_unref(bar);
        }
    GtkWidget* menu = gtk_menu_new();
    for (const auto& item : entries) {
        // An empty id marks a separator, which gets no handler.
        const bool separator = item.id.empty();
        GtkWidget* entry = separator ? gtk_separator_menu_item_new() : gtk_menu_item_new_with_label(item.text.c_str());
        if (!separator) {
            // The item keeps its own copy of the id, freed with it, because the entries may be
            // gone by the time it is chosen.
            g_object_set_data_full(G_OBJECT(entry), "orvane-id", g_strdup(item.id.c_str()), g_free);
            g_signal_connect(entry, "activate", G_CALLBACK(+[](GtkMenuItem* mi, gpointer self) {
                                 auto* host = static_cast<Host*>(self);
                                 auto* id = static_cast<const char*>(g_object_get_data(G_OBJECT(mi), "orvane-id"));
                                 if (host->shell_ && id) host->shell_->handle_tray_menu(id);
                             }),
                             this);
        }
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), entry);
    }
    gtk_widget_show_all(menu);
    GtkWidget* old = tray_menu_;
    // A new menu has a floating reference; sinking it makes the host an owner. The old menu is
    // released last, once the indicator has moved to the new one.
    tray_menu_ = GTK_WIDGET(g_object_ref_sink(menu));
    // The indicator holds its own reference to the menu it shows.
    if (indicator_) app_indicator_set_menu(indicator_, GTK_MENU(tray_menu_));
    if (old) g_object_unref(old);
}

// Works before the indicator exists: the tooltip and the menu are kept in members, where
// build_tray_icon picks them up.
bool Host::build_tray_menu(const TrayLabels& labels) {
    tray_tooltip_ = labels.tooltip;
    put_tray_menu(tray_menu_items(labels));
    if (indicator_) app_indicator_set_title(indicator_, tray_tooltip_.c_str());
    return true;
}

std::optional<std::string> Host::set_tray_menu(std::vector<platform::TrayMenuEntry> entries) {
    on_main([this, entries = std::move(entries)] { put_tray_menu(entries); });
    return std::nullopt;
}

std::optional<std::string> Host::set_tray_tooltip(std::string_view text) {
    // The text is copied because the view may no longer be valid when the main loop runs this.
    on_main([this, text = std::string(text)] {
        tray_tooltip_ = text;
        if (indicator_) app_indicator_set_title(indicator_, tray_tooltip_.c_str());
    });
    return std::nullopt;
}

bool Host::build_tray_icon() {
    if (!tray_menu_) return false;
    // The icon the notifications thread puts into the user's icon theme.
    indicator_ = app_indicator_new(std::string(kAppId).c_str(), std::string(kAppId).c_str(),
                                   APP_INDICATOR_CATEGORY_APPLICATION_STATUS);
    if (!indicator_) return false;
    app_indicator_set_title(indicator_, tray_tooltip_.c_str());
    // An indicator starts out passive and stays hidden until it is made active.
    app_indicator_set_status(indicator_, APP_INDICATOR_STATUS_ACTIVE);
    app_indicator_set_menu(indicator_, GTK_MENU(tray_menu_));
    // This records that the icon was made; whether anything displays it is tray_host_, which the
    // watch fills in later.
    tray_shown_.store(true);
    watch_tray_host();
    return true;
}

void Host::start_jump_list(std::string_view locale) {
    if (!options_.desktop_files || options_.sandbox) return;
    // The jump list needs the application's state, so without a shell or its state nothing is
    // started.
    AppState* state = shell_ ? shell_->state() : nullptr;
    if (state) jump_list_.start(threads_, *state, locale, log_);
}

void Host::start_renamed_exe_check(const std::filesystem::path& backups_folder) {
    if (!options_.automation) start_renamed_program_check(threads_, backups_folder, log_);
}

void Host::start_notifications(const std::filesystem::path& data_folder) {
    if (options_.desktop_files) start_notifications_thread(threads_, data_folder, options_.second_folder, log_);
}

}  // namespace orvane::shell::gtk
