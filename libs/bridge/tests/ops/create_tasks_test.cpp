/*
 * Runs create_tasks through the shared fixture and checks the answer, the tasks left in the
 * database and the activity rows of the batch. A call can succeed while items in it fail: `ok`
 * returns the answer with one result for each item, and `refused` is for calls turned down as a
 * whole. Calls with a client_request_id are matched against the rows of earlier calls by the same
 * client, and those rows decide between a replay, a refusal and a new run. The clients used are
 * `writer` and `inbox_only`, which can reach only the Inbox.
 */
#include "ops/op_fixture.hpp"

namespace orvane::bridge::ops {
namespace {

using nlohmann::json;
using testing::OpTest;

class CreateTasks : public OpTest {
protected:
    // nlohmann::json guesses from the shape of a braced list whether it is an array or an object.
    // Going through std::vector<json> settles it as an array, even for a single item.
    json items(std::initializer_list<json> list) { return json(std::vector<json>(list)); }
    // Only for an item that was refused: a saved one has no "error" member, and the const
    // operator[] must not be given an absent key.
    std::string first_code(const json& answer, std::size_t i) { return answer["results"][i]["error"]["code"]; }
};

TEST_F(CreateTasks, EachItemIsSavedOrRefusedAlone) {
    // Three pinned tasks use up the pins, so the fourth pin in the batch below is refused and its
    // error holds three current ones.
    for (int i = 0; i < 3; ++i)
        ok(writer, "create_tasks", {{"items", items({{{"title", "Pinned " + std::to_string(i)}, {"is_pinned", true}}})}});
    // Items 0, 2 and 6 are saved, the other six refused. Items see what earlier ones in the same
    // call saved: item 1 collides with item 0 because names are compared without regard to case or
    // repeated spaces, and item 2 passes only through allow_duplicate.
    const auto answer = ok(writer, "create_tasks",
                           {{"items", items({{{"title", "Buy milk"}, {"horizon", "today"}},
                                             {{"title", "buy  MILK"}},
                                             {{"title", "Buy milk"}, {"allow_duplicate", true}},
                                             {{"title", "Fourth pin"}, {"is_pinned", true}},
                                             {{"titel", "typo"}},
                                             "not an object",
                                             {{"title", "Errand"}, {"list_name", "Shop"}, {"create_list_if_missing", true},
                                              {"tags", {"Work", "work", "Home"}}, {"create_tags_if_missing", true}},
                                             {{"title", "Lost"}, {"list_name", "Nowhere"}},
                                             {{"title", "Untagged"}, {"tags", {"Work", "Garden"}}}})}});
    EXPECT_EQ(answer["succeeded"], 3);
    EXPECT_EQ(answer["failed"], 6);
    EXPECT_EQ(answer["replayed"], false);
    EXPECT_TRUE(answer.contains("today"));  // the first is planned for today
    const struct {
        std::size_t index;
        std::string_view code;
    } refusals[] = {{1, "DUPLICATE_TASK"}, {3, "PIN_LIMIT"}, {4, "VALIDATION"},
                    {5, "VALIDATION"},     {7, "NOT_FOUND"}, {8, "NOT_FOUND"}};
    for (const auto& r : refusals) EXPECT_EQ(first_code(answer, r.index), r.code) << r.index;
    const auto& results = answer["results"];
    EXPECT_EQ(results[1]["error"]["existing"]["id"], results[0]["task"]["id"]);
    EXPECT_EQ(results[3]["error"]["current"].size(), 3u);
    EXPECT_EQ(results[4]["error"]["fields"][0]["field"], "titel");
    // A misspelt key costs two errors: first the unknown "titel", then the title that is missing
    // because of it.
    EXPECT_EQ(results[4]["error"]["fields"][1], (json{{"field", "title"}, {"message", "Required."}}));
    // An item that isn't an object has no field to point at, so the error names "arguments".
    EXPECT_EQ(results[5]["error"]["fields"][0]["field"], "arguments");
    // Only the unknown tag is listed. "Work" exists by now, made by item 6 of the same call.
    EXPECT_EQ(results[8]["error"]["tags"], json::array({"Garden"}));
    const auto& errand = results[6]["task"];
    EXPECT_EQ(errand["list_name"], "Shop");
    // "Work" and "work" are one tag, so three names give two tags. Sorting keeps the test from
    // depending on their order.
    auto tags = errand["tags"].get<std::vector<std::string>>();
    std::ranges::sort(tags);
    EXPECT_EQ(tags, (std::vector<std::string>{"Home", "Work"}));
    for (std::size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i]["index"], i);

