// The readers of the account's table answers: defaults, times, status words
// and the failures that refuse a whole answer.
#include "orvane/sync/clients/table_rows.hpp"

#include <gtest/gtest.h>

namespace orvane::sync {
namespace {

using nlohmann::json;

// Feeds hand-written JSON to the readers of devices, accounts, link requests, list keys and
// invites, and checks the fields, defaults and error texts that come back. This helper builds a
// device row with just the five members a reader insists on; a test passes what it wants added,
// replaced or removed. The readers take a row as an object or as an array by position, and refuse
// the whole answer if one row is bad. The last test runs the other way, from a row to JSON and
// back.
json device(json extra = json::object()) {
    json row = {{"user_id", "u1"}, {"device_id", "d1"}, {"name", "bmFtZQ=="}, {"x25519_pub", "eA=="},
                {"ed25519_pub", "ZQ=="}};
    for (auto& [k, v] : extra.items()) {
        // The marker `<drop>` removes a member instead of setting it, so a test can tell a missing
        // member from a null one.
        if (v.is_string() && v == "<drop>") row.erase(k);
        else row[k] = v;
    }
    return row;
}

TEST(TableRows, DeviceRowsReadWithTheirDefaultsAndTimes) {
    auto rows = read_device_rows(json::array(
        {device(), device({{"revoked_at", nullptr}, {"last_seen", "2026-03-01T10:00:00+02:00"},
                           {"mac_generation", 3}, {"mlkem_pub", "bQ=="}, {"row_mac", "cg=="}, {"other", 1}})}));
    ASSERT_TRUE(rows) << rows.error().text();
    ASSERT_EQ(rows->size(), 2u);
    const auto& bare = (*rows)[0];
    // A bare row gets defaults: empty texts for the two optional columns, generation 1 and no
    // times.
    EXPECT_EQ(bare.mlkem_pub, "");
    EXPECT_EQ(bare.row_mac, "");
    EXPECT_EQ(bare.mac_generation, 1);
    EXPECT_FALSE(bare.revoked_at);
    const auto& full = (*rows)[1];
    // An explicit null reads like an absent member.
    EXPECT_FALSE(full.revoked_at);
    ASSERT_TRUE(full.last_seen);
    // 10:00 at +02:00 is 08:00 UTC.
    EXPECT_EQ(vault::format_instant_z(*full.last_seen), "2026-03-01T08:00:00Z");
    EXPECT_EQ(full.mac_generation, 3);

    // The positional form of a row reads too.
    auto positional = read_device_rows(json::parse(R"([["u","d","n","x","e","m","r",2,null,null,null]])"));
    ASSERT_TRUE(positional) << positional.error().text();
    // The generation is the eighth of the eleven values, so the 2 must land there.
    EXPECT_EQ((*positional)[0].mac_generation, 2);
}

TEST(TableRows, ABadRowRefusesTheWholeAnswer) {
    struct Case {
        const char* name;
        json answer;
        std::string text;
    };
    // In `missing key` the first row is good and the second is not, and no rows come back at all.
    // 9223372036854775808 is one above the largest signed 64-bit integer: it parses as JSON but
    // doesn't fit the field, which gives an invalid value rather than an invalid type.
    const std::vector<Case> cases{
        {"object", json::object(), "malformed: expected an array of rows, got an object"},
        {"null", nullptr, "malformed: expected an array of rows, got nothing"},
        {"missing key", json::array({device(), device({{"x25519_pub", "<drop>"}})}),
         "malformed: missing field `x25519_pub`"},
        {"fraction", json::array({device({{"mac_generation", 1.5}})}),
         "malformed: invalid type: floating point `1.5`, expected i64"},
        {"too big", json::parse(R"([{"user_id":"u","device_id":"d","name":"n","x25519_pub":"x","ed25519_pub":"e",)"
                                R"("mac_generation":9223372036854775808}])"),
         "malformed: invalid value: integer `9223372036854775808`, expected i64"},
        {"bad time", json::array({device({{"enrolled_at", "yesterday"}})}), ""},
        {"short array", json::parse(R"([["u","d"]])"), "malformed: invalid length 2, expected struct DeviceRow with 11 elements"},
    };
    for (const auto& c : cases) {
        auto rows = read_device_rows(c.answer);
        ASSERT_FALSE(rows) << c.name;
        EXPECT_EQ(rows.error().kind, TransportKind::Malformed) << c.name;
        // A case without a text leaves the wording open, as for the bad time; the kind is still
        // checked above.
        if (!c.text.empty()) {
            EXPECT_EQ(rows.error().text(), c.text) << c.name;
        }
    }
}

TEST(TableRows, AccountLinkRequestListKeyAndInviteRows) {
    auto accounts = read_account_rows(json::parse(
        R"([{"user_id":"u","vault_id":"v","ark_kcv":"k","recovery_entry":{"id":"p","meta":[1,-2,1.5]},)"
        R"("ark_generation":1,"schema_version":2},{"user_id":"u2","vault_id":"v","ark_kcv":"k","recovery_entry":null,)"
        R"("ark_generation":1,"schema_version":2,"updated_at":"2026-01-01 00:00:00Z"}])"));
    ASSERT_TRUE(accounts) << accounts.error().text();
    // The recovery entry is kept as the JSON it came as, with its nesting, negative number and
    // fraction unchanged.
    EXPECT_EQ((*accounts)[0].recovery_entry, json::parse(R"({"id":"p","meta":[1,-2,1.5]})"));
    EXPECT_TRUE((*accounts)[1].recovery_entry.is_null());
    EXPECT_TRUE((*accounts)[1].updated_at);
    // The recovery entry may be null but not absent: this row lacks only that member and is
    // refused.
    EXPECT_FALSE(read_account_rows(json::parse(
        R"([{"user_id":"u","vault_id":"v","ark_kcv":"k","ark_generation":1,"schema_version":2}])")));

    // A request without `attempts`, the base for the variants below. Each variant changes a copy,
    // so one change can't leak into the next.
    const json request = {{"request_id", "r"},     {"user_id", "u"},        {"new_device_id", "d"},
                          {"new_device_name", "n"}, {"pake_msg_a", "a"},     {"new_x25519_pub", "x"},
                          {"new_ed25519_pub", "e"}, {"status", "approved"}, {"sealed_ark", nullptr}};
    auto requests = read_link_request_rows(json::array({request}));
    ASSERT_TRUE(requests) << requests.error().text();
    EXPECT_EQ((*requests)[0].status, LinkRequestStatus::approved);
    EXPECT_FALSE((*requests)[0].sealed_ark);
    // The absent counter reads as 0.
    EXPECT_EQ((*requests)[0].attempts, 0);
    // Base64 columns read without the white space around them; the backend's counter is never negative.
    json spaced = request;
    spaced["confirm_new"] = "Y29uZmlybQ==\n";
    spaced["sealed_ark"] = " c2VhbGVk\r\n";
    spaced["sealer_sig"] = "\tc2ln ";
    spaced["attempts"] = 3;
    auto trimmed = read_link_request_rows(json::array({spaced}));
    ASSERT_TRUE(trimmed) << trimmed.error().text();
    EXPECT_EQ((*trimmed)[0].confirm_new, "Y29uZmlybQ==");
    EXPECT_EQ((*trimmed)[0].sealed_ark, "c2VhbGVk");
    EXPECT_EQ((*trimmed)[0].sealer_sig, "c2ln");
    EXPECT_EQ((*trimmed)[0].attempts, 3);
    // A negative or fractional counter refuses the row; neither is rounded or raised to 0.
    for (const json& attempts : {json(-1), json(1.5)}) {
        json counted = request;
        counted["attempts"] = attempts;
        EXPECT_FALSE(read_link_request_rows(json::array({counted}))) << attempts;
    }
    // A status outside the known words is an error that names the word and lists the accepted
    // ones, not a default.
    json cancelled = request;
    cancelled["status"] = "cancelled";
    auto refused = read_link_request_rows(json::array({cancelled}));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().detail,
              "unknown variant `cancelled`, expected one of `pending`, `confirming`, `confirmed`, `approved`, "
              "`refused`, `expired`");

