/*
 * Checks the helpers around a model's reply: which language it is asked to use, how JSON is cut
 * out of its text, which of its lines may be kept and how long text is shortened. The line check
 * leans on the tokens and the fuzzy word match tested beside it, so a change to either can alter
 * which lines survive. Each test stands alone and works on literal strings.
 */
#include <gtest/gtest.h>

#include "orvane/ai/offline/reply_language.hpp"

namespace orvane::ai::offline {
namespace {

TEST(ReplyLanguage, NamesAndContentLanguages) {
    // Tags are trimmed, and case and underscores don't matter. European Portuguese needs exactly
    // pt-PT; with one more part, as in "pt-PT-x", the name falls back to that of plain "pt". An
    // unknown tag is quoted with its own spelling.
    const std::pair<std::string, std::string> names[] = {
        {"", "English"},
        {"   ", "English"},
        {"EN_us", "English"},
        {"pt-PT", "European Portuguese"},
        {"pt_pt", "European Portuguese"},
        {"pt", "Brazilian Portuguese"},
        {"pt-PT-x", "Brazilian Portuguese"},
        {"no", "Norwegian"},
        {"nb-NO", "Norwegian"},
        {" fil-PH ", "the language with the BCP 47 tag \"fil-PH\""},
        {"-en", "English"},
        {"xx", "the language with the BCP 47 tag \"xx\""},
    };
    for (const auto& [tag, name] : names) EXPECT_EQ(language_name_for_tag(tag), name) << tag;
    // This answers which language's content to use, so pt-PT maps to pt-BR although its name above
    // is European Portuguese, and Italian maps to English.
    const std::pair<std::string, std::string> content[] = {
        {"de-AT", "de"}, {"pt", "pt-BR"}, {"pt-PT", "pt-BR"}, {"it", "en"}, {"", "en"}, {"ES", "es"}, {"es-MX", "es"},
    };
    for (const auto& [tag, lang] : content) EXPECT_EQ(content_language(tag), lang) << tag;
    EXPECT_EQ(language_instruction("every reason", "de"),
              "LANGUAGE: Write every reason in the language the user wrote in. If you can't tell which language that "
              "is, use German. When you address the user, use \"t\u00fa\" in Spanish, \"vous\" in French, \"du\" in "
              "German and \"voc\u00ea\" in Portuguese. Tone: warm, plain and never scolding. Keep every JSON key and "
              "enum value exactly as given, in English.");
}

TEST(ReplyLanguage, CutsTheJsonOutOfAReply) {
    // The first complete value wins and text around it is dropped. Brackets and commas inside
    // strings don't count, so "x,}" survives, while a trailing comma outside one is removed and
    // its blanks stay. A value that never closes is returned as it came.
    const std::pair<std::string, std::string> cases[] = {
        {"Here you go:\n```json\n{\"a\":[1,2,],\"b\":3,}\n```\nEnjoy!", "{\"a\":[1,2],\"b\":3}"},
        {"```json\n{\"a\":1}", "{\"a\":1}"},
        {"x {\"a\":\"}\",\"b\":[]} tail", "{\"a\":\"}\",\"b\":[]}"},
        {"[{\"a\":1},{\"b\":2}] and {\"c\":3}", "[{\"a\":1},{\"b\":2}]"},
        {"{\"a\":\"x,}\" , }", "{\"a\":\"x,}\"  }"},
        {"no json here", "no json here"},
        {"{\"open\": [1,", "{\"open\": [1,"},
    };
    for (const auto& [reply, want] : cases) EXPECT_EQ(extract_json_text(reply), want) << reply;
    EXPECT_TRUE(parse_reply_json("Sure").error().starts_with("Invalid JSON output from LLM: "));
    // The brackets balance, so this input fails for its depth of 500 and not for its syntax.
    EXPECT_TRUE(parse_reply_json(std::string(500, '[') + std::string(500, ']')).error().starts_with("Invalid JSON output"));
    EXPECT_EQ(parse_reply_json("```\n{\"x\":[true,],}\n```")->dump(), R"({"x":[true]})");
}

TEST(ReplyLanguage, LinesMustBeGroundedInWhatTheUserWrote) {
    EXPECT_EQ(reply_tokens("buy milk, call mum about the dentist"),
              (std::vector<std::string>{"buy", "milk", "call", "mum", "dentist"}));
    // Half a match is not enough: "Call mom" has only "call" in common, as "mom" does not match
    // "mum". "buy MILK" repeats a kept line in another case and is dropped.
    auto kept = validate_reply_lines({"Buy milk", "Call mom", "Call the dentist", "buy MILK", "Book flights to Rome"},
                                     "buy milk, call mum about the dentist");
    EXPECT_EQ(kept.value_or(std::vector<std::string>{}), (std::vector<std::string>{"Buy milk", "Call the dentist"}));
    EXPECT_EQ(validate_reply_lines({"Call"}, "call").value_or(std::vector<std::string>{}),
              (std::vector<std::string>{"Call"}));
    EXPECT_FALSE(validate_reply_lines({"Call and email"}, "call"));
    // "do it" leaves no telling words to compare, so even a line identical to the user's text is
    // refused.
    EXPECT_EQ(validate_reply_lines({"do it"}, "do it").error(), "none of the reply's lines match what you wrote");
    EXPECT_EQ(validate_reply_lines({"milk", "eggs", "bread", "jam"}, "milk eggs bread jam butter ham")->size(), 4u);
    EXPECT_EQ(validate_reply_lines({"milk", "eggs", "bread", "jam"}, "milk eggs bread")->size(), 3u);
    std::string many_words;
    std::vector<std::string> many_lines;
    for (int i = 0; i < 50; ++i) {
        many_words += "word" + std::to_string(i) + "x ";
        many_lines.push_back("word" + std::to_string(i) + "x");
    }
    // All fifty lines are grounded and different, so only the cap can bring them down to 40.
    EXPECT_EQ(validate_reply_lines(many_lines, many_words)->size(), 40u);

    struct Pair {
        std::string word, user;
        bool matches;
    };
    // Longer words may differ by one letter, but not the first: "paint" matches "print" and not
    // "saint". Three-letter words must be equal, so "cats" doesn't match "cat".
    const Pair pairs[] = {
        {"grocery", "groceries", true}, {"dentist", "dentists", true}, {"appointment", "apointment", true},
        {"paint", "print", true},       {"paint", "saint", false},     {"cat", "cats", false},
        {"mom", "mum", false},          {"\u00e9coles", "\u00e9cole", true}, {"\u00e9cole", "ecoles", false},
    };
    for (const auto& p : pairs) EXPECT_EQ(word_matches_user(p.word, {p.user}), p.matches) << p.word << "/" << p.user;
}

TEST(TextShortening, CutsAtAWordWhenThatKeepsHalf) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string want;
    };
    // With limit 8 the blank after "hello" lies at 5, past half, so the cut falls there. With
    // limit 10 the same 5 is just half, and the word is cut instead. A comma left at the cut is
    // removed, but a text that already fits keeps its own.
    const Case cases[] = {
        {"  Buy milk  ", 120, "Buy milk"},
        {"hello wonderful world", 8, "hello"},
        {"hello wonderful world", 10, "hello wond"},
        {"apples, pears, plums", 12, "apples"},
        {"apples, pe,", 11, "apples, pe,"},
        {"\u00e9\u00e9\u00e9\u00e9\u00e9 \u00e9\u00e9\u00e9\u00e9\u00e9", 10, "\u00e9\u00e9\u00e9\u00e9\u00e9"},
        {" \t\u3000 ", 40, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(shorten_text(c.text, c.limit), c.want) << c.text << " " << c.limit;
}

}  // namespace
}  // namespace orvane::ai::offline
