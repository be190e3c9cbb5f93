// The cards of waiting requests, one kind after another, on share rows as
// a sync leaves them: what each names, whether it can still be done, and
// whom a change reaches. Then approvals of list changes carry them out
// with the effects the user saw, and refuse effects grown since.
#include "confirm/request_answers.hpp"
#include "ops/op_fixture.hpp"
#include "ops/share_rows.hpp"

namespace orvane::bridge::confirm {
namespace {

using nlohmann::json;
using ops::testing::kInbox;

// Ann is a member of the shared list and Cyd of the shared group, so a card that names the wrong
// one has looked at the wrong share.
constexpr std::string_view kAnn = "a0000000-0000-4000-8000-000000000001";
constexpr std::string_view kCyd = "a0000000-0000-4000-8000-000000000003";
constexpr std::string_view kGroup = "50000000-0000-4000-8000-000000000001";

// Each request takes the same path: ask files it as the agent, card_of finds its card, and approve
// carries it out as the user would. The lists are set up by the base's writer, whose calls go
// through at once.
class Cards : public ops::testing::OpTest {
protected:
    void SetUp() override {
        OpTest::SetUp();
        // Holds the scopes for each tool asked below, so that a request ends as pending and not as
        // a missing permission.
        agent = add_client("agent",
                           {db::AgentScope::read, db::AgentScope::write, db::AgentScope::delete_, db::AgentScope::share,
                            db::AgentScope::export_plain, db::AgentScope::import},
                           std::nullopt);
        // A second way into the same database file, for share rows that no tool call here would
        // write; the file must exist by now.
        rows.emplace(dir / "orvane.db");
        mine = ok(writer, "create_list", {{"name", "Mine"}})["list"]["id"];
        plain = ok(writer, "create_list", {{"name", "Plain"}})["list"]["id"];
        // Two tasks in Mine and none in Plain: the source of the counts of 2 on the cards for
        // deleting and exporting.
        ok(writer, "create_tasks", {{"items", {{{"title", "Milk"}, {"list_id", mine}}, {{"title", "Eggs"}, {"list_id", mine}}}}});
        rows->group(std::string(kGroup), "Home");
        rows->share("list", mine, "owner", "active", {{"me", "owner", "Me"}, {std::string(kAnn), "collaborator", "Ann"}});
        // The third member's name is blank, so cards can count this person but not name them.
        rows->share("group", std::string(kGroup), "owner", "active",
                    {{"me", "owner", "Me"}, {std::string(kCyd), "viewer", "Cyd"}, {"b2", "viewer", "  "}});
    }
    // A request that must wait comes back as an error with the code for pending, and its id is
    // among the error's fields. Without an id the result is empty, no card matches it, and the
    // caller reports the case.
    std::string ask(std::string_view tool, const json& args) {
        const auto e = refused(agent, tool, args);
        EXPECT_EQ(e.code, BridgeErrorCode::pending_confirmation) << tool << " " << e.message;
        auto it = e.fields.find("confirmation_id");
        return it == e.fields.end() ? std::string() : it->second.get<std::string>();
    }
    // Gives null when no card has the id, which callers tell from a card by is_object. The cards
    // are built anew at each call, so they show the rows as they are now.
    json card_of(const std::string& id) {
        auto cards = list_confirmation_cards(*database, domain::timestamp_now(clock), {});
        EXPECT_TRUE(cards);
        if (!cards) return nullptr;
        for (const auto& c : *cards)
            if (c["id"] == id) return c;
        return nullptr;
    }
    // Reads the time and the local date from the test's clock for each approval.
    ipc::Outcome<DecisionAnswer> approve(std::string_view id) {
        ops::NullChangeSink quiet;
        const ApprovalRun run{domain::timestamp_now(clock), domain::local_now(clock, zones).date, true, zones, clock,
                              quiet, {}};
        return approve_confirmation(*database, id, run);
    }
    db::ApiClient agent;
    std::optional<ops::testing::ShareRows> rows;
    std::string mine, plain;
};

TEST_F(Cards, EachKindNamesWhatItWouldDoAndWhomItReaches) {
    // The owner isn't counted among those reached: two viewers, one of them without a name.
    const json home_gains = {{"effect", "gains"}, {"lists", {"Plain"}}, {"group", "Home"}, {"people", {"Cyd"}},
                             {"people_count", 2}};
    // The section is the card's key under which the expected object must stand; the other fields
    // are compared at the card's top level.
    struct Case {
        const char* label;
        std::string tool;
        json args;
        std::string section;
        json expected;  // the section
        bool possible, cannot_be_undone;
        json sharing;  // null: none
    };
    // An update that repeats the present name is no rename, so new_name stays null, and blanks
    // around a new name are cut. The export counts three lists: Inbox, Mine and Plain; the group
    // isn't one. In the import, inbox_at is the place of the Inbox in the card's own lists, here
    // the first.
    const std::vector<Case> cases = {
        {"list into the shared group", "update_list", {{"id", plain}, {"group_id", kGroup}, {"name", "Plain"}},
         "list_change", {{"list", "Plain"}, {"new_name", nullptr}, {"group", "Home"}, {"lists", json::array()}}, true,
         false, json::array({home_gains})},
        {"a new list in the shared group", "create_list", {{"name", " Trip "}, {"group_id", kGroup}}, "list_change",
         {{"list", "Trip"}, {"new_name", nullptr}, {"group", "Home"}, {"lists", json::array()}}, true, false,
         // The viewer without a name counts but isn't named.
         json::array({{{"effect", "gains"}, {"lists", {"Trip"}}, {"group", "Home"}, {"people", {"Cyd"}},
                       {"people_count", 2}}})},
        {"the shared list deleted", "delete_list", {{"id", mine}, {"move_tasks_to", kInbox}}, "delete_list",
         {{"list", {{"id", mine}, {"name", "Mine"}}}, {"move_to", {{"id", kInbox}, {"name", "Inbox"}}}, {"task_count", 2}},
         true, true,
         json::array({{{"effect", "loses"}, {"lists", {"Mine"}}, {"group", nullptr}, {"people", {"Ann"}},
                       {"people_count", 1}}})},
        {"the shared group deleted", "delete_list_group", {{"id", kGroup}}, "list_change",
         {{"list", nullptr}, {"new_name", nullptr}, {"group", "Home"}, {"lists", json::array()}}, true, false,
         json::array({{{"effect", "group_ends"}, {"lists", json::array()}, {"group", "Home"}, {"people", {"Cyd"}},
                       {"people_count", 2}}})},
        {"a mailed invite", "share_list", {{"list_id", plain}, {"email", "dee@example.org"}, {"role", "viewer"}},
         "share", {{"kind", "list"}, {"name", "Plain"}, {"email", "dee@example.org"}, {"role", "viewer"},
                   {"person", nullptr}, {"lists", json::array()}}, true, false, nullptr},
        {"Ann removed", "remove_member", {{"list_id", mine}, {"user_id", kAnn}}, "share",
         {{"kind", "list"}, {"name", "Mine"}, {"email", nullptr}, {"role", nullptr}, {"person", "Ann"},
          {"lists", json::array()}}, true, false, nullptr},
        {"a stop", "stop_sharing", {{"list_id", mine}}, "share",
         {{"kind", "list"}, {"name", "Mine"}, {"email", nullptr}, {"role", nullptr}, {"person", nullptr},
          {"lists", json::array()}}, true, true, nullptr},
        // "Title,List\nCall mum,\nBuy milk,Plain\n": the task without a list lands in the Inbox.
        {"an import partly into the Inbox", "import_tasks", {{"format", "csv"}, {"data", "VGl0bGUsTGlzdApDYWxsIG11bSwKQnV5IG1pbGssUGxhaW4K"}},
         "import", {{"task_count", 2}, {"format", "csv"}, {"restores_lists", false}, {"lists", {"Inbox", "Plain"}},
                    {"inbox_at", 0}, {"locked_count", 0}}, true, false, nullptr},
        {"a plain export", "export_plain", {{"format", "csv"}, {"confirm_unencrypted", true}}, "export",
         {{"format", "csv"}, {"task_count", 2}, {"list_count", 3}, {"locked_count", 0}}, true, false, nullptr},
    };
    // Keyed by tool, which works because no tool appears twice in the table.
    std::map<std::string, std::string> asked;
    // Requests only pile up here and none is carried out, so each card is judged against the same
    // rows.
    for (const auto& c : cases) {
        const auto id = ask(c.tool, c.args);
        asked[c.tool] = id;
        const auto card = card_of(id);
        if (!card.is_object()) {
            // Goes on to the next case, so one missing card doesn't hide the others.
            ADD_FAILURE() << c.label;
            continue;
        }
        EXPECT_EQ(card[c.section], c.expected) << c.label << "\n" << card.dump(1);
        EXPECT_EQ(card["still_possible"], c.possible) << c.label;
        EXPECT_EQ(card["cannot_be_undone"], c.cannot_be_undone) << c.label;
        // A card that reaches nobody leaves the key out altogether; a null under it would fail
        // here.
        if (c.sharing.is_null()) EXPECT_FALSE(card.contains("sharing")) << c.label << "\n" << card.dump(1);
        else EXPECT_EQ(card["sharing"], c.sharing) << c.label << "\n" << card.dump(1);
    }

    // Approved as the user saw them: the list lands in the shared group, the
    // shared list goes with its tasks in the Inbox.
    auto made = approve(asked["create_list"]);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->status, "done");
    EXPECT_EQ((*made->result)["list"]["name"], "Trip");
    // Approval carries out the stored request, group included, under the trimmed name its card
    // showed.
    EXPECT_EQ((*made->result)["list"]["group_id"], kGroup);
    auto deleted = approve(asked["delete_list"]);
    ASSERT_TRUE(deleted);
    // The two moved tasks match the count on the card.
    EXPECT_EQ(*deleted->result, (json{{"id", mine}, {"deleted", true}, {"moved_to", kInbox}, {"moved_tasks", 2}}));

    // The user deleted the list meanwhile: the card can't offer it, and the
    // approval is refused with nothing changed.
    ASSERT_TRUE(database->delete_list(*base::Uuid::parse(plain)));
    // The card is still listed after the list is gone, but no longer offers the change.
    EXPECT_EQ(card_of(asked["update_list"])["still_possible"], false);
    EXPECT_EQ(card_of(asked["share_list"])["share"]["name"], "Plain");  // deleted rows still name it
    auto moved = approve(asked["update_list"]);
    ASSERT_TRUE(moved);
    // A refusal at this point is an answer, not an error: the call itself succeeds, and the cause
    // stands in the reason.
    EXPECT_EQ(moved->status, "denied");
    EXPECT_EQ((*moved->reason)["code"], "NOT_FOUND");
}

}  // namespace
}  // namespace orvane::bridge::confirm
