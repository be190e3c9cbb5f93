#include "live_work.hpp"

#include <cstdio>
#include <exception>

#include <boost/asio/post.hpp>

namespace orvane::server {

bool LiveWork::submit(const std::string& account, std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        auto found = held_.find(account);
        int mine = found == held_.end() ? 0 : found->second;
        if (total_ >= caps_.total || mine >= caps_.per_account ||
            (total_ >= caps_.total - caps_.reserved && mine >= caps_.reserved_below))
            return false;
        ++held_[account];
        ++total_;
        auto& queue = waiting_[account];
        if (queue.empty()) turns_.push_back(account);
        queue.push_back(std::move(work));
    }
    // One run per piece of work; which piece it runs is decided when a thread is free.
    boost::asio::post(pool_, [this] { run_next(); });
    return true;
}

void LiveWork::run_next() {
    std::string account;
    std::function<void()> work;
    {
        std::lock_guard lock(mutex_);
        if (turns_.empty()) return;
        account = std::move(turns_.front());
        turns_.pop_front();
        auto queue = waiting_.find(account);
        work = std::move(queue->second.front());
        queue->second.pop_front();
        if (queue->second.empty()) waiting_.erase(queue);
        else turns_.push_back(account);
    }
    // A piece that throws must not take the pool's thread, or its place, with it.
    try {
        work();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvane-server: realtime work failed: %s\n", e.what());
    }
    std::lock_guard lock(mutex_);
    --total_;
    if (auto found = held_.find(account); found != held_.end() && --found->second <= 0) held_.erase(found);
}

}  // namespace orvane::server
