/*
 * Decides whether a user proves themselves by passcode or by Hello, then carries out that check.
 * The state of Hello and the passcode settings are reduced to one choice first, and verify_user
 * acts on it. Errors come back as text for the caller.
 */
#include "orvane/commands/verification.hpp"

#include <time.h>

#include <chrono>

#include "orvane/ipc/error_codes.hpp"

namespace orvane::commands {

ipc::Outcome<void> NoHelloVerifier::availability() {
    return std::unexpected(ipc::Failure::coded("HELLO_NOT_ON_PC"));
}

base::Result<void, ipc::ErrorText> NoHelloVerifier::confirm(std::string_view) {
    return std::unexpected(ipc::invoke_error_text("HELLO_NOT_ON_PC"));
}

// Busy and no answer are kept apart from the other errors because they lead to a refusal instead
// of a switch to the passcode.
HelloState classify_hello(const ipc::Outcome<void>& availability) {
    if (availability) return HelloState::available;
    const auto& why = availability.error();
    if (why.is(ipc::code::hello_busy) || why.is(ipc::code::hello_no_answer)) return HelloState::no_answer;
    return HelloState::unavailable;
}

// A passcode that is both preferred and set wins whatever Hello says. Otherwise Hello decides:
// with the Hello method and a passcode set, unavailable gives the passcode, but no_answer gives
// nothing and sets the flag. A passcode method with no passcode set also falls through to Hello.
std::optional<Verifier> check_lock_method_answer(HelloState hello, bool passcode_method, bool passcode_set,
                                                 bool& no_answer_refusal) {
    no_answer_refusal = false;
    if (passcode_method && passcode_set) return Verifier::passcode;
    switch (hello) {
        case HelloState::available: return Verifier::hello;
        case HelloState::unavailable:
            if (passcode_set) return Verifier::passcode;
            return std::nullopt;
        case HelloState::no_answer: no_answer_refusal = true; return std::nullopt;
    }
    return std::nullopt;
}

base::Result<Verifier, ipc::ErrorText> choose_user_verifier(VerifierContext& ctx) {
    // A failed read ends the choice here, unlike unreadable settings below, so it is not mistaken
    // for a passcode that is not set.
    auto set = ctx.passcode.passcode_is_set();
    if (!set) return std::unexpected(std::move(set.error()));
    HelloState hello = classify_hello(ctx.hello.availability());
    // Unreadable settings count as the Hello method.
    std::string method = ctx.passcode.lock_method().value_or("hello");
    bool no_answer = false;
    auto chosen = check_lock_method_answer(hello, method == "passcode", *set, no_answer);
    if (chosen) return *chosen;
    if (no_answer) return std::unexpected(std::string(ipc::ready::hello_no_answer));
    return std::unexpected(std::string(ipc::ready::needs_verifier));
}

base::Result<void, ipc::ErrorText> verify_user(VerifierContext& ctx, std::string_view reason_id,
                                               const std::optional<std::string>& passcode) {
    auto chosen = choose_user_verifier(ctx);
    if (!chosen) return std::unexpected(std::move(chosen.error()));
    if (*chosen == Verifier::passcode) {
        // An absent passcode gets its own answer and never reaches verify_passcode.
        if (!passcode) return std::unexpected(std::string(ipc::bare::passcode_needed));
        auto checked = ctx.passcode.verify_passcode(*passcode, read_passcode_clocks());
        if (!checked) return std::unexpected(ipc::passcode_error_to_string(std::move(checked.error())));
        return {};
    }
    auto confirmed = ctx.hello.confirm(reason_id);
    if (!confirmed) return std::unexpected(std::move(confirmed.error()));
    // Reached only after Hello has confirmed the user; the passcode branch has already returned.
    ctx.passcode.reset_passcode_attempts();
    return {};
}

PasscodeClocks read_passcode_clocks() {
    PasscodeClocks clocks;
    timespec boot{};
    // This clock also counts time spent suspended. 12 s and 345,678,901 ns give 12,345 ms; if the
    // call fails, the field keeps its initial value.
    if (clock_gettime(CLOCK_BOOTTIME, &boot) == 0)
        clocks.since_boot_ms = std::uint64_t(boot.tv_sec) * 1000 + std::uint64_t(boot.tv_nsec) / 1'000'000;
    clocks.system_unix_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch()).count();
    clocks.monotonic_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch()).count();
    return clocks;
}

}  // namespace orvane::commands
