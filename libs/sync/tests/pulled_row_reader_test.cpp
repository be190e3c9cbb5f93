/*
 * Checks how one pulled row is read from JSON, given either as an object with named fields or as
 * an array of nine values in fixed order. Both forms must give the same row, with the time turned
 * into UTC. Input that does not fit is refused with an exact message, so a change in wording fails
 * here too.
 */
#include "orvane/sync/payload/pulled_row_reader.hpp"

#include <gtest/gtest.h>

namespace orvane::sync {
namespace {

using nlohmann::json;

json good_object() {
    return {{"seq", 12},      {"device_id", "dev-a"},   {"op_id", "op-1"},
            {"list_id", "L1"}, {"epoch", -5},           {"hlc", "h1"},
            {"ciphertext", "AAAA"}, {"sig", "BBBB"},    {"created_at", "2026-03-14T10:30:00.5+01:00"}};
}

// An unknown key such as "later" does not matter in the object form. 10:30:00.5 at +01:00 and
// 09:30:00.5 UTC are the same instant, so one expected value serves all three rows. The epoch of
// -5 shows that negative numbers are read as they are.
TEST(PulledRowReader, ReadsBothFormsAndKeepsTheInstantInUtc) {
    json extra = good_object();
    extra["later"] = {{"x", 1}};
    const json rows[] = {
        good_object(),
        extra,
        json::array({12, "dev-a", "op-1", "L1", -5, "h1", "AAAA", "BBBB", "2026-03-14 09:30:00.5 UTC"}),
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dump());
        auto r = read_pulled_row(row);
        ASSERT_TRUE(r) << r.error().text();
        EXPECT_EQ(r->seq, 12);
        EXPECT_EQ(r->epoch, -5);
        EXPECT_EQ(r->device_id, "dev-a");
        EXPECT_EQ(r->sig, "BBBB");
        EXPECT_EQ(r->created_at, (vault::Instant{.seconds = 1'773'480'600, .nanos = 500'000'000}));
    }
}

TEST(PulledRowReader, ARowThatDoesNotReadIsRefusedWithItsMessage) {
    auto with = [](const char* key, json value) {
        json row = good_object();
        row[key] = std::move(value);
        return row;
    };
    json missing = good_object();
    missing.erase("sig");
    // Numbers are not bent to fit: 1.5 is refused rather than cut to 1, and 9223372036854775808 is
    // one more than a signed 64-bit integer holds. The array form is strict about its length, so
    // both 8 and 10 values fail, although an object may have extra keys.
    const struct {
        json row;
        std::string message;
    } cases[] = {
        {missing, "missing field `sig`"},
        {with("epoch", nullptr), "invalid type: null, expected i64"},
        {with("seq", 1.5), "invalid type: floating point `1.5`, expected i64"},
        {with("seq", 9223372036854775808ull), "invalid value: integer `9223372036854775808`, expected i64"},
        {with("hlc", 5), "invalid type: integer `5`, expected a string"},
        {with("created_at", "yesterday"), "input contains invalid characters"},
        {with("created_at", 5), "invalid type: integer `5`, expected a timestamp"},
        {json::array({12, "dev-a", "op-1", "L1", 1, "h1", "AAAA", "BBBB"}),
         "invalid length 8, expected struct OpRow with 9 elements"},
        {json::array({12, "dev-a", "op-1", "L1", 1, "h1", "AAAA", "BBBB", "2026-03-14T09:30:00Z", 0}),
         "invalid length 10, expected fewer elements in array"},
        {json("row"), "invalid type: string \"row\", expected struct OpRow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.dump());
        auto r = read_pulled_row(c.row);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().text(), c.message);
    }
}

}  // namespace
}  // namespace orvane::sync
