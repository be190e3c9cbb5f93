// The export passphrase rule as the table the page's own check runs too
// (app/web/tests/export-passphrase.test.js): both must agree on every row.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "orvane/archive/export_protection.hpp"

namespace orvane::archive {
namespace {

// A row either gives its text outright or describes a long one by "pad" and "length". For example,
// text "ab", pad "x" and length 5 give "abxxx"; a text that is already long enough stays as it is.
std::string passphrase_of(const nlohmann::json& row) {
    std::string text = row.at("text").get<std::string>();
    if (!row.contains("pad")) return text;
    const std::string pad = row.at("pad").get<std::string>();
    const std::size_t length = row.at("length").get<std::size_t>();
    while (text.size() < length) text += pad;  // the pads of the table are one byte each
    return text;
}

// A null problem means the row is accepted, which the test below also expresses as an empty
// string.
std::string expected_error(const nlohmann::json& row) {
    const auto& problem = row.at("problem");
    if (problem.is_null()) return "";
    const std::string p = problem.get<std::string>();
    if (p == "empty") return R"({"code":"PASSPHRASE_EMPTY","args":{}})";
    if (p == "repeats") return R"({"code":"PASSPHRASE_REPEATS","args":{}})";
    if (p == "long") return R"({"code":"PASSPHRASE_TOO_LONG","args":{"max":"1024"}})";
    // Each word other than the three above ends up here, and such a row must carry "chars", since
    // at() throws when the key is absent.
    return R"({"code":"PASSPHRASE_TOO_SHORT","args":{"chars":)" + std::to_string(row.at("chars").get<int>()) +
           R"(,"min":12}})";
}

TEST(ExportPassphraseTable, EveryRowIsJudgedAsThePageJudgesIt) {
    std::ifstream in(std::string(ORVANE_TEST_DATA_DIR) + "/export_passphrases.json");
    ASSERT_TRUE(in) << "the shared table is missing";
    const auto table = nlohmann::json::parse(in);
    // Guards against a table that was emptied or cut down, over which the loop would pass without
    // checking much.
    ASSERT_GE(table.at("rows").size(), 10u);
    for (const auto& row : table.at("rows")) {
        const std::string passphrase = passphrase_of(row);
        auto checked = check_export_passphrase(passphrase);
        EXPECT_EQ(checked ? std::string() : checked.error(), expected_error(row)) << row.dump();
    }
}

}  // namespace
}  // namespace orvane::archive
