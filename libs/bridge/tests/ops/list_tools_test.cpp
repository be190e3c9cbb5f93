/*
 * Runs the list tools (list_lists, check_name, create_list, update_list, delete_list) and the
 * sharing snapshot against a real database, one fresh database per test. Tool calls go through the
 * fixture's ok() and refused(), while states the tools don't produce directly, such as share rows,
 * locks and stopped shares, are written with SQL through rows. Changes that alter who sees a list
 * are checked in two halves: the call that is refused and left waiting, then the approved run made
 * by hand inside agent_work. Many expectations depend on earlier steps of the same test, so the
 * order of statements and of table rows matters.
 */
#include "ops/delete_list.hpp"
#include "ops/list_writes.hpp"
#include "ops/op_fixture.hpp"
#include "ops/share_rows.hpp"
#include "ops/sharing_snapshot.hpp"
#include "orvane/bridge/tools/payloads.hpp"

namespace orvane::bridge::ops {
namespace {

using nlohmann::json;
using testing::kInbox;
using testing::OpTest;
using testing::ShareRows;

// shared_group_with_list() gives this group an active share with a second member, so moving a list
// in or out of it reaches another person.
constexpr std::string_view kGroup = "50000000-0000-4000-8000-000000000001";
// Gets at most a plain row and no share row. Some tests use it before any row exists, where it
// stands for an unknown or simply different group.
constexpr std::string_view kOtherGroup = "50000000-0000-4000-8000-000000000002";

// Adds two clients to the fixture's three so that permissions can be told apart: sharer holds the
// share scope, while remover can delete but not share. A test that needs a refusal for lack of
// share must use writer or remover.
class ListTools : public OpTest {
protected:
    void SetUp() override {
        // Must run first: it creates the directory, the database file and the optional that
        // add_client and rows depend on.
        OpTest::SetUp();
        using S = db::AgentScope;
        sharer = add_client("sharer", {S::read, S::write, S::delete_, S::share}, std::nullopt);
        remover = add_client("cleaner", {S::read, S::write, S::delete_}, std::nullopt);
        // Works on the same file as the fixture's database, so rows written here are what the next
        // tool call reads.
        rows.emplace(dir / "orvane.db");
    }
    // If the call is refused, ok() records a failure and returns null. Turning the null id into a
    // string then throws, which ends the test here instead of letting it go on with an empty id.
    std::string make_list(std::string name) { return ok(writer, "create_list", {{"name", name}})["list"]["id"]; }
    std::string make_task(const std::string& title, std::string list = std::string(kInbox)) {
        // The innermost braces build one task object and the pair around them makes it an array of
        // one, which is why results[0] is the task just made.
        return ok(writer, "create_tasks", {{"items", {{{"title", title}, {"list_id", list}}}}})["results"][0]["task"]["id"];
    }
    // Looks a list up through list_lists as reader, who has no list limit, and reads a single page
    // of up to 200. A missing list gives null. Indexing that null by key gives null again, so test
    // absence on the whole value, as in view_of(id).is_null(), and not on one of its fields.
    json view_of(const std::string& id) {
        const auto all = ok(reader, "list_lists", {{"limit", 200}});
        for (const auto& l : all["items"])
            if (l["id"] == id) return l;
        return nullptr;
    }
    // The shared group with one list in it; Ann sees it through the group.
    std::string shared_group_with_list() {
        rows->group(std::string(kGroup), "Family");
        rows->share("group", std::string(kGroup), "owner", "active", {{"me", "owner", "Me"}, {"ann", "collaborator", "Ann"}});
        const auto id = make_list("Groceries");
        // Set by SQL because update_list would hold this move back for confirmation: the group is
        // already shared with Ann, so the list would gain a viewer.
        rows->sql("UPDATE lists SET group_id = ?1 WHERE id = ?2", std::string(kGroup), id);
        return id;
    }
    db::ApiClient sharer, remover;
    std::optional<ShareRows> rows;
};

// Expected counts: the Inbox has 2 (one plain task and one whose list id is blanked), Work has 1
// of its 3 (the completed and the locked task don't count), and Home has 0.
TEST_F(ListTools, ListListsCountsOpenTasksAndPagesInOrderKeyOrder) {
    const auto work = make_list("Work");
    const auto home = make_list("Home");
    make_task("Open in Inbox");
    const auto loose = make_task("No list at all");
    rows->sql("PRAGMA foreign_keys = OFF");
    rows->sql("UPDATE tasks SET list_id = '' WHERE id = ?1", loose);
    make_task("Report", work);
    const auto done = make_task("Done already", work);
    ok(writer, "complete_task", {{"id", done}});
    const auto locked = make_task("Locked", work);
    rows->sql("UPDATE tasks SET is_locked = 1 WHERE id = ?1", locked);

    // With no limit given, three lists fit on one page, so there must be no next_cursor.
    const auto all = ok(reader, "list_lists", json::object());
    ASSERT_EQ(all["items"].size(), 3u);
    EXPECT_FALSE(all.contains("next_cursor"));
    EXPECT_EQ(all["items"][0]["id"], kInbox);
    EXPECT_EQ(all["items"][0]["is_inbox"], true);
    // A task whose list id is unreadable is an Inbox task and counts there.
    EXPECT_EQ(all["items"][0]["active_tasks"], 2);
    EXPECT_EQ(all["items"][1]["id"], work);
    EXPECT_EQ(all["items"][1]["active_tasks"], 1);
    EXPECT_EQ(all["items"][2]["active_tasks"], 0);
    EXPECT_FALSE(all["items"][1].contains("sharing"));

    // Equal order keys come in id order, across a page boundary too.
    rows->sql("UPDATE lists SET order_key = 'zz' WHERE id IN (?1, ?2)", work, home);
    // With both keys at 'zz', page one is the Inbox and the lower id, and page two is the higher
    // id. The page break falls inside the tie on purpose: a cursor that remembered the order key
    // alone couldn't tell which of the two had been shown.
    const auto first = ok(reader, "list_lists", {{"limit", 2}});
    ASSERT_EQ(first["items"].size(), 2u);
    ASSERT_TRUE(first.contains("next_cursor"));
    const auto second = ok(reader, "list_lists", {{"limit", 2}, {"cursor", first["next_cursor"]}});
    ASSERT_EQ(second["items"].size(), 1u);
    EXPECT_FALSE(second.contains("next_cursor"));
    // Ids are generated, so which of the two sorts first differs between runs and has to be worked
    // out here.
    const auto low = std::min(work, home), high = std::max(work, home);
    EXPECT_EQ(first["items"][1]["id"], low);
    EXPECT_EQ(second["items"][0]["id"], high);
    // A cursor that can't be used is a validation error, not a silent restart from the first page.
    EXPECT_EQ(refused(reader, "list_lists", {{"cursor", "bm90LWEtY3Vyc29y"}}).code, BridgeErrorCode::validation);

    // A client limited to some lists sees those only.
    const auto limited = add_client("narrow", {db::AgentScope::read}, std::vector{*base::Uuid::parse(work)});
    // Even the Inbox is left out, since it isn't on this client's list.
    const auto mine = ok(limited, "list_lists", json::object());
    ASSERT_EQ(mine["items"].size(), 1u);
    EXPECT_EQ(mine["items"][0]["id"], work);
}

TEST_F(ListTools, ListListsShowsTheSharingFactsOfLiveShares) {
    const auto theirs = make_list("Theirs");
    const auto ours = make_list("Ours");
    const auto ended = make_list("Ended");
    // Bob's name is empty, so the owner is shown as "someone". The count of 2 includes the user as
    // well as Bob.
    rows->share("list", theirs, "viewer", "active", {{"bob", "owner", ""}, {"me", "viewer", "Me"}}, "bob");
    // A share still at pending_key already counts as live and shows its facts, whereas the stopped
    // one below shows none.
    rows->share("list", ours, "owner", "pending_key", {{"me", "owner", "Me"}, {"ann", "collaborator", "Ann"}});
    rows->share("list", ended, "owner", "stopped", {{"me", "owner", "Me"}});
    EXPECT_EQ(view_of(theirs)["sharing"], (json{{"role", "viewer"}, {"owner", "someone"}, {"members_count", 2}}));
    EXPECT_EQ(view_of(ours)["sharing"], (json{{"role", "owner"}, {"owner", "you"}, {"members_count", 2}}));
    EXPECT_FALSE(view_of(ended).contains("sharing"));
}

// Names are compared by a normalised key: "  work   STUFF" and "Work Stuff" both become "work
// stuff" and clash. Where the key must be unique depends on the kind: a task name is looked up in
// one list, the Inbox if no scope is given, and a completed task frees its name.
TEST_F(ListTools, CheckNameComparesNameKeysInTheirScope) {
    const auto work = make_list("Work Stuff");
    const auto task = make_task("Call Mum");
    const auto done = make_task("Pay rent");
    ok(writer, "complete_task", {{"id", done}});
    // Puts the tag "secret" on a task in Work only, so a client limited to the Inbox can't see
    // where it is used.
    ok(writer, "create_tasks", {{"items", {{{"title", "Hidden"}, {"list_id", work}, {"tags", {"secret"}},
                                            {"create_tags_if_missing", true}}}}});
    const auto inbox_only_reader = add_client("inbox-reader", {db::AgentScope::read}, std::vector{*base::Uuid::parse(kInbox)});
    struct Case {
        const char* label;
        json args;
        bool available;
        // Empty means the answer must carry a null conflict. That also covers a name that is taken
        // by something the client may not see: available is false, but no id is given away.
        std::optional<std::string> conflict_id;
        // Null stands for reader. The client pointed to has to outlive the table, so it is
        // declared before it.
        const db::ApiClient* as = nullptr;
    };
    const std::vector<Case> cases = {
        {"list in another case and spacing", {{"kind", "list"}, {"name", "  work   STUFF"}}, false, work},
        {"free list name", {{"kind", "list"}, {"name", "Home"}}, true, std::nullopt},
        {"task in the Inbox without scope", {{"kind", "task"}, {"name", "call mum"}}, false, task},
        {"completed tasks don't hold a name", {{"kind", "task"}, {"name", "Pay rent"}}, true, std::nullopt},
        {"task in another list", {{"kind", "task"}, {"name", "Call Mum"}, {"scope", work}}, true, std::nullopt},
        {"a hidden tag holds the name unseen", {{"kind", "tag"}, {"name", "Secret"}}, false, std::nullopt,
         &inbox_only_reader},
        {"list name of 100 characters", {{"kind", "list"}, {"name", std::string(100, 'x')}}, true, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto a = ok(c.as ? *c.as : reader, "check_name", c.args);
        EXPECT_EQ(a["available"], c.available) << c.label;
        if (c.conflict_id)
            EXPECT_EQ(a["conflict"]["id"], *c.conflict_id) << c.label;
        else
            EXPECT_TRUE(a["conflict"].is_null()) << c.label;
    }
    // Trimmed at the ends, inner runs of spaces cut to one, and lower-cased.
    EXPECT_EQ(ok(reader, "check_name", {{"kind", "list"}, {"name", "  Two  Words Here"}})["normalized"], "two words here");

    struct Refusal {
        json args;
        BridgeErrorCode code;
        // Left empty for errors that name no argument; the loop then checks the code alone.
        std::string field;
    };
    // Length limits depend on the kind: 51 characters are too many for a tag, while the
    // 100-character list name above passes. Scope is refused for a tag but required for a step.
    const std::vector<Refusal> refusals = {
        {{{"kind", "tag"}, {"name", std::string(51, 'x')}}, BridgeErrorCode::validation, "name"},
        {{{"kind", "list"}, {"name", "a\tb"}}, BridgeErrorCode::validation, "name"},
        {{{"kind", "tag"}, {"name", "x"}, {"scope", work}}, BridgeErrorCode::validation, "scope"},
        {{{"kind", "step"}, {"name", "x"}}, BridgeErrorCode::validation, "scope"},
        {{{"kind", "task"}, {"name", "x"}, {"scope", "50000000-0000-4000-8000-00000000000f"}}, BridgeErrorCode::not_found, ""},
    };
    for (const auto& r : refusals) {
        const auto e = refused(reader, "check_name", r.args);
        EXPECT_EQ(e.code, r.code) << r.args.dump();
        if (!r.field.empty()) { EXPECT_EQ(e.fields.at("fields")[0]["field"], r.field) << r.args.dump(); }
    }
    // Work exists, yet the answer is the same code as for an id that doesn't, so the client can't
    // learn that a list outside its limit is there.
    EXPECT_EQ(refused(inbox_only_reader, "check_name", {{"kind", "task"}, {"name", "x"}, {"scope", work}}).code,
              BridgeErrorCode::not_found);
}

// Covers the stored form of a new list, the default colour, and a retry under the same
// client_request_id.
TEST_F(ListTools, CreateListTrimsKeepsColourAndReplaysByRequestId) {
    const auto a = ok(writer, "create_list", {{"name", "  Trip  "}, {"client_request_id", "r-1"}});
    EXPECT_EQ(a["changed"], true);
    EXPECT_EQ(a["replayed"], false);
    EXPECT_EQ(a["list"]["name"], "Trip");
    EXPECT_EQ(a["list"]["color"], "#b38865");
    EXPECT_EQ(a["list"]["is_inbox"], false);
    EXPECT_EQ(ok(writer, "create_list", {{"name", "Odd"}, {"color", "#ABCDEF"}})["list"]["color"], "#ABCDEF");

    // The name is already in use by now, so the request id has to win over the name check;
    // otherwise an honest retry would come back as name_taken. The reply holds the first list's id
    // and reports no change.
    const auto again = ok(writer, "create_list", {{"name", "Trip"}, {"client_request_id", "r-1"}});
    EXPECT_EQ(again["list"]["id"], a["list"]["id"]);
    EXPECT_EQ(again["changed"], false);
    EXPECT_EQ(again["replayed"], true);

    // Without the request id the same name, in another case, is a real clash, and the error points
    // to the list that holds it.
    const auto taken = refused(writer, "create_list", {{"name", "trip"}});
    EXPECT_EQ(taken.code, BridgeErrorCode::name_taken);
    EXPECT_EQ(taken.fields.at("existing")["id"], a["list"]["id"]);
    // The inbox-only client neither makes lists nor learns a hidden list's id.
    const auto scoped = refused(inbox_only, "create_list", {{"name", "Mine"}});
    EXPECT_EQ(scoped.code, BridgeErrorCode::forbidden_scope);
    EXPECT_EQ(scoped.message, "This client can only use the lists it was given, so it can't make new ones.");
    // One wake each for Trip and Odd. The replay and both refusals changed nothing, so they must
    // not wake the sink.
    EXPECT_EQ(sink.wakes, 2);
}

// All cases act on one list in turn, so their order counts: "same values" still expects the name
// Work and has to come before the rename to WORK.
TEST_F(ListTools, UpdateListChangesOnlyWhatDiffers) {
    const auto id = make_list("Work");
    make_list("Home");
    // Making the two lists has already woken the sink, so later wakes are measured from here.
    const auto wakes = sink.wakes;
    struct Case {
        const char* label;
        json args;
        // Empty means the update must succeed, and changed then says whether it altered anything.
        std::optional<BridgeErrorCode> code;
        std::string field;
        bool changed = false;
    };
    // The unknown-group case relies on kOtherGroup having no row yet; it is inserted only after
    // the loop.
    const std::vector<Case> cases = {
        {"nothing to change", {}, BridgeErrorCode::validation, "arguments"},
        {"name cleared", {{"name", nullptr}}, BridgeErrorCode::validation, "name"},
        {"colour cleared", {{"color", nullptr}}, BridgeErrorCode::validation, "color"},
        {"another list's name", {{"name", " HOME "}}, BridgeErrorCode::name_taken, ""},
        {"same values", {{"name", "Work"}, {"color", "#b38865"}}, std::nullopt, "", false},
        {"leave no group", {{"group_id", nullptr}}, std::nullopt, "", false},
        {"case of its own name", {{"name", "WORK"}}, std::nullopt, "", true},
        {"icon set", {{"icon", " briefcase "}}, std::nullopt, "", true},
        {"stale revision", {{"name", "Job"}, {"if_revision", "old"}}, BridgeErrorCode::revision_conflict, ""},
        {"unknown group", {{"group_id", std::string(kOtherGroup)}}, BridgeErrorCode::not_found, ""},
    };
    int changes = 0;
    for (const auto& c : cases) {
        // Copied because the table is const. Where the case gives no arguments the copy is null,
        // and setting "id" turns it into an object, so that call carries the id alone.
        json args = c.args;
        args["id"] = id;
        auto r = call(writer, "update_list", args);
        if (c.code) {
            ASSERT_TRUE(std::holds_alternative<BridgeError>(r)) << c.label;
            const auto& e = std::get<BridgeError>(r);
            EXPECT_EQ(e.code, *c.code) << c.label;
            if (!c.field.empty()) { EXPECT_EQ(e.fields.at("fields")[0]["field"], c.field) << c.label; }
            // A revision conflict returns the list as it now stands, so the client can retry from
            // it.
            if (e.code == BridgeErrorCode::revision_conflict) { EXPECT_EQ(e.fields.at("current")["id"], id); }
            continue;
        }
        // The streamed text is evaluated only if the assertion fails; on success
        // std::get<BridgeError> would throw.
        ASSERT_TRUE(std::holds_alternative<json>(r)) << c.label << bridge_error_to_json(std::get<BridgeError>(r)).dump();
        EXPECT_EQ(std::get<json>(r)["changed"], c.changed) << c.label;
        changes += c.changed;
    }
    // Two cases change something, the new case of the name and the icon, so exactly two wakes are
    // expected. No-op updates and refusals add none.
    EXPECT_EQ(sink.wakes, wakes + changes);
    const auto v = view_of(id);
    EXPECT_EQ(v["name"], "WORK");
    EXPECT_EQ(v["icon"], "briefcase");

    const std::string inbox(kInbox);
    // Naming the Inbox what it is already called is a no-op and passes; only a different name is
    // refused.
    EXPECT_EQ(ok(writer, "update_list", {{"id", inbox}, {"name", "Inbox"}})["changed"], false);
    EXPECT_EQ(refused(writer, "update_list", {{"id", inbox}, {"name", "Postbox"}}).fields.at("fields")[0]["message"],
              "Inbox can't be renamed: it holds every task that has no other list.");
    rows->group(std::string(kOtherGroup), "Plain");
    EXPECT_EQ(refused(writer, "update_list", {{"id", inbox}, {"group_id", std::string(kOtherGroup)}}).fields.at("fields")[0]["field"],
              "group_id");
    // A group nobody shares: the move is made at once.
    EXPECT_EQ(ok(writer, "update_list", {{"id", id}, {"group_id", std::string(kOtherGroup)}})["list"]["group_id"],
              std::string(kOtherGroup));
}

// Shows the three outcomes for a change that touches other people: refused without the share
// scope, waiting with it, and made at once when nobody's view changes.
TEST_F(ListTools, ListChangesThatReachOtherPeopleWaitForTheUser) {
    const auto groceries = shared_group_with_list();
    const auto out = json{{"id", groceries}, {"group_id", nullptr}};
    // Without share: refused, nothing stored.
    const auto no_share = refused(writer, "update_list", out);
    EXPECT_EQ(no_share.code, BridgeErrorCode::forbidden_scope);
    EXPECT_TRUE(sink.waiting.empty());
    // With share: it waits, and names the effect.
    const auto waits = refused(sharer, "update_list", out);
    // Waiting is reported as an error, with the operation and its effects in the fields. Until the
    // user answers, the list stays in its group.
    EXPECT_EQ(waits.code, BridgeErrorCode::pending_confirmation);
    EXPECT_EQ(waits.fields.at("operation"), "update_list");
    EXPECT_EQ(waits.fields.at("sharing"),
              (json::array({{{"effect", "loses"}, {"list_id", groceries}, {"list", "Groceries"}, {"group_id", kGroup}}})));
    EXPECT_EQ(view_of(groceries)["group_id"], kGroup);
    ASSERT_EQ(sink.waiting.size(), 1u);

    // A list made inside the shared group gains it, and has no id yet.
    const auto made = refused(sharer, "create_list", {{"name", "Chores"}, {"group_id", std::string(kGroup)}});
    EXPECT_EQ(made.code, BridgeErrorCode::pending_confirmation);
    EXPECT_EQ(made.fields.at("sharing"),
              (json::array({{{"effect", "gains"}, {"list", "Chores"}, {"group_id", kGroup}}})));
    EXPECT_TRUE(view_of(groceries).is_object());
    // The waiting creation has stored no list, so its name is still free.
    EXPECT_EQ(ok(reader, "check_name", {{"kind", "list"}, {"name", "Chores"}})["available"], true);

    // Renaming never changes who sees it.
    EXPECT_EQ(ok(writer, "update_list", {{"id", groceries}, {"name", "Food"}})["changed"], true);
}

// An approval covers a particular set of effects. When run, the update works out its effects
// afresh and goes ahead only if they match those given.
TEST_F(ListTools, AnApprovedChangeRunsOnlyWhileItsEffectsAreTheApprovedOnes) {
    const auto groceries = shared_group_with_list();
    const json args = {{"id", groceries}, {"group_id", nullptr}};
    const auto waits = refused(sharer, "update_list", args);
    // Takes the approved effects from the refusal itself, so this also checks that what the error
    // lists can be read back.
    auto approved = tools::read_share_changes(waits.fields.at("sharing"));
    ASSERT_TRUE(approved);
    // Runs the update as sharer within one unit of database work. The result leaves through out,
    // because the callback can only return whether the list was updated.
    auto run = [&](std::span<const tools::ShareChange> ok_given) {
        OpContext ctx{database->acting_as(db::agent_actor(sharer.name)), sharer, sink, domain::timestamp_now(clock),
                      domain::local_now(clock, zones).date, zones, clock, {}, {}};
        std::optional<UpdateListRun> out;
        EXPECT_TRUE(database->agent_work(db::agent_actor(sharer.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
            out = run_update_list(ctx, w, *tools::parse_update_list_args(args), ok_given);
            return std::holds_alternative<ListUpdated>(*out);
        }));
        return std::move(*out);
    };
    // Approved for another group: what it would do now isn't what was approved.
    auto other = *approved;
    other[0].group_id = std::string(kOtherGroup);
    EXPECT_TRUE(std::holds_alternative<NeedsApproval>(run(other)));
    EXPECT_EQ(view_of(groceries)["group_id"], kGroup);
    const auto done = run(*approved);
    ASSERT_TRUE(std::holds_alternative<ListUpdated>(done));
    EXPECT_TRUE(std::get<ListUpdated>(done).changed);
    EXPECT_TRUE(view_of(groceries)["group_id"].is_null());
}

// The refusals come first and must leave nothing waiting. Then a valid request waits without
// touching the list, and last the approved deletion is run directly.
TEST_F(ListTools, DeleteListResolvesTheTargetAndWaitsForTheUser) {
    const auto work = make_list("Work");
    const auto home = make_list("Home");
    const auto theirs = make_list("Theirs");
    const auto watched = make_list("Watched");
    rows->share("list", theirs, "collaborator", "active", {{"bob", "owner", "Bob"}}, "bob");
    rows->share("list", watched, "viewer", "active", {{"bob", "owner", "Bob"}}, "bob");
    make_task("Report", work);
    struct Case {
        const char* label;
        json args;
        BridgeErrorCode code;
        std::string field;
    };
    // The target may be an id or a name, and names match loosely: " work " finds Work itself and
    // is refused just like its id. Roles count on both sides: a collaborator can't delete the
    // list, and a viewer can't move tasks into one.
    const std::vector<Case> cases = {
        {"the Inbox", {{"id", kInbox}, {"move_tasks_to", home}}, BridgeErrorCode::validation, "id"},
        {"into itself by id", {{"id", work}, {"move_tasks_to", work}}, BridgeErrorCode::validation, "move_tasks_to"},
        {"into itself by name", {{"id", work}, {"move_tasks_to", " work "}}, BridgeErrorCode::validation, "move_tasks_to"},
        {"no such target", {{"id", work}, {"move_tasks_to", "Nowhere"}}, BridgeErrorCode::not_found, ""},
        {"a list someone else shares", {{"id", theirs}, {"move_tasks_to", "Inbox"}}, BridgeErrorCode::forbidden_role, ""},
        {"into a list the user only views", {{"id", work}, {"move_tasks_to", watched}}, BridgeErrorCode::forbidden_role, ""},
        {"stale revision", {{"id", work}, {"move_tasks_to", "Inbox"}, {"if_revision", "x"}}, BridgeErrorCode::revision_conflict, ""},
    };
    for (const auto& c : cases) {
        const auto e = refused(remover, "delete_list", c.args);
        EXPECT_EQ(e.code, c.code) << c.label;
        if (!c.field.empty()) { EXPECT_EQ(e.fields.at("fields")[0]["field"], c.field) << c.label; }
    }
    const auto limited = add_client("narrow-cleaner", {db::AgentScope::read, db::AgentScope::delete_},
                                    std::vector{*base::Uuid::parse(work)});
    // Home is real but outside this client's limit, so the message speaks as if there were no such
    // list.
    EXPECT_EQ(refused(limited, "delete_list", {{"id", work}, {"move_tasks_to", home}}).message,
              "No list like that to move the tasks to. Name another list, or Inbox.");
    EXPECT_TRUE(sink.waiting.empty());

    const auto waits = refused(remover, "delete_list", {{"id", work}, {"move_tasks_to", "  INBOX "}});
    EXPECT_EQ(waits.code, BridgeErrorCode::pending_confirmation);
    EXPECT_TRUE(waits.message.starts_with("Deleting a list waits for the user to confirm it in Orvane."));
    EXPECT_EQ(view_of(work)["active_tasks"], 1);

    // What the approval runs, once the user says yes.
    tools::DeleteListPayload p{*base::Uuid::parse(work), *base::Uuid::parse(kInbox), {}};
    std::optional<OpResult> approved;
    OpContext ctx{database->acting_as(db::agent_actor(remover.name)), remover, sink, domain::timestamp_now(clock),
                  domain::local_now(clock, zones).date, zones, clock, {}, {}};
    ASSERT_TRUE(database->agent_work(db::agent_actor(remover.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        approved = run_approved_delete_list(ctx, w, p);
        return std::holds_alternative<json>(*approved);
    }));
    ASSERT_TRUE(std::holds_alternative<json>(*approved));
    // Work's one open task, Report, is moved and not deleted. The Inbox was empty before, so it
    // counts 1 afterwards.
    EXPECT_EQ(std::get<json>(*approved),
              (json{{"id", work}, {"deleted", true}, {"moved_to", kInbox}, {"moved_tasks", 1}}));
    EXPECT_TRUE(view_of(work).is_null());
    EXPECT_EQ(view_of(std::string(kInbox))["active_tasks"], 1);
}

// Ann sees Milk through the shared group, and moving it to the Inbox would take it from her.
// Deleting therefore needs the share scope too, and even with it the user must still confirm.
TEST_F(ListTools, DeletingAListOthersSeeNeedsTheSharePermission) {
    const auto groceries = shared_group_with_list();
    make_task("Milk", groceries);
    const json args = {{"id", groceries}, {"move_tasks_to", "Inbox"}};
    EXPECT_EQ(refused(remover, "delete_list", args).message,
              "This would change who can see some of the user's lists or tasks, and this connection may not share "
              "lists. Nothing was changed.");
    EXPECT_TRUE(sink.waiting.empty());
    const auto everyone = add_client("all", {db::AgentScope::read, db::AgentScope::delete_, db::AgentScope::share},
                                     std::nullopt);
    EXPECT_EQ(refused(everyone, "delete_list", args).code, BridgeErrorCode::pending_confirmation);
    EXPECT_EQ(sink.waiting.size(), 1u);
}

// Four lists beside the Inbox, each in a different position: seen through the group, in the group
// with its own share stopped, private in the group, and shared by itself.
TEST_F(ListTools, TheSharingPictureFollowsTheShareRows) {
    const auto in_group = shared_group_with_list();
    const auto ended = make_list("Ended");
    const auto hidden = make_list("Hidden");
    const auto own = make_list("Own");
    for (const auto& id : {ended, hidden})
        rows->sql("UPDATE lists SET group_id = ?1 WHERE id = ?2", std::string(kGroup), id);
    rows->share("list", ended, "owner", "stopped", {{"me", "owner", "Me"}});
    rows->sql("UPDATE lists SET is_private = 1 WHERE id = ?1", hidden);
    rows->share("list", hidden, "owner", "active", {{"me", "owner", "Me"}, {"cy", "viewer", ""}});
    rows->share("list", own, "owner", "active", {{"me", "owner", "Me"}, {"bob", "viewer", "  "}});
    const auto task = make_task("Milk", in_group);
    std::optional<db::SharingSnapshot> snap;
    ASSERT_TRUE(database->agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
        snap = TRY(load_sharing_snapshot(w));
        return {};
    }));
    EXPECT_EQ(snap->shared_groups, (std::set<std::string>{std::string(kGroup)}));
    // Only Groceries counts. Ended is in the same shared group, but its own stopped share keeps it
    // out, and Hidden is private.
    EXPECT_EQ(snap->seen_through_group, (std::map<std::string, std::string>{{in_group, std::string(kGroup)}}));
    // Hidden has an active share row with a viewer, yet is_private outweighs it: it is missing
    // here and from seen_by_others.
    EXPECT_EQ(snap->shared_as_owner, (std::set<std::string>{own}));
    ASSERT_EQ(snap->seen_by_others.size(), 2u);
    // People are kept by member id and leave out the user, so "me" doesn't appear and Bob's blank
    // name makes no difference.
    EXPECT_EQ(snap->seen_by_others.at(in_group).people, (std::set<std::string>{"ann"}));
    EXPECT_EQ(snap->seen_by_others.at(own).people, (std::set<std::string>{"bob"}));
    EXPECT_EQ(snap->tasks_seen, (std::map<std::string, std::string>{{task, in_group}}));
    EXPECT_EQ(snap->lists.size(), 5u);
}

// While a hold on a group is alive, the group is treated as shared although it has no share row,
// so moves into it wait for the user.
TEST_F(ListTools, AGroupWhoseShareIsBeingSetUpCountsAsShared) {
    rows->group(std::string(kOtherGroup), "Plain");
    const auto trip = make_list("Trip");
    const auto ended = make_list("Ended");
    rows->sql("UPDATE lists SET group_id = ?1 WHERE id = ?2", std::string(kOtherGroup), ended);
    rows->share("list", ended, "owner", "stopped", {{"me", "owner", "Me"}});
    const json move = {{"id", trip}, {"group_id", std::string(kOtherGroup)}};
    const json gains = json::array({{{"effect", "gains"}, {"list_id", trip}, {"list", "Trip"}, {"group_id", kOtherGroup}}});
    // Kept in optionals so that each hold can be let go at a chosen moment with reset().
    auto first = std::make_optional(database->hold_group_share(kOtherGroup));
    auto second = std::make_optional(database->hold_group_share(kOtherGroup));
    // Two holds on the group: each keeps it shared until the last goes.
    for (auto* going : {&first, &second}) {
        const auto waits = refused(sharer, "update_list", move);
        EXPECT_EQ(waits.code, BridgeErrorCode::pending_confirmation);
        EXPECT_EQ(waits.fields.at("sharing"), gains);
        EXPECT_TRUE(view_of(trip)["group_id"].is_null());
        // A list whose own share ended is seen through a group being shared.
        std::optional<db::SharingSnapshot> snap;
        ASSERT_TRUE(database->agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
            snap = TRY(load_sharing_snapshot(w));
            return {};
        }));
        // Differs from a group with an active share, where a list whose own share was stopped is
        // left out.
        EXPECT_EQ(snap->seen_through_group, (std::map<std::string, std::string>{{ended, std::string(kOtherGroup)}}));
        going->reset();
    }
    // With both holds gone nobody else sees the group, so the same move goes through without
    // confirmation.
    EXPECT_EQ(ok(sharer, "update_list", move)["list"]["group_id"], std::string(kOtherGroup));
}

}  // namespace
}  // namespace orvane::bridge::ops
