/*
 * Runs the shell's setup against a recording host, window port and vault boot, then compares what
 * was recorded with the expected order. A test changes the host's answers first and calls
 * Fixture::run once with the launch arguments; setup then calls back into the fakes, which append
 * to their lists. Thread bodies run inline, so everything is recorded by the time run returns.
 * Window calls land in the port's list and the other steps in the host's, so the order between the
 * two lists is not checked.
 */
#include <gtest/gtest.h>

#include "orvane/base/log_sinks.hpp"
#include "orvane/shell/start/setup.hpp"
#include "orvane/testing/capture_log_sink.hpp"
#include "orvane/testing/manual_clock.hpp"
#include "recording_port.hpp"

namespace orvane::shell {
namespace {

using V = std::vector<std::string>;

// Only calls that act leave a step; questions such as has_window or resolve_data_dir are answered
// silently. The flags choose which windows exist and whether the tray can be made, and have to be
// set before setup runs.
struct RecordingHost final : SetupHost {
    V steps;
    std::optional<std::filesystem::path> data = std::filesystem::path("/data");
    bool main_declared = true, quick_add_declared = true, menu_ok = true, icon_ok = true;

    void set_log_folder(std::optional<std::filesystem::path> f) override {
        steps.push_back("log folder " + (f ? f->string() : "none"));
    }
    std::optional<std::filesystem::path> framework_log_folder() override { return "/fw/logs"; }
    std::optional<std::filesystem::path> resolve_data_dir() override { return data; }
    void start_notifications(const std::filesystem::path& f) override { steps.push_back("notifications " + f.string()); }
    void start_renamed_exe_check(const std::filesystem::path& f) override { steps.push_back("renamed-exe " + f.string()); }
    bool has_window(std::string_view label) override {
        return label == "main" ? main_declared : label == "quick-add" ? quick_add_declared : false;
    }
    void fit_main_window_to_monitor() override { steps.push_back("fit main"); }
    bool build_main_window() override {
        steps.push_back("build main");
        return true;
    }
    void apply_window_backdrop(std::string_view l) override { steps.push_back("backdrop " + std::string(l)); }
    void start_window_watchdog(bool in_tray) override { steps.push_back(in_tray ? "watchdog hidden" : "watchdog"); }
    std::string current_ui_locale() override { return "en"; }
    MessageLookup messages(std::string_view) override {
        // Each key finds a text, so the tray labels never fail for lack of a translation.
        return [](std::string_view) -> std::optional<std::string> { return "x"; };
    }
    bool build_tray_menu(const TrayLabels&) override {
        steps.push_back("tray menu");
        return menu_ok;
    }
    bool build_tray_icon() override {
        // The step is recorded before the result is returned, so a failed icon still shows up as
        // tried. That tells it apart from an icon that was skipped.
        steps.push_back("tray icon");
        return icon_ok;
    }
    void start_jump_list(std::string_view l) override { steps.push_back("jump list " + std::string(l)); }
};

// Returns from a wait at once with the lock still held, and its time never moves. Code that loops
// until a deadline has passed would not finish with it.
struct NoWait final : WaitClock {
    std::chrono::steady_clock::time_point now() const override { return {}; }
    void wait_until(std::unique_lock<std::mutex>&, std::condition_variable&, std::chrono::steady_clock::time_point) override {}
};

// Notes the folder and leaves the vault unopened, so the tests see which way setup went: a boot
// attempt, or the failure for want of a data folder.
struct RecordingBoot final : VaultBoot {
    std::vector<std::filesystem::path> attempts;
    bool failed_without_folder = false;
    void run_boot_attempt(AppState&, const std::filesystem::path& folder) override { attempts.push_back(folder); }
    void fail_without_data_folder() override { failed_without_folder = true; }
};

// The order of the members matters, as they are initialised from top to bottom: the router's
// initialiser uses the sink, and the shell takes the port, the clocks and the router.
struct Fixture {
    testing::RecordingPort port;
    base::ManualClock clock;
    NoWait wait;
    std::shared_ptr<base::CaptureLogSink> sink = std::make_shared<base::CaptureLogSink>();
    std::shared_ptr<base::LogRouter> router = [this] {
        auto r = std::make_shared<base::LogRouter>();
        r->add_sink(sink);
        return r;
    }();
    Shell shell{port, clock, wait, base::Logger(router, "orvane_app_lib")};
    RecordingHost host;
    RecordingBoot boot;
    V threads;
    // Runs the body on the calling thread before reporting success. The boot attempt is therefore
    // over when run_setup returns, and no join is needed.
    ThreadStarter starter = [this](std::string_view name, std::function<void()> body) {
        threads.emplace_back(name);
        body();
        return true;
    };

