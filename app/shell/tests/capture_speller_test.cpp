// Quick capture in the running program asks the one spell checker of the
// process, started on the first check in the interface language; here a
// word list stands in for the system's dictionaries.
#include <gtest/gtest.h>

#include "orvane/testing/word_list_speller.hpp"
#include "program_run.hpp"

namespace orvane::shell {
namespace {

TEST(CaptureSpeller, TheProgramsSpellerAnswersTheCaptureParse) {
    testing::TempFolder folder;
    base::SystemClock clock;
    std::vector<std::string> started;
    InstallationOptions installation;
    installation.start_speller = [&](std::string ui_language) -> std::shared_ptr<platform::SpellService> {
        started.push_back(std::move(ui_language));
        return std::make_shared<platform::WordListSpeller>(std::vector<platform::WordList>{
            {"en", {"call", "the", "plumber"}, {{"plumbr", {"plumber"}}}}});
    };
    testing::ProgramRun run(folder.path(), clock, {.installation = std::move(installation)});
    EXPECT_TRUE(started.empty()) << "no checker before the first check";

    auto parsed = run.ok("parse_capture", {{"rawText", "call the plumbr"}});
    EXPECT_EQ(parsed["title"], "call the plumber") << parsed.dump();
    run.ok("parse_capture", {{"rawText", "call the plumber"}});
    ASSERT_EQ(started.size(), 1u) << "one checker for the process";
    EXPECT_FALSE(started[0].empty());
}

}  // namespace
}  // namespace orvane::shell
