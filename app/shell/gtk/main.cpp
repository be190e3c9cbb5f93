// orvane-todo: the desktop program. One process per user session: a second
// launch hands its arguments to the first and ends. Where it cannot (no
// session bus), the data folder's lock turns it away.
#include <glib-unix.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "host.hpp"
#include "orvane/shell/start/program.hpp"
#include "orvane/shell/start/scripted_dialogs.hpp"
#include "orvane/shell/windows/app_config.hpp"

namespace {

using namespace orvane;
using namespace orvane::shell;

struct App {
    Program program;
    // Goes before the program's services it speaks to.
    std::unique_ptr<gtk::Host> host;
    // An automation run's file dialogs, answered from
    // ORVANE_AUTOMATION_DIALOG_ANSWERS when that is set.
    std::unique_ptr<ScriptedDialogs> dialogs;
    bool set_up = false;
};

// The exit code of a start that ends at once.
int start(App& w, GtkApplication* app) {
    Program& p = w.program;
    auto prepared = prepare_data_folder(p);
    if (!prepared) {
        std::cerr << "orvane-todo: " << prepared.error().message << "\n";
        return 1;
    }
    auto& folder = *prepared;
    std::optional<std::filesystem::path> folder_path;
    if (folder) folder_path = folder->path;
    gtk::HostOptions options{p.automation, p.desktop_files, p.sandbox, folder_path, {}};
    options.log_folder_known = [file = p.logging.file](const std::optional<std::filesystem::path>& f) { file->set_folder(f); };
    if (folder) options.second_folder = folder->roaming;
    w.host = std::make_unique<gtk::Host>(app, std::move(options), p.log);
    // Found in the icon theme once the notifications thread has put it there.
    gtk_window_set_default_icon_name(std::string(kAppId).c_str());
    // The main page's web process starts before the rest is assembled; no
    // page call can come in before this callback returns.
    w.host->create_declared_windows();
    gtk::Host* host = w.host.get();
    commands::SaveDialog* save = host;
    commands::OpenDialog* open = host;
    if (const char* answers = std::getenv("ORVANE_AUTOMATION_DIALOG_ANSWERS"); p.automation && answers && *answers) {
        w.dialogs = std::make_unique<ScriptedDialogs>(answers);
        save = w.dialogs.get();
        open = w.dialogs.get();
    }
    build_program_services(p, folder,
                           {*host, *host, *save, [host](const CommandRequest& r, const nlohmann::json& args) {
                                return host->handle_plugin_request(r, args);
                            }, open});
    Shell* shell = p.shell.get();
    host->set_shell(shell, p.dispatcher.get());
    if (!run_program_setup(p, *host)) {
        g_application_quit(G_APPLICATION(app));
        return 0;
    }
    g_unix_signal_add(SIGTERM, [](gpointer s) -> gboolean {
        static_cast<Shell*>(s)->begin_quit();
        return G_SOURCE_CONTINUE;
    }, shell);
    g_unix_signal_add(SIGINT, [](gpointer s) -> gboolean {
        static_cast<Shell*>(s)->begin_quit();
        return G_SOURCE_CONTINUE;
    }, shell);
    if (p.automation)
        // Tests cannot click a tray; this stands in for choosing "Today" there.
        // Not SIGUSR1: the web engine pauses this process's threads with it
        // for its garbage collector, which would then wait for ever.
        g_unix_signal_add(SIGUSR2, [](gpointer s) -> gboolean {
            static_cast<Shell*>(s)->handle_tray_menu("action:today");
            return G_SOURCE_CONTINUE;
        }, shell);
    // The tray keeps the program alive with no window shown.
    g_application_hold(G_APPLICATION(app));
    w.set_up = true;
    return 0;
}

int on_command_line(GApplication* app, GApplicationCommandLine* cmdline, gpointer data) {
    auto& w = *static_cast<App*>(data);
    if (!g_application_command_line_get_is_remote(cmdline) && !w.set_up) return start(w, GTK_APPLICATION(app));
    int argc = 0;
    gchar** argv = g_application_command_line_get_arguments(cmdline, &argc);
    std::vector<std::string> args(argv, argv + argc);
    g_strfreev(argv);
    if (w.program.shell) w.program.shell->handle_second_launch(args);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    prepare_process();
    App w;
    Program& p = w.program;
    if (!begin_program(p, argc, argv)) return p.early_exit_code;
    g_set_prgname(std::string(kAppId).c_str());

    auto flags = GApplicationFlags(G_APPLICATION_HANDLES_COMMAND_LINE |
                                   (p.automation || p.sandbox ? G_APPLICATION_NON_UNIQUE : 0));
    GtkApplication* app = gtk_application_new(std::string(kAppId).c_str(), flags);
    g_signal_connect(app, "command-line", G_CALLBACK(on_command_line), &w);
    int code = g_application_run(G_APPLICATION(app), argc, argv);
    bool restart = w.host && w.host->restart_requested();
    // An erase took the windows' places with the rest of the user's data.
    const bool erased = p.shell && p.shell->state() && p.shell->state()->context().erasing();
    if (w.host && !erased) w.host->save_window_places();
    if (!stop_program(p).empty()) {
        // Threads still use the state: nothing of it may be taken down.
        if (restart) restart_program(p);
        std::fflush(nullptr);
        _exit(restart ? 1 : code);
    }
    w.host.reset();
    g_object_unref(app);
    if (restart) {
        restart_program(p);
        return 1;
    }
    return code;
}
