// A counting semaphore for threads that may have to give up waiting: a
// slot is held by a Slot value and given back when it goes. Any thread;
// the semaphore must outlive its slots.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

namespace orvane::bridge {

class BlockingSlots {
public:
    class Slot {
    public:
        Slot() = default;
        Slot(Slot&& o) noexcept : owner_(std::exchange(o.owner_, nullptr)) {}
        Slot& operator=(Slot&& o) noexcept {
            if (this != &o) {
                release();
                owner_ = std::exchange(o.owner_, nullptr);
            }
            return *this;
        }
        ~Slot() { release(); }
        explicit operator bool() const { return owner_ != nullptr; }
        void release() {
            if (auto* s = std::exchange(owner_, nullptr)) s->give_back();
        }

    private:
        friend class BlockingSlots;
        explicit Slot(BlockingSlots* owner) : owner_(owner) {}
        BlockingSlots* owner_ = nullptr;
    };

    explicit BlockingSlots(std::size_t slots) : free_(slots) {}
    BlockingSlots(const BlockingSlots&) = delete;
    BlockingSlots& operator=(const BlockingSlots&) = delete;

    std::optional<Slot> try_take();
    // Waits until a slot is free or `give_up` answers true; `give_up` is
    // asked again whenever a slot comes back, on `wake`, and at least every
    // `recheck` for what nothing signals.
    std::optional<Slot> take(const std::function<bool()>& give_up, std::chrono::milliseconds recheck);
    // Has every waiter ask its `give_up` again.
    void wake();

private:
    void give_back();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t free_;
};

}  // namespace orvane::bridge
