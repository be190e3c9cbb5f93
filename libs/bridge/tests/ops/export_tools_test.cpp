/*
 * Checks the two export tools, which take different paths. A plain export needs an explicit yes in
 * its arguments and then waits for the user, while an encrypted one answers at once with base64
 * data, provided the request carries the vault's keys through the fixture's keys pointer. The
 * second test decodes that data and opens it with the age program, so the format is held to an
 * independent reader.
 */
#include <sodium.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "ops/op_fixture.hpp"
#include "orvane/archive/age.hpp"
#include "orvane/testing/age_key_text.hpp"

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
    // A refusal for bad arguments must not leave a request behind; the one counted further down
    // comes from the markdown call alone.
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

TEST_F(ExportTools, AnEncryptedExportOpensWithDebiansAgeAndTheVaultsIdentity) {
    ok(writer, "create_tasks", {{"items", {{{"title", "Buy milk"}}, {{"title", "Call the bank"}}}}});
    const testing::FixedKeys vault(5);
    // Only a pointer is stored, so vault has to outlive the export call below.
    keys = &vault;
    const auto a = ok(exporter, "export_encrypted", json::object());
    EXPECT_EQ(a["format"], "orvane");
    EXPECT_EQ(a["encrypted"], true);
    EXPECT_EQ(a["tasks"], 2);
    EXPECT_EQ(a["partial"], false);
    EXPECT_TRUE(a["file_name"].get<std::string>().ends_with(".orvane"));
    const auto data = a["data"].get<std::string>();
    // Base64 text is longer than what it decodes to, so a buffer of the text's size is big enough;
    // resize then cuts it to the real length.
    std::string bytes(data.size(), '\0');
    std::size_t length = 0;
    ASSERT_EQ(sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), data.data(), data.size(),
                                nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL),
              0);
    bytes.resize(length);
    // The age header is readable text even though the body is encrypted. It names an X25519
    // recipient, so the file opens with an identity and not with a passphrase.
    EXPECT_TRUE(bytes.starts_with("age-encryption.org/v1\n-> X25519 "));
    EXPECT_EQ(bytes.find("Buy milk"), std::string::npos);

    // The skip comes after the checks on the answer and the header, so those still run on a
    // machine without age.
    if (!std::filesystem::exists("/usr/bin/age")) GTEST_SKIP() << "age is not installed";
    // Both streams are temporaries that close at the end of their statement, so the files are
    // complete before age reads them.
    std::ofstream(dir / "export.orvane", std::ios::binary) << bytes;
    std::ofstream(dir / "identity.txt") << archive::age::identity_text(vault.identities().front()).view() << "\n";
    const std::string line = "/usr/bin/age -d -i '" + (dir / "identity.txt").string() + "' -o '" +
                             (dir / "opened").string() + "' '" + (dir / "export.orvane").string() + "' 2>/dev/null";
    // The age program's own error text is discarded, so a failure shows here only as a status
    // other than zero.
    ASSERT_EQ(std::system(line.c_str()), 0);
    std::ifstream in(dir / "opened", std::ios::binary);
    const std::string opened{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(opened.find("Buy milk"), std::string::npos);
    EXPECT_NE(opened.find("Call the bank"), std::string::npos);
}

}  // namespace
}  // namespace orvane::bridge::ops
