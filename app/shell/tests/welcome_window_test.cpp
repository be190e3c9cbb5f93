// The welcome window is not built yet: asking the running program for it
// answers a code the page can show, not a window over a missing page.
#include <gtest/gtest.h>

#include "program_run.hpp"

namespace orvane::shell {
namespace {

TEST(WelcomeWindow, AskingForItAnswersNotAvailable) {
    testing::TempFolder folder;
    base::SystemClock clock;
    testing::ProgramRun run(folder.path(), clock);
    run.port.clear();
    auto answer = run.call("open_welcome", {{"isDark", false}});
    ASSERT_FALSE(answer);
    auto parsed = ipc::parse_invoke_error(ipc::failure_text(answer.error()));
    ASSERT_TRUE(parsed) << answer.error();
    EXPECT_EQ(parsed->code, "NOT_AVAILABLE");
    EXPECT_TRUE(run.port.calls().empty()) << "no window was shown or made";
}

}  // namespace
}  // namespace orvane::shell
