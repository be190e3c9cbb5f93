// The database work of realtime sockets (the checks of joins and of held
// topics, the NOTIFY of broadcasts) on a few threads, taken in turns: each
// account with work waiting has the next thread in its turn, so one account's
// flood never runs ahead of everyone's. What is held (waiting or running) is
// bounded in all and per account, and the last places go only to accounts
// holding little, so a few accounts never hold it all. Thread-safe.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "orvane/base/asio.hpp"

#include <boost/asio/thread_pool.hpp>

#include "budgets/admission.hpp"
#include "limits.hpp"

namespace orvane::server {

class LiveWork {
public:
    LiveWork(base::asio::thread_pool& pool, const ShareCaps& caps);
    LiveWork(const LiveWork&) = delete;
    LiveWork& operator=(const LiveWork&) = delete;

    // Queues `work` in the account's turn; false, queuing nothing, when the account holds its
    // share already or all places are held. `work` runs on a pool thread; what it throws is logged.
    bool submit(const std::string& account, std::function<void()> work);

private:
    void run_next();

    struct Piece {
        Admission::Hold place;
        std::function<void()> work;
    };

    base::asio::thread_pool& pool_;
    Admission places_;
    std::mutex mutex_;
    std::map<std::string, std::deque<Piece>> waiting_;
    std::deque<std::string> turns_;  // the accounts with work waiting, the next one first
};

}  // namespace orvane::server
