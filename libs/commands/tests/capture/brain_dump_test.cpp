// Planning an edited brain dump again through the command table: the lines
// reach the planner with their overrides, the context holds what capture
// learned for the words of all the lines only while learning is on, and
// the plan comes back as the page's reply.
#include "../tasks/tasks_fixture.hpp"

#include <algorithm>
#include <mutex>

#include "orvane/commands/capture/brain_dump.hpp"

using namespace orvane;
using namespace orvane::commands;
using namespace orvane::commands::tasks::testing;
using nlohmann::json;

namespace {

// Records what it was asked and answers one fixed plan.
class RecordingPlanner final : public capture::BrainDumpPlanner {
public:
    ipc::BrainDumpReply plan(const std::vector<capture::BrainDumpLine>& lines, const nlp::CaptureContext& context,
                             std::string_view) const override {
        // Guards the records while a command runs the planner; the tests read them without the
        // lock, after the reply is back.
        std::lock_guard lock(mutex);
        seen_lines = lines;
        // Emptied on each call, so a later empty list shows that the last plan got no signals, not
        // that nothing was added to old ones.
        seen_signals.clear();
        for (const auto& s : context.signals) seen_signals.push_back(s.feature + "/" + s.field);
        seen_lists = context.lists.size();
        ipc::BrainDumpReply r;
        r.gentle_greeting = "Two things.";
        r.suggested_today_count = 1;
        r.suggested_today_duration_minutes = 15;
        r.provider_used = "heuristic";
        return r;
    }
    // The records are mutable because plan is const in the interface and still has to write them.
    mutable std::mutex mutex;
    mutable std::vector<capture::BrainDumpLine> seen_lines;
    mutable std::vector<std::string> seen_signals;
    mutable std::size_t seen_lists = 0;
};

struct BrainDump : TaskDb {
    // The context gets only the address, so the planner is a fixture member and lives through the
    // whole test body.
    RecordingPlanner planner;
    void SetUp() override {
        TaskDb::SetUp();
        ctx->set_brain_dump_planner(&planner);
    }
};

// Two adjacent literals form one JSON text. Only the first line carries overrides; the second
// omits the key, which must read as an empty set.
const std::string kTwoLines =
    R"({"lines":[{"text":"pay rent","overrides":{"set":[{"field":"horizon","value":"today"}],"dismissed":[]}},)"
    R"({"text":"water the garden"}],"view":{"horizon":"today"}})";

}  // namespace

TEST_F(BrainDump, ReplanHandsTheLinesToThePlannerAndAnswersItsPlan) {
    // Two of the taught words occur in the lines, one in each; taxes occurs in neither and must
    // not reach the planner.
    ASSERT_TRUE(db->record_capture_signal(std::vector<std::string>{"rent"}, "estimate_minutes", "15", 2, 0));
    ASSERT_TRUE(db->record_capture_signal(std::vector<std::string>{"garden"}, "emotional_weight", "quick_win", 2, 0));
    ASSERT_TRUE(db->record_capture_signal(std::vector<std::string>{"taxes"}, "estimate_minutes", "60", 2, 0));

    const auto reply = ok("replan_brain_dump", kTwoLines);
    // The planner sets neither tasks nor the fallback notice, yet both must appear in the reply,
    // as an empty array and as null.
    EXPECT_EQ(reply, (json{{"gentle_greeting", "Two things."},
                           {"suggested_today_count", 1},
                           {"suggested_today_duration_minutes", 15},
                           {"tasks", json::array()},
                           {"provider_used", "heuristic"},
                           {"fallback_notice", nullptr}}));
    ASSERT_EQ(planner.seen_lines.size(), 2u);
    EXPECT_EQ(planner.seen_lines[0].text, "pay rent");
    EXPECT_EQ(planner.seen_lines[0].overrides.set, (std::vector<nlp::CaptureFieldValue>{{"horizon", "today"}}));
    EXPECT_TRUE(planner.seen_lines[1].overrides.set.empty());
    EXPECT_EQ(planner.seen_lists, 1u);  // the Inbox
    // Words of both lines, and only those.
    std::sort(planner.seen_signals.begin(), planner.seen_signals.end());
    // Each entry is the word and its field, so the pair shows that both lines were searched.
    // Sorting first keeps the test free of the order in which signals arrive.
    EXPECT_EQ(planner.seen_signals, (std::vector<std::string>{"garden/emotional_weight", "rent/estimate_minutes"}));

    // The signals stay in the database; only the setting changes, so an empty list afterwards
    // comes from the switch.
    ASSERT_TRUE(db->update_settings([](db::AppSettings& s) { s.capture_learning = false; }));
    ok("replan_brain_dump", kTwoLines);
    EXPECT_TRUE(planner.seen_signals.empty());
}

TEST_F(BrainDump, ReplanAnswersTheLockAndAMissingPlanner) {
    ctx->set_brain_dump_planner(nullptr);
    EXPECT_EQ(json::parse(refused("replan_brain_dump", kTwoLines)),
              (json{{"code", "NOT_AVAILABLE"}, {"args", {{"command", "replan_brain_dump"}}}}));
    // The planner is still missing at this point, so getting the lock answer shows that the lock
    // is checked first. It is compared as a plain word, while the refusal above is JSON with a
    // code and arguments.
    ctx->begin_erase();
    EXPECT_EQ(refused("replan_brain_dump", kTwoLines), "ORVANE_LOCKED");
}
