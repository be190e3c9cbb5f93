// A user-consent verifier answering from scripts, in order; the last
// availability entry repeats, and one with no reply never answers.
#pragma once

#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/lock/app_lock/hello.hpp"

namespace orvane::lock {

// Tests load two queues, one for availability checks and one for prompts, and the verifier takes
// its answers from them under one mutex while noting the messages shown and the cancels. An
// availability check returns a future, ready or forever pending, whereas a prompt answers
// directly, after running the test's hook.
class ScriptedUserConsentVerifier final : public UserConsentVerifier {
public:
    struct Availability {
        std::optional<VerifierReply> reply;  // none: never answers
    };
    void script_availability(std::deque<Availability> answers) {
        std::lock_guard lock(mutex_);
        availability_ = std::move(answers);
    }
    void script_prompts(std::deque<VerifierReply> replies) {
        std::lock_guard lock(mutex_);
        prompts_ = std::move(replies);
    }

    std::future<VerifierReply> check_availability() override {
        std::lock_guard lock(mutex_);
        Availability next = availability_.empty() ? Availability{VerifierReply{1, 0}} : availability_.front();
        // The last entry is never popped, so a script of A, B answers A, B, B and so on.
        if (availability_.size() > 1) availability_.pop_front();
        if (next.reply) {
            std::promise<VerifierReply> p;
            p.set_value(*next.reply);
            return p.get_future();
        }
        // The promise is kept because destroying it unfulfilled would make the future ready with a
        // broken_promise error; held here, it stays pending for as long as the verifier lives.
        unanswered_.emplace_back();
        return unanswered_.back().get_future();
    }
    // Only counts the call; pending futures stay pending.
    void cancel_availability() override {
        std::lock_guard lock(mutex_);
        ++cancels_;
    }
    VerifierReply request_verification(std::string_view message, std::optional<std::uintptr_t>) override {
        {
            // This lock ends before the hook runs, so during_prompt can call prompts_shown or
            // script_prompts without deadlocking on the mutex, and it already finds this message
            // in the list.
            std::lock_guard lock(mutex_);
            shown_.emplace_back(message);
        }
        if (during_prompt) during_prompt();
        std::lock_guard lock(mutex_);
        // Replies are looked up after the hook, so the hook can still script the answer to this
        // very prompt. Unlike availability, the last reply does not repeat: once the queue is
        // empty, each prompt gets {6, 0}.
        if (prompts_.empty()) return {6, 0};
        VerifierReply r = prompts_.front();
        prompts_.pop_front();
        return r;
    }

    int cancels() const {
        std::lock_guard lock(mutex_);
        return cancels_;
    }
    std::vector<std::string> prompts_shown() const {
        std::lock_guard lock(mutex_);
        return shown_;
    }
    // Runs inside each prompt, before it answers (a test's chance to act
    // while a prompt is on screen).
    std::function<void()> during_prompt;

private:
    mutable std::mutex mutex_;
    std::deque<Availability> availability_;
    std::deque<VerifierReply> prompts_;
    std::vector<std::promise<VerifierReply>> unanswered_;
    std::vector<std::string> shown_;
    int cancels_ = 0;
};

}  // namespace orvane::lock