    // Every item left one row of the batch, and nothing of the refused ones stayed.
    EXPECT_EQ(live_tasks(), 6u);
    std::vector<db::ApiActivity> rows;
    ASSERT_TRUE(database->agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
        rows = TRY(w.batch_activity(answer["batch_id"].get<std::string>()));
        return {};
    }));
    // Refused items are recorded too: three saved and six refused make nine rows. The pinned tasks
    // came from separate calls and so belong to other batches.
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[1].result_code, "DUPLICATE_TASK");
    EXPECT_FALSE(rows[1].undo_json);
    ASSERT_TRUE(rows[6].undo_json);
    // The undo record has null for "before" because the task didn't exist, and "made" holds the
    // one list and two tags created along with it. The refused item's row above has no undo
    // record.
    const auto undo = json::parse(*rows[6].undo_json);
    EXPECT_EQ(undo["before"], nullptr);
    EXPECT_EQ(undo["op"], "create_tasks");
    EXPECT_EQ(undo["made"]["lists"].size(), 1u);
    EXPECT_EQ(undo["made"]["tags"].size(), 2u);
    EXPECT_EQ(*rows[6].undo_json, undo.dump());  // compact, keys in order
}

TEST_F(CreateTasks, ARefusedItemLeavesNoListBehindAndTheBatchSizeIsChecked) {
    ok(writer, "create_tasks", {{"items", items({{{"title", "Pin"}, {"is_pinned", true}}})}});
    ok(writer, "create_tasks", {{"items", items({{{"title", "Pin 2"}, {"is_pinned", true}}})}});
    ok(writer, "create_tasks", {{"items", items({{{"title", "Pin 3"}, {"is_pinned", true}}})}});
    // The item asks for a new list and is refused for its pin. The list must not outlive the
    // refusal, whichever of the two is handled first.
    const auto answer = ok(writer, "create_tasks",
                           {{"items", items({{{"title", "x"}, {"is_pinned", true}, {"list_name", "Temp"},
                                              {"create_list_if_missing", true}}})}});
    EXPECT_EQ(first_code(answer, 0), "PIN_LIMIT");
    const auto lists = database->lists();
    ASSERT_TRUE(lists);
    for (const auto& l : *lists) EXPECT_NE(l.name, "Temp");
    // The sizes just outside the accepted range of 1 to 100. Here the whole call is refused. The
    // repeated title "t" can't be the cause, as a duplicate only refuses its own item.
    const std::size_t counts[] = {0, 101};
    for (const auto n : counts) {
        const auto e = refused(writer, "create_tasks", {{"items", json(std::vector<json>(n, {{"title", "t"}}))}});
        EXPECT_EQ(e.code, BridgeErrorCode::validation) << n;
    }
    std::vector<json> hundred;
    for (int i = 0; i < 100; ++i) hundred.push_back({{"title", "Task " + std::to_string(i)}});
    // One bad item in a batch of the largest size: the 99 around it are still saved, and the error
    // stays at index 57.
    hundred[57] = {{"title", ""}};
    const auto big = ok(writer, "create_tasks", {{"items", hundred}});
    EXPECT_EQ(big["succeeded"], 99);
    EXPECT_EQ(big["failed"], 1);
    EXPECT_EQ(first_code(big, 57), "VALIDATION");
}

TEST_F(CreateTasks, ACivilDueDateEndsTheDayInTheTasksZone) {
    const auto answer = ok(writer, "create_tasks",
                           {{"items", items({{{"title", "Tax"}, {"due_date", "2026-11-16"},
                                              {"time_zone", "Europe/Amsterdam"}}})}});
    // Amsterdam is at UTC+1 in November, so 23:59:59 local time is 22:59:59Z. A date in summer, at
    // UTC+2, would give 21:59:59Z.
    EXPECT_EQ(answer["results"][0]["task"]["due_date"], "2026-11-16T22:59:59Z");
}

