// User verification before a sensitive action: which verifier serves (the
// desktop's own user check, "Hello", or the app passcode) and carrying the
// proof out. Blocking (database reads, the system prompt); run through
// offload. Keeps no state of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/base/result.hpp"
#include "orvane/ipc/failure.hpp"
#include "orvane/ipc/failures.hpp"
#include "orvane/ipc/invoke_error.hpp"

namespace orvane::commands {

// The system's user check. Its availability answers why not; a failed
// confirmation answers its error text.
class HelloVerifier {
public:
    virtual ~HelloVerifier() = default;
    virtual ipc::Outcome<void> availability() = 0;
    // `reason_id`: the message id of the reason the prompt shows.
    virtual base::Result<void, ipc::ErrorText> confirm(std::string_view reason_id) = 0;
};

// On Linux there is none: every answer is HELLO_NOT_ON_PC.
class NoHelloVerifier final : public HelloVerifier {
public:
    ipc::Outcome<void> availability() override;
    base::Result<void, ipc::ErrorText> confirm(std::string_view reason_id) override;
};

// The three clocks a passcode check reads.
struct PasscodeClocks {
    std::uint64_t since_boot_ms = 0;
    std::int64_t system_unix_ms = 0;
    std::int64_t monotonic_ns = 0;
};

// What the verification reads through the data store; the lock library's
// passcode store answers it.
class PasscodeChecks {
public:
    virtual ~PasscodeChecks() = default;
    // The error is the database error's user text.
    virtual base::Result<bool, ipc::ErrorText> passcode_is_set() = 0;
    // The lock_method setting; none when the settings do not read.
    virtual std::optional<std::string> lock_method() = 0;
    virtual base::Result<void, ipc::PasscodeError> verify_passcode(std::string_view typed, const PasscodeClocks& clocks) = 0;
    virtual void reset_passcode_attempts() = 0;
};

struct VerifierContext {
    HelloVerifier& hello;
    PasscodeChecks& passcode;
};

enum class Verifier : std::uint8_t { hello, passcode };
enum class HelloState : std::uint8_t { available, no_answer, unavailable };

// HELLO_BUSY and HELLO_NO_ANSWER are no answer; other errors unavailable.
HelloState classify_hello(const ipc::Outcome<void>& availability);

// The decision table; none when nothing can serve.
std::optional<Verifier> check_lock_method_answer(HelloState hello, bool passcode_method, bool passcode_set,
                                                 bool& no_answer_refusal);

base::Result<Verifier, ipc::ErrorText> choose_user_verifier(VerifierContext& ctx);
base::Result<void, ipc::ErrorText> verify_user(VerifierContext& ctx, std::string_view reason_id,
                                               const std::optional<std::string>& passcode);

// The clocks of now, as the passcode check wants them.
PasscodeClocks read_passcode_clocks();

}  // namespace orvane::commands
