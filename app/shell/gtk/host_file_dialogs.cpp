/*
 * Shows a native file chooser and turns its outcome into one of three answers: a path, a cancel,
 * or a place that has no local path. Each call packs its dialog work into a local function. On the
 * main loop that function runs directly; from another thread it is sent there through on_main
 * while the caller blocks on a future. Only the save dialog sets a starting folder, a proposed
 * name and an overwrite question.
 */
#include "host.hpp"
#include "host_window.hpp"

#include <future>

// The desktop's own dialogs for saving and opening a file, over the main window.
namespace orvane::shell::gtk {

commands::SaveChoice Host::ask(const commands::SaveDialogRequest& request) {
    // Capturing the request by reference is enough, because ask does not return before this
    // function has finished, on whichever thread it runs.
    auto run = [this, &request]() -> commands::SaveChoice {
        HostWindow* main = find("main");
        // Without a main window the dialog is shown with no parent.
        GtkWindow* parent = main && main->window ? GTK_WINDOW(main->window) : nullptr;
        GtkFileChooserNative* dialog = gtk_file_chooser_native_new(request.title.c_str(), parent,
                                                                   GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
        // The user's documents, not wherever the program was started from.
        const gchar* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
        // The home folder stands in when no documents folder is configured or the configured one
        // does not exist.
        const std::string start = documents && g_file_test(documents, G_FILE_TEST_IS_DIR) ? documents : g_get_home_dir();
        gtk_file_chooser_set_current_folder(chooser, start.c_str());
        gtk_file_chooser_set_current_name(chooser, request.proposed_name.c_str());
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, request.filter_name.c_str());
        // The extension comes without its dot: "csv" gives the pattern "*.csv".
        gtk_file_filter_add_pattern(filter, ("*." + request.extension).c_str());
        gtk_file_chooser_add_filter(chooser, filter);
        // Closing or cancelling the dialog leaves this first value in place; only an accepted
        // dialog replaces it.
        commands::SaveChoice choice = commands::SaveCancelled{};
        if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
            // A portal may hand back a place that is no local file.
            gchar* name = gtk_file_chooser_get_filename(chooser);
            if (name) choice = std::filesystem::path(name);
            else choice = commands::SaveNotAPath{};
            // The name belongs to the caller and the path has copied it; g_free accepts null as
            // well.
            g_free(name);
        }
        g_object_unref(dialog);
        return choice;
    };
    // Waiting on the future here would block the very loop that has to run the dialog, so the main
    // loop's own thread calls it directly.
    if (g_main_context_is_owner(g_main_context_default())) return run();
    std::promise<commands::SaveChoice> answer;
    auto future = answer.get_future();
    // The promise and the function are captured by reference; they stay alive because this frame
    // waits for the answer below.
    on_main([&] { answer.set_value(run()); });
    return future.get();
}

commands::OpenChoice Host::ask_open(const commands::OpenDialogRequest& request) {
    // Works as in ask: the request is borrowed while the caller waits, and cancelled is the answer
    // unless the user accepts.
    auto run = [this, &request]() -> commands::OpenChoice {
        HostWindow* main = find("main");
        GtkWindow* parent = main && main->window ? GTK_WINDOW(main->window) : nullptr;
        GtkFileChooserNative* dialog = gtk_file_chooser_native_new(request.title.c_str(), parent,
                                                                   GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        // The chooser takes over the new filter's floating reference, so it is not released here.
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
    // The same split as in ask: run directly on the main loop, since waiting there would never
    // end, and hop and wait from any other thread.
    if (g_main_context_is_owner(g_main_context_default())) return run();
    std::promise<commands::OpenChoice> answer;
    auto future = answer.get_future();
    on_main([&] { answer.set_value(run()); });
    return future.get();
}

}  // namespace orvane::shell::gtk
