#include "realtime/live_work.hpp"
#include "logging/server_log.hpp"

#include <cstdio>
#include <exception>
#include <optional>

#include <boost/asio/post.hpp>

namespace orvane::server {

LiveWork::LiveWork(base::asio::thread_pool& pool, const ShareCaps& caps)
    : pool_(pool),
      places_(AdmissionRule{.total = static_cast<std::size_t>(caps.total),
                            .per_account = static_cast<std::size_t>(caps.per_account),
                            .reserve = static_cast<std::size_t>(caps.reserved),
                            .small_account = static_cast<std::size_t>(caps.reserved_below)}) {}

bool LiveWork::submit(const std::string& account, std::function<void()> work) {
    // Counted by the account alone: the work is the account's, whichever socket asked.
    Admission::Hold place(places_, {});
    if (!place.cover(1, account)) return false;
    {
        std::lock_guard lock(mutex_);
        auto& queue = waiting_[account];
        if (queue.empty()) turns_.push_back(account);
        queue.push_back(Piece{std::move(place), std::move(work)});
    }
    // One run per piece of work; which piece it runs is decided when a thread is free.
    boost::asio::post(pool_, [this] { run_next(); });
    return true;
}

void LiveWork::run_next() {
    std::optional<Piece> piece;
    {
        std::lock_guard lock(mutex_);
        if (turns_.empty()) return;
        std::string account = std::move(turns_.front());
        turns_.pop_front();
        auto queue = waiting_.find(account);
        piece.emplace(std::move(queue->second.front()));
        queue->second.pop_front();
        if (queue->second.empty()) waiting_.erase(queue);
        else turns_.push_back(std::move(account));
    }
    // A piece that throws must not take the pool's thread, or its place, with it; the place is
    // given back once it has run.
    try {
        piece->work();
    } catch (const std::exception& e) {
        log_line(LogLevel::error, std::string("realtime work failed: ") + e.what());
    }
}

}  // namespace orvane::server
