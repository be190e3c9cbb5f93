/*
 * Drives Hello with a scripted verifier and checks how raw reply numbers become error codes,
 * prompt outcomes and log lines. The fixture gives Hello a wait function that notes the requested
 * limit and polls the answer once, so a late reply is tested without real waiting. Each fixture
 * test scripts its replies first and only then calls Hello, which takes them from that script. The
 * last test does without the fixture and runs Hello on NoUserConsentVerifier.
 */
#include <gtest/gtest.h>

#include "orvane/base/log_sinks.hpp"
#include "orvane/lock/app_lock/hello.hpp"
#include "orvane/testing/capture_log_sink.hpp"
#include "orvane/testing/scripted_consent.hpp"
#include "proofs/lock_fixture.hpp"

namespace orvane::lock {
namespace {


struct HelloTest : ::testing::Test {
    std::shared_ptr<base::LogRouter> router = std::make_shared<base::LogRouter>();
    std::shared_ptr<base::CaptureLogSink> logs = std::make_shared<base::CaptureLogSink>();
    ScriptedUserConsentVerifier verifier;
    // Declared before hello, whose wait function appends here, so the vector is built before that
    // function can run and outlives it.
    std::vector<std::chrono::milliseconds> limits;
    // Stands for the time limit passing at once when the answer is late.
    Hello hello{verifier, base::Logger(router, "orvane_app_lib::hello"),
                [this](std::future<VerifierReply>& f, std::chrono::milliseconds limit) {
                    limits.push_back(limit);
                    // A zero wait only polls: a reply already there gives true, an open one gives
                    // false, which Hello takes as the limit having run out.
                    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                }};
    // The logger inside hello shares this router, so a sink added after hello was built still gets
    // its lines.
    void SetUp() override { router->add_sink(logs); }
    std::string answer() {
        auto a = hello.availability();
        return a ? "ready" : std::string(a.error().code());
    }
};

TEST_F(HelloTest, AvailabilityAnswers) {
    struct Case {
        ScriptedUserConsentVerifier::Availability reply;
        std::string expected;
    };
    // A number beyond the known ones, here 17, counts as not on this PC. A reply with an error
    // code but no value, and no reply at all, both end as HELLO_NO_ANSWER.
    const std::vector<Case> cases = {
        {{VerifierReply{0, 0}}, "ready"},
        {{VerifierReply{1, 0}}, "HELLO_NOT_ON_PC"},
        {{VerifierReply{2, 0}}, "HELLO_NOT_SET_UP"},
        {{VerifierReply{3, 0}}, "HELLO_DISABLED_BY_POLICY"},
        {{VerifierReply{4, 0}}, "HELLO_BUSY"},
        {{VerifierReply{17, 0}}, "HELLO_NOT_ON_PC"},
        {{VerifierReply{std::nullopt, -2147221164}}, "HELLO_NO_ANSWER"},
        {{std::nullopt}, "HELLO_NO_ANSWER"},
    };
    for (const auto& c : cases) {
        verifier.script_availability({c.reply});
        EXPECT_EQ(answer(), c.expected);
    }
    // The sink gathers lines over all the cases, so a single warning from one of them is enough
    // here.
    EXPECT_TRUE(logs->contains("windows hello availability check failed", base::LogLevel::warn));
}

TEST_F(HelloTest, NoAnswerWithinFiveSecondsIsCancelledAndFailsClosed) {
    verifier.script_availability({{std::nullopt}});
    EXPECT_EQ(answer(), "HELLO_NO_ANSWER");
    ASSERT_EQ(limits.size(), 1u);
    // The limit goes to the wait function in milliseconds, while the log line gives the same time
    // in seconds: 5000 and "5".
    EXPECT_EQ(limits[0], std::chrono::milliseconds(5000));
    EXPECT_EQ(verifier.cancels(), 1);
    auto line = logs->find("windows hello availability check didn't answer; unknown, so the locks fail closed");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->field("waited_secs"), "5");
}

TEST_F(HelloTest, PromptOutcomes) {
    struct Case {
        std::optional<std::int32_t> value;
        HelloOutcome outcome;
        std::string error;  // what confirming makes of it
    };
    const std::vector<Case> cases = {
        {0, HelloOutcome::verified, ""},
        {1, HelloOutcome::unavailable, "HELLO_NOT_ON_PC"},
        {2, HelloOutcome::unavailable, "HELLO_NOT_SET_UP"},
        {3, HelloOutcome::unavailable, "HELLO_DISABLED_BY_POLICY"},
        {4, HelloOutcome::device_busy, "HELLO_BUSY"},
        {5, HelloOutcome::retries_exhausted, "HELLO_NOT_CONFIRMED"},
        {6, HelloOutcome::canceled, "HELLO_CANCELED"},
        {42, HelloOutcome::unavailable, "HELLO_NOT_ON_PC"},
        {std::nullopt, HelloOutcome::failed, "HELLO_FAILED"},
    };
    for (const auto& c : cases) {
        // A prompt asks for availability first, so each round needs a ready reply in the script
        // before the prompt's own reply.
        verifier.script_availability({testing::kHelloReady});
        // The error code 5 is the same in each case; it leads to a failed outcome only where the
        // value is missing.
        verifier.script_prompts({VerifierReply{c.value, 5}});
        auto r = hello.prompt("Confirm it's you", std::nullopt);
        EXPECT_EQ(r.outcome, c.outcome) << c.value.value_or(-1);
        auto error = hello_outcome_error(r);
        EXPECT_EQ(error ? std::string(error->code()) : "", c.error);
    }
    EXPECT_TRUE(logs->contains("windows hello prompt failed", base::LogLevel::warn));
}

TEST_F(HelloTest, NoPromptWhenHelloIsNotThere) {
    verifier.script_availability({testing::kHelloMissing});
    auto r = hello.prompt("Confirm it's you", std::nullopt);
    EXPECT_EQ(r.outcome, HelloOutcome::unavailable);
    EXPECT_EQ(r.unavailable.code(), "HELLO_NOT_ON_PC");
    // The unavailable answer ends the call before the verifier is asked to show anything.
    EXPECT_TRUE(verifier.prompts_shown().empty());
}

TEST(LinuxHello, IsNeverAvailable) {
    NoUserConsentVerifier none;
    Hello hello(none, {});
    EXPECT_EQ(ipc::failure_text(hello.availability().error()), R"({"code":"HELLO_NOT_ON_PC","args":{}})");
    EXPECT_EQ(hello.prompt("x", std::nullopt).outcome, HelloOutcome::unavailable);
}

}  // namespace
}  // namespace orvane::lock
