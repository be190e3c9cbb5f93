// Step categories and the brain-dump draft through the command table: the
// limits counted in characters, empty values removing what was stored, the
// readers' fallbacks, and the lock code.
#include "tasks_fixture.hpp"

using namespace orvane;
using namespace orvane::commands::tasks;
using namespace orvane::commands::tasks::testing;
using nlohmann::json;

namespace {

// Building the text through the JSON library escapes keys and values, so a case may hold any valid
// text.
std::string categories_args(const json& categories) { return json{{"categories", categories}}.dump(); }

// n counts copies of piece, not bytes: 200 copies of a two-byte character are 200 characters in
// 400 bytes.
std::string repeat(std::string_view piece, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += piece;
    return out;
}

}  // namespace

// Too many entries and a text that is too long are refused with the same code.
TEST_F(TaskDb, StepCategoriesLimitsAndReplies) {
    const std::string too_many = R"({"code":"TOO_MANY_AISLES","args":{}})";
    json many = json::object();
    for (int i = 0; i < 10'000; ++i) many["k" + std::to_string(i)] = "v";
    struct Case {
        std::string name;
        json categories;
        bool stored;
    };
    // The order of the rows matters: the accepted ones come first, and the check after the loop
    // expects the last of them, k with 200 b's, to be still stored.
    const std::vector<Case> cases = {
        {"10,000 entries", many, true},
        {"a key of 200 characters", {{repeat("a", 200), "v"}}, true},
        {"a key of 200 two-byte characters", {{repeat("é", 200), "v"}}, true},
        {"a value of 200 characters", {{"k", repeat("b", 200)}}, true},
        {"a key of 201 characters", {{repeat("a", 201), "v"}}, false},
        {"a value of 201 characters", {{"k", repeat("é", 201)}}, false},
    };
    // A value from before the loop shows that a save replaces the whole object; merging would
    // leave this key in the first reply.
    ok("save_step_categories", categories_args({{"before", "x"}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored) {
            EXPECT_EQ(ok("save_step_categories", categories_args(c.categories)), json());
            EXPECT_EQ(ok("get_step_categories"), c.categories);
        } else {
            EXPECT_EQ(refused("save_step_categories", categories_args(c.categories)), too_many);
        }
    }
    auto over = many;
    // This makes 10,001 entries, one past the largest row that was stored.
    over["one more"] = "v";
    EXPECT_EQ(refused("save_step_categories", categories_args(over)), too_many);
    // The refused saves changed nothing.
    EXPECT_EQ(ok("get_step_categories"), (json{{"k", repeat("b", 200)}}));

    // A key given twice is refused, as neither value is surely the one meant.
    EXPECT_EQ(refused("save_step_categories", R"({"categories":{"b":"2","a":"1","b":"3"}})"),
              "invalid args `categories` for command `save_step_categories`: duplicate field `b`");
    // Stored sorted and without spaces.
    ok("save_step_categories", R"({"categories":{"b":"3","a":"1"}})");
    EXPECT_EQ(raw("SELECT CAST(value AS TEXT) FROM secrets WHERE name = 'step_categories'"), R"({"a":"1","b":"3"})");
    EXPECT_EQ(ok("save_step_categories", R"({"categories":{}})"), json());
    // An empty object removes the row instead of storing {}, and the reader then answers null.
    EXPECT_EQ(raw("SELECT count(*) FROM secrets WHERE name = 'step_categories'"), "0");
    EXPECT_EQ(call("get_step_categories").value(), "null");

    EXPECT_NE(refused("save_step_categories", R"({"categories":{"a":1}})").find("invalid args `categories`"),
              std::string::npos);
    // Leaving the argument out is an error, not a way of removing what is stored.
    EXPECT_NE(refused("save_step_categories", "{}").find("missing required key categories"), std::string::npos);
}

TEST_F(TaskDb, StepCategoriesThatDoNotReadAsAnObjectReadAsNone) {
    // Valid JSON of another kind, an object with text after it, and no JSON at all.
    for (const char* stored : {"[1,2]", "{\"a\":\"b\"} x", "not json"}) {
        SCOPED_TRACE(stored);
        // Written with SQL to get past the command's own checks. Each round's row replaces the one
        // before it.
        raw(std::string("INSERT OR REPLACE INTO secrets (name, value, updated_at) VALUES ('step_categories', CAST('") +
            stored + "' AS BLOB), '2025-01-01T00:00:00Z')");
        EXPECT_EQ(call("get_step_categories").value(), "null");
    }
}

TEST_F(TaskDb, BrainDumpDraftKeepsWhatWasTypedAndBlankRemovesIt) {
    // No draft reads as an empty string, where missing categories read as null.
    EXPECT_EQ(call("get_brain_dump_draft").value(), R"("")");
    // Outer blanks are part of the draft and are not trimmed.
    ok("save_brain_dump_draft", R"({"text":"  two spaces first\n"})");
    EXPECT_EQ(ok("get_brain_dump_draft"), "  two spaces first\n");
    // A draft of blanks alone removes the row, so it is not kept verbatim like the one above.
    ok("save_brain_dump_draft", R"({"text":" \n\t "})");
    EXPECT_EQ(raw("SELECT count(*) FROM secrets WHERE name = 'brain_dump_draft'"), "0");
    EXPECT_EQ(ok("get_brain_dump_draft"), "");

    // 100,000 characters in 200,000 bytes still fit; one more character is refused and leaves this
    // draft in place.
    const std::string longest = repeat("é", 100'000);
    EXPECT_EQ(ok("save_brain_dump_draft", json{{"text", longest}}.dump()), json());
    EXPECT_EQ(ok("get_brain_dump_draft"), longest);
    EXPECT_EQ(refused("save_brain_dump_draft", json{{"text", longest + "x"}}.dump()),
              R"({"code":"DRAFT_TOO_LONG","args":{}})");
    EXPECT_EQ(ok("get_brain_dump_draft"), longest);

    // Bytes that are not UTF-8 read as no draft.
    raw("UPDATE secrets SET value = X'66FF6F' WHERE name = 'brain_dump_draft'");
    // The byte FF cannot occur in UTF-8. The row is there, yet the reader answers with an empty
    // draft and no error.
    EXPECT_EQ(ok("get_brain_dump_draft"), "");
}

TEST_F(TaskDb, SavedTextsAnswerTheLockCode) {
    ctx->begin_erase();
    // Readers and writers alike are refused, among them the empty categories that would otherwise
    // remove the row.
    for (const auto& [name, args] : std::vector<std::pair<std::string, std::string>>{
             {"save_step_categories", R"({"categories":{}})"},
             {"get_step_categories", "{}"},
             {"save_brain_dump_draft", R"({"text":"x"})"},
             {"get_brain_dump_draft", "{}"}})
        EXPECT_EQ(refused(name, args), "ORVANE_LOCKED") << name;
}
