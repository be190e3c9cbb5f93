// Quick capture's parse for the page through the command table on a real
// database: the argument decoding, the reference time window, the lists the
// parse may name with and without the window lock, and the ignored spans.
#include "../tasks/tasks_fixture.hpp"

#include "orvane/commands/capture/capture_parse.hpp"

using namespace orvane;
using namespace orvane::commands;
using namespace orvane::commands::tasks::testing;
using nlohmann::json;

// The page's time is used when it lies from 0 to 600 seconds before the clock, both ends included.
// Anything older, in the future or not in the expected form falls back to the clock without an
// error. Whitespace around the text is allowed, but the T between date and time is required.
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
        {" \t2025-03-10T09:55:00\n", "09:55:00"},
        {"yesterday", "10:00:00"},
        {std::nullopt, "10:00:00"},
    };
    for (const auto& c : cases) {
        // Calls the function directly and not through the table, because the chosen time itself is
        // what has to be seen.
        const auto r = capture::choose_reference_time(clock, zones, c.given);
        // Eight characters and the closing zero fit easily. The comparison below is by content,
        // since the other side is a std::string.
        char text[16];
        std::snprintf(text, sizeof text, "%02u:%02u:%02u", r.time.hour(), r.time.minute(), r.time.second());
        EXPECT_EQ(text, c.used) << c.given.value_or("none");
        EXPECT_EQ(r.zone, "UTC");
    }
    // Half a second later the same time is 600.5 seconds back: too old.
    clock.advance(std::chrono::milliseconds(500));
    // Minute 0 is the clock's own 10:00, so the given time was dropped. The age is therefore not
    // rounded to whole seconds, which would have made it 600 and still allowed.
    EXPECT_EQ(capture::choose_reference_time(clock, zones, "2025-03-10T09:50:00").time.minute(), 0u);
    // One second later is 599.5 seconds back, which is inside the window again.
    EXPECT_EQ(capture::choose_reference_time(clock, zones, "2025-03-10T09:50:01").time.minute(), 50u);
}

// Behind the lock the line is still parsed and its marks still leave the title, but the reply must
// not reveal which lists exist. The same line is sent in both states, so the lock is the only
// difference.
TEST_F(TaskDb, CaptureParseNamesTheUsersListsOnlyOutsideTheWindowLock) {
    const auto list = ok("save_list", R"({"name":"Groceries"})")["id"].get<std::string>();
    const std::string line = R"({"rawText":"buy milk @groceries"})";
    auto open = ok("parse_capture", line);
    EXPECT_EQ(open["list"], (json{{"id", list}, {"kind", "existing"}, {"name", "Groceries"}}));
    EXPECT_EQ(open["locked"], false);

    ctx->set_ui_locked(true);
    auto locked = ok("parse_capture", line);
    EXPECT_EQ(locked["locked"], true);
    // Searches the whole reply and not only its list member, so the id cannot slip out through a
    // token or another field.
    EXPECT_EQ(locked.dump().find(list), std::string::npos) << locked.dump();
    EXPECT_EQ(locked["title"], "buy milk");
    // Unlocked again so that the next parse could name the list; only then does the struck-out
    // span explain why it does not.
    ctx->set_ui_locked(false);

    // A span struck out by the page, in UTF-16 units after a two-byte letter,
    // stays in the title as typed.
    auto kept = ok("parse_capture", R"({"rawText":"café @groceries","ignoredSpans":[[5,15]]})");
    // "café" takes units 0 to 3 and the space is 4, so the mark runs from 5 up to but not
    // including 15. Counted in UTF-8 bytes it would start at 6, and the span would miss by one.
    EXPECT_EQ(kept["title"], "café @groceries");
    EXPECT_EQ(kept["tokens"], json::array()) << kept.dump();

    ctx->begin_erase();
    EXPECT_EQ(refused("parse_capture", line), "ORVANE_LOCKED");
}

