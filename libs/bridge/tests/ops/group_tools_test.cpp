/*
 * Exercises list groups from creation to deletion, first as plain rows and then with sharing.
 * Lists and groups are made through the tools as writer, while sharing state is put in place
 * through rows, which is given the path of the database file. The tests then compare clients that
 * differ in scope or in the lists they may reach, since both decide whether a change runs, is
 * refused, or waits for the user. Revisions returned by one call are passed to later ones to test
 * conflicts.
 */
#include "ops/op_fixture.hpp"
#include "ops/share_rows.hpp"

namespace orvane::bridge::ops {
namespace {

using nlohmann::json;
using testing::kInbox;
using testing::OpTest;
using testing::ShareRows;

class GroupTools : public OpTest {
protected:
    void SetUp() override {
        OpTest::SetUp();
        using S = db::AgentScope;
        // The two clients differ only in the share scope, so a different answer to the same call
        // comes from that scope alone.
        sharer = add_client("sharer", {S::read, S::write, S::delete_, S::share}, std::nullopt);
        cleaner = add_client("cleaner", {S::read, S::write, S::delete_}, std::nullopt);
        // Built here and not as a plain member because it needs the path under dir, after the base
        // fixture has been set up. That is why rows is an optional.
        rows.emplace(dir / "orvane.db");
    }
    std::string make_list(std::string name) { return ok(writer, "create_list", {{"name", name}})["list"]["id"]; }
    json group(const json& args) { return ok(writer, "create_list_group", args)["group"]; }
    db::ApiClient sharer, cleaner;
    std::optional<ShareRows> rows;
};

TEST_F(GroupTools, GroupsAreMadeRenamedAndListedInOrder) {
    const auto a = make_list("A"), b = make_list("B"), c = make_list("C");
    // The name is trimmed before it is stored, and list_ids comes back in the order it was sent.
    const auto first = group({{"name", " Work "}, {"list_ids", {a, b}}, {"client_request_id", "g-1"}});
    EXPECT_EQ(first["name"], "Work");
    EXPECT_EQ(first["list_ids"], (json{a, b}));
    // The same client_request_id returns the first group even though this call leaves out the
    // lists. Without the replay it would fail, as the name Work is already taken.
    const auto again = ok(writer, "create_list_group", {{"name", "Work"}, {"client_request_id", "g-1"}});
    EXPECT_EQ(again["replayed"], true);
    EXPECT_EQ(again["group"]["id"], first["id"]);
    const auto second = group({{"name", "Home"}, {"list_ids", {c}}});
    const auto empty = group({{"name", "Later"}});

    struct Refusal {
        const char* label;
        json args;
        BridgeErrorCode code;
        // Empty when the refusal names no single argument; the loop then skips the check on
        // fields.
        std::string field;
    };
    const std::vector<Refusal> refusals = {
        {"blank name", {{"name", "   "}}, BridgeErrorCode::validation, "name"},
        {"the Inbox", {{"name", "X"}, {"list_ids", {kInbox}}}, BridgeErrorCode::validation, "list_ids"},
        {"taken name", {{"name", "WORK"}}, BridgeErrorCode::name_taken, ""},
        {"unknown list", {{"name", "Y"}, {"list_ids", {"40000000-0000-4000-8000-000000000009"}}},
         BridgeErrorCode::not_found, ""},
    };
    for (const auto& r : refusals) {
        const auto e = refused(writer, "create_list_group", r.args);
        EXPECT_EQ(e.code, r.code) << r.label;
        if (!r.field.empty()) { EXPECT_EQ(e.fields.at("fields")[0]["field"], r.field) << r.label; }
        // Names are compared without regard to case, so WORK collides with Work, and the refusal
        // carries the group that holds the name.
        if (e.code == BridgeErrorCode::name_taken) { EXPECT_EQ(e.fields.at("existing")["id"], first["id"]); }
    }

    // Counted before the update so that a rename to the same name, once trimmed, can be shown to
    // wake nobody.
    const auto wakes = sink.wakes;
    EXPECT_EQ(ok(writer, "update_list_group", {{"id", second["id"]}, {"name", " Home "}})["changed"], false);
    EXPECT_EQ(sink.wakes, wakes);
    const auto renamed = ok(writer, "update_list_group", {{"id", second["id"]}, {"name", "House"}});
    EXPECT_EQ(renamed["changed"], true);
    EXPECT_EQ(renamed["group"]["name"], "House");
    // The revision in second dates from the group's creation, and the rename to House has replaced
    // it. The refusal returns the current group, from which a caller can take the new name.
    const auto stale = refused(writer, "update_list_group",
                               {{"id", second["id"]}, {"name", "Flat"}, {"if_revision", second["revision"]}});
    EXPECT_EQ(stale.code, BridgeErrorCode::revision_conflict);
    EXPECT_EQ(stale.fields.at("current")["name"], "House");
    // The name check applies to renames too: work differs from the first group's Work only in
    // case.
    EXPECT_EQ(refused(writer, "update_list_group", {{"id", second["id"]}, {"name", "work"}}).code,
              BridgeErrorCode::name_taken);

    // A client limited to list c sees its group and the empty one, with the
    // positions of all groups.
    const auto narrow = add_client("narrow", {db::AgentScope::read, db::AgentScope::write}, std::vector{*base::Uuid::parse(c)});
    const auto seen = ok(narrow, "list_list_groups", json::object());
    EXPECT_TRUE(seen["next_cursor"].is_null());
    // The group Work is left out because it holds only lists a and b. The empty group holds
    // nothing that could be hidden from this client, so it is shown.
    ASSERT_EQ(seen["items"].size(), 2u);
    EXPECT_EQ(seen["items"][0]["id"], second["id"]);
    EXPECT_EQ(seen["items"][1]["id"], empty["id"]);
    EXPECT_EQ(seen["items"][1]["list_ids"], json::array());
    const auto all = ok(reader, "list_list_groups", json::object());
    ASSERT_EQ(all["items"].size(), 3u);
    // The limited client's two groups keep the order values that the full listing gives them, and
    // are not renumbered for the shorter answer.
    for (std::size_t i = 0; i < 3; ++i)
        for (const auto& s : seen["items"])
            if (s["id"] == all["items"][i]["id"]) { EXPECT_EQ(s["order"], all["items"][i]["order"]); }
    // A group out of reach is reported as missing and not as forbidden, so the answer does not
    // reveal that it exists.
    EXPECT_EQ(refused(narrow, "update_list_group", {{"id", first["id"]}, {"name", "Mine"}}).code,
              BridgeErrorCode::not_found);
}

TEST_F(GroupTools, DeletingAGroupUngroupsItsListsWithinTheClientsReach) {
    const auto a = make_list("A"), b = make_list("B");
    const auto g = group({{"name", "Work"}, {"list_ids", {a, b}}});
    const auto empty = group({{"name", "Empty"}});
    // This client may delete but reaches list a only. Deleting the group would also ungroup b,
    // which it can't see, so its scope is not enough.
    const auto partial = add_client("partial", {db::AgentScope::read, db::AgentScope::write, db::AgentScope::delete_},
                                    std::vector{*base::Uuid::parse(a)});
    EXPECT_EQ(refused(partial, "delete_list_group", {{"id", g["id"]}}).message,
              "This group also holds lists this client can't see, so it can't delete the group.");
    EXPECT_EQ(refused(cleaner, "delete_list_group", {{"id", g["id"]}, {"if_revision", "old"}}).code,
              BridgeErrorCode::revision_conflict);
    // An empty group has no list outside the client's reach, so the same client may delete it,
    // with 0 lists ungrouped.
    EXPECT_EQ(ok(partial, "delete_list_group", {{"id", empty["id"]}})["ungrouped_lists"], 0);
    // The right revision succeeds where old was refused, which also shows that neither earlier
    // refusal had touched the group.
    const auto gone = ok(cleaner, "delete_list_group", {{"id", g["id"]}, {"if_revision", g["revision"]}});
    EXPECT_EQ(gone, (json{{"id", g["id"]}, {"deleted", true}, {"ungrouped_lists", 2}}));
    EXPECT_EQ(ok(reader, "list_list_groups", json::object())["items"], json::array());
    const auto lists = ok(reader, "list_lists", json::object());
    // Deleting a group never deletes its lists: they stay in the listing with no group.
    for (const auto& l : lists["items"]) EXPECT_TRUE(l["group_id"].is_null()) << l.dump();
    EXPECT_EQ(refused(cleaner, "delete_list_group", {{"id", g["id"]}}).code, BridgeErrorCode::not_found);
}

TEST_F(GroupTools, GroupChangesThatEndWhatPeopleSeeWaitForTheUser) {
    const auto a = make_list("A");
    const auto g = group({{"name", "Family"}, {"list_ids", {a}}});
    const std::string gid = g["id"];
    // From here the group has two active people, and changes to it are judged by what Ann would
    // lose.
    rows->share("group", gid, "owner", "active", {{"me", "owner", "Me"}, {"ann", "collaborator", "Ann"}});
    // The count includes the owner, so Me and Ann make 2.
    EXPECT_EQ(ok(reader, "list_list_groups", json::object())["items"][0]["sharing"],
              (json{{"role", "owner"}, {"owner", "you"}, {"members_count", 2}}));

    // The delete scope covers groups nobody else sees. For a shared one the share scope is needed
    // as well, and even then the call only waits.
    EXPECT_EQ(refused(cleaner, "delete_list_group", {{"id", gid}}).code, BridgeErrorCode::forbidden_scope);
    const auto waits = refused(sharer, "delete_list_group", {{"id", gid}});
    EXPECT_EQ(waits.code, BridgeErrorCode::pending_confirmation);
    // The refusal lists the consequences for the user to judge: list A is lost to the others, and
    // then the group itself ends. The comparison is on an array, so the order counts.
    EXPECT_EQ(waits.fields.at("sharing"),
              (json::array({{{"effect", "loses"}, {"list_id", a}, {"list", "A"}, {"group_id", gid}},
                            {{"effect", "group_ends"}, {"group_id", gid}}})));
    // Taking a list out of the shared group into a new one waits as well.
    const auto moved = refused(sharer, "create_list_group", {{"name", "Mine"}, {"list_ids", {a}}});
    EXPECT_EQ(moved.code, BridgeErrorCode::pending_confirmation);
    // Still one group, so neither waiting request has changed anything: Family was not deleted and
    // Mine was not created.
    EXPECT_EQ(ok(reader, "list_list_groups", json::object())["items"].size(), 1u);
    // A rename changes no one's view and never waits.
    EXPECT_EQ(ok(writer, "update_list_group", {{"id", gid}, {"name", "Kin"}})["changed"], true);
}

}  // namespace
}  // namespace orvane::bridge::ops
