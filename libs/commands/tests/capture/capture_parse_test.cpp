// Quick capture's parse for the page through the command table on a real
// database: the argument decoding, the reference time window, the lists the
// parse may name with and without the window lock, and the ignored spans.
#include "../tasks/tasks_fixture.hpp"

#include "orvane/commands/capture/capture_parse.hpp"

using namespace orvane;
using namespace orvane::commands;
using namespace orvane::commands::tasks::testing;
using nlohmann::json;

TEST_F(TaskDb, CaptureReferenceTimeIsThePagesWhenAtMostTenMinutesOld) {
    // Now is 2025-03-10T10:00:00 in UTC.
    const struct {
        std::optional<std::string> given;
        std::string used;
    } cases[] = {
        {"2025-03-10T09:50:00", "09:50:00"},  // exactly 600 seconds
        {"2025-03-10T10:00:00", "10:00:00"},
        {"2025-03-10T09:49:59", "10:00:00"},  // 601 seconds
        {"2025-03-10T10:00:01", "10:00:00"},  // in the future
        {"2025-03-10 09:55:00", "10:00:00"},  // a space for the T
        {"yesterday", "10:00:00"},
        {std::nullopt, "10:00:00"},
    };
    for (const auto& c : cases) {
        const auto r = capture::choose_reference_time(clock, zones, c.given);
        char text[16];
        std::snprintf(text, sizeof text, "%02u:%02u:%02u", r.time.hour(), r.time.minute(), r.time.second());
        EXPECT_EQ(text, c.used) << c.given.value_or("none");
        EXPECT_EQ(r.zone, "UTC");
    }
}

TEST_F(TaskDb, CaptureParseNamesTheUsersListsOnlyOutsideTheWindowLock) {
    const auto list = ok("save_list", R"({"name":"Groceries"})")["id"].get<std::string>();
    const std::string line = R"({"rawText":"buy milk @groceries"})";
    auto open = ok("parse_capture", line);
    EXPECT_EQ(open["list"], (json{{"id", list}, {"kind", "existing"}, {"name", "Groceries"}}));
    EXPECT_EQ(open["locked"], false);

    ctx->set_ui_locked(true);
    auto locked = ok("parse_capture", line);
    EXPECT_EQ(locked["locked"], true);
    EXPECT_EQ(locked.dump().find(list), std::string::npos) << locked.dump();
    EXPECT_EQ(locked["title"], "buy milk");
    ctx->set_ui_locked(false);

    // A span struck out by the page, in UTF-16 units after a two-byte letter,
    // stays in the title as typed.
    auto kept = ok("parse_capture", R"({"rawText":"café @groceries","ignoredSpans":[[5,15]]})");
    EXPECT_EQ(kept["title"], "café @groceries");
    EXPECT_EQ(kept["tokens"], json::array()) << kept.dump();

    ctx->begin_erase();
    EXPECT_EQ(refused("parse_capture", line), "ORVANE_LOCKED");
}

TEST_F(TaskDb, CaptureParseSeesTheInboxByItsLocalName) {
    l10n->apply_locale_preferences("de-DE", "system");
    auto de = ok("parse_capture", R"({"rawText":"Rechnung zahlen @eingang"})");
    EXPECT_EQ(de["list"]["id"], "00000000-0000-4000-8000-000000000001") << de.dump();
    l10n->apply_locale_preferences("en-US", "system");
    auto en = ok("parse_capture", R"({"rawText":"pay bill @eingang"})");
    EXPECT_NE(en["list"]["kind"], "existing") << en.dump();
}

TEST_F(TaskDb, CaptureArgumentRefusals) {
    const std::pair<std::string, std::string> cases[] = {
        {"{}", "invalid args `rawText` for command `parse_capture`: command parse_capture missing required key rawText"},
        {R"({"rawText":"x","ignoredSpans":[[1]]})", "invalid args `ignoredSpans` for command `parse_capture`: invalid length 1, expected a tuple of size 2"},
        {R"({"rawText":"x","ignoredSpans":[[1,-2]]})", "invalid args `ignoredSpans` for command `parse_capture`: invalid value: integer `-2`, expected u64"},
        {R"({"rawText":"x","overrides":{"set":[]}})", "invalid args `overrides` for command `parse_capture`: missing field `dismissed`"},
        {R"({"rawText":"x","view":"today"})", "invalid args `view` for command `parse_capture`: invalid type: string \"today\", expected struct CaptureViewDto"},
        {R"({"rawText":"x","referenceNow":5})", "invalid args `referenceNow` for command `parse_capture`: invalid type: integer `5`, expected a string"},
    };
    for (const auto& [args, text] : cases) EXPECT_EQ(refused("parse_capture", args), text) << args;
    // Absent and null optional members read as none.
    EXPECT_EQ(ok("parse_capture", R"({"rawText":"x","ignoredSpans":null,"view":null,"overrides":null})")["title"], "x");
}
