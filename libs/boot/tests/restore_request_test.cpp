/*
 * Checks the request that asks for a backup to be restored: its MAC, its round trip through
 * restore-requested.json, and the reading of its text. The tests start with the MAC function
 * alone, go on to a write and a take under one key, and end with files whose MAC or text doesn't
 * hold up. A request is honoured only under the key that made its MAC, and the take removes the
 * file whether it honours it or not.
 */
#include "orvane/boot/restore_request.hpp"

#include <gtest/gtest.h>

#include "boot_test_support.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/testing/capture_log_sink.hpp"

namespace orvane::boot {
namespace {

using testing::data_folder_at;
using testing::read_text;
using testing::TempFolder;
using testing::write_text;

// Counts up from the seed, so key_of(1) holds 1 to 32 and key_of(2) holds 2 to 33: repeatable keys
// that differ from each other.
vault::Key key_of(std::uint8_t seed) {
    vault::Key k;
    for (std::size_t i = 0; i < 32; ++i) k[i] = static_cast<std::uint8_t>(seed + i);
    return k;
}

TEST(RestoreRequest, MacBindsEveryField) {
    const auto ark = key_of(1);
    const std::string at = "2026-01-05T10:15:00+00:00";
    const auto named = restore_request_mac(ark, std::string("2026-01-04.db"), at);
    EXPECT_EQ(named.size(), 32u);
    EXPECT_EQ(named.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(restore_request_mac(ark, std::string("2026-01-03.db"), at), named);
    EXPECT_NE(restore_request_mac(ark, std::nullopt, at), named);
    EXPECT_NE(restore_request_mac(ark, std::string("2026-01-04.db"), "2026-01-05T10:15:01+00:00"), named);
    EXPECT_NE(restore_request_mac(key_of(2), std::string("2026-01-04.db"), at), named);
    // The message is the JSON array: a quote in the name is escaped, not
    // confused with the neighbouring field.
    EXPECT_NE(restore_request_mac(ark, std::string("a\",\"b"), at), restore_request_mac(ark, std::string("a"), "b\",\"" + at));
}

TEST(RestoreRequest, WrittenThenTakenOnce) {
    TempFolder tmp;
    auto folder = data_folder_at(tmp.path());
    const auto ark = key_of(1);
    ASSERT_TRUE(write_restore_request(folder, ark, std::string("2026-01-04.db")));
    const auto text = read_text(tmp.path() / "restore-requested.json");
    // The prefix stops where the time starts, because that value comes from the moment of writing.
    // The member order is fixed up to there.
    EXPECT_TRUE(text.starts_with(R"({"backup":"2026-01-04.db","requested_at":")")) << text;
    EXPECT_TRUE(restore_request_pending(tmp.path()));

    auto taken = take_restore_request(folder, ark);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->backup, std::string("2026-01-04.db"));
    EXPECT_FALSE(restore_request_pending(tmp.path()));
    // The first take consumed the file, so one request can't cause a second restore.
    EXPECT_FALSE(take_restore_request(folder, ark));

    ASSERT_TRUE(write_restore_request(folder, ark, std::nullopt));
    auto newest = take_restore_request(folder, ark);
    ASSERT_TRUE(newest);
    // Two levels of absence: the request itself is there, but it names no backup.
    EXPECT_FALSE(newest->backup);
}

TEST(RestoreRequest, ForeignTamperedOrUnreadableRequestsAreRemoved) {
    TempFolder tmp;
    auto folder = data_folder_at(tmp.path());
    auto router = std::make_shared<base::LogRouter>();
    auto sink = std::make_shared<base::CaptureLogSink>();
    router->add_sink(sink);
    base::Logger log(router, "vault_boot");

    const auto ark = key_of(1);
    RestoreRequest good{std::string("2026-01-04.db"), "2026-01-05T10:15:00+00:00", ""};
    good.mac = restore_request_mac(ark, good.backup, good.requested_at);

    struct Row {
        const char* name;
        std::string text;
        const char* warning;
    } rows[] = {
        {"another vault", serialize_restore_request(good), "a restore request this vault didn't make was removed, not honoured"},
        {"changed backup", [&] { auto r = good; r.backup = "2026-01-03.db"; return serialize_restore_request(r); }(),
         "a restore request this vault didn't make was removed, not honoured"},
        {"upper-case mac", [&] { auto r = good; for (auto& c : r.mac) c = static_cast<char>(std::toupper(c)); return serialize_restore_request(r); }(),
         "a restore request this vault didn't make was removed, not honoured"},
        {"truncated", serialize_restore_request(good).substr(0, 20), "an unreadable restore request was removed"},
        {"empty", "", "an unreadable restore request was removed"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        write_text(tmp.path() / "restore-requested.json", row.text);
        // Only the first row changes the key; its text is valid under key_of(1) and is taken with
        // key_of(9). The other rows keep the right key and spoil the text. The conditional gives a
        // temporary, which the const reference keeps alive for the rest of the loop body.
        const auto& used_ark = std::string_view(row.name) == "another vault" ? key_of(9) : ark;
        EXPECT_FALSE(take_restore_request(folder, used_ark, log));
        EXPECT_FALSE(fs::exists(tmp.path() / "restore-requested.json"));
        // Guards the back() below, which is undefined on an empty list.
        ASSERT_FALSE(sink->lines().empty());
        EXPECT_EQ(sink->lines().back().message, row.warning);
    }
    // The array form and any key order read back.
    EXPECT_EQ(parse_restore_request(R"(["2026-01-04.db","2026-01-05T10:15:00+00:00","ab"])"),
              (RestoreRequest{std::string("2026-01-04.db"), "2026-01-05T10:15:00+00:00", "ab"}));
    // The unknown member x is skipped, and a missing backup member reads as no name instead of
    // failing the parse.
    EXPECT_EQ(parse_restore_request(R"({"mac":"ab","x":1,"requested_at":"t"})"),
              (RestoreRequest{std::nullopt, "t", "ab"}));
}

}  // namespace
}  // namespace orvane::boot