    auto keys = read_list_key_rows(
        json::parse(R"([{"user_id":"u","list_id":"l","epoch":1,"wrapped":"w","created_at":null}])"));
    ASSERT_TRUE(keys) << keys.error().text();
    // `created_at` is null and `created_by` is absent; both read as unset.
    EXPECT_FALSE((*keys)[0].created_at);
    EXPECT_FALSE((*keys)[0].created_by);
    // An empty array is a good answer with no rows, unlike null or an object.
    EXPECT_TRUE(read_list_key_rows(json::array())->empty());
    auto no_wrap = read_list_key_rows(json::parse(R"([{"user_id":"u","list_id":"l","epoch":1}])"));
    ASSERT_FALSE(no_wrap);
    EXPECT_EQ(no_wrap.error().detail, "missing field `wrapped`");
    // The epoch is pasted in as text, so the parser sees the number exactly as written, including
    // the one too large for a signed 64-bit integer.
    for (const char* epoch : {"1.5", "9223372036854775808"})
        EXPECT_FALSE(read_list_key_rows(json::parse(std::string(R"([{"user_id":"u","list_id":"l","wrapped":"w","epoch":)") +
                                                    epoch + "}]")))
            << epoch;

    // Both row forms may stand in one answer; the object leaves out the three optional fields that
    // the array writes as null.
    auto invites = read_invite_rows(json::parse(R"([["i","s","list","open",null,null,null],{"invite_id":"j",)"
                                                R"("stream_id":"s","kind":"link","status":"open"}])"));
    ASSERT_TRUE(invites) << invites.error().text();
    EXPECT_FALSE((*invites)[0].bind);
    EXPECT_FALSE((*invites)[1].expires_at);
    // The positional form holds every field; an optional one is null, not left out.
    EXPECT_EQ(read_invite_rows(json::parse(R"([["i","s","list","open",null]])")).error().detail,
              "invalid length 5, expected struct InviteRow with 7 elements");
    // Optional doesn't mean loose: `bind` may be null or absent, but a number is refused.
    EXPECT_FALSE(read_invite_rows(json::parse(R"([{"invite_id":"i","stream_id":"s","kind":"k","status":"o","bind":1}])")));
}

TEST(TableRows, WrittenRowsCarryTimesOnlyWhenSet) {
    // The times aren't named here and so stay unset, which must leave them out of the JSON
    // altogether, not write them as null.
    DeviceRow row{.user_id = "u", .device_id = "d", .name = "n", .x25519_pub = "x", .ed25519_pub = "e"};
    auto bare = device_row_to_json(row);
    EXPECT_FALSE(bare.contains("last_seen"));
    EXPECT_FALSE(bare.contains("revoked_at"));
    // Seconds since 1970 and nanoseconds: half a second is written as `.500`.
    row.last_seen = vault::Instant{1'700'000'000, 500'000'000};
    EXPECT_EQ(device_row_to_json(row)["last_seen"], "2023-11-14T22:13:20.500Z");
    auto back = read_device_rows(json::array({device_row_to_json(row)}));
    ASSERT_TRUE(back);
    // Reading the written row gives an equal one, so the time with its fraction survives the round
    // trip.
    EXPECT_EQ((*back)[0], row);
}

}  // namespace
}  // namespace orvane::sync
