/*
 * Exercises the undo of agent changes in layers: label and refusal texts first, then the field by
 * field restore of a task, the user's undo requests, step changes and the paged activity list. The
 * first two tests work on values alone. The others share a fixture that creates tasks through the
 * writer client, and the restoring calls run inside agent_work, which hands their outcome out
 * through a captured variable. Ages are measured from kNow, so the age limit can be tested
 * exactly.
 */
#include "ops/op_fixture.hpp"
#include "undo/activity_list.hpp"
#include "undo/task_fields.hpp"
#include "undo/undo_change.hpp"
#include "undo/undo_requests.hpp"

namespace orvane::bridge::undo {
namespace {

using nlohmann::json;
using ops::testing::kNow;

TEST(UndoTexts, LabelsJoinAndTitlesShorten) {
    const std::vector<std::string> three = {"title", "due date", "pin"};
    EXPECT_EQ(join_labels(std::span(three).first(1)), "title");
    EXPECT_EQ(join_labels(std::span(three).first(2)), "title and due date");
    EXPECT_EQ(join_labels(three), "title, due date and pin");
    // The limit is 80 characters: 80 pass unchanged, while 81 become the first 79 and an ellipsis,
    // which is 80 again. The accented case proves that characters count and not bytes: its first
    // letter takes two bytes in UTF-8, yet 79 characters still stand before the ellipsis.
    const std::string eighty(80, 'a');
    const struct {
        std::string in, out;
    } cases[] = {
        {"  Call mum \n", "Call mum"},
        {eighty, eighty},
        {eighty + "b", std::string(79, 'a') + "\u2026"},
        {std::string(100, 'x') , std::string(79, 'x') + "\u2026"},
        {"\u00e9" + std::string(80, 'e'), "\u00e9" + std::string(78, 'e') + "\u2026"},
    };
    for (const auto& c : cases) EXPECT_EQ(shorten_title(c.in), c.out) << c.in;
}

TEST(UndoTexts, WhyARowCantBeUndone) {
    const auto now = *domain::Timestamp::from_unix(kNow);
    // The age is in seconds before kNow. Every row carries undo data, so no refusal below can come
    // from its absence.
    auto row = [](std::string action, std::string code, std::int64_t age, bool undone = false) {
        db::ApiActivity r;
        r.action = std::move(action);
        r.result_code = std::move(code);
        r.undo_json = "{}";
        r.at = db::activity_instant_text(*domain::Timestamp::from_unix(kNow - age));
        if (undone) r.undone_at = r.at;
        return r;
    };
    // The limit itself is already too old: a row aged 2,592,000 seconds is refused, and one an
    // hour younger gives no refusal.
    constexpr std::int64_t kThirtyDays = 30 * 24 * 60 * 60;
    const struct {
        db::ApiActivity row;
        std::optional<std::string_view> why;
    } cases[] = {
        {row("read", "OK", 1), "Nothing was changed, so there is nothing to undo."},
        {row("complete_task", "OK", 1, true), "This was already undone."},
        {row("undo", "OK", 1), "An Undo can't itself be undone."},
        {row("complete_task", "NOT_FOUND", 1), "This didn't change anything, so there is nothing to undo."},
        {row("delete_list", "OK", 60),
         "A deleted list can't be brought back: its id is never reused, which is why it needed your OK."},
        {row("export_plain", "OK", 1), "This can't be undone here."},
        {row("complete_task", "OK", kThirtyDays), kTooOld},
        {row("complete_task", "OK", kThirtyDays - 3600), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(undo_refusal(c.row, now), c.why) << c.row.action << " " << c.row.at;
}

class TaskUndo : public ops::testing::OpTest {
protected:
    // A stored task, as the store keeps it.
    domain::Task task(std::string title) {
        // Goes through the real operation and then reads the task back by the id in the reply, so
        // the tests start from what was stored and not from what was sent.
        const auto made = ok(writer, "create_tasks", {{"items", {{{"title", title}}}}});
        const auto id = *base::Uuid::parse(made["results"][0]["task"]["id"].get<std::string>());
        return **database->load_task(id);
    }
    // Takes three states of one task: before the agent's change, right after it, and as it stands
    // now. They are passed in as values, so a test can edit copies without writing them to the
    // database first.
    UndoOutcome restore(const domain::Task& before, const domain::Task& after, const domain::Task& now) {
        UndoOutcome out;
        db::ApiActivity row;
        row.action = "update_task";
        row.at = db::activity_instant_text(*domain::Timestamp::from_unix(kNow));
        auto done = database->agent_work(std::nullopt, [&](db::AgentWork& w) -> db::DbResult<bool> {
            out = TRY(restore_task_fields(w, row, before, after, now));
            return false;
        });
        // Asks whether the work ran without a database error; the false returned by the callback
        // is not what is tested. On an error TRY leaves the callback early and out keeps its empty
        // default.
        EXPECT_TRUE(done);
        return out;
    }
};

TEST_F(TaskUndo, OnlyWhatStillHoldsTheAgentsValueGoesBack) {
    auto before = task("Pay rent");
    auto after = before;
    after.title = "Pay the rent";
    after.due_date = domain::Timestamp::from_unix(kNow + 86400);
    // The count has no label of its own in the result: it goes back under "do date", while
    // due_date is reported as "due date".
    after.deferred_count = 2;
    // Starting from the agent's result makes the title the one field edited since. It no longer
    // equals "Pay the rent", so it is kept, while the other two still match and are restored.
    auto now = after;
    now.title = "Pay rent today";  // the user's own, later
    const auto out = restore(before, after, now);
    EXPECT_EQ(out.restored, (std::vector<std::string>{"do date", "due date"}));
    EXPECT_EQ(out.kept, (std::vector<KeptChange>{{"title", std::string(kChangedSinceNewerStays)}}));
    // Tags in another order are the same tags; nothing else differs.
    auto tagged = before;
    // Two different ids are needed, or the swap below would change nothing and the order would go
    // untested.
    tagged.tag_ids = {*base::Uuid::new_v4(), *base::Uuid::new_v4()};
    auto reordered = tagged;
    std::swap(reordered.tag_ids[0], reordered.tag_ids[1]);
    EXPECT_TRUE(changed_field_groups(tagged, reordered).empty());
    EXPECT_EQ(restore(tagged, reordered, reordered), UndoOutcome{});
    // In spite of the variable's name the title is the same on both sides; the privacy flag alone
    // differs, so exactly one group may be listed.
    auto renamed = after;
    renamed.is_private = true;
    EXPECT_EQ(changed_field_groups(after, renamed), (std::vector<std::string>{"is private"}));
}

TEST_F(TaskUndo, RequestsOfTheUserAreCheckedFirst) {
    ops::NullChangeSink quiet;
    const auto now = *domain::Timestamp::from_unix(kNow);
    // A value that is not an array gets the same answer as an empty one. The 201 ids are all
    // equal, which shows that the limit applies to the ids as sent, before repeats are merged.
    const struct {
        json ids;
        std::string text;
    } refused[] = {
        {json::array(), "Choose something to undo."},
        {json("5"), "Choose something to undo."},
        {json(std::vector<int>(201, 5)), "Undo takes at most 200 changes at once."},
    };
    for (const auto& c : refused) {
        auto r = undo_activities(*database, c.ids, now, {}, {});
        ASSERT_FALSE(r) << c.ids;
        EXPECT_EQ(ipc::failure_text(r.error()), c.text);
    }
    // Counts runs of the callback passed to the request. Nothing gets undone here, so it must stay
    // at zero.
    int told = 0;
    // Three equal ids give one item. The request itself succeeds, and the refusal is found in the
    // item's status and in the message.
    auto one = undo_activities(*database, json{9, 9, 9}, now, [&] { ++told; }, {});
    ASSERT_TRUE(one);
    EXPECT_EQ((*one)["items"].size(), 1u);
    EXPECT_EQ((*one)["items"][0]["status"], "too_old");
    EXPECT_EQ((*one)["message"], std::string(kTooOld));
    EXPECT_EQ(told, 0);
}

// A step change with nothing left to take back says why, and changes nothing.
TEST_F(TaskUndo, StepsWithNothingToPutBack) {
    const auto live = task("Pack");
    ok(writer, "add_steps", {{"task_id", live.id.to_string()}, {"steps", {{{"title", "Socks"}}}}});
    // Taken from the stored task because the records below need the id the step was given on
    // saving.
    const auto step = domain::subtask_to_json_value((*database->load_task(live.id))->subtasks.at(0));
    const auto gone = task("Gone");
    // The local copy keeps its id after the deletion, so records can still point to a task that is
    // gone.
    ASSERT_TRUE(database->agent_work(std::nullopt, [&](db::AgentWork& w) -> db::DbResult<bool> {
        TRY(w.delete_task(gone.id));
        return true;
    }));
    const auto other_step = base::Uuid::new_v4()->to_string();
    // A null before stands for a step that was added, a null after for one that was removed.
    auto record = [&](const base::Uuid& task_id, const std::string& step_id, json before, json after) {
        return json{{"task_id", task_id.to_string()}, {"step_id", step_id}, {"before", before}, {"after", after}};
    };
    const auto id = step["id"].get<std::string>();
    const auto task_gone = KeptChange{"the step", "Its task was deleted since, so nothing was changed."};
    // Undoing a removal finds the step still present, and undoing an addition finds no step with
    // that id, so both have nothing to do. An update whose step or task is gone is listed as kept,
    // with the reason. Records lacking step_id or before are answered as not undoable, not as a
    // database error.
    const struct {
        const char* action;
        json record;
        UndoOutcome expect;
    } cases[] = {
        {"remove_step", record(live.id, id, step, nullptr), nothing("The step is back already.")},
        {"add_steps", record(live.id, other_step, nullptr, step), nothing("The step is gone already.")},
        {"update_step", record(live.id, other_step, step, step),
         {{}, {{"the step", "It was removed since, so nothing was changed."}}, std::nullopt}},
        {"add_steps", record(gone.id, id, nullptr, step), {{}, {task_gone}, std::nullopt}},
        {"update_step", json{{"task_id", live.id.to_string()}, {"before", step}, {"after", step}},
         nothing("This can't be undone here.")},
        {"reorder_steps", json{{"task_id", gone.id.to_string()}, {"before", json::array()}, {"after", json::array()}},
         {{}, {{"step order", "Its task was deleted since, so nothing was changed."}}, std::nullopt}},
        {"reorder_steps", json{{"task_id", live.id.to_string()}, {"after", json::array({id})}},
         nothing("This can't be undone here.")},
    };
    db::ApiActivity row;
    row.at = db::activity_instant_text(*domain::Timestamp::from_unix(kNow));
    for (const auto& c : cases) {
        row.action = c.action;
        UndoOutcome out;
        ASSERT_TRUE(database->agent_work(std::nullopt, [&](db::AgentWork& w) -> db::DbResult<bool> {
            out = TRY(undo_agent_change(w, row, c.record, *domain::Timestamp::from_unix(kNow)));
            return false;
        }));
        EXPECT_EQ(out, c.expect) << c.action << " " << c.record.dump();
    }
    // The one step added at the start must have survived every case, including those that ask to
    // take a step away.
    EXPECT_EQ((*database->load_task(live.id))->subtasks.size(), 1u);
}

TEST_F(TaskUndo, PagesOfActivityFollowTheLimit) {
    std::vector<json> items;
    for (int i = 0; i < 3; ++i) items.push_back({{"title", "T" + std::to_string(i)}});
    ok(writer, "create_tasks", {{"items", items}});
    const auto now = *domain::Timestamp::from_unix(kNow);
    // A limit of 0 still gives one entry. With exactly three entries and a limit of 3 there is no
    // next_before, so a full page alone does not promise another.
    const struct {
        std::optional<std::uint64_t> limit;
        std::size_t entries;
        bool more;
    } cases[] = {{0, 1, true}, {2, 2, true}, {3, 3, false}, {1000, 3, false}, {std::nullopt, 3, false}};
    for (const auto& c : cases) {
        auto page = list_agent_activity(*database, std::nullopt, std::nullopt, c.limit, now, {});
        ASSERT_TRUE(page);
        EXPECT_EQ((*page)["entries"].size(), c.entries);
        EXPECT_EQ(page->contains("next_before"), c.more);
    }
    // Entries come newest first: a page of two takes T2 and T1, and its next_before leads to a
    // last page holding only T0.
    auto first = *list_agent_activity(*database, std::string("writer"), std::nullopt, 2, now, {});
    auto rest = *list_agent_activity(*database, std::string("writer"), first["next_before"].get<std::int64_t>(), 2,
                                     now, {});
    ASSERT_EQ(rest["entries"].size(), 1u);
    EXPECT_EQ(rest["entries"][0]["title"], "T0");
    EXPECT_EQ(rest["entries"][0]["client_name"], "Agent writer");
    EXPECT_FALSE(rest.contains("next_before"));
    // Another client's name finds nothing, since the writer made all the tasks.
    EXPECT_TRUE((*list_agent_activity(*database, std::string("reader"), std::nullopt, 2, now, {}))["entries"].empty());
}

}  // namespace
}  // namespace orvane::bridge::undo
