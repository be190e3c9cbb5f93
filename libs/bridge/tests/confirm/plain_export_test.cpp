/*
 * Checks that a plain export, asked for by an agent and then approved, gives its text to the first
 * get_confirmation and none to the next. The fixture's approved() makes the request, approves it
 * at the fixture's clock and returns the id; the tests then collect twice with the same client.
 * One test does so for each format, the other while inserts into the activity table fail.
 */
#include "confirm/request_answers.hpp"
#include "ops/op_fixture.hpp"
#include "ops/share_rows.hpp"

namespace orvane::bridge::confirm {
namespace {

using nlohmann::json;

class PlainExport : public ops::testing::OpTest {
protected:
    void SetUp() override {
        OpTest::SetUp();
        exporter = add_client("exporter", {db::AgentScope::read, db::AgentScope::write, db::AgentScope::export_plain},
                              std::nullopt);
    }
    // An export of `format` asked for and approved; its request id.
    std::string approved(std::string_view format) {
        // The call is expected to be refused although the client has the export scope, and the
        // refusal carries the id to approve. at() throws when the field is missing, so a test
        // stops here and not later on an empty id.
        const auto e = refused(exporter, "export_plain", {{"format", format}, {"confirm_unencrypted", true}});
        const auto id = e.fields.at("confirmation_id").get<std::string>();
        ops::NullChangeSink quiet;
        const ApprovalRun run{domain::timestamp_now(clock), domain::local_now(clock, zones).date, true, zones, clock,
                              quiet, {}};
        auto answer = approve_confirmation(*database, id, run);
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void. The
        // id is returned even after a failed approval.
        EXPECT_TRUE(answer && answer->status == "done");
        return id;
    }
    db::ApiClient exporter;
};

TEST_F(PlainExport, EachFormatIsHandedOverOnceWithTheConnectionsTasks) {
    ok(writer, "create_tasks", {{"items", {{{"title", "Buy milk"}}, {{"title", "Fix the bike"}}}}});
    const std::array<std::pair<std::string_view, std::string_view>, 3> cases{
        {{"csv", ".csv"}, {"markdown", ".md"}, {"json", ".json"}}};
    // Each format gets a request of its own, since the text can be collected just once per
    // request.
    for (const auto& [format, extension] : cases) {
        const auto id = approved(format);
        auto first = ok(exporter, "get_confirmation", {{"id", id}});
        const std::string text = first["result"]["text"];
        EXPECT_NE(text.find("Buy milk"), std::string::npos) << format;
        EXPECT_NE(text.find("Fix the bike"), std::string::npos) << format;
        EXPECT_TRUE(first["result"]["file_name"].get<std::string>().ends_with(extension)) << format;
        EXPECT_EQ(first["result"]["tasks"], 2) << format;
        auto second = ok(exporter, "get_confirmation", {{"id", id}});
        EXPECT_FALSE(second["result"].contains("text")) << format;
        EXPECT_EQ(second["result"]["collected"], true) << format;
    }
}

TEST_F(PlainExport, AnActivityRowThatCantBeWrittenStillHandsTheTextOver) {
    ok(writer, "create_tasks", {{"items", {{{"title", "Only copy"}}}}});
    const auto id = approved("csv");
    ops::testing::ShareRows rows(dir / "orvane.db");
    // RAISE(ABORT) makes SQLite fail each insert into api_activity while the trigger exists, so
    // the answer has to come without its activity row.
    rows.sql("CREATE TRIGGER no_activity BEFORE INSERT ON api_activity BEGIN SELECT RAISE(ABORT, 'full'); END");
    auto first = ok(exporter, "get_confirmation", {{"id", id}});
    EXPECT_NE(first["result"]["text"].get<std::string>().find("Only copy"), std::string::npos);
    // Dropped before the second call, so that text missing there can't be put down to the failing
    // insert.
    rows.sql("DROP TRIGGER no_activity");
    // Collected all the same: it isn't made a second time.
    EXPECT_FALSE(ok(exporter, "get_confirmation", {{"id", id}})["result"].contains("text"));
}

}  // namespace
}  // namespace orvane::bridge::confirm
