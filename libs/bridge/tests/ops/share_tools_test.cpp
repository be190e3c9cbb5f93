/*
 * Tests the sharing tools against lists in three states: shared by this install, shared by someone
 * else, and not shared. SetUp makes the lists through the tools and writes their share rows
 * straight into the database with ShareRows. One test reads shares with list_shares; the other
 * sends each change as the sharer client and expects either a refusal or a pending confirmation,
 * then looks at the payloads stored for the user to confirm.
 */
#include "ops/op_fixture.hpp"
#include "ops/share_ops.hpp"
#include "ops/share_rows.hpp"

namespace orvane::bridge::ops {
namespace {

using nlohmann::json;
using testing::kInbox;
using testing::OpTest;
using testing::ShareRows;

constexpr std::string_view kAnn = "a0000000-0000-4000-8000-000000000001";

class ShareTools : public OpTest {
protected:
    // The order matters: the fixture must be set up before clients and lists can be made, and the
    // list ids must exist before share rows can point at them.
    void SetUp() override {
        OpTest::SetUp();
        // This client has no write scope, which is why the lists are made by writer.
        sharer = add_client("sharer", {db::AgentScope::read, db::AgentScope::share}, std::nullopt);
        // Held in an optional because ShareRows opens its connection on construction, and the
        // database path is known only after the base SetUp.
        rows.emplace(dir / "orvane.db");
        mine = ok(writer, "create_list", {{"name", "Mine"}})["list"]["id"];
        theirs = ok(writer, "create_list", {{"name", "Theirs"}})["list"]["id"];
        plain = ok(writer, "create_list", {{"name", "Plain"}})["list"]["id"];
        rows->share("list", mine, "owner", "active",
                    {{"me", "owner", "Me"}, {std::string(kAnn), "collaborator", "Ann"}});
        // The owner is passed as "bob" here; left out, it would default to "me" and contradict the
        // member rows.
        rows->share("list", theirs, "collaborator", "active",
                    {{"bob", "owner", "Bob"}, {"me", "collaborator", "Me"}}, "bob");
    }
    db::ApiClient sharer;
    std::optional<ShareRows> rows;
    // The install owns the share of mine, is a collaborator in theirs, and plain has no share
    // rows.
    std::string mine, theirs, plain;
};

TEST_F(ShareTools, ListSharesSaysWhoSharesIt) {
    const auto a = ok(reader, "list_shares", {{"list_id", mine}});
    EXPECT_EQ(a["shared"], true);
    EXPECT_EQ(a["role"], "owner");
    // An assertion, since the lines below index both members.
    ASSERT_EQ(a["members"].size(), 2u);
    EXPECT_EQ(a["members"][0]["role"], "owner");
    // access_until is null because share() writes no such value.
    EXPECT_EQ(a["members"][1], (json{{"user_id", kAnn}, {"name", "Ann"}, {"role", "collaborator"}, {"access_until", nullptr}}));
    // A list without a share is a normal answer with a null role and no members, whereas the Inbox
    // below is refused outright.
    EXPECT_EQ(ok(reader, "list_shares", {{"list_id", plain}}),
              (json{{"shared", false}, {"role", nullptr}, {"members", json::array()}}));
    EXPECT_EQ(refused(reader, "list_shares", {{"list_id", kInbox}}).fields.at("fields")[0]["message"],
              "Inbox can't be shared.");
    EXPECT_EQ(refused(reader, "list_shares", json::object()).fields.at("fields")[0]["message"],
              "Send list_id or group_id, one of them.");
}

TEST_F(ShareTools, EveryChangeIsCheckedThenWaitsForTheUser) {
    rows->group("50000000-0000-4000-8000-000000000001", "Home");
    const auto priv = ok(writer, "create_list", {{"name", "Private"}})["list"]["id"];
    // Both lists join the group and only Private is then marked private, so the payload checked at
    // the end shows which one is left out.
    for (const auto& id : {plain, std::string(priv)})
        rows->sql("UPDATE lists SET group_id = '50000000-0000-4000-8000-000000000001' WHERE id = ?1", id);
    rows->sql("UPDATE lists SET is_private = 1 WHERE id = ?1", std::string(priv));
    struct Case {
        const char* label;
        std::string tool;
        json args;
        // This decides how the next field is read: with no code it is the expected operation, with
        // a code it is the first refused field, and an empty text means no field is checked.
        std::optional<BridgeErrorCode> code;  // none: it waits
        std::string field_or_operation;
    };
    // 252 + 2 = 254 characters, the longest address accepted; the case that appends "z" has 255
    // and is refused. At the short end, "a@b" with 3 passes.
    const std::string at254 = std::string(252, 'x') + "@y";
    // The first two cases swap tool and target: the operation follows the id that was sent, so
    // list_id through share_group becomes share_list, and the reverse for group_id.
    const std::vector<Case> cases = {
        {"a list by share_group", "share_group", {{"list_id", plain}}, std::nullopt, "share_list"},
        {"a group by share_list", "share_list", {{"group_id", "50000000-0000-4000-8000-000000000001"}}, std::nullopt,
         "share_group"},
        {"capital V", "share_list", {{"list_id", plain}, {"role", "Viewer"}}, BridgeErrorCode::validation, "role"},
        {"email without at", "share_list", {{"list_id", plain}, {"email", "ann.example"}}, BridgeErrorCode::validation,
         "email"},
        {"email of 3", "share_list", {{"list_id", plain}, {"email", "a@b"}}, std::nullopt, "share_list"},
        {"email of 254", "share_list", {{"list_id", plain}, {"email", at254}}, std::nullopt, "share_list"},
        {"email of 255", "share_list", {{"list_id", plain}, {"email", at254 + "z"}}, BridgeErrorCode::validation, "email"},
        {"sharing someone else's", "share_list", {{"list_id", theirs}}, BridgeErrorCode::forbidden_role, ""},
        {"stop as collaborator", "stop_sharing", {{"list_id", theirs}}, BridgeErrorCode::forbidden_role, ""},
        {"stop what isn't shared", "stop_sharing", {{"list_id", plain}}, BridgeErrorCode::validation, "list_id"},
        {"leave one's own", "leave_share", {{"list_id", mine}}, BridgeErrorCode::validation, "list_id"},
        {"leave theirs", "leave_share", {{"list_id", theirs}}, std::nullopt, "leave_share"},
        {"role without user", "set_member_role", {{"list_id", mine}, {"role", "viewer"}}, BridgeErrorCode::validation,
         "user_id"},
        {"role of a stranger", "set_member_role",
         {{"list_id", mine}, {"role", "viewer"}, {"user_id", "a0000000-0000-4000-8000-000000000009"}},
         BridgeErrorCode::not_found, ""},
        {"role for Ann", "set_member_role", {{"list_id", mine}, {"role", "viewer"}, {"user_id", kAnn}}, std::nullopt,
         "set_member_role"},
        {"withdraw without id", "withdraw_invite", json::object(), BridgeErrorCode::validation, "invite_id"},
        {"withdraw", "withdraw_invite", {{"invite_id", "b0000000-0000-4000-8000-000000000001"}}, std::nullopt,
         "withdraw_invite"},
    };
    // The cases share one database and run in order. A waiting change is not carried out: plain is
    // still unshared when "stop what isn't shared" runs, although several share_list cases on it
    // came before.
    for (const auto& c : cases) {
        // A change that passes its checks also comes back as an error, with the code
        // pending_confirmation, so refused() fits both outcomes.
        auto e = refused(sharer, c.tool, c.args);
        if (!c.code) {
            EXPECT_EQ(e.code, BridgeErrorCode::pending_confirmation) << c.label << " " << e.message;
            EXPECT_EQ(e.fields["operation"], c.field_or_operation) << c.label;
            continue;
        }
        EXPECT_EQ(e.code, *c.code) << c.label;
        if (!c.field_or_operation.empty()) { EXPECT_EQ(e.fields["fields"][0]["field"], c.field_or_operation) << c.label; }
    }
    EXPECT_EQ(refused(reader, "share_list", {{"list_id", plain}}).code, BridgeErrorCode::forbidden_scope);
    // The group's share takes in its lists but the private one.
    const auto stored = json::parse(rows->text(
        "SELECT payload_json FROM api_confirmations WHERE operation = 'share_group' ORDER BY created_at LIMIT 1"));
    // Only plain is listed, though Private is in the same group.
    EXPECT_EQ(stored["lists"], json::array({plain}));
    EXPECT_EQ(stored["kind"], "group");
    const auto withdrawn = json::parse(rows->text(
        "SELECT payload_json FROM api_confirmations WHERE operation = 'withdraw_invite' LIMIT 1"));
    // withdraw_invite is given an invite id and no list or group, so the stored local_id is empty
    // and the kind is "list".
    EXPECT_EQ(withdrawn["local_id"], "");
    EXPECT_EQ(withdrawn["kind"], "list");
}

}  // namespace
}  // namespace orvane::bridge::ops
