// What keeps one host from holding the server: counts of the connections and
// realtime sockets open by address, by group of addresses and in all; a
// deadline on each TLS handshake, request head and body, after which the
// connection's socket is shut down under the thread that waits on it; and a
// budget for the memory of bodies in flight.
#pragma once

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
        Slot(ConnectionCounts* counts, std::uint64_t id) : counts_(counts), id_(id) {}
        Slot(Slot&& other) noexcept : counts_(std::exchange(other.counts_, nullptr)), id_(other.id_) {}
        Slot& operator=(Slot&&) = delete;
        ~Slot();

        // Marks the place as waiting for the client's next request on `socket` for as long as it
        // lives: a newcomer finding no room may then shut that socket down and take the place.
        class Waiting {
        public:
            Waiting(ConnectionCounts* counts, std::uint64_t id) : counts_(counts), id_(id) {}
            Waiting(Waiting&& other) noexcept : counts_(std::exchange(other.counts_, nullptr)), id_(other.id_) {}
            Waiting& operator=(Waiting&&) = delete;
            ~Waiting();

        private:
            ConnectionCounts* counts_;
            std::uint64_t id_;
        };
        Waiting waiting(int socket);

    private:
        ConnectionCounts* counts_;
        std::uint64_t id_;
    };

    // None when the address or its group holds its share already, or when all places are held
    // and the caller is no small holder, or none of a larger holder waits idle to be given up.
    std::optional<Slot> take(const std::string& address);

private:
    struct Entry {
        std::string address;
        std::string group;
        int waiting_socket = -1;
        std::chrono::steady_clock::time_point waiting_since;
        bool displaced = false;
    };
    bool displace(int ours);
    void give_back(std::uint64_t id);

    CountCaps caps_;
    std::mutex mutex_;
    int total_ = 0;
    int displaced_ = 0;  // shut down for a newcomer, not yet given back
    std::uint64_t next_ = 1;
    std::map<std::uint64_t, Entry> entries_;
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
    void arm(std::chrono::steady_clock::duration in, int how) { arm_at(std::chrono::steady_clock::now() + in, how); }
    void arm_at(std::chrono::steady_clock::time_point at, int how);
    void cancel();
    bool passed() const { return armed_ && std::chrono::steady_clock::now() >= at_; }

private:
    Deadlines& all_;
    int socket_;
    std::optional<std::uint64_t> armed_;
    std::chrono::steady_clock::time_point at_;
};

// Memory held for requests, in all and for each address, group of addresses
// and account: the bytes of bodies as they are read, or of answers while they
// are written, held until the request is done. Charged by what is held, never
// by what a client announces.
class MemoryBudget {
public:
    struct Caps {
        std::size_t total;
        std::size_t per_address;
        std::size_t per_group;
        std::size_t per_account;
        // A caller holding nothing of a share yet may pass that share with one hold (an answer
        // larger than a share still goes, one at a time); never the total.
        bool first_may_pass;
    };
    explicit MemoryBudget(Caps caps) : caps_(caps) {}
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    class Held {
    public:
        Held(MemoryBudget& budget, std::string address)
            : budget_(budget), address_(std::move(address)), group_(address_group(address_)) {}
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        ~Held() { budget_.give_back(*this, held_); }
        // Holds at least `bytes` in all, counted for `account` too when the first hold names one;
        // false, holding what it held, when the budget or one of the caller's shares has no room.
        bool cover(std::size_t bytes, const std::string& account = {});

    private:
        friend class MemoryBudget;
        MemoryBudget& budget_;
        std::string address_;
        std::string group_;
        std::string account_;
        std::size_t held_ = 0;
    };

private:
    bool take(const Held& held, const std::string& account, std::size_t bytes);
    void give_back(const Held& held, std::size_t bytes);

    Caps caps_;
    std::mutex mutex_;
    std::size_t used_ = 0;
    std::map<std::string, std::size_t> by_address_;
    std::map<std::string, std::size_t> by_group_;
    std::map<std::string, std::size_t> by_account_;
};

}  // namespace orvane::server
