// The HTTP listener's counted places (connections, admissions) and the
// connections waiting a moment for one. Any thread.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "orvane/base/asio.hpp"

namespace orvane::bridge::detail {

// Connections waiting a moment for a place, each by its timer: a place
// given back, or a connection ended, cuts every wait short so each looks
// again at once rather than at its next tick. A loop runs one thing at a
// time, so a waiter that found no place is waiting on its timer before a
// cut posted to its loop can run.
class Waiters {
public:
    using Timer = base::asio::steady_timer;
    void add(const std::shared_ptr<Timer>& timer) {
        std::lock_guard lock(mutex_);
        timers_.push_back(timer);
    }
    void remove(const std::shared_ptr<Timer>& timer) {
        std::lock_guard lock(mutex_);
        std::erase_if(timers_, [&](const auto& w) { return !w.owner_before(timer) && !timer.owner_before(w); });
    }
    void wake() {
        std::lock_guard lock(mutex_);
        for (const auto& w : timers_)
            if (auto timer = w.lock())
                base::asio::post(timer->get_executor(), [w] {
                    if (auto t = w.lock()) t->cancel();
                });
    }

private:
    std::mutex mutex_;
    std::vector<std::weak_ptr<Timer>> timers_;
};

// Places taken without waiting, by every loop from one count: no lock, as
// each connection takes and gives back two of them.
class Places {
public:
    class Held {
    public:
        Held() = default;
        Held(Held&& other) noexcept : owner_(std::exchange(other.owner_, nullptr)) {}
        Held& operator=(Held&& other) noexcept {
            if (this != &other) {
                release();
                owner_ = std::exchange(other.owner_, nullptr);
            }
            return *this;
        }
        ~Held() { release(); }
        // Gives the place back now; later calls do nothing.
        void release() {
            if (auto* p = std::exchange(owner_, nullptr)) {
                p->free_.fetch_add(1, std::memory_order_release);
                if (p->waiters_) p->waiters_->wake();
            }
        }

    private:
        friend class Places;
        explicit Held(Places* owner) : owner_(owner) {}
        Places* owner_ = nullptr;
    };

    // `waiters`, when given, are woken as each place comes back.
    explicit Places(std::size_t count, Waiters* waiters = nullptr) : free_(count), waiters_(waiters) {}
    Places(const Places&) = delete;
    Places& operator=(const Places&) = delete;

    std::optional<Held> try_take() {
        auto left = free_.load(std::memory_order_relaxed);
        while (left > 0)
            if (free_.compare_exchange_weak(left, left - 1, std::memory_order_acquire, std::memory_order_relaxed))
                return Held(this);
        return std::nullopt;
    }

private:
    std::atomic<std::size_t> free_;
    Waiters* waiters_;
};

}  // namespace orvane::bridge::detail
