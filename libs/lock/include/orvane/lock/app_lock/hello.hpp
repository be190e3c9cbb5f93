// The system's user check ("Hello"): whether it can verify the user now,
// and its prompt. The platform's verifier sits behind UserConsentVerifier;
// on Linux there is none and every answer is "not on this computer" (tests
// script one in testing/). Both calls block their thread (the
// availability check at most 5 s); call from blocking threads only.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/base/log.hpp"
#include "orvane/base/result.hpp"
#include "orvane/ipc/failure.hpp"
#include "orvane/ipc/invoke_error.hpp"

namespace orvane::lock {


// Success when Hello is ready; else why not.
using HelloAnswer = base::Result<void, ipc::Failure>;

// What the platform's verifier answers: its result value, or the failing
// call's error code.
struct VerifierReply {
    std::optional<std::int32_t> value;
    std::int32_t error_code = 0;
};

class UserConsentVerifier {
public:
    virtual ~UserConsentVerifier() = default;
    // Starts an availability check; the future gets the reply once.
    virtual std::future<VerifierReply> check_availability() = 0;
    // Gives up on the check started last.
    virtual void cancel_availability() = 0;
    // Shows the prompt and waits for the person, however long they take.
    virtual VerifierReply request_verification(std::string_view message, std::optional<std::uintptr_t> owner) = 0;
};

// Linux: no verifier on this computer.
class NoUserConsentVerifier final : public UserConsentVerifier {
public:
    std::future<VerifierReply> check_availability() override;
    void cancel_availability() override {}
    VerifierReply request_verification(std::string_view, std::optional<std::uintptr_t>) override;
};

enum class HelloOutcome : std::uint8_t { verified, unavailable, canceled, retries_exhausted, device_busy, failed };
struct HelloPromptResult {
    HelloOutcome outcome = HelloOutcome::failed;
    ipc::Failure unavailable = ipc::Failure::coded("HELLO_NOT_ON_PC");  // for `unavailable`
};

// How long the availability check may take; waiting is injectable so a
// test can stand for five silent seconds without spending them.
inline constexpr std::chrono::seconds kHelloAnswerLimit{5};
using AnswerWait = std::function<bool(std::future<VerifierReply>&, std::chrono::milliseconds limit)>;
AnswerWait real_answer_wait();

class Hello {
public:
    Hello(UserConsentVerifier& verifier, base::Logger log, AnswerWait wait = real_answer_wait());

    // HELLO_NOT_ON_PC, HELLO_NOT_SET_UP, HELLO_DISABLED_BY_POLICY,
    // HELLO_BUSY or HELLO_NO_ANSWER (no answer in time, or a failure).
    HelloAnswer availability();
    // Asks availability first and prompts only when Hello is ready.
    HelloPromptResult prompt(std::string_view message, std::optional<std::uintptr_t> owner);

private:
    UserConsentVerifier& verifier_;
    base::Logger log_;
    AnswerWait wait_;
};

// The failure a prompt outcome becomes (none for verified).
std::optional<ipc::Failure> hello_outcome_error(const HelloPromptResult& result);

}  // namespace orvane::lock
