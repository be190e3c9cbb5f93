#include "ops/op_fixture.hpp"

namespace orvane::bridge::ops {
namespace {

using nlohmann::json;
using testing::OpTest;

class ExportTools : public OpTest {
protected:
    void SetUp() override {
        OpTest::SetUp();
        exporter = add_client("exporter", {db::AgentScope::read, db::AgentScope::export_plain,
                                           db::AgentScope::export_encrypted}, std::nullopt);
    }
    db::ApiClient exporter;
};

TEST_F(ExportTools, APlainExportNeedsAYesAndThenWaitsForTheUser) {
    const auto no = refused(exporter, "export_plain", {{"format", "csv"}, {"confirm_unencrypted", false}});
    EXPECT_EQ(no.fields.at("fields")[0]["field"], "confirm_unencrypted");
    EXPECT_TRUE(sink.waiting.empty());
    EXPECT_EQ(refused(exporter, "export_plain", {{"format", "pdf"}, {"confirm_unencrypted", true}}).fields.at("fields")[0]["field"],
              "format");
    const auto waits = refused(exporter, "export_plain", {{"format", "markdown"}, {"confirm_unencrypted", true}});
    EXPECT_EQ(waits.code, BridgeErrorCode::pending_confirmation);
    EXPECT_TRUE(waits.message.starts_with("A plain-text export waits for the user to approve it in Orvane"));
    EXPECT_EQ(sink.waiting.size(), 1u);
    // Without the vault's export key on the request, nothing is exported.
    EXPECT_EQ(refused(exporter, "export_encrypted", json::object()).message,
              "Encrypted exports aren't available on this connection.");
    EXPECT_EQ(refused(exporter, "export_encrypted", {{"x", 1}}).code, BridgeErrorCode::validation);
}

}  // namespace
}  // namespace orvane::bridge::ops
