/*
 * Drives a Shell against a port that records its calls as text, a clock set by hand and thread
 * bodies held back until the test runs them. Tests that need a Shell build a fresh Fixture, call
 * one of its entry points and compare the port's calls, in order, with the expected ones. Most of
 * them call install_state first, because a quit without the state takes a shorter path. The launch
 * option tests need no Shell: they run tables of argument lists through the parsing functions.
 */
#include <gtest/gtest.h>

#include "orvane/base/log_sinks.hpp"
#include "orvane/shell/windows/launch_options.hpp"
#include "orvane/shell/windows/shell.hpp"
#include "orvane/shell/windows/tray.hpp"
#include "orvane/testing/capture_log_sink.hpp"
#include "orvane/testing/manual_clock.hpp"
#include "recording_port.hpp"

namespace orvane::shell {
namespace {

using testing::RecordingPort;
using V = std::vector<std::string>;

// A wait here never blocks and never looks at the condition variable, so it can end only as a
// timeout, however long the caller asked for.
struct InstantWait final : WaitClock {
    std::chrono::steady_clock::time_point t{};
    std::chrono::steady_clock::time_point now() const override { return t; }
    void wait_until(std::unique_lock<std::mutex>&, std::condition_variable&,
                    std::chrono::steady_clock::time_point d) override {
        // The clock jumps to the deadline, so a caller that checks now() after the wait sees that
        // its time has run out.
        t = d;
    }
};

// Members are built in the order they are declared, and shell comes last because it is given port,
// clock, wait and router. It is also destroyed first, while those still exist. The thread starter
// captures this, so a Fixture must stay where it was built.
struct Fixture {
    RecordingPort port;
    base::ManualClock clock;
    InstantWait wait;
    std::shared_ptr<base::CaptureLogSink> sink = std::make_shared<base::CaptureLogSink>();
    // Reads sink while it is being initialized, so sink must stay declared above it.
    std::shared_ptr<base::LogRouter> router = [this] {
        auto r = std::make_shared<base::LogRouter>();
        r->add_sink(sink);
        return r;
    }();
    // Bodies the shell wanted run on a thread, in the order asked, with the names the tests check.
    std::vector<std::pair<std::string, std::function<void()>>> threads;
    Shell shell{port, clock, wait, base::Logger(router, "orvane_app_lib"),
                [this](std::string_view name, std::function<void()> body) {
                    threads.emplace_back(std::string(name), std::move(body));
                    return true;
                }};
    void run_threads() {
        // The list is moved out before the loop, so a body that asks for another thread adds to
        // the member and not to the vector being walked. Such a body waits for the next
        // run_threads.
        auto t = std::move(threads);
        for (auto& [name, body] : t) body();
    }
};

// Gives nullopt for an id outside the table, which stands for a text that cannot be formatted.
std::optional<std::string> english(std::string_view id) {
    static const std::map<std::string, std::string, std::less<>> texts = {
        {"tray-open", "Open Orvane"}, {"tray-quick-capture", "Quick Capture..."},
        {"app-action-new-list", "New list"}, {"app-action-capture-thoughts", "Capture thoughts"},
        {"app-action-today", "Today"}, {"tray-quit", "Quit"}, {"tray-tooltip", "Orvane"}};
    // The std::less<> in the map type lets a string_view be looked up without building a string
    // first.
    auto it = texts.find(id);
    return it == texts.end() ? std::nullopt : std::optional(it->second);
}

TEST(Tray, MenuOpensWithOpenThenQuickCaptureTheActionsAndQuitLast) {
    auto items = tray_menu_items(tray_labels(english));
    V ids, labels;
    for (auto& i : items) {
        ids.push_back(i.id);
        labels.push_back(i.text);
    }
    // The inner parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(ids, (V{"open", "quick_add", "", "action:new-list", "action:capture-thoughts", "action:today", "",
                      "quit"}));
    EXPECT_EQ(labels[0], "Open Orvane");
    // The empty entries count as items: open is 0, quick_add 1, the first empty entry 2, and so
    // Today is 5.
    EXPECT_EQ(labels[5], "Today");
}

TEST(Tray, ActionsStopAtTheFirstTextThatCannotBeFormatted) {
    auto labels = tray_labels([](std::string_view id) -> std::optional<std::string> {
        // Only the second action lacks its text. Today still has one, so a single remaining action
        // proves that the list stops at the gap instead of skipping over it.
        if (id == "app-action-capture-thoughts") return std::nullopt;
        return english(id);
    });
    // Asserted, since the next line indexes the list.
    ASSERT_EQ(labels.actions.size(), 1u);
    EXPECT_EQ(labels.actions[0].first, AppAction::new_list);
}

