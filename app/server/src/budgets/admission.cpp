#include "budgets/admission.hpp"

#include <sys/socket.h>

#include <algorithm>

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

std::size_t Admission::held_by(const std::map<std::string, std::size_t>& shares, const std::string& key) const {
    auto found = shares.find(key);
    return found == shares.end() ? 0 : found->second;
}

bool Admission::idle(const Entry& entry, Clock::time_point now) const {
    if (entry.socket < 0 || entry.ended) return false;
    if (rule_.floor_bytes_per_second == 0) return true;
    return now - entry.quiet_since >= rule_.window || (rule_.finish.count() > 0 && now - entry.paced_since >= rule_.window);
}

// The idle hold quiet the longest, of a group above its floor (and, where places even out,
// above what the newcomer's group would hold).
Admission::Entry* Admission::victim(const Entry& newcomer, std::size_t group_after, Clock::time_point now) {
    Entry* found = nullptr;
    const std::size_t above = std::max(rule_.group_floor, rule_.from_larger_groups ? group_after : 0);
    for (auto& [id, entry] : entries_) {
        if (&entry == &newcomer || entry.held == 0 || !idle(entry, now)) continue;
        if (held_by(by_group_, entry.group) <= above) continue;
        if (!found || entry.quiet_since < found->quiet_since) found = &entry;
    }
    return found;
}

bool Admission::take(Entry& entry, const std::string& account, std::size_t units) {
    if (entry.ended) return false;
    const bool anonymous = account.empty() && !entry.user;
    auto cap = [](std::size_t anonymous_cap, std::size_t cap, bool anon) {
        return anon && anonymous_cap > 0 ? anonymous_cap : cap;
    };
    auto fits = [&](const std::map<std::string, std::size_t>& shares, const std::string& key, std::size_t limit) {
        if (key.empty() || limit == 0) return true;
        std::size_t used = held_by(shares, key);
        return units <= limit - std::min(used, limit) || (rule_.first_may_pass && used == 0);
    };
    if (!fits(by_address_, entry.address, cap(rule_.anonymous_per_address, rule_.per_address, anonymous)) ||
        !fits(by_group_, entry.group, cap(rule_.anonymous_per_group, rule_.per_group, anonymous)) ||
        !fits(by_account_, account, rule_.per_account))
        return false;
    const std::size_t group_after = held_by(by_group_, entry.group) + units;
    auto within = [&](const std::map<std::string, std::size_t>& shares, const std::string& key, std::size_t cap) {
        return cap == 0 || key.empty() || held_by(shares, key) + units <= cap;
    };
    const bool small = within(by_address_, entry.address, rule_.small_address) &&
                       within(by_group_, entry.group, rule_.small_group) &&
                       within(by_account_, account, rule_.small_account);
    auto room = [&] {
        std::size_t free = rule_.total - std::min(used_, rule_.total);
        return small ? free : free - std::min(free, rule_.reserve);
    };
    const auto now = now_();
    while (units > room()) {
        Entry* idle_one = small ? victim(entry, group_after, now) : nullptr;
        if (!idle_one) return false;
        // Its thread's read or write returns at once and ends it; what it held is as good as given
        // back from now. The socket is still that thread's while the hold is endable, which it
        // stops being only under this lock.
        ::shutdown(idle_one->socket, SHUT_RDWR);
        idle_one->ended = true;
        give_back(*idle_one, idle_one->held);
    }
    used_ += units;
    entry.held += units;
    if (!entry.address.empty()) by_address_[entry.address] += units;
    if (!entry.group.empty()) by_group_[entry.group] += units;
    if (!account.empty() && rule_.per_account > 0) by_account_[account] += units;
    return true;
}

void Admission::give_back(Entry& entry, std::size_t units) {
    if (units == 0) return;
    used_ -= units;
    entry.held -= units;
    auto release = [&](std::map<std::string, std::size_t>& shares, const std::string& key) {
        if (key.empty()) return;
        if (auto found = shares.find(key); found != shares.end() && (found->second -= units) == 0) shares.erase(found);
    };
    release(by_address_, entry.address);
    release(by_group_, entry.group);
    if (rule_.per_account > 0) release(by_account_, entry.account);
}

std::size_t Admission::used() {
    std::lock_guard lock(mutex_);
    return used_;
}

Admission::Hold::Hold(Admission& admission, const std::string& address) : admission_(&admission) {
    std::lock_guard lock(admission.mutex_);
    id_ = admission.next_++;
    Entry entry{address, address.empty() ? std::string() : address_group(address)};
    entry.quiet_since = entry.paced_since = admission.now_();
    admission.entries_.emplace(id_, std::move(entry));
}

Admission::Hold::~Hold() {
    if (id_ == 0) return;
    std::lock_guard lock(admission_->mutex_);
    auto found = admission_->entries_.find(id_);
    admission_->give_back(found->second, found->second.held);
    admission_->entries_.erase(found);
}

bool Admission::Hold::cover(std::size_t units, const std::string& account) {
    std::lock_guard lock(admission_->mutex_);
    Entry& entry = admission_->entries_.at(id_);
    if (units <= entry.held) return true;
    // Every unit of one hold is counted for the same account, so it is given back there.
    const std::string counted = entry.held == 0 ? account : entry.account;
    if (!admission_->take(entry, counted, units - entry.held)) return false;
    entry.account = counted;
    return true;
}

void Admission::Hold::of_a_user() {
    std::lock_guard lock(admission_->mutex_);
    admission_->entries_.at(id_).user = true;
}

void Admission::Hold::shrink_to(std::size_t units) {
    std::lock_guard lock(admission_->mutex_);
    Entry& entry = admission_->entries_.at(id_);
    if (units < entry.held) admission_->give_back(entry, entry.held - units);
}

void Admission::Hold::moved(std::size_t bytes) {
    std::lock_guard lock(admission_->mutex_);
    Entry& entry = admission_->entries_.at(id_);
    const auto& rule = admission_->rule_;
    const auto now = admission_->now_();
    const auto window_ms = static_cast<std::size_t>(rule.window.count());
    // A window's worth at the floor rate starts the next window; what came faster is not banked.
    entry.moved += bytes;
    if (entry.moved >= std::max<std::size_t>(rule.floor_bytes_per_second * window_ms / 1000, 1)) {
        entry.moved = 0;
        entry.quiet_since = now;
    }
    // And a window's worth at the pace that would move all it holds within `finish`.
    entry.paced += bytes;
    const auto finish_ms = static_cast<std::size_t>(std::chrono::milliseconds(rule.finish).count());
    if (finish_ms > 0 && entry.paced >= std::max<std::size_t>(entry.held * window_ms / finish_ms, 1)) {
        entry.paced = 0;
        entry.paced_since = now;
    }
}

void Admission::endable(std::uint64_t id, int socket) {
    std::lock_guard lock(mutex_);
    auto found = entries_.find(id);
    if (found == entries_.end()) return;
    found->second.socket = socket;
    // Without a floor, idleness starts now.
    if (socket >= 0 && rule_.floor_bytes_per_second == 0) found->second.quiet_since = now_();
}

void Admission::Hold::endable(int socket) { admission_->endable(id_, socket); }

Admission::Clock::time_point Admission::Hold::due() const {
    std::lock_guard lock(admission_->mutex_);
    return admission_->entries_.at(id_).quiet_since + admission_->rule_.window;
}

}  // namespace orvane::server
