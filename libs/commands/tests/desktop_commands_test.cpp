// Replies and errors of the desktop-integration, welcome and window commands
// as the page receives them.
#include <fstream>

#include "commands_fixture.hpp"
#include "orvane/commands/windows.hpp"

using namespace orvane;
using namespace orvane::commands;
using namespace orvane::commands::testing;

using DesktopCommands = CommandsFixture;

// The reply is compared as text, so the order of the keys and the nulls for the unknown accent
// colours are checked as well as the values.
TEST_F(DesktopCommands, OsInfoTellsTheTruthAboutLinux) {
    EXPECT_EQ(call("get_os_info").value(),
              R"({"os":"linux","arch":"x86_64","family":"unix","is_desktop":true,"is_mobile":false,)"
              R"("shortcut_super":"Ctrl","shortcut_alt":"Alt","shortcut_shift":"Shift","native_look":"gtk",)"
              R"("system_accent_hex":null,"system_accent_palette":null,"app_version":"0.9.15"})");
    auto notices = nlohmann::json::parse(call("third_party_notices").value());
    // The reply is itself JSON text, so the notices arrive as one quoted string. Reading it as a
    // string would throw if it were anything else.
    ASSERT_TRUE(notices.is_string());
    EXPECT_TRUE(notices.get<std::string>().find("Orvane includes the following software, compiled into the application.") !=
                std::string::npos);
}

TEST_F(DesktopCommands, SettingsCommandsAnswerLockedWithoutADatabase) {
    EXPECT_EQ(call("get_desktop_integration").error(), "ORVANE_LOCKED");
    EXPECT_EQ(call("set_capture_shortcut", {{"shortcut", "Alt+K"}}).error(), "ORVANE_LOCKED");
    EXPECT_EQ(call("set_ai_key", {{"key", "k"}}).error(), "ORVANE_LOCKED");
    // Nothing is asked of a provider while the data is locked.
    const nlohmann::json sent = {{"config", {{"provider", "local"}, {"base_url", "http://127.0.0.1:9/v1"}, {"model", "m"}}}};
    // Sent once with a complete config and once with no arguments at all. Both get the same
    // answer, so the lock is checked before the config is looked at.
    for (const auto* name : {"list_ai_models", "test_ai_connection"}) {
        EXPECT_EQ(call(name, sent).error(), "ORVANE_LOCKED") << name;
        EXPECT_EQ(call(name).error(), "ORVANE_LOCKED") << name;
    }
    open_database();
    // An open database is not enough: once erasing has begun, the commands answer as if there were
    // none.
    ctx->begin_erase();
    EXPECT_EQ(call("get_desktop_integration").error(), "ORVANE_LOCKED");
    EXPECT_EQ(call("test_ai_connection", sent).error(), "ORVANE_LOCKED");
}

