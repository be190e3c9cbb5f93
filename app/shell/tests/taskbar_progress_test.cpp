// Long vault steps on the dock: the first report of a step looks again after
// 600 ms, later ones show at once past that mark, and the end clears the bar.
// The step's clock and the delayed look are in the test's hand.
#include <gtest/gtest.h>

#include <cstdio>

#include "orvane/shell/start/taskbar_progress.hpp"

namespace orvane::shell {
namespace {

using namespace std::chrono_literals;

// Keeps each call as text with two decimals, so a whole run can be compared as one list.
struct RecordingDock final : platform::LauncherProgress {
    std::vector<std::string> calls;
    void show(std::optional<double> fraction) override {
        char text[32];
        // The -1 only gives the format a number to print; without a fraction the next line stores
        // "show unknown" instead.
        std::snprintf(text, sizeof text, "show %.2f", fraction.value_or(-1));
        calls.push_back(fraction ? text : "show unknown");
    }
    void clear() override { calls.push_back("clear"); }
};

// Plays one vault step against a TaskbarProgress. progress is declared last because it is built
// from dock, and its callbacks use this, so a Step must not be moved.
struct Step {
    RecordingDock dock;
    std::optional<boot::VaultProgress> record;
    std::chrono::milliseconds elapsed{0};
    std::function<void()> look;  // the delayed look, run when the test says
    std::vector<std::chrono::milliseconds> waits;
    TaskbarProgress progress{dock,
                             [this]() -> TaskbarProgress::ReadProgress::result_type {
                                 // An empty record is how progress learns, on reading back, that
                                 // the step has ended.
                                 if (!record) return std::nullopt;
                                 return std::pair{*record, std::chrono::steady_clock::duration(elapsed)};
                             },
                             [this](std::function<void()> body) {
                                 // Holds the look instead of running it; a newer one would replace
                                 // it.
                                 look = std::move(body);
                                 return true;
                             },
                             [this](std::chrono::milliseconds d) {
                                 // Notes the length and returns at once, so no test really waits.
                                 waits.push_back(d);
                                 return true;
                             }};

    void report(std::optional<std::uint8_t> percent, std::chrono::milliseconds at) {
        // The record and the elapsed time are set before follow, which may read them back through
        // the callback.
        record = boot::VaultProgress{.phase = boot::ProgressPhase::moving, .step = 1, .steps = 2, .percent = percent};
        elapsed = at;
        progress.follow(record);
    }
    void end() {
        record.reset();
        progress.follow(std::nullopt);
    }
    void run_look(std::chrono::milliseconds at) {
        elapsed = at;
        ASSERT_TRUE(look);
        // look is emptied before the body runs, so one look cannot run twice and the body may set
        // a new one.
        std::exchange(look, nullptr)();
    }
};

TEST(DockProgress, AShortStepNeverShows) {
    Step s;
    s.report(std::nullopt, 0ms);
    s.report(50, 200ms);
    s.end();
    // The look comes after the end, finds no record and shows nothing. The report at 200 ms asked
    // for no second wait, so waits holds a single 600 ms.
    s.run_look(600ms);
    EXPECT_TRUE(s.dock.calls.empty());
    EXPECT_EQ(s.waits, std::vector<std::chrono::milliseconds>{600ms});
}

TEST(DockProgress, ALongStepShowsFromTheMarkAndGoesAtTheEnd) {
    Step s;
    s.report(std::nullopt, 0ms);
    s.report(10, 300ms);  // before the mark: the one look waits
    s.run_look(600ms);
    s.report(40, 900ms);
    s.report(250, 1200ms);
    s.end();
    s.end();
    // The look at 600 ms shows the latest percent, 10, as 0.10. The report at 900 ms shows 0.40 at
    // once, 250 percent is held to 1.00, and two ends give a single clear.
    EXPECT_EQ(s.dock.calls, (std::vector<std::string>{"show 0.10", "show 0.40", "show 1.00", "clear"}));
}

TEST(DockProgress, AStepThatEndsWhileTheBarIsSetLeavesNoBar) {
    // Ends the step from inside show, the moment when a bar could be left standing after its step.
    struct EndingDock final : platform::LauncherProgress {
        Step* step = nullptr;
        std::vector<std::string> calls;
        void show(std::optional<double>) override {
            calls.push_back("show");
            step->record.reset();  // the step ends meanwhile
        }
        void clear() override { calls.push_back("clear"); }
    } dock;
    Step s;
    dock.step = &s;
    TaskbarProgress progress{dock, [&s]() -> TaskbarProgress::ReadProgress::result_type {
                                 if (!s.record) return std::nullopt;
                                 // A fixed 900 ms lies past the 600 ms mark, so the bar is due.
                                 return std::pair{*s.record, std::chrono::steady_clock::duration(900ms)};
                             }};
    s.record = boot::VaultProgress{.percent = 70};
    progress.follow(s.record);
    progress.follow(std::nullopt);
    // Exactly one clear follows the show, although the end appears both in the emptied record and
    // in follow(std::nullopt).
    EXPECT_EQ(dock.calls, (std::vector<std::string>{"show", "clear"}));
}

}  // namespace
}  // namespace orvane::shell