TEST(Tray, EachChoiceDoesWhatItSays) {
    Fixture f;
    f.shell.install_state(std::nullopt);
    f.shell.handle_tray_menu("action:new-list");
    EXPECT_EQ(f.port.calls(), (V{"show main", "emit app-action \"new-list\""}));
    // The action is emitted and also held in the context. take() empties the holder, so the second
    // call finds nothing and the action cannot be handed out twice.
    EXPECT_EQ(f.shell.state()->context().pending_action.take(), "new-list");
    EXPECT_EQ(f.shell.state()->context().pending_action.take(), std::nullopt);
    EXPECT_TRUE(f.sink->contains("app action"));

    f.port.clear();
    f.shell.handle_tray_menu("quick_add");
    EXPECT_EQ(f.port.calls(), V{"show quick-add"});
    // Quick capture only shows its window; it leaves no action behind for the page.
    EXPECT_EQ(f.shell.state()->context().pending_action.take(), std::nullopt);

    f.port.clear();
    f.shell.handle_tray_menu("open");
    // Four choices give two calls: open shows the main window and new-task shows quick-add. The
    // name "Today" is dropped because case matters, and so is the unknown id.
    f.shell.handle_tray_menu("action:new-task");
    f.shell.handle_tray_menu("action:Today");
    f.shell.handle_tray_menu("nonsense");
    EXPECT_EQ(f.port.calls(), (V{"show main", "show quick-add"}));
}

TEST(Tray, QuitTellsThePageWaitsForItsFlushThenExits) {
    Fixture f;
    f.shell.install_state(std::nullopt);
    f.shell.state()->quit().mark_flushed();  // early: must not shorten the wait
    f.shell.handle_tray_menu("quit");
    // The exit is not here yet: it comes from the held thread body, after the wait.
    EXPECT_EQ(f.port.calls(), V{"emit app-quitting null"});
    ASSERT_EQ(f.threads.size(), 1u);
    EXPECT_EQ(f.threads[0].first, "quit-flush-wait");
    f.run_threads();
    EXPECT_EQ(f.port.calls(), (V{"emit app-quitting null", "exit 0"}));
    auto line = f.sink->find("quit: flush wait ended");
    ASSERT_TRUE(line);
    // The wait ran to its deadline, and acked stays false because a mark made before the quit does
    // not count.
    EXPECT_EQ(line->fields, (std::vector<base::LogField>{{"acked", false}}));
}

TEST(Tray, AQuitEndsByItsFirstMomentPlusTheFlushWaitHoweverOftenItIsAsked) {
    Fixture f;
    f.shell.install_state(std::nullopt);
    EXPECT_FALSE(f.shell.quit_deadline());
    // Moves the clock on by 7 seconds and keeps the result as the moment of the first request.
    const auto asked = f.wait.t += std::chrono::seconds(7);
    f.shell.handle_tray_menu("quit");
    f.run_threads();  // the flush wait ran out
    // The flush wait has moved the clock on, so this request comes later than the first. A
    // deadline counted anew from here would no longer equal asked + kQuitFlushWait.
    f.shell.begin_quit();  // a second SIGTERM
    ASSERT_TRUE(f.shell.quit_deadline());
    EXPECT_EQ(*f.shell.quit_deadline(), asked + kQuitFlushWait);
}

// With no state installed, the shell emits no event and asks for no thread; the exit is the only
// call.
TEST(Tray, QuitBeforeTheStateExistsExitsAtOnce) {
    Fixture f;
    f.shell.handle_tray_menu("quit");
    EXPECT_EQ(f.port.calls(), V{"exit 0"});
    EXPECT_TRUE(f.threads.empty());
}

TEST(SecondLaunch, ItsArgumentsReachTheFirstInstance) {
    Fixture f;
    f.shell.install_state(std::nullopt);
    f.shell.handle_second_launch(V{"/usr/bin/orvane-todo", "--action=today", "orvane-todo://task/1"});
    // The window is shown before the events, and the action goes out before the link.
    EXPECT_EQ(f.port.calls(),
              (V{"show main", "emit app-action \"today\"", "emit open-link \"orvane-todo://task/1\""}));
    // Like an action, the link is held as well as emitted.
    EXPECT_EQ(f.shell.state()->context().pending_link.take(), "orvane-todo://task/1");

    f.port.clear();
    f.shell.handle_second_launch(V{"orvane-todo", "https://orvane-todo.app/orvane/join/abc"});
    // A join link on the web is rewritten to the app's own scheme before it is emitted.
    EXPECT_EQ(f.port.calls(), (V{"show main", "emit open-link \"orvane-todo://join/abc\""}));

    f.port.clear();
    // The value may also follow as a separate argument. new-task shows quick-add alone, without
    // the main window or an event.
    f.shell.handle_second_launch(V{"orvane-todo", "--action", "new-task"});
    EXPECT_EQ(f.port.calls(), V{"show quick-add"});
}

