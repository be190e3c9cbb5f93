// Approving an agent's share request: the request is checked again against
// the share rows as they are now, stored as running, carried out by the
// sharing services (a scripted double here) and its result stored for the
// agent. The mapping onto the page's share commands is checked on its own.
#include "confirm/page_share_ops.hpp"
#include "confirm/request_answers.hpp"
#include "ops/op_fixture.hpp"
#include "ops/share_rows.hpp"

namespace orvane::bridge::confirm {
namespace {

using nlohmann::json;

// Serves both as a member in the share rows and as user_id in the tool calls; the two have to be
// the same for a request to find its member.
constexpr std::string_view kAnn = "a0000000-0000-4000-8000-000000000001";
constexpr std::string_view kGroup = "50000000-0000-4000-8000-000000000001";

// Answers with what the test scripted and keeps what it was asked, and
// what the stored result said while it ran.
class ScriptedShares final : public ops::ShareOps {
public:
    // Keeps a reference only, so the rows must outlive the double. The fixture owns them and each
    // double lives inside one test.
    explicit ScriptedShares(ops::testing::ShareRows& r) : rows(r) {}
    json carry_out(const ops::SharePlan& plan) override {
        asked.push_back(plan);
        // Reads the database in the middle of the approval. One request that is decided and still
        // running gives "1 done"; had the running mark been stored only after the services
        // returned, no row would match.
        results_while_running.push_back(
            rows.text("SELECT count(*) || ' ' || status FROM api_confirmations WHERE result_json = "
                      "'{\"status\":\"running\"}' GROUP BY status"));
        return answer;
    }
    ops::testing::ShareRows& rows;
    // A test that cares about the services' answer overwrites this before it approves.
    json answer = json{{"status", "done"}};
    std::vector<ops::SharePlan> asked;
    std::vector<std::string> results_while_running;
};

class ShareApproval : public ops::testing::OpTest {
protected:
    void SetUp() override {
        OpTest::SetUp();
        sharer = add_client("sharer", {db::AgentScope::read, db::AgentScope::share}, std::nullopt);
        // Works on the database file directly, to set up share state and to change it behind the
        // tools' back. It is optional because it is opened here, after the base class has done its
        // own setup.
        rows.emplace(dir / "orvane.db");
        mine = ok(writer, "create_list", {{"name", "Mine"}})["list"]["id"];
        theirs = ok(writer, "create_list", {{"name", "Theirs"}})["list"]["id"];
        plain = ok(writer, "create_list", {{"name", "Plain"}})["list"]["id"];
        // Three lists for three situations: Mine is shared by this user with Ann, Theirs is shared
        // by Bob with this user as collaborator, and Plain isn't shared at all.
        rows->share("list", mine, "owner", "active", {{"me", "owner", "Me"}, {std::string(kAnn), "collaborator", "Ann"}});
        rows->share("list", theirs, "collaborator", "active", {{"bob", "owner", "Bob"}, {"me", "collaborator", "Me"}},
                    "bob");
    }
    std::string ask(std::string_view tool, const json& args) {
        const auto e = refused(sharer, tool, args);
        EXPECT_EQ(e.code, BridgeErrorCode::pending_confirmation) << tool << " " << e.message;
        // A missing id comes back as an empty string and not as an exception, so the failure above
        // is reported with its tool and message.
        auto it = e.fields.find("confirmation_id");
        return it == e.fields.end() ? std::string() : it->second.get<std::string>();
    }
    ipc::Outcome<DecisionAnswer> approve(std::string_view id, ScriptedShares& shares) {
        ops::NullChangeSink quiet;
        // The last member hands the approval the double in place of the real sharing services.
        // Both times come from the fixture's clock.
        const ApprovalRun run{domain::timestamp_now(clock), domain::local_now(clock, zones).date, true, zones, clock,
                              quiet, {}, &shares};
        return approve_confirmation(*database, id, run);
    }
    json asked_again(std::string_view id) { return ok(sharer, "get_confirmation", {{"id", id}}); }
    db::ApiClient sharer;
    std::optional<ops::testing::ShareRows> rows;
    std::string mine, theirs, plain;
};

TEST_F(ShareApproval, AnApprovedChangeIsCarriedOutOnceAndItsResultStored) {
    const json invite = {{"invite_id", "b0000000-0000-4000-8000-000000000002"},
                         {"url", "https://example.org/orvane/join/b0000000#x"},
                         {"sent", false},
                         {"expires_at", "2026-01-01T00:00:00Z"}};
    struct Case {
        const char* label;
        std::string tool;
        json args;
        json services_answer;
        // The number the plan must carry. The last test maps the same numbers onto page commands,
        // for example 42 onto share_stop.
        std::uint8_t operation;
        std::string stream;  // the plan's stream, empty for none
    };
    // ShareRows names a stream after its kind and local id, so a shared list with id X has the
    // stream "stream-list-X".
    const std::string mine_stream = "stream-list-" + mine;
    // The cases share one set of rows. The double records plans without changing anything, so Mine
    // is still shared with Ann after the stop case. Plain has no stream before its first invite,
    // hence the empty one, and an error from the services still ends as done, with the error as
    // its result.
    const std::vector<Case> cases = {
        {"stop", "stop_sharing", {{"list_id", mine}}, {{"status", "done"}}, 42, mine_stream},
        {"role", "set_member_role", {{"list_id", mine}, {"user_id", kAnn}, {"role", "viewer"}}, {{"status", "done"}},
         39, mine_stream},
        {"invite", "share_list", {{"list_id", plain}, {"email", "ann@example.org"}}, invite, 37, ""},
        {"not the owner any more", "remove_member", {{"list_id", mine}, {"user_id", kAnn}},
         {{"error", "SHARE_NOT_OWNER"}}, 40, mine_stream},
        {"leave", "leave_share", {{"list_id", theirs}}, {{"status", "done"}}, 43, "stream-list-" + theirs},
    };
    for (const auto& c : cases) {
        // A new double for each case, so the count of plans starts at zero and one plan means this
        // approval's.
        ScriptedShares shares(*rows);
        shares.answer = c.services_answer;
        const auto id = ask(c.tool, c.args);
        auto answer = approve(id, shares);
        ASSERT_TRUE(answer) << c.label;
        EXPECT_EQ(answer->status, "done") << c.label;
        EXPECT_EQ(answer->result, c.services_answer) << c.label;
        ASSERT_EQ(shares.asked.size(), 1u) << c.label;
        EXPECT_EQ(shares.asked[0].operation, c.operation) << c.label;
        EXPECT_EQ(shares.asked[0].payload.stream_id.value_or(""), c.stream) << c.label;
        // While the services worked the agent was told it is running.
        EXPECT_EQ(shares.results_while_running, std::vector<std::string>{"1 done"}) << c.label;
        const auto told = asked_again(id);
        EXPECT_EQ(told["status"], "done") << c.label;
        EXPECT_EQ(told["result"], c.services_answer) << c.label;
        // A second approval has to fail before it reaches the services, so the count stays at one.
        EXPECT_FALSE(approve(id, shares)) << c.label;
        EXPECT_EQ(shares.asked.size(), 1u) << c.label;
    }
}

TEST_F(ShareApproval, AChangeAimedElsewhereSinceItWasAskedIsRefused) {
    rows->group(std::string(kGroup), "Home");
    rows->sql("UPDATE lists SET group_id = ?1 WHERE id = ?2", std::string(kGroup), plain);
    // All four requests are made while the old state holds. What changes below must then be
    // noticed when they are approved.
    const auto removal = ask("remove_member", {{"list_id", mine}, {"user_id", kAnn}});
    const auto group = ask("share_group", {{"group_id", kGroup}});
    // A second request for the same group, because the first will have been answered with a denial
    // by the time the group has shrunk.
    const auto fewer = ask("share_group", {{"group_id", kGroup}, {"role", "viewer"}});
    const auto gone = ask("stop_sharing", {{"list_id", mine}});
    // The list's share stopped and started again: another stream.
    rows->sql("DELETE FROM share_members WHERE stream_id = ?1", "stream-list-" + mine);
    rows->sql("DELETE FROM share_state WHERE local_id = ?1", mine);
    rows->share("list", mine, "owner", "active", {{"me", "owner", "Me"}, {std::string(kAnn), "collaborator", "Ann"}},
                "me");
    // share() gives the list the same stream name as before, so both tables are moved to another
    // one by hand. Without that the old requests would still match and the refusal below wouldn't
    // be put to the test.
    rows->sql("UPDATE share_state SET stream_id = 'stream-again' WHERE local_id = ?1", mine);
    rows->sql("UPDATE share_members SET stream_id = 'stream-again' WHERE stream_id = ?1", "stream-list-" + mine);
    // One double for every approval here, so its empty list of plans further down speaks for all
    // three refusals together.
    ScriptedShares shares(*rows);
    // The list, its owner and its members look the same as before; only the stream differs, and
    // that alone is enough to deny.
    for (const auto& id : {removal, gone}) {
        auto answer = approve(id, shares);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, "denied");
        EXPECT_EQ((*answer->reason)["code"], "REVISION_CONFLICT");
    }
    // A list joined the group since: the user never saw it go.
    const auto later = ok(writer, "create_list", {{"name", "Later"}})["list"]["id"].get<std::string>();
    rows->sql("UPDATE lists SET group_id = ?1 WHERE id = ?2", std::string(kGroup), later);
    // Approved for Plain only, the group now holds Plain and Later. Carrying it out would share a
    // list the user wasn't asked about.
    auto grown = approve(group, shares);
    ASSERT_TRUE(grown);
    EXPECT_EQ((*grown->reason)["code"], "REVISION_CONFLICT");
    EXPECT_TRUE(shares.asked.empty());
    // Fewer lists than approved go ahead.
    rows->sql("UPDATE lists SET group_id = NULL WHERE id = ?1", later);
    // With Later and Plain both out, the group is empty. None is still no more than the one list
    // approved, so it goes ahead with an empty list of lists.
    rows->sql("UPDATE lists SET group_id = NULL WHERE id = ?1", plain);
    auto shrunk = approve(fewer, shares);
    ASSERT_TRUE(shrunk);
    EXPECT_EQ(shrunk->status, "done");
    ASSERT_EQ(shares.asked.size(), 1u);
    EXPECT_EQ(shares.asked[0].operation, 38);
    EXPECT_EQ(shares.asked[0].payload.lists, std::vector<std::string>{});
}

TEST_F(ShareApproval, APlanBecomesThePageCommandWithThePagesArguments) {
    const auto plan = [](std::uint8_t op, tools::SharePayload p) { return ops::SharePlan{op, std::move(p)}; };
    // Filled by position, so a field added in the middle of the payload shifts these values. The
    // cases show l1 used as the local id, s1 as the stream, u1 as the user and i1 as the invite;
    // role and email are unset.
    tools::SharePayload list{"list", "l1", "s1", std::nullopt, std::nullopt, "u1", "i1", std::nullopt};
    auto mailed = list;
    mailed.email = "ann@example.org";
    mailed.role = "viewer";
    auto group = list;
    group.kind = "group";
    struct Case {
        ops::SharePlan plan;
        std::string command;
        json args;
    };
    // The payload holds more than any one command needs, and the arguments must contain just that
    // command's members: 41 passes the invite id alone. Without an email an invite goes by link,
    // with one by email, and an unset role becomes collaborator.
    const std::vector<Case> cases = {
        {plan(37, list), "share_create_invite",
         {{"invite", {{"kind", "list"}, {"role", "collaborator"}, {"localId", "l1"}, {"via", "link"}, {"expiresDays", 7}}}}},
        {plan(37, mailed), "share_create_invite",
         {{"invite",
           {{"kind", "list"}, {"role", "viewer"}, {"localId", "l1"}, {"via", "email"}, {"expiresDays", 7},
            {"email", "ann@example.org"}}}}},
        {plan(38, group), "share_create_invite",
         {{"invite", {{"kind", "group"}, {"role", "collaborator"}, {"localId", "l1"}, {"via", "link"}, {"expiresDays", 7}}}}},
        {plan(39, mailed), "share_set_role",
         {{"streamId", "s1"}, {"userId", "u1"}, {"role", "viewer"}, {"accessUntil", nullptr}}},
        {plan(40, list), "share_remove", {{"streamId", "s1"}, {"userId", "u1"}}},
        {plan(41, list), "share_withdraw_invite", {{"inviteId", "i1"}}},
        {plan(42, list), "share_stop", {{"streamId", "s1"}}},
        {plan(43, list), "share_leave", {{"streamId", "s1"}}},
    };
    for (const auto& c : cases) {
        auto call = share_call_of(c.plan);
        ASSERT_TRUE(call) << c.command;
        EXPECT_EQ(call->command, c.command);
        EXPECT_EQ(call->args, c.args) << c.command;
    }
    // The number just below the mapped ones gives no call, so an operation without a page command
    // isn't turned into some other one.
    EXPECT_FALSE(share_call_of(plan(36, list)));
    // The invite's answer, missing members as null.
    EXPECT_EQ(share_result_of(37, json{{"sent", true}, {"invite_id", "i"}}).dump(),
              R"({"expires_at":null,"invite_id":"i","sent":true,"url":null})");
    // A stop whose command returns null is still given a result, so the agent reads a status and
    // not an empty answer.
    EXPECT_EQ(share_result_of(42, nullptr), (json{{"status", "done"}}));
}

}  // namespace
}  // namespace orvane::bridge::confirm
