// What the upkeep finds while the program runs goes to every window as
// vault-notice, and stays with the vault's status for a page that reads it
// later.
#include <gtest/gtest.h>

#include <algorithm>

#include "program_run.hpp"

namespace orvane::shell {
namespace {

TEST(VaultNotice, TheUpkeepsNoticeReachesEveryWindowAndTheStatus) {
    testing::TempFolder folder;
    base::SystemClock clock;
    testing::ProgramRun run(folder.path(), clock);
    run.port.clear();
    run.driver->notice_sink()("backup_failed", "The backup didn't \"work\".");
    EXPECT_EQ(run.port.calls(),
              std::vector<std::string>{R"(emit vault-notice {"kind":"backup_failed","text":"The backup didn't \"work\"."})"});
    const auto status = run.ok("vault_status");
    const auto& notices = status["notices"];
    EXPECT_NE(std::find(notices.begin(), notices.end(), "The backup didn't \"work\"."), notices.end()) << status.dump();
}

}  // namespace
}  // namespace orvane::shell
