/*
 * Asks the verifier whether Hello can be used, then for the user's consent, and turns its numeric
 * replies into outcomes and error codes. A prompt starts with the availability check and goes no
 * further unless that succeeds. Only the availability check has a time limit here; the prompt
 * blocks until the verifier returns.
 */
#include "orvane/lock/app_lock/hello.hpp"

#include "orvane/ipc/error_codes.hpp"

namespace orvane::lock {

namespace {

// The caller handles 0 before this, so 1 and unknown numbers end as HELLO_NOT_ON_PC.
ipc::Failure availability_failure(std::int32_t value) {
    switch (value) {
        case 2: return ipc::Failure::coded("HELLO_NOT_SET_UP");
        case 3: return ipc::Failure::coded("HELLO_DISABLED_BY_POLICY");
        case 4: return ipc::Failure::coded(ipc::code::hello_busy);
        default: return ipc::Failure::coded("HELLO_NOT_ON_PC");
    }
}

// The future stays usable after the promise is destroyed, because the value is already in their
// shared state.
std::future<VerifierReply> ready(VerifierReply reply) {
    std::promise<VerifierReply> p;
    p.set_value(reply);
    return p.get_future();
}

}  // namespace

std::future<VerifierReply> NoUserConsentVerifier::check_availability() { return ready({1, 0}); }

VerifierReply NoUserConsentVerifier::request_verification(std::string_view, std::optional<std::uintptr_t>) {
    return {1, 0};
}

AnswerWait real_answer_wait() {
    return [](std::future<VerifierReply>& f, std::chrono::milliseconds limit) {
        return f.wait_for(limit) == std::future_status::ready;
    };
}

Hello::Hello(UserConsentVerifier& verifier, base::Logger log, AnswerWait wait)
    : verifier_(verifier), log_(std::move(log)), wait_(std::move(wait)) {}

HelloAnswer Hello::availability() {
    auto answer = verifier_.check_availability();
    // Waiting on a future without shared state is undefined, so this test must come before the
    // wait.
    if (!answer.valid()) {
        log_.warn("windows hello availability check failed", {{"code", 0}});
        return std::unexpected(ipc::Failure::coded(ipc::code::hello_no_answer));
    }
    if (!wait_(answer, std::chrono::duration_cast<std::chrono::milliseconds>(kHelloAnswerLimit))) {
        verifier_.cancel_availability();
        log_.warn("windows hello availability check didn't answer; unknown, so the locks fail closed",
                  {{"waited_secs", std::int64_t(kHelloAnswerLimit.count())}});
        return std::unexpected(ipc::Failure::coded(ipc::code::hello_no_answer));
    }
    VerifierReply reply = answer.get();
    // No value means the check itself failed. That leaves the state unknown, so it gets the same
    // code as a timeout, not one of the definite reasons.
    if (!reply.value) {
        log_.warn("windows hello availability check failed", {{"code", reply.error_code}});
        return std::unexpected(ipc::Failure::coded(ipc::code::hello_no_answer));
    }
    if (*reply.value == 0) return {};
    return std::unexpected(availability_failure(*reply.value));
}

HelloPromptResult Hello::prompt(std::string_view message, std::optional<std::uintptr_t> owner) {
    if (auto ready_now = availability(); !ready_now) return {HelloOutcome::unavailable, std::move(ready_now.error())};
    VerifierReply reply = verifier_.request_verification(message, owner);
    if (!reply.value) {
        log_.warn("windows hello prompt failed", {{"code", reply.error_code}});
        return {HelloOutcome::failed};
    }
    // From 0 on the numbers mean something else than in the availability check: there 0 is "can be
    // used", here it is "verified". A 4 here becomes device_busy without a failure, while a 4 from
    // the availability check arrives as unavailable carrying hello_busy; hello_outcome_error gives
    // both the same code.
    switch (*reply.value) {
        case 0: return {HelloOutcome::verified};
        case 2: return {HelloOutcome::unavailable, ipc::Failure::coded("HELLO_NOT_SET_UP")};
        case 3: return {HelloOutcome::unavailable, ipc::Failure::coded("HELLO_DISABLED_BY_POLICY")};
        case 4: return {HelloOutcome::device_busy};
        case 5: return {HelloOutcome::retries_exhausted};
        case 6: return {HelloOutcome::canceled};
        default: return {HelloOutcome::unavailable, ipc::Failure::coded("HELLO_NOT_ON_PC")};
    }
}

std::optional<ipc::Failure> hello_outcome_error(const HelloPromptResult& r) {
    switch (r.outcome) {
        case HelloOutcome::verified: return std::nullopt;
        case HelloOutcome::unavailable: return r.unavailable;
        case HelloOutcome::canceled: return ipc::Failure::coded("HELLO_CANCELED");
        case HelloOutcome::retries_exhausted: return ipc::Failure::coded("HELLO_NOT_CONFIRMED");
        case HelloOutcome::device_busy: return ipc::Failure::coded(ipc::code::hello_busy);
        case HelloOutcome::failed: return ipc::Failure::coded("HELLO_FAILED");
    }
    // Reached only when the outcome holds a number outside the enum; it still counts as an error,
    // not as verified.
    return ipc::Failure::coded("HELLO_FAILED");
}

}  // namespace orvane::lock
