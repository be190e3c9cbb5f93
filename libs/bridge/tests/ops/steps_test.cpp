/*
 * Tests the tools that add, update, reorder and remove the steps of a task. The helpers make a
 * task, add steps and read the titles back through get_task, so the tests see the stored order and
 * not only the answer of the last call. They cover refusals of single items within a batch,
 * repeats under the same client_request_id, and the activity entries that reach the sink.
 */
#include "ops/op_fixture.hpp"

namespace orvane::bridge::ops {
namespace {

using nlohmann::json;
using testing::OpTest;

class Steps : public OpTest {
protected:
    // Always made by writer, so a task can be put in a list that a limited client doesn't see.
    std::string make(json item = {{"title", "Move house"}}) {
        const auto a = ok(writer, "create_tasks", {{"items", json::array({item})}});
        return a["results"][0]["task"]["id"];
    }
    // Single items may fail while the call as a whole succeeds; ok() checks only the latter, and
    // the caller has to look into "results" for the rest.
    json add(const std::string& task, json steps, std::optional<std::string> key = std::nullopt) {
        json args = {{"task_id", task}, {"steps", std::move(steps)}};
        if (key) args["client_request_id"] = *key;
        return ok(writer, "add_steps", args);
    }
    std::vector<std::string> titles(const std::string& task) {
        std::vector<std::string> out;
        const auto detail = ok(writer, "get_task", {{"id", task}});
        for (const auto& s : detail["steps"]) out.push_back(s["title"]);
        return out;
    }
};

TEST_F(Steps, AddStepsSavesOrRefusesEachItemInOrder) {
    const auto t = make();
    // Saved in a call of its own, so that "  PACK " below clashes with a step already stored:
    // titles are compared without regard to case or outer spaces.
    add(t, {{{"title", "Pack"}}});
    const auto a = add(t, json::array({{{"title", "Book van"}},
                                       {{"title", "  PACK "}},
                                       "a text",
                                       nullptr,
                                       {{"colour", "red"}, {"title", std::string(501, 'x')}},
                                       {{"title", "book VAN"}},
                                       {{"title", "book van"}, {"allow_duplicate", true}, {"done", true}}}));
    ASSERT_TRUE(a.is_object());
    // Of the seven items only the first and the last are saved.
    EXPECT_EQ(a["succeeded"], 2);
    EXPECT_EQ(a["failed"], 5);
    EXPECT_EQ(a["replayed"], false);
    // Results keep the places of the items sent, failed ones included, so r[n] answers item n.
    const auto& r = a["results"];
    EXPECT_EQ(r[0]["step"]["title"], "Book van");
    EXPECT_EQ(r[1]["error"]["code"], "DUPLICATE_STEP");
    // A text is refused for not being an object, but null is taken like an object without fields
    // and fails on the missing title.
    EXPECT_EQ(r[2]["error"]["fields"][0]["message"], "Send the arguments as a JSON object.");
    EXPECT_EQ(r[3]["error"]["fields"][0], (json{{"field", "title"}, {"message", "Required."}}));
    // One refusal names both faults of the item: the unknown field first, then the title of 501
    // characters.
    EXPECT_EQ(r[4]["error"]["fields"][0]["field"], "colour");
    EXPECT_EQ(r[4]["error"]["fields"][1]["field"], "title");
    EXPECT_EQ(r[5]["error"]["existing"]["id"], r[0]["step"]["id"]);  // saved earlier in this call
    // allow_duplicate lets "book van" in beside "Book van", and a step can be created already
    // done.
    EXPECT_EQ(r[6]["step"]["done"], true);
    EXPECT_FALSE(r[6]["step"]["revision"].get<std::string>().empty());
    // Titles are stored as typed, and the failed items leave no gaps: 1 + 2 = 3 steps.
    EXPECT_EQ(titles(t), (std::vector<std::string>{"Pack", "Book van", "book van"}));
    EXPECT_EQ(a["task"]["steps_total"], 3);

    const struct {
        std::size_t count;
    } sizes[] = {{0}, {101}};
    for (const auto& s : sizes) {
        const auto e = refused(writer, "add_steps",
                               {{"task_id", t}, {"steps", json(std::vector<json>(s.count, {{"title", "x"}}))}});
        EXPECT_EQ(e.fields.at("fields")[0]["message"], "Send from 1 to 100 items.") << s.count;
    }
    // The task sits in the list Shop, which this client can't see, so it is answered as if the
    // task didn't exist.
    EXPECT_EQ(refused(inbox_only, "add_steps", {{"task_id", make({{"title", "Hidden"}, {"list_name", "Shop"},
                                                                     {"create_list_if_missing", true}})},
                                                 {"steps", {{{"title", "x"}}}}})
                  .code,
              BridgeErrorCode::not_found);
}

TEST_F(Steps, ARetriedAddStepsIsAnsweredFromItsFirstRun) {
    const auto t = make();
    const auto first = add(t, {{{"title", "One"}}, {{"title", "Two"}}}, "k-1");
    // The repeat returns the batch and step ids of the first run and adds nothing, so the task
    // still has two steps.
    const auto again = add(t, {{{"title", "One"}}, {{"title", "Two"}}}, "k-1");
    EXPECT_EQ(again["replayed"], true);
    EXPECT_EQ(again["batch_id"], first["batch_id"]);
    EXPECT_EQ(again["results"][1]["step"]["id"], first["results"][1]["step"]["id"]);
    EXPECT_EQ(titles(t).size(), 2u);
    // The key of another tool is refused; all entries carry the batch, only the first the key.
    EXPECT_EQ(refused(writer, "create_tasks", {{"items", {{{"title", "x"}}}}, {"client_request_id", "k-1"}})
                  .fields.at("fields")[0]["field"],
              "client_request_id");
    std::vector<std::int64_t> ids;
    // The last push has to be that of the first add_steps: this relies on neither the repeat nor
    // the refused create_tasks pushing entries.
    for (const auto& e : sink.pushes.back()) ids.push_back(e.activity_id);
    const auto rows = activity(ids);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].request_key, "k-1");
    EXPECT_EQ(rows[1].request_key, std::nullopt);
    EXPECT_EQ(rows[0].batch_id, rows[1].batch_id);
    // Once the task is gone the repeat is NOT_FOUND.
    ok(add_client("deleter", {db::AgentScope::read, db::AgentScope::write, db::AgentScope::delete_}, std::nullopt),
       "delete_task", {{"id", t}});
    // The key alone doesn't bring back the old answer; the task must still be there.
    EXPECT_EQ(refused(writer, "add_steps", {{"task_id", t}, {"steps", {{{"title", "One"}}}}, {"client_request_id", "k-1"}})
                  .code,
              BridgeErrorCode::not_found);
}

