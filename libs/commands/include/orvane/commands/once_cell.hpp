// A value built at most once and never replaced: a reader that comes while
// another thread builds waits for that build; a builder that throws leaves
// the cell empty for the next one. Any thread.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace orvane::commands {

template <class T>
class OnceCell {
public:
    // The value, built by `build` when there is none yet.
    template <class F>
    const T& get_or_init(F&& build) {
        std::unique_lock lock(mutex_);
        built_.wait(lock, [&] { return !building_; });
        if (value_) return *value_;
        building_ = true;
        lock.unlock();
        try {
            T made = build();
            lock.lock();
            value_.emplace(std::move(made));
        } catch (...) {
            lock.lock();
            building_ = false;
            built_.notify_all();
            throw;
        }
        building_ = false;
        built_.notify_all();
        return *value_;
    }

    // False when a value is there already; `value` is then dropped.
    bool set(T value) {
        std::unique_lock lock(mutex_);
        built_.wait(lock, [&] { return !building_; });
        if (value_) return false;
        value_.emplace(std::move(value));
        return true;
    }

    // Null until set; the value never moves once set.
    const T* get() const {
        std::lock_guard lock(mutex_);
        return value_ ? &*value_ : nullptr;
    }
    bool has_value() const { return get() != nullptr; }

private:
    mutable std::mutex mutex_;
    std::condition_variable built_;
    bool building_ = false;
    std::optional<T> value_;
};

// A text (or none) behind its own lock, copied or moved out whole.
class GuardedText {
public:
    std::optional<std::string> copy() const {
        std::lock_guard lock(mutex_);
        return text_;
    }
    std::optional<std::string> take() {
        std::lock_guard lock(mutex_);
        return std::exchange(text_, std::nullopt);
    }
    void set(std::optional<std::string> text) {
        std::lock_guard lock(mutex_);
        text_ = std::move(text);
    }

private:
    mutable std::mutex mutex_;
    std::optional<std::string> text_;
};

}  // namespace orvane::commands
