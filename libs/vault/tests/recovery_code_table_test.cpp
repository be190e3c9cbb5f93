// The typed codes of tests/data/recovery_codes.json through the program's
// reader. The page's reader runs the same rows under node, so the two agree on
// what a well-formed code is and on which error comes first.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "orvane/vault/recovery_code.hpp"

namespace orvane::vault {
namespace {

nlohmann::json read_table() {
    std::ifstream in(std::string(ORVANE_TEST_DATA_DIR) + "/recovery_codes.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

TEST(RecoveryCodeTable, EveryRowReadsAsTheTableSays) {
    auto table = read_table();
    ASSERT_GE(table.at("cases").size(), 20u);
    for (const auto& row : table.at("cases")) {
        const std::string name = row.at("name");
        const std::string input = row.at("input");
        SCOPED_TRACE(name);
        auto parsed = parse_recovery_code(input);
        if (row.value("ok", false)) {
            ASSERT_TRUE(parsed) << parsed.error().text();
            EXPECT_EQ(std::string(format_recovery_code(*parsed).view()), row.at("code").get<std::string>());
            continue;
        }
        ASSERT_FALSE(parsed);
        const auto& error = parsed.error();
        const std::string kind = row.at("error");
        if (kind == "bad_char") {
            EXPECT_EQ(error.kind, RecoveryCodeError::Kind::InvalidChar);
            EXPECT_EQ(error.character, row.at("ch").get<std::string>());
            // The program counts from 1, the page from 0.
            EXPECT_EQ(error.position, row.at("index").get<std::size_t>() + 1);
        } else if (kind == "wrong_length") {
            EXPECT_EQ(error.kind, RecoveryCodeError::Kind::WrongLength);
            EXPECT_EQ(error.found, row.at("found").get<std::size_t>());
        } else {
            ASSERT_EQ(kind, "checksum");
            EXPECT_EQ(error.kind, RecoveryCodeError::Kind::Checksum);
        }
    }
}

}  // namespace
}  // namespace orvane::vault
