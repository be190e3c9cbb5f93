#include "host.hpp"

#include "orvane/shell/start/desktop_threads.hpp"

// The tray icon and its menu, and the desktop's helpers that run beside the windows.
namespace orvane::shell::gtk {

void Host::put_tray_menu(const std::vector<platform::TrayMenuEntry>& entries) {
    GtkWidget* menu = gtk_menu_new();
    for (const auto& item : entries) {
        const bool separator = item.id.empty();
        GtkWidget* entry = separator ? gtk_separator_menu_item_new() : gtk_menu_item_new_with_label(item.text.c_str());
        if (!separator) {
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
    tray_menu_ = GTK_WIDGET(g_object_ref_sink(menu));
    // The indicator holds its own reference to the menu it shows.
    if (indicator_) app_indicator_set_menu(indicator_, GTK_MENU(tray_menu_));
    if (old) g_object_unref(old);
}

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
    app_indicator_set_status(indicator_, APP_INDICATOR_STATUS_ACTIVE);
    app_indicator_set_menu(indicator_, GTK_MENU(tray_menu_));
    tray_shown_.store(true);
    return true;
}

void Host::start_jump_list(std::string_view locale) {
    if (!options_.desktop_files || options_.sandbox) return;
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
