// A counting semaphore for coroutines, which Asio 1.74 lacks. A permit is
// held by a Permit value and given back when it goes; a waiting coroutine
// is resumed on its own executor, first come first served. The semaphore
// must outlive its permits and its waiters. Any thread.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include <boost/asio/post.hpp>

#include "orvane/base/asio.hpp"

namespace orvane::ipc {

class AsyncSemaphore {
public:
    class Permit {
    public:
        Permit() = default;
        Permit(Permit&& other) noexcept : owner_(std::exchange(other.owner_, nullptr)) {}
        Permit& operator=(Permit&& other) noexcept {
            if (this != &other) {
                release();
                owner_ = std::exchange(other.owner_, nullptr);
            }
            return *this;
        }
        ~Permit() { release(); }
        explicit operator bool() const { return owner_ != nullptr; }
        // Gives the permit back now; later calls do nothing.
        void release() {
            if (auto* s = std::exchange(owner_, nullptr)) s->give_back();
        }

    private:
        friend class AsyncSemaphore;
        explicit Permit(AsyncSemaphore* owner) : owner_(owner) {}
        AsyncSemaphore* owner_ = nullptr;
    };

    explicit AsyncSemaphore(std::size_t permits) : free_(permits) {}
    AsyncSemaphore(const AsyncSemaphore&) = delete;
    AsyncSemaphore& operator=(const AsyncSemaphore&) = delete;

    // A permit when one is free and nobody waits, else none.
    std::optional<Permit> try_acquire() {
        std::lock_guard lock(mutex_);
        if (free_ == 0 || !waiters_.empty()) return std::nullopt;
        --free_;
        return Permit(this);
    }

    // Waits for a permit; an empty one when the wait was abandoned.
    base::asio::awaitable<Permit> acquire() {
        bool granted = true;
        co_await base::asio::async_initiate<const base::asio::use_awaitable_t<>&, void()>(
            [this, &granted](auto handler) {
                std::unique_lock lock(mutex_);
                if (free_ > 0 && waiters_.empty()) {
                    --free_;
                    lock.unlock();
                    base::asio::post(std::move(handler));
                    return;
                }
                waiters_.emplace_back([h = std::move(handler), &granted](bool given) mutable {
                    granted = given;
                    base::asio::post(std::move(h));
                });
            },
            base::asio::use_awaitable);
        co_return granted ? Permit(this) : Permit();
    }

    // Resumes every waiter with an empty permit. At a stop, a waiter left in
    // the queue would never run again and keep its coroutine, and all the
    // coroutine holds, alive for good.
    void abandon_waiters() {
        std::unique_lock lock(mutex_);
        auto waiting = std::exchange(waiters_, {});
        lock.unlock();
        for (auto& resume : waiting) resume(false);
    }

private:
    friend struct AsyncSemaphoreProbe;

    // A waiter takes the permit over directly, so a newcomer cannot
    // overtake it.
    void give_back() {
        std::unique_lock lock(mutex_);
        if (waiters_.empty()) {
            ++free_;
            return;
        }
        auto resume = std::move(waiters_.front());
        waiters_.pop_front();
        lock.unlock();
        resume(true);
    }

    mutable std::mutex mutex_;
    std::size_t free_;
    std::deque<std::move_only_function<void(bool)>> waiters_;
};

}  // namespace orvane::ipc
