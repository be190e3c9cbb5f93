// The step list merge of set_subtasks: the table of seen / sent / stored
// cases, the sources of new steps, completion times, and the command on a
// real database (lock check, ids of other tasks' steps).
#include "tasks_fixture.hpp"

using namespace orvane;
using namespace orvane::commands::tasks;
using namespace orvane::commands::tasks::testing;
using nlohmann::json;

namespace {

const base::Uuid kTask = *base::Uuid::parse("11111111-1111-4111-8111-111111111111");

std::string id_of(char c) { return std::string(8, c) + "-aaaa-4aaa-8aaa-aaaaaaaaaaaa"; }

domain::Timestamp at(std::int64_t s) { return *domain::Timestamp::from_unix(s); }

domain::Subtask stored_step(char c, std::string title = {}, bool done = false) {
    domain::Subtask s;
    s.id = *base::Uuid::parse(id_of(c));
    s.task_id = kTask;
    s.title = title.empty() ? std::string(1, c) : title;
    s.is_completed = done;
    if (done) s.completed_at = at(100);
    s.created_at = at(50);
    return s;
}

domain::StepPayload sent_step(char c, std::string title = {}, bool done = false) {
    return {id_of(c), title.empty() ? std::string(1, c) : title, done, std::nullopt};
}

std::string titles(const std::vector<domain::Subtask>& steps) {
    std::string out;
    for (const auto& s : steps) out += s.title;
    return out;
}

std::vector<domain::StepPayload> sent_of(const std::string& letters) {
    std::vector<domain::StepPayload> out;
    for (char c : letters) out.push_back(sent_step(c));
    return out;
}

std::vector<domain::Subtask> stored_of(const std::string& letters) {
    std::vector<domain::Subtask> out;
    for (char c : letters) out.push_back(stored_step(c));
    return out;
}

}  // namespace

TEST(StepMerge, SeenSentStoredTable) {
    struct Case {
        std::optional<std::string> seen;
        std::string sent, stored, result;
    };
    const std::vector<Case> cases = {
        {"AB", "ABD", "ABC", "ABDC"},    // an agent's C keeps its place, D goes after B
        {"ABC", "CAB", "ABCE", "CABE"},  // a reorder: sent order, then the others
        {"AB", "A", "AB", "A"},          // the user deleted B
        {"AB", "AB", "A", "A"},          // B deleted elsewhere is not brought back
        {"", "A", "AB", "AB"},           // an empty seen list removes nothing
        {std::nullopt, "A", "AB", "A"},  // no seen list: the sent list replaces
        {std::nullopt, "AA", "", "A"},   // a repeated id counts once
        {"AB", "AAB", "AB", "AB"},
        {"A", "DA", "A", "DA"},          // a new step first goes to the front
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("seen " + c.seen.value_or("none") + " sent " + c.sent + " stored " + c.stored);
        std::optional<std::vector<domain::StepPayload>> seen;
        if (c.seen) seen = sent_of(*c.seen);
        auto out = merge_step_list(kTask, sent_of(c.sent), seen, stored_of(c.stored), at(200));
        EXPECT_EQ(titles(out), c.result);
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].order_index, static_cast<std::int32_t>(i));
            EXPECT_EQ(out[i].task_id, kTask);
        }
    }
}

TEST(StepMerge, ChangesMadeElsewhereSurviveWhatThePageSawUnchanged) {
    const std::vector<domain::StepPayload> seen = {sent_step('A', "old"), sent_step('B', "b")};
    const std::vector<domain::Subtask> stored = {stored_step('A', "renamed elsewhere", true), stored_step('B', "b")};
    // A sent back as seen: the stored title and tick stay; B renamed by the user.
    auto out = merge_step_list(kTask, {sent_step('A', "old"), sent_step('B', "mine", true)}, seen, stored, at(200));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].title, "renamed elsewhere");
    EXPECT_TRUE(out[0].is_completed);
    EXPECT_EQ(out[0].completed_at, at(100));
    EXPECT_EQ(out[1].title, "mine");
    EXPECT_EQ(out[1].completed_at, at(200));
    // Unticking clears the completion time.
    out = merge_step_list(kTask, {sent_step('A', "x", false)}, std::nullopt, stored, at(300));
    EXPECT_FALSE(out[0].is_completed);
    EXPECT_EQ(out[0].completed_at, std::nullopt);
    EXPECT_EQ(out[0].created_at, at(50));
}

TEST(StepMerge, NewStepsKeepThePagesIdsAndGetCheckedSources) {
    domain::Subtask ai = stored_step('A');
    ai.source.value = domain::AiGeneratedSource{4, "openai:x"};
    struct Case {
        std::optional<domain::StepSourcePayload> source;
        std::optional<domain::AiGeneratedSource> expected;
    };
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt},
        {domain::StepSourcePayload{9, "  "}, std::nullopt},
        {domain::StepSourcePayload{0, " m "}, domain::AiGeneratedSource{1, "m"}},
        {domain::StepSourcePayload{9, "m"}, domain::AiGeneratedSource{5, "m"}},
        {domain::StepSourcePayload{3, std::string(100, 'x')}, domain::AiGeneratedSource{3, std::string(80, 'x')}},
    };
    for (const auto& c : cases) {
        auto out = merge_step_list(kTask, {{"page-made", "n", false, c.source}}, std::nullopt, {}, at(200));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_NE(out[0].id.to_string(), "page-made");
        EXPECT_EQ(out[0].created_at, at(200));
        if (c.expected) EXPECT_EQ(std::get<domain::AiGeneratedSource>(out[0].source.value), *c.expected);
        else EXPECT_TRUE(std::holds_alternative<domain::ManualSource>(out[0].source.value));
    }
    // A stored AI step sent back without a source keeps its own.
    auto out = merge_step_list(kTask, {sent_step('A')}, std::nullopt, {ai}, at(200));
    EXPECT_EQ(out[0].source, ai.source);
    EXPECT_EQ(out[0].id, ai.id);
    // A new step keeps the page's UUID, so the page's next save names it.
    out = merge_step_list(kTask, {sent_step('e')}, std::vector<domain::StepPayload>{}, {ai}, at(200));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].title, "e");
    EXPECT_EQ(out[0].id.to_string(), id_of('e'));
}

