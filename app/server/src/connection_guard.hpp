// What keeps one host from holding the server: counts of the connections and
// realtime sockets open by address, by group of addresses and in all; a
// deadline on each TLS handshake, request head and body, after which the
// connection's socket is shut down under the thread that waits on it; and a
// budget for the memory of bodies in flight.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "limits.hpp"

namespace orvane::server {

// The group an address is counted in beside itself: its /24 for IPv4, its /64 for IPv6.
std::string address_group(const std::string& address);

class ConnectionCounts {
public:
    explicit ConnectionCounts(const CountCaps& caps) : caps_(caps) {}
    ConnectionCounts(const ConnectionCounts&) = delete;
    ConnectionCounts& operator=(const ConnectionCounts&) = delete;

    // One place held; given back when the last move of it goes.
    class Slot {
    public:
        Slot(ConnectionCounts* counts, std::string address, std::string group)
            : counts_(counts), address_(std::move(address)), group_(std::move(group)) {}
        Slot(Slot&& other) noexcept
            : counts_(std::exchange(other.counts_, nullptr)), address_(std::move(other.address_)),
              group_(std::move(other.group_)) {}
        Slot& operator=(Slot&&) = delete;
        ~Slot();

    private:
        ConnectionCounts* counts_;
        std::string address_;
        std::string group_;
    };

    // None when the address, its group or all of them hold their share already.
    std::optional<Slot> take(const std::string& address);

private:
    void give_back(const std::string& address, const std::string& group);

    CountCaps caps_;
    std::mutex mutex_;
    int total_ = 0;
    std::map<std::string, int> by_address_;
    std::map<std::string, int> by_group_;
};

class Deadlines {
public:
    Deadlines();
    ~Deadlines();
    Deadlines(const Deadlines&) = delete;
    Deadlines& operator=(const Deadlines&) = delete;

    // Shuts the socket down at `at` (`how` as for shutdown(2)), unless `cancel` comes
    // first. The caller cancels before it closes the socket, so a descriptor number
    // used again is never touched.
    std::uint64_t arm(int socket, std::chrono::steady_clock::time_point at, int how);
    void cancel(std::uint64_t id);

private:
    struct Entry {
        int socket;
        std::chrono::steady_clock::time_point at;
        int how;
    };
    void watch(std::stop_token stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::map<std::uint64_t, Entry> armed_;
    std::uint64_t next_ = 1;
    std::uint64_t changes_ = 0;  // wakes the watcher when an entry comes
    std::jthread watcher_;  // last: it starts once the members above exist
};

// One armed deadline, cancelled when it goes out of scope or is armed again.
class Deadline {
public:
    Deadline(Deadlines& all, int socket) : all_(all), socket_(socket) {}
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
    ~Deadline() { cancel(); }
    void arm(std::chrono::steady_clock::duration in, int how);
    void cancel();
    bool passed() const { return armed_ && std::chrono::steady_clock::now() >= at_; }

private:
    Deadlines& all_;
    int socket_;
    std::optional<std::uint64_t> armed_;
    std::chrono::steady_clock::time_point at_;
};

// The bytes of request bodies the server holds at once, taken before a body is
// read (its length) or as it is read (a chunked one) and held until it is answered.
class BodyBudget {
public:
    explicit BodyBudget(std::size_t bytes) : capacity_(bytes) {}
    bool take(std::size_t bytes);
    void give_back(std::size_t bytes) { used_.fetch_sub(bytes); }

    class Held {
    public:
        explicit Held(BodyBudget& budget) : budget_(budget) {}
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        ~Held() { budget_.give_back(held_); }
        // Holds at least `bytes` in all; false, holding what it held, when the budget has no room.
        bool cover(std::size_t bytes);

    private:
        BodyBudget& budget_;
        std::size_t held_ = 0;
    };

private:
    std::size_t capacity_;
    std::atomic<std::size_t> used_{0};
};

}  // namespace orvane::server
