// What keeps one host from holding the server: a cap on the HTTP connections
// open from one address, and a deadline on each TLS handshake, after which
// the connection's socket is shut down under the thread that waits on it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace orvane::server {

class AddressCounts {
public:
    explicit AddressCounts(int per_address) : per_address_(per_address) {}
    // False when the address holds its share already; nothing is counted then.
    bool take(const std::string& address);
    void give_back(const std::string& address);

private:
    int per_address_;
    std::mutex mutex_;
    std::map<std::string, int> open_;
};

class Deadlines {
public:
    Deadlines();
    ~Deadlines();
    Deadlines(const Deadlines&) = delete;
    Deadlines& operator=(const Deadlines&) = delete;

    // Shuts the socket down for reading and writing at `at`, unless `cancel`
    // comes first. The caller cancels before it closes the socket, so a
    // descriptor number used again is never touched.
    std::uint64_t arm(int socket, std::chrono::steady_clock::time_point at);
    void cancel(std::uint64_t id);

private:
    struct Entry {
        int socket;
        std::chrono::steady_clock::time_point at;
    };
    void watch(std::stop_token stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::map<std::uint64_t, Entry> armed_;
    std::uint64_t next_ = 1;
    std::uint64_t changes_ = 0;  // wakes the watcher when an entry comes
    std::jthread watcher_;  // last: it starts once the members above exist
};

}  // namespace orvane::server
