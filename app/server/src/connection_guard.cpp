#include "connection_guard.hpp"

#include <sys/socket.h>

namespace orvane::server {

bool AddressCounts::take(const std::string& address) {
    std::lock_guard lock(mutex_);
    int& n = open_[address];
    if (n >= per_address_) return false;
    ++n;
    return true;
}

void AddressCounts::give_back(const std::string& address) {
    std::lock_guard lock(mutex_);
    auto found = open_.find(address);
    if (found == open_.end()) return;
    if (--found->second <= 0) open_.erase(found);
}

Deadlines::Deadlines() : watcher_([this](std::stop_token stop) { watch(stop); }) {}

Deadlines::~Deadlines() {
    watcher_.request_stop();
    wake_.notify_all();
}

std::uint64_t Deadlines::arm(int socket, std::chrono::steady_clock::time_point at) {
    std::lock_guard lock(mutex_);
    std::uint64_t id = next_++;
    armed_.emplace(id, Entry{socket, at});
    ++changes_;
    wake_.notify_all();
    return id;
}

void Deadlines::cancel(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    armed_.erase(id);
}

void Deadlines::watch(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        auto now = std::chrono::steady_clock::now();
        auto next = now + std::chrono::hours(1);
        for (auto it = armed_.begin(); it != armed_.end();) {
            if (it->second.at <= now) {
                // The waiting read returns at once; its thread then closes the socket.
                ::shutdown(it->second.socket, SHUT_RDWR);
                it = armed_.erase(it);
            } else {
                next = std::min(next, it->second.at);
                ++it;
            }
        }
        std::uint64_t seen = changes_;
        wake_.wait_until(lock, stop, next, [&] { return changes_ != seen; });
    }
}

}  // namespace orvane::server
