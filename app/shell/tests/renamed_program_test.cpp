/*
 * Drives the follow-up work that runs when the program has a new name, with fakes in place of the
 * launch-at-login setting, the agent settings and the five-minute wait. Most tests set the answers
 * in a FollowUpRun, call go() once on the test's own thread, then read the counters and the
 * captured log lines. The last test goes through start_renamed_exe_check with real threads, so it
 * has to meet the worker at its first pass and join it before the counters may be read.
 */
#include "orvane/shell/start/renamed_program.hpp"

#include <gtest/gtest.h>

#include <pthread.h>

#include <future>

#include "orvane/base/log_sinks.hpp"
#include "orvane/shell/start/unlock_services.hpp"
#include "orvane/testing/capture_log_sink.hpp"

namespace orvane::shell {
namespace {

// Counts attempts rather than successes: the counter goes up before the scripted error is
// returned. A write leaves the enabled value as the test set it.
class FakeLaunchAtLogin final : public platform::LaunchAtLogin {
public:
    // Three states fit in here: on, off, and an error for a setting that can't be read. Off is the
    // default, so a test that expects a write has to switch it on first.
    std::expected<bool, std::string> enabled = false;
    std::optional<std::string> write_error;
    int writes = 0;
    std::expected<bool, std::string> is_enabled() override { return enabled; }
    std::expected<void, std::string> set_enabled(bool) override {
        ++writes;
        if (write_error) return std::unexpected(*write_error);
        return {};
    }
};

// Gives the same answer on every pass, so a script with try_again set never settles and runs into
// the limit on passes. The names are copied into strings because the span and its views only
// borrow the caller's storage, while the test reads them after the call is over.
class ScriptedRepointer final : public AgentSettingsRepointer {
public:
    RepointReport answer;
    int passes = 0;
    std::vector<std::string> old_names;
    std::filesystem::path program;
    RepointReport repoint(std::span<const std::filesystem::path>, const std::filesystem::path&,
                          std::span<const std::string_view> names, const std::filesystem::path& p) override {
        ++passes;
        old_names.assign(names.begin(), names.end());
        program = p;
        return answer;
    }
};

// Holds one run with its fakes and its log. The fakes are passed to the code by plain pointer,
// which is fine here because go() does the work before it returns.
struct FollowUpRun {
    FakeLaunchAtLogin launch;
    ScriptedRepointer repointer;
    std::shared_ptr<base::CaptureLogSink> sink = std::make_shared<base::CaptureLogSink>();
    int waits = 0;

