/*
 * Pins how a refused sign-in or account call, given as an HTTP status and a JSON answer, becomes
 * the one string passed on to the caller. That string is either a JSON object with a code and its
 * arguments or the server's own message, and several rules can fit the same answer, so the table
 * fixes which one wins. The text helpers for encoding, redirect links and first names are checked
 * on their own.
 */
#include "orvane/sync/auth_errors.hpp"

#include <gtest/gtest.h>

namespace orvane::sync {
namespace {

using nlohmann::json;

// Builds the text of a code without arguments; cases that carry arguments spell theirs out.
std::string c(const char* code) { return std::string(R"({"code":")") + code + R"(","args":{}})"; }

// Specific rules go before general ones: a bare 429 means too many tries, but with
// over_email_send_rate_limit it means the code wasn't sent. Waits are rounded up, so 86000 s gives
// 24 hours and 61 s gives 2 minutes, and a wait that isn't a number falls back to too many tries.
// Of several password reasons, pwned beats length.
TEST(AuthErrors, RefusalsMapInRuleOrder) {
    // A null or array answer has no fields to read, so the status alone decides. A msg that isn't
    // a string is passed over for the next message field.
    struct Case {
        long status;
        json answer;
        std::string expected;
    } cases[] = {
        {400, {{"msg", "Invalid LOGIN credentials"}}, c("SIGN_IN_WRONG_PASSWORD")},
        {403, {{"error_description", "Token has expired or is invalid"}}, c("SIGN_IN_WRONG_CODE")},
        {400, {{"message", "OTP is Invalid"}}, c("SIGN_IN_WRONG_CODE")},
        {429, nullptr, c("SIGN_IN_TOO_MANY_TRIES")},
        // A spent guess budget names how long it lasts, in hours or, under one, in minutes.
        {429, {{"error_code", "over_guess_limit"}, {"retry_after", 86000}, {"msg", "Too many wrong passwords"}},
         R"({"code":"SIGN_IN_LOCKED","args":{"hours":24,"minutes":0}})"},
        {429, {{"error_code", "over_guess_limit"}, {"retry_after", 3600}}, R"({"code":"SIGN_IN_LOCKED","args":{"hours":1,"minutes":0}})"},
        {429, {{"error_code", "over_guess_limit"}, {"retry_after", 61}}, R"({"code":"SIGN_IN_LOCKED","args":{"hours":0,"minutes":2}})"},
        {429, {{"error_code", "over_guess_limit"}, {"retry_after", "soon"}}, c("SIGN_IN_TOO_MANY_TRIES")},
        {403, {{"error_code", "mailed_code_needed"}, {"msg", "Too many wrong passwords"}}, c("SIGN_IN_CODE_NEEDED")},
        {429, {{"error_code", "over_request_rate_limit"}, {"retry_after", 30}}, c("SIGN_IN_TOO_MANY_TRIES")},
        {400, {{"error", "email rate limit exceeded"}}, c("SIGN_IN_TOO_MANY_TRIES")},
        {429, {{"error_code", "over_email_send_rate_limit"}, {"msg", "Email rate limit exceeded"}},
         c("SIGN_IN_CODE_NOT_SENT")},
        {422, {{"error_code", "weak_password"}, {"weak_password", {{"reasons", {"length", "pwned"}}}}},
         c("PASSWORD_PWNED")},
        {422, {{"error_code", "weak_password"}, {"weak_password", {{"reasons", {"length"}}}}},
         c("PASSWORD_TOO_SHORT_ACCOUNT")},
        {422, {{"msg", "Use a digit"}, {"error_code", "weak_password"}, {"weak_password", {{"reasons", {"characters"}}}}},
         "Use a digit"},
        {422, {{"msg", "Password should be longer"}}, c("PASSWORD_WEAK")},
        {401, {{"error_code", "reauthentication_needed"}, {"msg", "Sign in again with your password or a mailed code"}},
         c("PASSWORD_PROOF_EXPIRED")},
        {400, {{"msg", "missing email or phone"}}, c("SIGN_IN_MISSING")},
        {403, {{"msg", "Sign-up is not available in your region"}}, c("ACCOUNT_NOT_IN_COUNTRY")},
        {418, {{"msg", 5}, {"message", "Kept As Typed"}}, "Kept As Typed"},
        {400, {{"msg", "first"}, {"error_description", "second"}}, "first"},
        {500, nullptr, R"({"code":"ACCOUNT_UNREACHABLE","args":{"status":"500 Internal Server Error"}})"},
        {599, json::array(), R"({"code":"ACCOUNT_UNREACHABLE","args":{"status":"599 <unknown status code>"}})"},
    };
    for (const auto& k : cases) EXPECT_EQ(map_auth_error(k.status, k.answer), k.expected) << k.answer.dump();
}

TEST(AuthErrors, TextHelpers) {
    // Encoding works byte by byte, so the two bytes of ü become %C3%BC. The slash is escaped too,
    // while ~ stays as it is.
    EXPECT_EQ(percent_encode("a b/\xC3\xBC~"), "a%20b%2F%C3%BC~");
    EXPECT_EQ(percent_encode(""), "");
    // The /auth path is added to the site's address before the whole of it is encoded.
    EXPECT_EQ(redirect_query("https://example.org"), "redirect_to=https%3A%2F%2Fexample.org%2Fauth");
    EXPECT_EQ(first_name_of("   Ada  Lovelace"), "Ada");
    // A name is cut at 60, here from 70 letters.
    EXPECT_EQ(first_name_of(std::string(70, 'x')), std::string(60, 'x'));
    // Only spaces leaves no name at all, which is not the same as an empty one.
    EXPECT_EQ(first_name_of("   "), std::nullopt);
    EXPECT_EQ(first_name_of("\xC3\xA9mile Zola"), "\xC3\xA9mile");
}

}  // namespace
}  // namespace orvane::sync