    // Puts the program path in front, as in a real argument list, so tests pass only the options.
    // A failed assertion here leaves this helper only; the test itself carries on.
    void run(V args, bool sandbox = false, std::optional<std::string> env_dir = std::nullopt) {
        args.insert(args.begin(), "/usr/bin/orvane-todo");
        auto r = run_setup(shell, host, &boot, starter, SetupInputs{args, sandbox, env_dir});
        ASSERT_TRUE(r) << r.error();
    }
    V messages() {
        V out;
        for (auto& l : sink->lines()) out.push_back(l.message);
        return out;
    }
};

TEST(Setup, RunsItsStepsInOrder) {
    Fixture f;
    f.run({});
    EXPECT_EQ(f.host.steps, (V{"log folder /fw/logs", "notifications /data", "renamed-exe /data/agent-setup-backups",
                               "backdrop main", "fit main", "watchdog", "backdrop quick-add", "tray menu",
                               "tray icon", "jump list en"}));
    // The tray's language is the one the next language change is told apart from.
    EXPECT_FALSE(f.shell.state()->context().ui_language().remember_ui_language("en"));
    // The same language again reports no change, as checked above, while a different one does. So
    // setup must have remembered "en" when it built the tray.
    EXPECT_TRUE(f.shell.state()->context().ui_language().remember_ui_language("de"));
    EXPECT_EQ(f.threads, V{"vault-boot"});
    EXPECT_EQ(f.boot.attempts, std::vector<std::filesystem::path>{"/data"});
    ASSERT_TRUE(f.shell.state()->data_folder.has_value());
    EXPECT_EQ(*f.shell.state()->data_folder.get(), std::filesystem::path("/data"));
    EXPECT_EQ(f.messages(), (V{"setup callback started", "launch", "applying native materials to the quick-add window",
                               "configuring the tray", "tray built", "setup callback completed"}));
    // A plain start asks the port for nothing: no window is shown from here.
    EXPECT_TRUE(f.port.calls().empty());
}

TEST(Setup, InTheSandboxLogsGoToTheDataFolderAndTheDesktopThreadsStayOff) {
    Fixture f;
    f.run({}, true, "/sandbox");
    // The host would still resolve /data, so this path shows that the log folder came from the
    // environment's folder.
    EXPECT_EQ(f.host.steps.front(), "log folder /sandbox/logs");
    for (auto& s : f.host.steps) {
        EXPECT_FALSE(s.starts_with("notifications"));
        EXPECT_FALSE(s.starts_with("renamed-exe"));
    }
    EXPECT_EQ(f.threads, V{"vault-boot"});
}

TEST(Setup, WithoutADataFolderTheVaultFailsAndTheWindowsAndTrayStillCome) {
    Fixture f;
    f.host.data = std::nullopt;
    f.run({}, false, "");
    EXPECT_EQ(f.host.steps.front(), "log folder /fw/logs");  // an empty ORVANE_DATA_DIR counts as unset
    // Without a folder there is no boot attempt to start a thread for; the boot object is told of
    // the failure directly. The jump list as the last step shows that setup still ran to its end.
    EXPECT_TRUE(f.threads.empty());
    EXPECT_TRUE(f.boot.failed_without_folder);
    EXPECT_TRUE(f.sink->contains("no data folder could be found", base::LogLevel::error));
    EXPECT_EQ(f.host.steps.back(), "jump list en");
}

TEST(Setup, LaunchOptionsSetTheHiddenFlagThePendingActionAndLink) {
    {
        Fixture f;
        f.run({"--in-tray", "--action", "today", "orvane-todo://task/7"});
        // An action that needs the main window wins over --in-tray, so this start is not hidden.
        EXPECT_FALSE(f.shell.in_tray.load());
        EXPECT_EQ(f.shell.state()->context().pending_action.take(), "today");
        EXPECT_EQ(f.shell.state()->context().pending_link.take(), "orvane-todo://task/7");
        // Taking the link empties it, so the same link can't be opened twice.
        EXPECT_EQ(f.shell.state()->context().pending_link.take(), std::nullopt);
    }
    {
        Fixture f;
        f.run({"--action=new-task"});
        EXPECT_TRUE(f.shell.in_tray.load());
        // A new task is handled by showing the quick-add window during setup, so nothing is left
        // pending for the main window, which stays hidden.
        EXPECT_EQ(f.shell.state()->context().pending_action.take(), std::nullopt);
        EXPECT_EQ(f.port.calls(), V{"show quick-add"});  // the last step
        EXPECT_NE(std::find(f.host.steps.begin(), f.host.steps.end(), "watchdog hidden"), f.host.steps.end());
    }
}

// A start asked to wait in the tray shows its window when no tray can be
// made; one that opens the quick-add window is left to it.
TEST(Setup, AStartInTheTrayWithoutATrayShowsTheWindow) {
    // One start: its options, which tray parts can be made, and the exact window calls expected
    // from setup.
    struct Case {
        V args;
        bool menu_ok, icon_ok;
        V calls;
    };
    const Case cases[] = {
        {{"--in-tray"}, true, true, {}},
        {{"--in-tray"}, true, false, {"show main"}},
        {{"--in-tray"}, false, true, {"show main"}},
        {{}, false, false, {}},
        {{"--action=new-task"}, false, false, {"show quick-add"}},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.host.menu_ok = c.menu_ok;
        f.host.icon_ok = c.icon_ok;
        f.run(c.args);
        const auto trace = ::testing::Message() << (c.args.empty() ? "" : c.args[0]) << c.menu_ok << c.icon_ok;
        EXPECT_EQ(f.port.calls(), c.calls) << trace;
        const bool shown = c.calls == V{"show main"};
        EXPECT_EQ(f.sink->contains("started in the tray, but no tray shows; showing the window"), shown) << trace;
        // The page's ready then shows it too, as on any start that is not hidden.
        EXPECT_EQ(f.shell.tray_flag().load(), !c.args.empty() && !shown) << trace;
        f.shell.no_tray_shown();
        // A later report that no tray shows may add one call, and only where the main window is
        // still waiting in the tray. For --in-tray with a working tray the count goes from 0 to 1;
        // where setup already showed the window it stays at 1, and the plain and quick-add starts
        // add nothing.
        EXPECT_EQ(f.port.calls().size(), c.calls.size() + (c.args == V{"--in-tray"} && !shown)) << trace;
    }
}

TEST(Setup, AMissingMainWindowIsBuiltWithoutTheWatchdogAndAFailedTrayMenuSkipsTheIcon) {
    Fixture f;
    f.host.main_declared = false;
    f.host.menu_ok = false;
    f.run({});
    // Compared with the usual order, "fit main" and "watchdog" are gone because the window was
    // built here, and "tray icon" is gone because the menu failed. The jump list doesn't depend on
    // the tray and still comes last.
    EXPECT_EQ(f.host.steps, (V{"log folder /fw/logs", "notifications /data", "renamed-exe /data/agent-setup-backups",
                               "build main", "backdrop main", "backdrop quick-add", "tray menu", "jump list en"}));
    EXPECT_TRUE(f.sink->contains("'main' window was not in config, building it", base::LogLevel::warn));
    EXPECT_FALSE(f.sink->contains("tray built"));
}

}  // namespace
}  // namespace orvane::shell