// A shortcut counts as changed only when the desktop has taken it; after a refusal both the held
// and the stored one stay as they were.
TEST_F(DesktopCommands, DesktopIntegrationAndShortcut) {
    open_database();
    EXPECT_EQ(call("get_desktop_integration").value(),
              R"({"launch_at_login_available":true,"launch_at_login":false,)"
              R"("capture_shortcut":"CommandOrControl+Shift+Space","shortcut_error":null})");

    // The spaces around the shortcut are removed before it is registered and saved, and the
    // refusal below quotes its shortcut trimmed too.
    EXPECT_EQ(call("set_capture_shortcut", {{"shortcut", "  Alt+K  "}}).value(), "null");
    EXPECT_EQ(shortcuts.held(), "Alt+K");
    EXPECT_EQ(ctx->database()->load_settings()->capture_shortcut, "Alt+K");

    EXPECT_EQ(call("set_capture_shortcut", {{"shortcut", " no shortcut "}}).error(),
              R"({"code":"SHORTCUT_INVALID","args":{"shortcut":"no shortcut"}})");
    shortcuts.taken_by_others.insert("Ctrl+Q");
    EXPECT_EQ(call("set_capture_shortcut", {{"shortcut", "Ctrl+Q"}}).error(),
              R"({"code":"SHORTCUT_TAKEN","args":{"shortcut":"Ctrl+Q"}})");
    // Checked after two different refusals, one for the form and one because another program holds
    // the keys. Neither may release Alt+K or write the settings.
    EXPECT_EQ(shortcuts.held(), "Alt+K");
    EXPECT_EQ(ctx->database()->load_settings()->capture_shortcut, "Alt+K");
    // The last refusal stays visible to the page until a registration works.
    auto state = nlohmann::json::parse(call("get_desktop_integration").value());
    // The error is itself a JSON text kept in a string member, so it is compared as a string and
    // not as an object.
    EXPECT_EQ(state["shortcut_error"], R"({"code":"SHORTCUT_TAKEN","args":{"shortcut":"Ctrl+Q"}})");

    // The reply is the state after the change, which the next line confirms by asking again.
    EXPECT_EQ(call("set_launch_at_login", {{"enabled", true}}).value(), "true");
    EXPECT_EQ(nlohmann::json::parse(call("get_desktop_integration").value())["launch_at_login"], true);
    login.fail = "autostart folder is read-only";
    // The text of the autostart failure goes to the page as it is, without the code and args that
    // shortcut errors have.
    EXPECT_EQ(call("set_launch_at_login", {{"enabled", false}}).error(), "autostart folder is read-only");
}

// A settings save that lands while the shortcut is being taken must survive
// the shortcut's write: only capture_shortcut may change.
TEST_F(DesktopCommands, ShortcutChangeKeepsAConcurrentSettingsSave) {
    // Stands in for the desktop and saves another setting at the moment the shortcut is taken,
    // which puts that save in the middle of the command. A command that loaded the settings
    // beforehand and wrote them back whole would lose it.
    struct SavingShortcuts final : platform::GlobalShortcuts {
        db::Database database;
        explicit SavingShortcuts(db::Database d) : database(std::move(d)) {}
        std::expected<void, platform::ShortcutRefusal> take(std::string_view) override {
            (void)database.update_settings([](db::AppSettings& s) { s.lock_method = "passcode"; });
            // Success lets the command go on to its own write, which is the step under test.
            return {};
        }
    };
    auto database = open_database();
    SavingShortcuts saving(database);
    // Built by hand because make_context would put the recording shortcuts back in place of this
    // one.
    ContextOptions with_saver;
    with_saver.runtime = &runtime;
    with_saver.desktop = {&windows, &browser, &notifier, &login, &saving};
    ctx = std::make_unique<Context>(std::move(with_saver));
    // The new context starts without a database, and the command would answer ORVANE_LOCKED.
    ctx->install_database(database);

    EXPECT_EQ(call("set_capture_shortcut", {{"shortcut", "Alt+J"}}).value(), "null");
    auto stored = database.load_settings().value();
    EXPECT_EQ(stored.capture_shortcut, "Alt+J");
    EXPECT_EQ(stored.lock_method, "passcode");
}

TEST_F(DesktopCommands, SandboxRefusesDesktopChanges) {
    ContextOptions o;
    o.sandbox = true;
    // The sandbox flag is read from the options, so a new context is needed, and the database has
    // to be opened after it.
    make_context(std::move(o));
    open_database();
    EXPECT_EQ(call("set_launch_at_login", {{"enabled", true}}).error(), R"({"code":"SANDBOX_REFUSED","args":{}})");
    EXPECT_EQ(call("set_capture_shortcut", {{"shortcut", "Alt+K"}}).error(), R"({"code":"SANDBOX_REFUSED","args":{}})");
    EXPECT_EQ(call("send_test_reminder").error(), R"({"code":"SANDBOX_REFUSED","args":{}})");
    // The error alone would not show that the desktop was left untouched; the doubles confirm that
    // neither autostart nor the notifier was reached.
    EXPECT_EQ(login.changes(), 0);
    EXPECT_TRUE(notifier.shown().empty());
    EXPECT_TRUE(logs->contains("sandbox: a change to the desktop was refused"));
}

