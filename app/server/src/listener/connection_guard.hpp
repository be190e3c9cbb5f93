// What keeps one host from holding the server: counts of the connections and
// realtime sockets open by address, by group of addresses and in all; a
// deadline on each TLS handshake, request head and body, after which the
// connection's socket is shut down under the thread that waits on it.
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

#include "budgets/admission.hpp"
#include "limits.hpp"

namespace orvane::server {

class ConnectionCounts {
public:
    // `now` tells the time (tests give their own).
    explicit ConnectionCounts(const CountCaps& caps, Admission::Now now = &Admission::Clock::now);
    ConnectionCounts(const ConnectionCounts&) = delete;
    ConnectionCounts& operator=(const ConnectionCounts&) = delete;

    // One place held; given back when the last move of it goes.
    class Slot {
    public:
        Slot(Admission& admission, Admission::Hold hold) : admission_(&admission), hold_(std::move(hold)) {}
        Slot(Slot&& other) noexcept = default;
        Slot& operator=(Slot&&) = delete;

        // While it lives, a newcomer finding no room may shut `socket` down and take the place,
        // as the admission rule says; it must go before the socket closes.
        class Endable {
        public:
            Endable(Admission* admission, std::uint64_t hold) : admission_(admission), hold_(hold) {}
            Endable(Endable&& other) noexcept : admission_(std::exchange(other.admission_, nullptr)), hold_(other.hold_) {}
            Endable& operator=(Endable&&) = delete;
            ~Endable() {
                if (admission_) admission_->endable(hold_, -1);
            }

        private:
            Admission* admission_;
            std::uint64_t hold_;
        };
        // Idle all along: a handshake, the wait for the next request and its head until it is
        // whole, what is read away after a refusal. Nothing is served meanwhile.
        Endable waiting(int socket);
        // A body read or an answer written: idle while it moves less than the floor (`moved`).
        Endable moving(int socket);
        void moved(std::size_t bytes) { hold_.moved(bytes); }
        // While `moving`, from the write of an answer's last bytes on: its client may be done
        // with this connection before its thread is (see `Admission::finishing`).
        void finishing() { admission_->finishing(hold_.id()); }

    private:
        Admission* admission_;
        Admission::Hold hold_;
    };

    // None when the address or its group holds its share already, or when all places are held
    // and the caller's group holds its fair share, or no larger group has a place to give up.
    std::optional<Slot> take(const std::string& address);

private:
    Admission admission_;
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
    // False when it came too late: the socket was shut down already.
    bool cancel(std::uint64_t id);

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
    // Moves the deadline of the same wait. One that fired before it could be moved has shut
    // the socket, so it stays passed whatever the new time.
    void move_to(std::chrono::steady_clock::time_point at, int how);
    void cancel();
    bool passed() const { return fired_ || (armed_ && std::chrono::steady_clock::now() >= at_); }

private:
    Deadlines& all_;
    int socket_;
    std::optional<std::uint64_t> armed_;
    std::chrono::steady_clock::time_point at_;
    bool fired_ = false;
};

}  // namespace orvane::server
