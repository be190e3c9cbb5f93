/*
 * Covers both directions of the coded error text: the writer, which turns a code and its arguments
 * into one compact JSON object, and the test-side parser, which reads such a text back. The writer
 * tests compare complete strings, because prewritten constants have to match its output byte for
 * byte. The parser tests fix which texts count as coded errors and what comes back when the
 * arguments aren't an object.
 */
#include <gtest/gtest.h>

#include "orvane/ipc/error_codes.hpp"
#include "orvane/ipc/invoke_error.hpp"
#include "orvane/testing/parsed_invoke_error.hpp"

namespace orvane::ipc {
namespace {

TEST(InvokeErrorText, NoArgumentsKeepsAnEmptyArgsObject) {
    EXPECT_EQ(invoke_error_text("PASSCODE_PAUSED"), R"({"code":"PASSCODE_PAUSED","args":{}})");
}

TEST(InvokeErrorText, ArgumentsComeOutInNameOrderWhateverTheOrderOfAdding) {
    // The zone is added before os yet written after it: arguments are sorted by name, which keeps
    // the text the same however a caller builds it.
    auto text = invoke_error_into_string(
        InvokeError("TIME_ZONE_UNKNOWN").with_arg("zone", "Mars/Olympus").with_os_arg());
    EXPECT_EQ(text, R"({"code":"TIME_ZONE_UNKNOWN","args":{"os":"linux","zone":"Mars/Olympus"}})");
}

TEST(InvokeErrorText, SettingANameTwiceKeepsTheLastValue) {
    // Strings and counts follow the same rule: the later value replaces the earlier one, so n goes
    // from 1 to 7 and is written once.
    auto text = invoke_error_into_string(
        InvokeError("X").with_arg("what", "lists").with_count("n", 1).with_arg("what", "history").with_count("n", 7));
    EXPECT_EQ(text, R"({"code":"X","args":{"n":7,"what":"history"}})");
}

TEST(InvokeErrorText, StringsAreEscapedExactly) {
    struct Case {
        std::string value;
        std::string written;
    };
    const Case cases[] = {
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\path", R"("C:\\path")"},
        {"a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
        {"caf\xc3\xa9/x\x7f", "\"caf\xc3\xa9/x\x7f\""},
    };
    for (const auto& c : cases) {
        // The code holds a quote and a newline as well, so escaping is checked for the code and
        // not just for argument values.
        auto text = invoke_error_into_string(InvokeError("C\"\n").with_arg("v", c.value));
        EXPECT_EQ(text, R"({"code":"C\"\n","args":{"v":)" + c.written + "}}") << c.written;
    }
}

TEST(InvokeErrorText, ReadyTextsEqualTheWriter) {
    const std::pair<std::string_view, std::string_view> ready_texts[] = {
        {code::passcode_paused, ready::passcode_paused},
        {code::needs_verifier, ready::needs_verifier},
        {code::hello_no_answer, ready::hello_no_answer},
        {code::hello_busy, ready::hello_busy},
        {code::calendar_no_events, ready::calendar_no_events},
        {code::calendar_no_busy_times, ready::calendar_no_busy_times},
        {code::sandbox_refused, ready::sandbox_refused},
    };
    // The ready texts are constants kept apart from the writer, so a change to the written form
    // has to be made in both places.
    for (auto [code, text] : ready_texts) EXPECT_EQ(invoke_error_text(code), text);
    // 9 characters before the code, 15 for PASSCODE_PAUSED and 12 after it make 36; NEEDS_VERIFIER
    // is one shorter.
    EXPECT_EQ(ready::passcode_paused.size(), 36u);
    EXPECT_EQ(ready::needs_verifier.size(), 35u);
}

TEST(ParseInvokeError, RecognisesOnlyTheWrittenForm) {
    struct Case {
        std::string_view text;
        bool recognised;
    };
    // The text has to begin with the code member, without even a space before it, and be complete
    // JSON. Trailing white space, a missing args, args of another type and extra members are
    // accepted.
    const Case cases[] = {
        {R"({"code":"A"})", true},
        {R"({"code":"A","args":[1]})", true},
        {"{\"code\":\"A\",\"args\":{}}  \n", true},
        {R"({"code":"A","args":{},"extra":1})", true},
        {R"( {"code":"A","args":{}})", false},
        {R"({"args":{},"code":"A"})", false},
        {R"({"code":5,"args":{}})", false},
        {R"({"code":"A","args":{}}x)", false},
        {R"({"code":"A","args":{})", false},
        {R"({"code":)", false},
        {"NOT_FOUND", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_invoke_error(c.text).has_value(), c.recognised) << c.text;
}

TEST(ParseInvokeError, GivesTheCodeAndArgumentsBack) {
    auto parsed = parse_invoke_error(R"({"code":"PASSCODE_WAIT","args":{"seconds":30,"os":"linux"}})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->code, "PASSCODE_WAIT");
    // JSON objects compare by content, so the order of the two arguments doesn't matter here.
    EXPECT_EQ(parsed->args, (nlohmann::json{{"os", "linux"}, {"seconds", 30}}));

    // Arguments that aren't an object come back as an empty object, so a test can look up names
    // without checking the type first.
    auto no_args = parse_invoke_error(R"({"code":"A","args":"none"})");
    ASSERT_TRUE(no_args);
    EXPECT_EQ(no_args->args, nlohmann::json::object());
}

}  // namespace
}  // namespace orvane::ipc
