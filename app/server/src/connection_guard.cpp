#include "connection_guard.hpp"

#include <sys/socket.h>

#include <boost/asio/ip/address.hpp>

namespace orvane::server {

std::string address_group(const std::string& address) {
    boost::system::error_code ec;
    auto parsed = boost::asio::ip::make_address(address, ec);
    if (ec) return address;
    if (parsed.is_v6() && parsed.to_v6().is_v4_mapped())
        parsed = boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, parsed.to_v6());
    if (parsed.is_v4()) {
        auto bytes = parsed.to_v4().to_bytes();
        bytes[3] = 0;
        return boost::asio::ip::address_v4(bytes).to_string() + "/24";
    }
    auto bytes = parsed.to_v6().to_bytes();
    for (std::size_t i = 8; i < bytes.size(); ++i) bytes[i] = 0;
    return boost::asio::ip::address_v6(bytes).to_string() + "/64";
}

std::optional<ConnectionCounts::Slot> ConnectionCounts::take(const std::string& address) {
    std::string group = address_group(address);
    std::lock_guard lock(mutex_);
    int& mine = by_address_[address];
    int& ours = by_group_[group];
    bool refused = total_ >= caps_.total || mine >= caps_.per_address || ours >= caps_.per_group ||
                   (total_ >= caps_.total - caps_.reserved && mine >= caps_.reserved_below);
    if (refused) {
        if (mine == 0) by_address_.erase(address);
        if (ours == 0) by_group_.erase(group);
        return std::nullopt;
    }
    ++mine;
    ++ours;
    ++total_;
    return Slot(this, address, std::move(group));
}

void ConnectionCounts::give_back(const std::string& address, const std::string& group) {
    std::lock_guard lock(mutex_);
    --total_;
    if (auto found = by_address_.find(address); found != by_address_.end() && --found->second <= 0)
        by_address_.erase(found);
    if (auto found = by_group_.find(group); found != by_group_.end() && --found->second <= 0)
        by_group_.erase(found);
}

ConnectionCounts::Slot::~Slot() {
    if (counts_) counts_->give_back(address_, group_);
}

Deadlines::Deadlines() : watcher_([this](std::stop_token stop) { watch(stop); }) {}

Deadlines::~Deadlines() {
    watcher_.request_stop();
    wake_.notify_all();
}

std::uint64_t Deadlines::arm(int socket, std::chrono::steady_clock::time_point at, int how) {
    std::lock_guard lock(mutex_);
    std::uint64_t id = next_++;
    armed_.emplace(id, Entry{socket, at, how});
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
                ::shutdown(it->second.socket, it->second.how);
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

void Deadline::arm(std::chrono::steady_clock::duration in, int how) {
    cancel();
    at_ = std::chrono::steady_clock::now() + in;
    armed_ = all_.arm(socket_, at_, how);
}

void Deadline::cancel() {
    if (armed_) all_.cancel(*armed_);
    armed_.reset();
}

bool BodyBudget::take(std::size_t bytes) {
    std::size_t used = used_.load();
    do {
        if (bytes > capacity_ - std::min(used, capacity_)) return false;
    } while (!used_.compare_exchange_weak(used, used + bytes));
    return true;
}

bool BodyBudget::Held::cover(std::size_t bytes) {
    if (bytes <= held_) return true;
    if (!budget_.take(bytes - held_)) return false;
    held_ = bytes;
    return true;
}

}  // namespace orvane::server
