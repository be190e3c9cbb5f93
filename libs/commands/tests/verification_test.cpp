// The verifier decision table and the order of verify_user's checks.
#include <gtest/gtest.h>

#include "orvane/commands/verification.hpp"
#include "orvane/ipc/error_codes.hpp"

using namespace orvane;
using namespace orvane::commands;

namespace {

// Plays the Hello side. Left alone it is available and confirms, as a default outcome is a
// success.
struct ScriptedHello final : HelloVerifier {
    ipc::Outcome<void> answer;
    base::Result<void, ipc::ErrorText> confirm_answer;
    std::vector<std::string> confirmed;
    ipc::Outcome<void> availability() override { return answer; }
    base::Result<void, ipc::ErrorText> confirm(std::string_view reason) override {
        // Noted before the answer is given, so a canceled prompt is recorded like a confirmed one.
        confirmed.emplace_back(reason);
        return confirm_answer;
    }
};

struct ScriptedPasscode final : PasscodeChecks {
    // Three states matter: set, not set, and an error when the store cannot be read.
    base::Result<bool, ipc::ErrorText> set = false;
    std::optional<std::string> method = "hello";
    std::string right = "1234";
    int checks = 0, resets = 0;
    base::Result<bool, ipc::ErrorText> passcode_is_set() override { return set; }
    std::optional<std::string> lock_method() override { return method; }
    base::Result<void, ipc::PasscodeError> verify_passcode(std::string_view typed, const PasscodeClocks&) override {
        ++checks;
        if (typed == right) return {};
        // The numbers are fixed and do not count down over repeated wrong tries, so a test can
        // compare the exact error text.
        return std::unexpected(ipc::PasscodeError::wrong(4, 0));
    }
    void reset_passcode_attempts() override { ++resets; }
};

const ipc::Outcome<void> kAvailable{};
// Busy and no answer mean Hello exists but did not respond; not set up means it cannot be used at
// all. The table treats the two kinds differently.
const ipc::Outcome<void> kBusy = std::unexpected(ipc::Failure::coded(ipc::code::hello_busy));
const ipc::Outcome<void> kNoAnswer = std::unexpected(ipc::Failure::coded(ipc::code::hello_no_answer));
const ipc::Outcome<void> kNotSetUp = std::unexpected(ipc::Failure::coded("HELLO_NOT_SET_UP"));

}  // namespace

// The passcode is chosen when it is set and either the method is exactly "passcode" or Hello is
// not set up. A Hello that is busy or silent does not fall back to the passcode; it gives
// HELLO_NO_ANSWER. With neither usable, the answer is NEEDS_VERIFIER.
TEST(UserVerification, DecisionTable) {
    struct Row {
        const char* name;
        ipc::Outcome<void> hello;
        std::optional<std::string> method;  // none: settings unreadable
        bool passcode_set;
        std::string expected;  // "hello", "passcode" or the error text
    };
    const std::vector<Row> rows = {
        {"available, hello, set", kAvailable, "hello", true, "hello"},
        {"available, passcode, set", kAvailable, "passcode", true, "passcode"},
        {"available, passcode, unset", kAvailable, "passcode", false, "hello"},
        {"available, hello, unset", kAvailable, "hello", false, "hello"},
        {"unavailable, hello, set", kNotSetUp, "hello", true, "passcode"},
        {"unavailable, passcode, set", kNotSetUp, "passcode", true, "passcode"},
        {"unavailable, hello, unset", kNotSetUp, "hello", false, R"({"code":"NEEDS_VERIFIER","args":{}})"},
        {"busy, hello, set", kBusy, "hello", true, R"({"code":"HELLO_NO_ANSWER","args":{}})"},
        {"no answer, hello, unset", kNoAnswer, "hello", false, R"({"code":"HELLO_NO_ANSWER","args":{}})"},
        {"busy, passcode, set", kBusy, "passcode", true, "passcode"},
        {"only the exact word counts", kAvailable, "Passcode", true, "hello"},
        {"unreadable settings are hello", kAvailable, std::nullopt, true, "hello"},
    };
    for (const auto& row : rows) {
        // New fakes for every row, so no answer or count carries over from the row before.
        ScriptedHello hello;
        hello.answer = row.hello;
        ScriptedPasscode passcode;
        passcode.set = row.passcode_set;
        passcode.method = row.method;
        VerifierContext ctx{hello, passcode};
        auto chosen = choose_user_verifier(ctx);
        // Folds the choice and the error into one string, so a single column can expect either.
        std::string got = chosen ? (*chosen == Verifier::hello ? "hello" : "passcode") : chosen.error();
        EXPECT_EQ(got, row.expected) << row.name;
    }
    // The NEEDS_VERIFIER text in the table is 35 characters long: 9 before the code, 14 for it and
    // 12 after. A different length means the ready-made text has changed.
    EXPECT_EQ(std::string(ipc::ready::needs_verifier).size(), 35u);
}

// Hello is available and is the chosen method here, yet the store's error is still returned
// instead of a choice.
TEST(UserVerification, PasscodeStoreFailureEndsTheChoice) {
    ScriptedHello hello;
    ScriptedPasscode passcode;
    passcode.set = std::unexpected(std::string("database is locked"));
    VerifierContext ctx{hello, passcode};
    EXPECT_EQ(choose_user_verifier(ctx).error(), "database is locked");
}

TEST(UserVerification, VerifyUserByPasscodeAndByHello) {
    ScriptedHello hello;
    // With Hello not set up and a passcode set, the first three calls go to the passcode, although
    // the method is still "hello".
    hello.answer = kNotSetUp;
    ScriptedPasscode passcode;
    passcode.set = true;
    VerifierContext ctx{hello, passcode};
    // A missing passcode never touches the wrong-try count.
    EXPECT_EQ(verify_user(ctx, "hello-reason-erase", std::nullopt).error(), "PASSCODE_NEEDED");
    EXPECT_EQ(passcode.checks, 0);
    EXPECT_TRUE(verify_user(ctx, "hello-reason-erase", std::string("1234")));
    EXPECT_EQ(verify_user(ctx, "hello-reason-erase", std::string("9999")).error(),
              ipc::passcode_error_to_string(ipc::PasscodeError::wrong(4, 0)));

    // From here the same context chooses Hello, because availability is asked again on each call.
    hello.answer = kAvailable;
    hello.confirm_answer = {};
    // Hello chosen: a typed passcode is ignored, and a confirmation clears the count.
    EXPECT_TRUE(verify_user(ctx, "hello-reason-rotate-keys", std::string("9999")));
    // Exactly one entry also proves that the passcode calls above never prompted Hello.
    EXPECT_EQ(hello.confirmed, std::vector<std::string>{"hello-reason-rotate-keys"});
    // One reset in all: it comes from the Hello confirmation, and the right passcode earlier asked
    // for none here.
    EXPECT_EQ(passcode.resets, 1);

    hello.confirm_answer = std::unexpected(std::string(R"({"code":"HELLO_CANCELED","args":{}})"));
    // The verifier's error text comes back unchanged, and a canceled prompt leaves the wrong-try
    // count alone.
    EXPECT_EQ(verify_user(ctx, "hello-reason-restore", std::nullopt).error(), R"({"code":"HELLO_CANCELED","args":{}})");
    EXPECT_EQ(passcode.resets, 1);
}