TEST_F(TaskDb, SetSubtasksStoresTheMergeAndKeepsOtherTasksStepsApart) {
    const auto a = save(R"({"title":"a"})")["id"].get<std::string>();
    const auto b = save(R"({"title":"b"})")["id"].get<std::string>();
    const auto steps = [&](const std::string& task, const std::string& list, const std::string& extra = "") {
        return call("set_subtasks", R"({"taskId":")" + task + R"(","steps":)" + list + extra + "}");
    };
    ASSERT_TRUE(steps(a, R"([{"id":"x","title":"one","is_completed":false}])"));
    const auto a_step = stored(a).subtasks.at(0).id.to_string();
    // Task b sends a's step id: a new step of b under a fresh id, a's step untouched.
    ASSERT_TRUE(steps(b, R"([{"id":")" + a_step + R"(","title":"taken","is_completed":true}])"));
    EXPECT_EQ(stored(a).subtasks.at(0).title, "one");
    ASSERT_EQ(stored(b).subtasks.size(), 1u);
    EXPECT_NE(stored(b).subtasks[0].id.to_string(), a_step);
    EXPECT_EQ(stored(b).subtasks[0].title, "taken");

    // Two saves in a row from the page: the second names the step the first
    // made, so nothing is lost and the order holds.
    const std::string first = "5e0c2a1b-1111-4111-8111-111111111111", second = "5e0c2a1b-2222-4222-8222-222222222222";
    const auto step = [](const std::string& id, const std::string& title) {
        return R"({"id":")" + id + R"(","title":")" + title + R"(","is_completed":false})";
    };
    const auto c = save(R"({"title":"c"})")["id"].get<std::string>();
    ASSERT_TRUE(steps(c, "[" + step(first, "Find her new number") + "]", R"(,"seen":[])"));
    ASSERT_TRUE(steps(c, "[" + step(first, "Find her new number") + "," + step(second, "Pick a time") + "]",
                      R"(,"seen":[)" + step(first, "Find her new number") + "]"));
    const auto kept = stored(c).subtasks;
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].title, "Find her new number");
    EXPECT_EQ(kept[0].id.to_string(), first);
    EXPECT_EQ(kept[1].title, "Pick a time");

    EXPECT_EQ(call("set_subtasks", R"({"taskId":"nope","steps":[]})").error(),
              "UUID parsing failed: invalid character: found `n` at 1");
    raw("UPDATE tasks SET is_locked = 1 WHERE id = '" + a + "'");
    EXPECT_EQ(steps(a, "[]").error(), "TASK_LOCKED");
    EXPECT_EQ(stored(a).subtasks.size(), 1u);
    EXPECT_EQ(ipc::failure_text(call("set_subtasks", R"({"taskId":")" + a + R"(","steps":[{"id":"x","title":"t"}]})").error()).find(
                  "missing field `is_completed`") != std::string::npos,
              true);
    ctx->begin_erase();
    EXPECT_EQ(steps(b, "[]").error(), "ORVANE_LOCKED");
}

// A step stored past the cap before it came may be sent back as it is while
// the others change; a new or changed one past it is refused, nothing written.
TEST_F(TaskDb, AStepStoredPastItsCapMayStayButNoneIsSavedSo) {
    const auto task = save(R"({"title":"t"})")["id"].get<std::string>();
    const std::string refused = R"({"code":"STEP_TOO_LONG","args":{}})";
    const std::string longer(10'001, 's');
    const auto steps = [&](const std::string& list) {
        return call("set_subtasks", R"({"taskId":")" + task + R"(","steps":[)" + list + "]}");
    };
    const auto step = [](const std::string& id, const std::string& title) {
        return R"({"id":")" + id + R"(","title":")" + title + R"(","is_completed":false})";
    };
    EXPECT_EQ(ipc::failure_text(steps(step("new", longer)).error()), refused);
    ASSERT_TRUE(steps(step("new", "short")));
    const auto first = stored(task).subtasks.at(0).id.to_string();
    raw("UPDATE subtasks SET title = '" + longer + "' WHERE id = '" + first + "'");
    ASSERT_TRUE(steps(step(first, longer) + "," + step("next", "more")));
    EXPECT_EQ(stored(task).subtasks.size(), 2u);
    EXPECT_EQ(ipc::failure_text(steps(step(first, longer + "s")).error()), refused);
    EXPECT_EQ(stored(task).subtasks.size(), 2u);
    EXPECT_EQ(stored(task).subtasks.at(0).title, longer);
}