TEST_F(Steps, UpdateRemoveAndReorder) {
    const auto t = make();
    const auto a = add(t, {{{"title", "A"}}, {{"title", "B"}}, {{"title", "C"}}});
    const std::string s0 = a["results"][0]["step"]["id"], s1 = a["results"][1]["step"]["id"],
                      s2 = a["results"][2]["step"]["id"];
    // Kept from before the refusals. That it is still accepted as if_revision after them shows
    // that none of them touched the step.
    const auto rev = a["results"][0]["step"]["revision"];

    // A title and done of null are refused at the title, while sending neither is a fault of the
    // arguments as a whole. "b" clashes with step B, and the last case sends a task's id as the
    // step id.
    const struct {
        json args;
        std::string_view code;
        std::string_view first_field;
    } refusals[] = {
        {{{"task_id", t}, {"step_id", s0}, {"title", nullptr}, {"done", nullptr}}, "VALIDATION", "title"},
        {{{"task_id", t}, {"step_id", s0}}, "VALIDATION", "arguments"},
        {{{"task_id", t}, {"step_id", s0}, {"title", "b"}}, "DUPLICATE_STEP", ""},
        {{{"task_id", t}, {"step_id", s0}, {"done", true}, {"if_revision", "stale"}}, "REVISION_CONFLICT", ""},
        {{{"task_id", t}, {"step_id", t}, {"done", true}}, "NOT_FOUND", ""},
    };
    for (const auto& c : refusals) {
        const auto e = refused(writer, "update_step", c.args);
        EXPECT_EQ(error_code_text(e.code), c.code) << c.args;
        // Refusals other than VALIDATION have no first field to compare here, so the lookup is
        // skipped for them.
        if (!c.first_field.empty()) {
            EXPECT_EQ(e.fields.at("fields")[0]["field"], c.first_field) << c.args;
        }
    }
    // " a " matches the step's own title "A", which is no duplicate, and the outer spaces are kept
    // in what is stored.
    auto u = ok(writer, "update_step", {{"task_id", t}, {"step_id", s0}, {"title", " a "}, {"done", true},
                                        {"if_revision", rev}});
    EXPECT_EQ(u["step"]["title"], " a ");
    EXPECT_EQ(u["step"]["done"], true);
    // Without if_revision the change is made whatever the current revision is.
    u = ok(writer, "update_step", {{"task_id", t}, {"step_id", s0}, {"title", "b"}, {"allow_duplicate", true}});
    EXPECT_EQ(u["step"]["title"], "b");

    // The same order still saves; a missing id or a repeated one is refused.
    EXPECT_EQ(ok(writer, "reorder_steps", {{"task_id", t}, {"step_ids", {s0, s1, s2}}})["task"]["steps"].size(), 3u);
    auto e = refused(writer, "reorder_steps", {{"task_id", t}, {"step_ids", {s0, s1}}});
    // A list that leaves out a step is treated as based on an old state, so the answer carries the
    // current steps for the caller to start again from.
    EXPECT_EQ(e.code, BridgeErrorCode::revision_conflict);
    EXPECT_EQ(e.fields.at("current")["steps"].size(), 3u);
    // Three ids for three steps, so a check of the count alone would let this through.
    e = refused(writer, "reorder_steps", {{"task_id", t}, {"step_ids", {s0, s0, s1}}});
    EXPECT_EQ(e.fields.at("fields")[0]["message"], "Each step id can appear only once.");
    ok(writer, "reorder_steps", {{"task_id", t}, {"step_ids", {s2, s0, s1}}});
    // s0 was renamed from A to b above, so the order s2, s0, s1 reads C, b, B.
    EXPECT_EQ(titles(t), (std::vector<std::string>{"C", "b", "B"}));

    const auto removed = ok(writer, "remove_step", {{"task_id", t}, {"step_id", s2}});
    EXPECT_FALSE(removed.contains("step"));
    EXPECT_EQ(removed["task"]["steps_total"], 2);
    EXPECT_EQ(refused(writer, "remove_step", {{"task_id", t}, {"step_id", s2}}).message, "No step like that.");

    std::vector<std::string> actions;
    for (const auto& p : sink.pushes)
        for (const auto& c : p) actions.push_back(c.action);
    // Two, because the call that kept the same order is recorded as well, while the two refused
    // ones are not.
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "reorder_steps"), 2);
    EXPECT_EQ(actions.back(), "remove_step");
}

}  // namespace
}  // namespace orvane::bridge::ops
