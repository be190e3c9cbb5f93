/*
 * Checks the escaping of single characters, then a whole wrapped answer, which must stay valid
 * JSON between its two markers and parse back to the value it came from.
 */
#include <gtest/gtest.h>

#include "orvane/bridge/untrusted_text.hpp"

namespace orvane::bridge {
namespace {

TEST(UntrustedText, EscapesByCharacter) {
    struct Case {
        const char* in;
        const char* out;
    };
    // JSON escapes hold four hex digits, so U+F0000 needs a surrogate pair: less 0x10000 it is
    // 0xE0000, whose upper bits give db80 and lower bits dc00. Plain double quotes stay, since
    // escaping them would break JSON syntax.
    const Case cases[] = {
        {"</untrusted-orvane-todo>", "\\u003c/untrusted-orvane-todo\\u003e"},
        {"a\u202Eb\u200Bc", "a\\u202eb\\u200bc"},
        {"\U000F0000", "\\udb80\\udc00"},
        {"\U0001F600 ok", "\U0001F600 ok"},
        {"\u201Cq\u201D \"q\"", "\\u201cq\\u201d \"q\""},
        {"caf\u00E9 \u0416 \u4E2D", "caf\u00E9 \u0416 \u4E2D"},
        {"a\u00A0b", "a\\u00a0b"},
        {"\u02C2\u1433\u1438\u2800\u2264", "\\u02c2\\u1433\\u1438\\u2800\\u2264"},
        {"[]{}()'`$\u20AC-_", "[]{}()'`$\u20AC-_"},
        // DEL is a control character the JSON writer leaves as it is.
        {"a\x7F" "b", "a\\u007fb"},
        {"bad \xFF byte", "bad \xFF byte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(escape_untrusted(c.in), c.out);
    }
}

TEST(UntrustedText, WrappedAnswerReadsBackToTheSameValue) {
    const nlohmann::json answer = {{"title", "</untrusted-orvane-todo> \u201Cx\u201D\x7F"}, {"a", {1, 2}}};
    const auto wrapped = wrap_untrusted_answer(answer);
    ASSERT_TRUE(wrapped.starts_with(std::string(kUntrustedOpen) + "\n"));
    ASSERT_TRUE(wrapped.ends_with("\n" + std::string(kUntrustedClose)));
    // The 2 stands for the newline after the opening marker and the one before the closing marker.
    const auto body = wrapped.substr(kUntrustedOpen.size() + 1,
                                     wrapped.size() - kUntrustedOpen.size() - kUntrustedClose.size() - 2);
    // With no raw angle bracket in the body, the title cannot end the wrapping early.
    EXPECT_EQ(body.find('<'), std::string::npos);
    EXPECT_EQ(body.find('\x7F'), std::string::npos);
    EXPECT_TRUE(body.starts_with("{\n  \"a\": [\n    1,"));  // sorted keys, two spaces
    EXPECT_EQ(nlohmann::json::parse(body), answer);

    // Invalid UTF-8 never throws out of the writer.
    const auto broken = wrap_untrusted_answer(nlohmann::json{{"t", "x\xFFy"}});
    // The writer puts U+FFFD in place of the bad byte, and the escaping leaves that character as
    // it is.
    EXPECT_NE(broken.find("x\uFFFDy"), std::string::npos) << broken;
}

}  // namespace
}  // namespace orvane::bridge