// The inbox is matched by its name in the language now in use, not by a fixed word. The locale is
// changed between the two parses to show that the name follows it.
TEST_F(TaskDb, CaptureParseSeesTheInboxByItsLocalName) {
    l10n->apply_locale_preferences("de-DE", "system");
    auto de = ok("parse_capture", R"({"rawText":"Rechnung zahlen @eingang"})");
    // The inbox has the same id in each language, so the match is checked by id and not by name.
    EXPECT_EQ(de["list"]["id"], "00000000-0000-4000-8000-000000000001") << de.dump();
    l10n->apply_locale_preferences("en-US", "system");
    auto en = ok("parse_capture", R"({"rawText":"pay bill @eingang"})");
    // In English "eingang" is a word like any other, so it must not find a list that exists. What
    // the parse makes of it instead is left open.
    EXPECT_NE(en["list"]["kind"], "existing") << en.dump();
}

// The arguments are kept as raw text because a json object cannot hold the same key twice, which
// the two duplicate cases need. A record may also come as an array of its fields, so its length is
// checked too, and a negative index is refused instead of wrapping to a huge one.
TEST_F(TaskDb, CaptureArgumentRefusals) {
    const std::pair<std::string, std::string> cases[] = {
        {"{}", "invalid args `rawText` for command `parse_capture`: command parse_capture missing required key rawText"},
        {R"({"rawText":"x","ignoredSpans":[[1]]})", "invalid args `ignoredSpans` for command `parse_capture`: invalid length 1, expected a tuple of size 2"},
        {R"({"rawText":"x","ignoredSpans":[[1,-2]]})", "invalid args `ignoredSpans` for command `parse_capture`: invalid value: integer `-2`, expected u64"},
        {R"({"rawText":"x","overrides":{"set":[{"field":"list"}]}})", "invalid args `overrides` for command `parse_capture`: missing field `value`"},
        {R"({"rawText":"x","overrides":{"set":[],"set":[]}})", "invalid args `overrides` for command `parse_capture`: duplicate field `set`"},
        {R"({"rawText":"x","overrides":[[],[],[]]})", "invalid args `overrides` for command `parse_capture`: invalid length 3, expected 2 elements in sequence"},
        {R"({"rawText":"x","overrides":{"set":[["list"]]}})", "invalid args `overrides` for command `parse_capture`: invalid length 1, expected struct FieldValue with 2 elements"},
        {R"({"rawText":"x","view":[null,null]})", "invalid args `view` for command `parse_capture`: invalid length 2, expected struct CaptureViewDto with 3 elements"},
        {R"({"rawText":"x","view":{"horizon":"today","horizon":null}})", "invalid args `view` for command `parse_capture`: duplicate field `horizon`"},
        {R"({"rawText":"x","view":"today"})", "invalid args `view` for command `parse_capture`: invalid type: string \"today\", expected struct CaptureViewDto"},
        {R"({"rawText":"x","referenceNow":5})", "invalid args `referenceNow` for command `parse_capture`: invalid type: integer `5`, expected a string"},
    };
    for (const auto& [args, text] : cases) EXPECT_EQ(refused("parse_capture", args), text) << args;
    // Absent and null optional members read as none.
    EXPECT_EQ(ok("parse_capture", R"({"rawText":"x","ignoredSpans":null,"view":null,"overrides":null})")["title"], "x");
}

// A record is read either as an object or as an array with its fields in order. For overrides the
// first position is the set list, so the third case sets the horizon to later; an unknown key such
// as extra is ignored. In the view the second position is a list name.
TEST_F(TaskDb, CaptureRecordsReadAsObjectsOrPositionalArrays) {
    const auto errands = ok("save_list", R"({"name":"Errands"})")["id"].get<std::string>();
    const struct {
        std::string args;
        json list;
        std::string horizon;
    } cases[] = {
        // Overrides: an empty object, an empty array or one list are no overrides.
        {R"({"rawText":"buy milk","overrides":{}})", nullptr, "inbox"},
        {R"({"rawText":"buy milk","overrides":[]})", nullptr, "inbox"},
        {R"({"rawText":"buy milk","overrides":[[{"field":"horizon","value":"later"}]]})", nullptr, "later"},
        {R"({"rawText":"buy milk","overrides":{"set":[["horizon","someday"]]}})", nullptr, "someday"},
        {R"({"rawText":"buy milk","overrides":{"dismissed":[],"extra":1}})", nullptr, "inbox"},
        // The view: three positions, null standing for none.
        {R"({"rawText":"buy milk","view":[null,"Errands",null]})", {{"id", errands}, {"kind", "existing"}, {"name", "Errands"}}, "inbox"},
        {R"({"rawText":"buy milk","view":[null,"PERSONAL",null]})", nullptr, "inbox"},
        {R"({"rawText":"buy milk","view":[null,null,"Today"]})", nullptr, "inbox"},
    };
    // The cases naming "PERSONAL" and "Today" are accepted without an error but change nothing: no
    // list is chosen and the horizon stays inbox.
    for (const auto& c : cases) {
        const auto p = ok("parse_capture", c.args);
        EXPECT_EQ(p["list"], c.list) << c.args;
        EXPECT_EQ(p["horizon"], c.horizon) << c.args;
    }
}