    // Answers have to be set before this call, since the whole follow-up happens inside it. No
    // real time passes: the wait only checks that five minutes were asked for, counts the request
    // and returns true, which lets the next pass go ahead.
    void go(std::filesystem::path program, std::optional<std::filesystem::path> home = "/home/u") {
        auto router = std::make_shared<base::LogRouter>();
        router->add_sink(sink);
        follow_program_rename({.program = std::move(program),
                               .launch_at_login = &launch,
                               .repointer = &repointer,
                               .backups = "/data/agent-setup-backups",
                               .home = std::move(home),
                               .wait = [this](std::chrono::seconds s) {
                                   EXPECT_EQ(s, std::chrono::seconds(300));
                                   ++waits;
                                   return true;
                               },
                               .log = base::Logger(router, "orvane_app_lib")});
    }
    // Message and level both have to match; the comparison adds 1 for a matching line and 0 for
    // another.
    std::size_t warnings(std::string_view message) const {
        std::size_t n = 0;
        for (const auto& l : sink->lines()) n += l.message == message && l.level == base::LogLevel::warn;
        return n;
    }
};

TEST(RenamedProgram, OnlyTheCurrentStemInAnyCaseDoesTheWork) {
    for (auto [path, works] : {std::pair{"/opt/orvane/orvane-todo", true}, {"/opt/Orvane-TODO.bin", true},
                               {"/opt/orvane-todo2", false}, {"/opt/ovrane-app", false}, {"/opt/..", false}}) {
        FollowUpRun r;
        r.launch.enabled = true;
        r.go(path);
        EXPECT_EQ(r.launch.writes, works ? 1 : 0) << path;
        EXPECT_EQ(r.repointer.passes, works ? 1 : 0) << path;
    }
}

TEST(RenamedProgram, LaunchAtLoginIsWrittenAgainOnlyWhenOn) {
    FollowUpRun off;
    off.go("/opt/orvane-todo");
    EXPECT_EQ(off.launch.writes, 0);
    // Nothing at all is logged here, which also covers the repointer's default answer: a pass that
    // changed nothing stays silent.
    EXPECT_EQ(off.sink->size(), 0u);

    FollowUpRun unknown;
    // A setting that can't be read is treated like one that is off, so launch at login is not
    // turned on by mistake.
    unknown.launch.enabled = std::unexpected(std::string("no entry"));
    unknown.go("/opt/orvane-todo");
    EXPECT_EQ(unknown.launch.writes, 0);

    FollowUpRun on;
    on.launch.enabled = true;
    on.go("/opt/orvane-todo");
    EXPECT_TRUE(on.sink->contains("launch at login points at this program", base::LogLevel::info));

    FollowUpRun failing;
    failing.launch.enabled = true;
    failing.launch.write_error = "read-only";
    failing.go("/opt/orvane-todo");
    EXPECT_EQ(failing.sink->find("launch at login wasn't written again")->field("error"), "read-only");
}

TEST(RenamedProgram, AgentSettingsPassesRetryUpToADay) {
    FollowUpRun done;
    done.repointer.answer.changed = {"claude", "cursor"};
    done.go("/opt/orvane-todo");
    EXPECT_EQ(done.repointer.passes, 1);
    EXPECT_EQ(done.waits, 0);
    EXPECT_EQ(done.repointer.old_names, (std::vector<std::string>{"ovrane-app", "ovrane-app.exe"}));
    EXPECT_EQ(done.repointer.program, "/opt/orvane-todo");
    EXPECT_EQ(done.sink->find("agent settings moved to the renamed program")->field("changed"), "claude, cursor");

    FollowUpRun stuck;
    stuck.repointer.answer.still_old = {{"claude", "permission denied"}};
    stuck.repointer.answer.try_again = true;
    stuck.go("/opt/orvane-todo");
    // 288 passes at 300 seconds each make 86,400 seconds, one day. The script names one owner that
    // is still old, so each pass adds one warning and the two counts agree.
    EXPECT_EQ(stuck.repointer.passes, 288);
    EXPECT_EQ(stuck.warnings("agent settings still name the old program"), 288u);
    EXPECT_EQ(stuck.sink->find("agent settings still name the old program")->field("owner"), "claude");

    FollowUpRun homeless;
    // This passes an optional that does hold a path, but an empty one. It must count as no home
    // folder, so no pass is made.
    homeless.go("/opt/orvane-todo", std::filesystem::path());
    EXPECT_EQ(homeless.repointer.passes, 0);
}

// The program's own thread: the work happens there, and a quit during the
// five-minute wait between passes ends it at once.
TEST(RenamedProgram, TheProgramsThreadDoesTheWorkAndAQuitEndsItsWait) {
    struct Repointer final : AgentSettingsRepointer {
        std::promise<std::string> first_pass;
        int passes = 0;
        RepointReport repoint(std::span<const std::filesystem::path>, const std::filesystem::path&,
                              std::span<const std::string_view>, const std::filesystem::path&) override {
            // Linux limits a thread name to 15 characters and the closing null, so 16 bytes hold
            // any name; renamed-exe takes 11.
            char name[16] = {};
            pthread_getname_np(pthread_self(), name, sizeof name);
            // A promise accepts a value only once and throws on a second one, so only the first
            // pass sets it.
            if (++passes == 1) first_pass.set_value(name);
            // Asking for another try sends the thread into its wait, which is where the quit has
            // to reach it.
            return {.try_again = true};
        }
    };
    auto launch = std::make_shared<FakeLaunchAtLogin>();
    launch->enabled = true;
    auto repointer = std::make_shared<Repointer>();
    auto thread_name = repointer->first_pass.get_future();
    auto sink = std::make_shared<base::CaptureLogSink>();
    auto router = std::make_shared<base::LogRouter>();
    router->add_sink(sink);
    OwnedThreads threads;
    ASSERT_TRUE(start_renamed_exe_check(
        [&](std::string_view name, std::function<void()> body) { return threads.start(name, std::move(body)); },
        {.program = "/opt/orvane/orvane-todo",
         .launch_at_login = launch,
         .repointer = repointer,
         .home = "/home/u",
         .wait = [&](std::chrono::seconds s) { return threads.sleep(s); },
         .log = base::Logger(router, "orvane_app_lib")},
        "/data/agent-setup-backups"));
    // Blocks until the first pass has happened on the other thread. Without this, the stop below
    // could come before any work was done.
    EXPECT_EQ(thread_name.get(), "renamed-exe");
    // The counters are plain integers, so they are read only after the join. A single pass then
    // shows that the quit ended the wait without starting another.
    threads.stop_and_join();
    EXPECT_EQ(repointer->passes, 1);
    EXPECT_EQ(launch->writes, 1);

    // A starter that refuses never runs the body, so the launch and repointer fields can stay
    // unset. The refusal has to come back as false and leave a warning.
    auto refused = start_renamed_exe_check([](std::string_view, std::function<void()>) { return false; },
                                           {.log = base::Logger(router, "orvane_app_lib")}, "/data/b");
    EXPECT_FALSE(refused);
    EXPECT_TRUE(sink->contains("renamed program check not started", base::LogLevel::warn));
}

}  // namespace
}  // namespace orvane::shell
