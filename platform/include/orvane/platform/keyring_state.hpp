// Whether the login keyring is still asked in this run, shared by every
// store that keeps secrets there (the wrapping key, the sign-in, the
// agents' tokens). A call that got no answer in time leaves the keyring out
// for all of them until the next start: each later call would wait as
// long, and a keyring stuck on a prompt would raise it again.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string_view>
#include <utility>

#include "orvane/base/log.hpp"

namespace orvane::platform {

class KeyringState {
public:
    explicit KeyringState(base::Logger log = {}) : log_(std::move(log)) {}
    KeyringState(const KeyringState&) = delete;
    KeyringState& operator=(const KeyringState&) = delete;

    bool silent() const { return silent_.load(); }
    // Held around each keyring call: a store that asks while another's call
    // waits learns its outcome first, so a keyring that does not answer is
    // asked once, not once by each store.
    [[nodiscard]] std::unique_lock<std::mutex> one_call() { return std::unique_lock(calls_); }
    const base::Logger& log() const { return log_; }
    // The keyring is out from now on; the first call logs "keyring did not
    // answer" with the step that waited in vain, later ones log nothing.
    void went_silent(std::string_view store, std::string_view step, std::string_view reason) {
        if (silent_.exchange(true)) return;
        log_.info("keyring did not answer",
                  {{"store", std::string(store)}, {"step", std::string(step)}, {"reason", std::string(reason)}});
    }

    // The user asked to try again (the keyring may have been unlocked since):
    // the next call asks it, and one that goes unanswered again says so again.
    // A locked keyring is then asked to unlock (its prompt), once.
    void ask_again() {
        silent_.store(false);
        unlock_asked_.store(true);
    }
    bool take_unlock_request() { return unlock_asked_.exchange(false); }

    // What to do when the keyring's unlock prompt is answered after every
    // call stopped waiting for it (the start then goes on as a Try again
    // would). Called on the keyring's own thread; it must not block.
    void on_unlocked_late(std::function<void()> then) {
        std::lock_guard lock(late_mutex_);
        late_ = std::move(then);
    }
    void unlocked_late() {
        std::function<void()> then;
        {
            std::lock_guard lock(late_mutex_);
            then = late_;
        }
        log_.info("keyring unlocked after its prompt outlived the wait", {});
        if (then) then();
    }

private:
    base::Logger log_;
    std::atomic<bool> silent_{false};
    std::atomic<bool> unlock_asked_{false};
    std::mutex calls_;
    std::mutex late_mutex_;
    std::function<void()> late_;
};

}  // namespace orvane::platform