// In the first case the emoji takes units 0 and 1, so tomorrow covers 12 up to 20; the span
// strikes it out and the word stays in the title. An end beyond the line, like 100, is allowed.
// With no span, or one whose end lies before its start, tomorrow is read as a date and leaves the
// title.
TEST_F(TaskDb, CaptureIgnoredSpansCountUtf16UnitsOfTheLine) {
    // The page's indices: an emoji is two units, a combining mark one.
    const struct {
        std::string line;
        std::string spans;
        std::string title;
    } cases[] = {
        {"\U0001F600 call mom tomorrow", "[[12,20]]", "\U0001F600 call mom tomorrow"},
        {"\U0001F600 call mom tomorrow", "[[11,20]]", "\U0001F600 call mom tomorrow"},
        {"cafe\u0301 tomorrow", "[[6,100]]", "cafe\u0301 tomorrow"},
        // The low half of the emoji is the emoji: the span still starts there.
        {"\U0001F600tomorrow", "[[1,10]]", "\U0001F600tomorrow"},
        {"\U0001F600 call mom tomorrow", "[]", "\U0001F600 call mom"},
        {"\U0001F600 call mom tomorrow", "[[20,12]]", "\U0001F600 call mom"},
    };
    for (const auto& c : cases) {
        // Built as json and then dumped, so the emoji and the combining mark are escaped or passed
        // on correctly without writing them into a raw string.
        const auto p = ok("parse_capture", json{{"rawText", c.line}, {"ignoredSpans", json::parse(c.spans)}}.dump());
        EXPECT_EQ(p["title"], c.title) << c.spans;
    }
}

// The same token is given in three counts because they differ once a line leaves ASCII. Before
// #fam stand 8 characters; the emoji is 4 bytes and the combining mark 2, which makes 12 bytes,
// while in UTF-16 only the emoji counts double, which makes 9.
TEST_F(TaskDb, CaptureTokenSpansCountCharactersBytesAndUtf16Units) {
    const auto p = ok("parse_capture", json{{"rawText", "\U0001F600 cafe\u0301 #fam ~30m"}}.dump());
    // Stops here on a wrong count, since the lines below index both tokens.
    ASSERT_EQ(p["tokens"].size(), 2u) << p.dump();
    EXPECT_EQ(p["tokens"][0]["span"], (json{{"start", 8}, {"end", 12}, {"byte_start", 12}, {"byte_end", 16},
                                            {"u16_start", 9}, {"u16_end", 13}}));
    EXPECT_EQ(p["tokens"][0]["raw"], "#fam");
    // The two tokens are separated by one ASCII space, so all three counts move on by the same 5
    // from the first token's start.
    EXPECT_EQ(p["tokens"][1]["span"], (json{{"start", 13}, {"end", 17}, {"byte_start", 17}, {"byte_end", 21},
                                            {"u16_start", 14}, {"u16_end", 18}}));
    const auto emoji = ok("parse_capture", json{{"rawText", "\U0001F600"}, {"overrides", {{"set", {{{"field", "horizon"}, {"value", "today"}}}}}}}.dump());
    // A line with no words at all keeps its emoji as the title, also when an override sets a
    // field.
    EXPECT_EQ(emoji["title"], "\U0001F600");
}
