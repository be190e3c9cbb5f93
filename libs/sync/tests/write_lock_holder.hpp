// Another connection to the store that takes its write lock and keeps it,
// for the tests of what a store kept busy past SQLite's own wait does to a
// caller.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "orvane/base/result.hpp"
#include "orvane/db/database.hpp"

namespace orvane::sync::testing {

class WriteLockHolder {
public:
    // Returns once the lock is held. It is let go by `let_go()`, once `until`
    // holds, or after `longest`, so that a test gone wrong does not hang.
    explicit WriteLockHolder(db::Database& other, std::function<bool()> until = {},
                             std::chrono::milliseconds longest = std::chrono::seconds(20))
        : until_(std::move(until)) {
        std::promise<void> holding;
        thread_ = std::thread([&, longest] {
            const auto ends = std::chrono::steady_clock::now() + longest;
            bool held = false;
            EXPECT_TRUE(other.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
                // A write takes the lock, even one that changes no row.
                const std::vector<std::string> lists = {"no-such-list"};
                TRY(w.mark_stops_read(lists));
                held = true;
                holding.set_value();
                while (!let_go_.load() && !(until_ && until_()) && std::chrono::steady_clock::now() < ends)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return false;
            }));
            if (!held) holding.set_value();
        });
        holding.get_future().wait();
    }
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;
    ~WriteLockHolder() { let_go(); }

    // Lets the lock go and returns once it is free.
    void let_go() {
        let_go_ = true;
        if (thread_.joinable()) thread_.join();
    }

private:
    std::function<bool()> until_;
    std::atomic<bool> let_go_{false};
    std::thread thread_;
};

}  // namespace orvane::sync::testing
