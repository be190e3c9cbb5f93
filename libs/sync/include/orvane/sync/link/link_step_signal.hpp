// The one-shot notification between a "link-step" broadcast and an approval
// waiting between its reads of the request: raising wakes one waiter, and a
// raise while nobody waits wakes the next wait at once. Any thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace orvane::sync::link {

class LinkStepSignal {
public:
    void raise() {
        {
            std::lock_guard lock(mutex_);
            raised_ = true;
        }
        changed_.notify_one();
    }
    // True when raised (now or before), false when `d` passed first.
    bool wait_for(std::chrono::milliseconds d) {
        std::unique_lock lock(mutex_);
        const bool raised = changed_.wait_for(lock, d, [&] { return raised_; });
        raised_ = false;
        return raised;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool raised_ = false;
};

}  // namespace orvane::sync::link
