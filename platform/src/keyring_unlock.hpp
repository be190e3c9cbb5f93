// An unlock of the keyring's locked collections that may wait on the
// keyring's prompt for as long as the user takes. It runs on a thread and a
// service of its own, so a caller that stops waiting leaves the prompt on
// screen, and the next caller takes its answer instead of asking again. It is
// never cancelled: a cancelled call dismisses the prompt, and gnome-keyring
// ends with a dismissed unlock prompt.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "orvane/base/log.hpp"

namespace orvane::platform {

class KeyringUnlock {
public:
    enum class Answer { unlocked, refused, waiting };

    // `answered_late` runs on the unlock's thread when the keyring unlocked
    // while nobody waited for it any more.
    KeyringUnlock(base::Logger log, std::function<void()> answered_late)
        : log_(std::move(log)), answered_late_(std::move(answered_late)) {}
    ~KeyringUnlock();
    KeyringUnlock(const KeyringUnlock&) = delete;
    KeyringUnlock& operator=(const KeyringUnlock&) = delete;

    // Starts an unlock unless one waits on its prompt, then waits up to
    // `wait` for its answer: `waiting` while the prompt is still open.
    Answer ask(std::chrono::milliseconds wait);

private:
    struct Run;
    void run(Run* run);
    void finish(Answer answer);

    base::Logger log_;
    std::function<void()> answered_late_;
    std::mutex mutex_;
    std::condition_variable answered_;
    bool pending_ = false;
    std::optional<Answer> answer_;
    int waiters_ = 0;
    // The run under way, woken to stop when this object goes.
    Run* run_ = nullptr;
    std::thread thread_;
};

}  // namespace orvane::platform