TEST(Watchdog, ShowsASilentPagesWindowUnlessStartedInTheTray) {
    {
        Fixture f;
        f.shell.watchdog_check(true);
        EXPECT_TRUE(f.port.calls().empty());
        EXPECT_TRUE(f.sink->contains("started in the tray; the window stays hidden"));
    }
    {
        Fixture f;
        f.shell.watchdog_check(false);
        EXPECT_EQ(f.port.calls(), V{"show main"});
        EXPECT_TRUE(f.sink->contains("page never reported ready; showing the window"));
        f.port.clear();
        // A window already visible, and one whose visibility is unknown (nullopt), are both left
        // alone. The calls were cleared above, so one empty check covers both.
        f.port.visible = true;
        f.shell.watchdog_check(false);
        f.port.visible = std::nullopt;
        f.shell.watchdog_check(false);
        EXPECT_TRUE(f.port.calls().empty());
    }
}

TEST(LaunchOptions, ReadActionsLinksAndTheStartHiddenFlag) {
    struct Case {
        V args;
        std::optional<AppAction> action;
        bool hidden;
    };
    // The tray flag alone hides the window, today beside it shows it again, and new-task hides it
    // even without the flag. An unknown value does not end the search, so "bogus" is followed by
    // today. In "--action --action=today" the second argument is taken as the value of the first,
    // so no action is read.
    const Case cases[] = {
        {{"--in-tray"}, std::nullopt, true},
        {{"--in-tray", "--action", "today"}, AppAction::today, false},
        {{"--action", "new-task"}, AppAction::new_task, true},
        {{"--action=capture-thoughts"}, AppAction::capture_thoughts, false},
        {{"--action="}, std::nullopt, false},
        {{"--action", "Today"}, std::nullopt, false},
        {{"--action", "bogus", "--action", "today"}, AppAction::today, false},
        {{"--action", "--action=today"}, std::nullopt, false},
        {{"--action"}, std::nullopt, false},
    };
    for (const auto& c : cases) {
        auto o = parse_launch_options(c.args);
        EXPECT_EQ(o.action, c.action) << c.args[0];
        EXPECT_EQ(o.start_hidden(), c.hidden) << c.args[0];
    }
    // The first link in argument order wins, whichever of the two forms it has. An empty join code
    // still counts as a link.
    EXPECT_EQ(find_link(V{"https://orvane-todo.app/orvane/join/", "orvane-todo://x"}), "orvane-todo://join/");
    EXPECT_EQ(find_link(V{"orvane-todo://open", "https://orvane-todo.app/orvane/join/a"}), "orvane-todo://open");
    EXPECT_EQ(find_link(V{"--in-tray"}), std::nullopt);
}

TEST(LaunchOptions, TellTheStdioModeAndItsClient) {
    struct Case {
        V args;
        bool stdio;
        std::optional<std::string> client;
    };
    // The mode needs the exact flag, and --client alone does not turn it on. A client name that is
    // refused leaves the mode on but without a client: 64 letters pass and 65 do not, and
    // capitals, an empty name, a stray byte or an extra argument also drop it.
    const Case cases[] = {
        {{}, false, {}},
        {{"--mcp-stdio"}, true, {}},
        {{"--client", "my-tool", "--mcp-stdio"}, true, "my-tool"},
        {{"--mcp-stdio", "--client", "my-tool"}, true, "my-tool"},
        {{"--mcp-stdio", "--client", "My-Tool"}, true, {}},
        {{"--mcp-stdio", "--client", std::string(65, 'a')}, true, {}},
        {{"--mcp-stdio", "--client", std::string(64, 'a')}, true, std::string(64, 'a')},
        {{"--mcp-stdio", "--client", ""}, true, {}},
        {{"--mcp-stdio", "--client", "my-tool", "extra"}, true, {}},
        {{"--mcp-stdio", "--client", "\xff"}, true, {}},
        {{"--client", "my-tool"}, false, {}},
        {{"--MCP-STDIO"}, false, {}},
        {{"--mcp-stdio=1"}, false, {}},
    };
    for (const auto& c : cases) {
        auto m = parse_stdio_arguments(c.args);
        // Prints the whole list, because the first case has no args[0] to name it by.
        ASSERT_EQ(m.has_value(), c.stdio) << ::testing::PrintToString(c.args);
        if (m) {
            EXPECT_EQ(m->client, c.client) << ::testing::PrintToString(c.args);
        }
    }
}

}  // namespace
}  // namespace orvane::shell