// No database is open here, yet the answers are about the arguments, so the decoding stands on its
// own. A missing key and a wrong type have different texts, and both name the argument and the
// command.
TEST_F(DesktopCommands, ArgumentsAreCheckedBeforeTheBody) {
    EXPECT_EQ(call("set_window_theme").error(),
              "invalid args `isDark` for command `set_window_theme`: command set_window_theme missing required key isDark");
    EXPECT_EQ(call("set_launch_at_login", {{"enabled", "yes"}}).error(),
              "invalid args `enabled` for command `set_launch_at_login`: invalid type: string \"yes\", expected a boolean");
}

// The page's first app_ready has work to do once: it wakes the reminders and clears a focus mode
// left on. Started in the tray, it also leaves the window hidden, while a later call brings it up.
TEST_F(DesktopCommands, ReadyHandshakeAndPendingSlots) {
    ContextOptions o;
    o.started_in_tray = true;
    make_context(std::move(o));
    windows.open_window("main");
    int wakes = 0;
    // Installed before the first call, because the handshake is what triggers it.
    ctx->reminder_wake.install([&] { ++wakes; });
    ctx->focus_mode_active = true;
    EXPECT_EQ(call("app_ready").value(), "null");
    EXPECT_TRUE(windows.calls().empty());  // the in-tray launch stays hidden once
    EXPECT_EQ(wakes, 1);
    EXPECT_FALSE(ctx->focus_mode_active);
    EXPECT_EQ(call("app_ready").value(), "null");
    EXPECT_EQ(windows.calls(), (std::vector<std::string>{"show main", "unminimise main", "focus main"}));
    // Still 1 after the second handshake: a page that reloads must not wake the reminders again.
    EXPECT_EQ(wakes, 1);

    ctx->pending_link.set("orvane-todo://today");
    // Taking a link empties its slot, so the same link is not followed twice. The slot for actions
    // is separate and answers null while nothing was put in it.
    EXPECT_EQ(call("take_pending_link").value(), R"("orvane-todo://today")");
    EXPECT_EQ(call("take_pending_link").value(), "null");
    EXPECT_EQ(call("take_pending_action").value(), "null");

    EXPECT_EQ(call("flush_done").value(), "null");
    EXPECT_TRUE(ctx->quit_flush.flushed);
}

TEST_F(DesktopCommands, LocalStorageMarkerIsWrittenUntilTheStorageIsWiped) {
    // The default context has no webview folder, so there is no place for the marker and the
    // command says so instead of reporting success.
    EXPECT_EQ(call("local_storage_migrated").error(), R"({"code":"NO_WEBVIEW_PROFILE","args":{}})");
    ContextOptions o;
    o.webview_folder = dir / "webview";
    make_context(std::move(o));
    EXPECT_EQ(call("local_storage_migrated").value(), "null");
    EXPECT_TRUE(fs::exists(dir / "webview" / "orvane-local-storage-wipe-pending"));
    EXPECT_EQ(logs->find("old webview local storage marked for deletion")->field("requested"), "true");
    logs->clear();
    // Asking again while the wipe is still pending is allowed and logs the same request. The log
    // was cleared first, so the entry found is from this call.
    EXPECT_EQ(call("local_storage_migrated").value(), "null");
    EXPECT_EQ(logs->find("old webview local storage marked for deletion")->field("requested"), "true");
    // Once a start wiped it, nothing more is asked for.
    fs::remove(dir / "webview" / "orvane-local-storage-wipe-pending");
    // Plays the part of a start that did the wipe: the pending marker is gone and a second one
    // records that it is done. The temporary stream closes at the end of the statement, so the
    // file is there before the next call.
    std::ofstream(dir / "webview" / "orvane-local-storage-wiped").put('\n');
    logs->clear();
    EXPECT_EQ(call("local_storage_migrated").value(), "null");
    EXPECT_EQ(logs->find("old webview local storage marked for deletion")->field("requested"), "false");
    // With the wiped marker present the pending one must not come back, or storage written since
    // then would be deleted at another start.
    EXPECT_FALSE(fs::exists(dir / "webview" / "orvane-local-storage-wipe-pending"));
}

// The reply says whether the desktop applied the look, not whether the command ran: the double
// says no at first, and the call is recorded all the same. The look goes to the window that sent
// the command, and a null followSystem is accepted like a missing one.
TEST_F(DesktopCommands, WindowThemeReportsTheDesktopsAnswer) {
    EXPECT_EQ(call("set_window_theme", {{"isDark", true}}, "quick-add").value(), "false");
    windows.look_applied = true;
    EXPECT_EQ(call("set_window_theme", {{"isDark", false}, {"followSystem", nullptr}}).value(), "true");
    EXPECT_EQ(windows.calls(), (std::vector<std::string>{"look dark quick-add", "look light main"}));
}

TEST_F(DesktopCommands, WelcomeWindow) {
    // With no welcome window there is nothing to change, so the answer is false. The list of calls
    // below starts with the creation, so no look was tried either.
    EXPECT_EQ(call("welcome_look", {{"isDark", true}}).value(), "false");
    EXPECT_EQ(call("open_welcome", {{"isDark", true}}).value(), "null");
    EXPECT_EQ(call("open_welcome", {{"isDark", false}}).value(), "null");
    ASSERT_EQ(windows.created().size(), 1u);
    auto spec = windows.created()[0];
    EXPECT_EQ(spec.page, "welcome.html");
    EXPECT_EQ(std::tie(spec.width, spec.height, spec.min_width, spec.min_height),
              std::make_tuple(1180u, 820u, 720u, 520u));
    // Both opens together make these five calls. The window is created once, gets its look before
    // it is shown, and the second open adds no look of its own although it asked for light.
    EXPECT_EQ(windows.calls(), (std::vector<std::string>{"create welcome", "look dark welcome", "show welcome",
                                                         "unminimise welcome", "focus welcome"}));
    // An error from the window is passed on to the page instead of being swallowed.
    windows.focus_error = "the window is gone";
    EXPECT_EQ(call("open_welcome", {{"isDark", false}}).error(), "the window is gone");

    windows.look_applied = true;
    EXPECT_EQ(call("welcome_look", {{"isDark", false}}).value(), "true");
    windows.close_window("welcome");
    // The double would still say yes, so the false comes from the closed window.
    EXPECT_EQ(call("welcome_look", {{"isDark", false}}).value(), "false");
}

TEST_F(DesktopCommands, WelcomeActions) {
    windows.open_window("main");
    windows.open_window("quick-add");
    // Action names are matched with their case, so "Today" is unknown while "today" works below.
    // An unknown name sends no event.
    EXPECT_EQ(call("welcome_action", {{"action", "Today"}}).error(), R"({"code":"NOT_FOUND","args":{}})");
    EXPECT_TRUE(windows.events().empty());

    EXPECT_EQ(call("welcome_action", {{"action", "agent-add"}}).value(), "null");
    EXPECT_EQ(call("welcome_action", {{"action", "today"}}).value(), "null");
    EXPECT_EQ(call("welcome_action", {{"action", "new-task"}}).value(), "null");
    using E = platform::RecordingWindows::Event;
    // The link and the action go to all windows, since any page may handle them, while a new task
    // concerns only quick-add.
    EXPECT_EQ(windows.events(), (std::vector<E>{{"*", "open-link", R"("orvane-todo://settings/connections/add")"},
                                                {"*", "app-action", R"("today")"},
                                                {"quick-add", "quick-capture-opened", "null"}}));
    // Besides being sent as events, the link and the action stay in their slots, so a page that
    // was not yet listening can still fetch them.
    EXPECT_EQ(call("take_pending_link").value(), R"("orvane-todo://settings/connections/add")");
    EXPECT_EQ(call("take_pending_action").value(), R"("today")");
}