TEST_F(CreateTasks, ARetriedCallIsAnsweredFromItsFirstRun) {
    // The third item repeats the first, so the batch has a refusal in it and the replay has to
    // return that as well as the two saved tasks.
    const json args = {{"items", items({{{"title", "A"}}, {{"title", "B"}}, {{"title", "A"}}})},
                       {"client_request_id", "req-1"}};
    const auto first = ok(writer, "create_tasks", args);
    EXPECT_EQ(first["client_request_id"], "req-1");
    const auto again = ok(writer, "create_tasks", args);
    EXPECT_EQ(again["replayed"], true);
    EXPECT_FALSE(again.contains("client_request_id"));
    EXPECT_EQ(again["batch_id"], first["batch_id"]);
    EXPECT_EQ(again["results"][0]["task"]["id"], first["results"][0]["task"]["id"]);
    EXPECT_EQ(again["results"][2]["error"]["code"], "DUPLICATE_TASK");
    EXPECT_EQ(again["results"][2]["error"]["message"], "A task with that name is already there.");
    // Still two tasks: the second call wrote nothing.
    EXPECT_EQ(live_tasks(), 2u);

    // Another client's key is its own.
    const auto other = add_client("other", {db::AgentScope::read, db::AgentScope::write}, std::nullopt);
    EXPECT_EQ(ok(other, "create_tasks", {{"items", items({{{"title", "C"}}})}, {"client_request_id", "req-1"}})["replayed"],
              false);
}

TEST_F(CreateTasks, AnEarlierCallsRowsDecideWhetherItRunsAgain) {
    // Rows as a call cut short would have left them.
    auto seed = [&](std::string key, std::string action, std::vector<std::string> codes) {
        // ASSERT_TRUE returns from this lambda only, so a failed seed is reported but the test
        // goes on.
        ASSERT_TRUE(database->agent_work(db::Actor{"agent", "x"}, [&](db::AgentWork& w) -> db::DbResult<bool> {
            for (std::size_t i = 0; i < codes.size(); ++i) {
                db::NewApiActivity r;
                r.client_id = "writer";
                r.batch_id = "batch-" + key;
                // Only the first row of a seeded batch carries the request key; the others belong
                // to it through the batch id.
                if (i == 0) r.request_key = key;
                r.action = action;
                r.entity = "task";
                r.result_code = codes[i];
                r.at = domain::timestamp_now(clock);
                TRY(w.record_activity(r));
            }
            return true;
        }));
    };
    // Three histories for a key: used by another action, stopped after one item was saved, and
    // failed before anything was saved.
    seed("other-tool", "add_steps", {"OK"});
    seed("cut", "create_tasks", {"OK", "INTERNAL"});
    seed("nothing", "create_tasks", {"INTERNAL"});
    const json two = items({{{"title", "P"}}, {{"title", "Q"}}});

    auto e = refused(writer, "create_tasks", {{"items", two}, {"client_request_id", "other-tool"}});
    EXPECT_EQ(e.fields["fields"][0]["message"],
              "This client_request_id was already used for another request. Use a new one.");
    // An OK row means that part of the batch was saved, and a second run could double it, so the
    // call is refused. The seed wrote activity rows but no task, which is why "saved" is empty.
    e = refused(writer, "create_tasks", {{"items", two}, {"client_request_id", "cut"}});
    EXPECT_EQ(e.fields["fields"][0]["field"], "client_request_id");
    EXPECT_EQ(e.fields["saved"], json::array());  // its one task isn't there any more
    EXPECT_TRUE(e.hint);
    EXPECT_EQ(live_tasks(), 0u);
    // With only an INTERNAL row nothing was saved, so the key may run. After that the new run
    // answers for it: the next call is a replay and the count stays at two.
    const auto ran = ok(writer, "create_tasks", {{"items", two}, {"client_request_id", "nothing"}});
    EXPECT_EQ(ran["replayed"], false);
    EXPECT_EQ(ran["succeeded"], 2);
    EXPECT_EQ(ok(writer, "create_tasks", {{"items", two}, {"client_request_id", "nothing"}})["replayed"], true);
    EXPECT_EQ(live_tasks(), 2u);
}

TEST_F(CreateTasks, AClientLimitedToTheInboxWritesAndReadsItsTasks) {
    const auto made = ok(inbox_only, "create_tasks", {{"items", items({{{"title", "Mine"}}})}});
    const auto id = made["results"][0]["task"]["id"];
    EXPECT_EQ(ok(inbox_only, "get_task", {{"id", id}})["title"], "Mine");
    EXPECT_EQ(ok(inbox_only, "complete_task", {{"id", id}})["changed"], true);
    // The call goes through and the item is refused: create_list_if_missing doesn't let a client
    // that is held to given lists make a new one.
    const auto e = ok(inbox_only, "create_tasks",
                      {{"items", items({{{"title", "Elsewhere"}, {"list_name", "New"}, {"create_list_if_missing", true}}})}});
    EXPECT_EQ(e["results"][0]["error"]["message"], "No list like that. This client can only use the lists it was given.");
}

}  // namespace
}  // namespace orvane::bridge::ops
