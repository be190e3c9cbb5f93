#include "budgets/admission.hpp"

#include <sys/socket.h>

#include <algorithm>

#include <boost/asio/ip/address.hpp>

namespace orvane::server {
namespace {

// The address with all but its first `v4` (IPv4) or `v6` (IPv6) bits cleared, and the prefix
// length; an IPv4 address within IPv6 counts as IPv4. A request's peer already comes keyed
// ("2001:db8:1:2::/64"), so a prefix length is read past. What does not parse stays as it is.
std::string network_of(const std::string& address, std::size_t v4, std::size_t v6) {
    boost::system::error_code ec;
    auto parsed = boost::asio::ip::make_address(address.substr(0, address.find('/')), ec);
    if (ec) return address;
    if (parsed.is_v6() && parsed.to_v6().is_v4_mapped())
        parsed = boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, parsed.to_v6());
    auto clear = [](auto bytes, std::size_t bits) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const std::size_t kept = bits > i * 8 ? std::min<std::size_t>(bits - i * 8, 8) : 0;
            bytes[i] = static_cast<unsigned char>(bytes[i] & (0xff00u >> kept));
        }
        return bytes;
    };
    if (parsed.is_v4())
        return boost::asio::ip::address_v4(clear(parsed.to_v4().to_bytes(), v4)).to_string() + "/" + std::to_string(v4);
    return boost::asio::ip::address_v6(clear(parsed.to_v6().to_bytes(), v6)).to_string() + "/" + std::to_string(v6);
}

}  // namespace

std::string address_key(const std::string& address) {
    boost::system::error_code ec;
    auto parsed = boost::asio::ip::make_address(address, ec);
    if (ec || parsed.is_v4() || parsed.to_v6().is_v4_mapped()) return address;
    return network_of(address, 32, 64);
}

std::string address_group(const std::string& address) { return network_of(address, 24, 48); }

std::size_t Admission::held_by(const std::map<std::string, std::size_t>& shares, const std::string& key) const {
    auto found = shares.find(key);
    return found == shares.end() ? 0 : found->second;
}

bool Admission::idle(const Entry& entry, Clock::time_point now) const {
    if (entry.socket < 0 || entry.ended) return false;
    if (!entry.measured) return true;
    return now - entry.quiet_since >= rule_.window || (rule_.finish.count() > 0 && now - entry.paced_since >= rule_.window);
}

// The idle hold quiet the longest, of a group above its floor.
Admission::Entry* Admission::idle_victim(const Entry& newcomer, Clock::time_point now) {
    Entry* found = nullptr;
    for (auto& [id, entry] : entries_) {
        if (&entry == &newcomer || entry.held == 0 || !idle(entry, now)) continue;
        if (held_by(by_group_, entry.group) <= rule_.group_floor) continue;
        if (!found || entry.quiet_since < found->quiet_since) found = &entry;
    }
    return found;
}

// For a newcomer under its fair share, an endable hold of the group holding the most: an idle one
// first, and among those and among the others the one whose last window began the longest ago
// (the one nearest to turning idle). A group gives only what leaves it at least as much as the
// newcomer's will hold, so two groups never take the same room back and forth.
Admission::Entry* Admission::fair_victim(const Entry& newcomer, std::size_t units, Clock::time_point now,
                                         bool& as_newcomer) {
    as_newcomer = false;
    const std::size_t mine = held_by(by_group_, newcomer.group);
    if (by_group_.empty() || mine * by_group_.size() >= used_) return nullptr;
    Entry* found = nullptr;
    std::size_t found_group = 0;
    bool found_idle = false;
    for (auto& [id, entry] : entries_) {
        if (&entry == &newcomer || entry.held == 0 || entry.socket < 0 || entry.ended) continue;
        if (kept(entry, now)) continue;
        if (entry.group == newcomer.group) continue;
        const std::size_t group = held_by(by_group_, entry.group);
        if (group <= rule_.group_floor || group < entry.held + mine + units) continue;
        const bool is_idle = idle(entry, now);
        const bool better =
            !found || group > found_group ||
            (group == found_group && (is_idle != found_idle ? is_idle : entry.quiet_since < found->quiet_since));
        if (better) {
            found = &entry;
            found_group = group;
            found_idle = is_idle;
        }
    }
    if (found || rule_.newcomer_idle.count() == 0) return found;
    // A group holding only the one place kept for it is still a newcomer: its second connection
    // gets a place of its own rather than end the kept one's round between two of its requests.
    if (mine > units || mine > kept_held(newcomer.group, now)) return nullptr;
    // Groups all at their floor would keep every place: a newcomer holding nothing (but its kept
    // place) takes one idle for a while, of the group holding the most, the longest idle first.
    for (auto& [id, entry] : entries_) {
        if (&entry == &newcomer || entry.held == 0 || entry.group == newcomer.group || !idle(entry, now)) continue;
        if (now - entry.quiet_since < rule_.newcomer_idle || kept(entry, now)) continue;
        const std::size_t group = held_by(by_group_, entry.group);
        if (group < units) continue;
        if (!found || group > found_group || (group == found_group && entry.quiet_since < found->quiet_since)) {
            found = &entry;
            found_group = group;
        }
    }
    as_newcomer = found != nullptr;
    return found;
}

void Admission::drop_waiting(Clock::time_point now) {
    if (waiting_ == 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.waits && !kept(it->second, now)) {
            give_back(it->second, it->second.held);
            --waiting_;
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t Admission::kept_held(const std::string& group, Clock::time_point now) const {
    std::size_t held = 0;
    for (const auto& [id, entry] : entries_)
        if (entry.group == group && !entry.ended && kept(entry, now)) held += entry.held;
    return held;
}

bool Admission::take_kept(Entry& entry, std::size_t units, Clock::time_point now, bool live) {
    if (rule_.newcomer_keep.count() == 0 || entry.held > 0) return false;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        Entry& place = it->second;
        if (&place == &entry || place.group != entry.group || place.held != units || !kept(place, now)) continue;
        const auto until = place.kept_until;
        if (place.waits != !live) continue;
        if (place.waits) {
            // The group's own place changes hands: what the group holds stays as it was.
            entry.held = place.held;
            entry.anonymous = place.anonymous;
            auto move = [&](std::map<std::string, std::size_t>& shares) {
                if (!entry.address.empty()) shares[entry.address] += units;
                if (place.address.empty()) return;
                auto held = shares.find(place.address);
                if ((held->second -= units) == 0) shares.erase(held);
            };
            move(by_address_);
            if (place.anonymous) move(anonymous_by_address_);
            entries_.erase(it);
            --waiting_;
        } else if (!place.ended && ((place.socket >= 0 && !place.measured) || place.finishing) &&
                   held_by(by_group_, entry.group) == kept_held(entry.group, now)) {
            // Its client came back on a new connection before the server saw the old one close,
            // and the group holds nothing but its kept places (its second place included: a
            // second connection got one of its own); the oldest, waiting for a request, gives its
            // place to the new. One writing the last
            // of its answer, which its client may have read already, ends once that is out. One
            // whose request is being handled (no socket endable) keeps it: its answer is owed.
            end(place, !place.finishing);
            used_ += units;
            entry.held += units;
            if (!entry.address.empty()) by_address_[entry.address] += units;
            if (!entry.group.empty()) by_group_[entry.group] += units;
        } else {
            continue;
        }
        entry.kept_until = until;
        return true;
    }
    return false;
}

void Admission::end(Entry& entry, bool at_once) {
    // Its thread's read or write returns at once and ends it; what it held is as good as given
    // back from now. The socket is still that thread's while the hold is endable, which it
    // stops being only under this lock.
    if (at_once && entry.socket >= 0) ::shutdown(entry.socket, SHUT_RDWR);
    entry.ended = true;
    give_back(entry, entry.held);
}

bool Admission::take(Entry& entry, const std::string& account, std::size_t units) {
    if (entry.ended) return false;
    // A hold's units all count the way its first ones did, so they are given back there.
    const bool anonymous = entry.held == 0 ? account.empty() && !entry.user && anonymous_counted() : entry.anonymous;
    auto fits = [&](const std::map<std::string, std::size_t>& shares, const std::string& key, std::size_t limit) {
        if (key.empty() || limit == 0) return true;
        std::size_t used = held_by(shares, key);
        return units <= limit - std::min(used, limit) || (rule_.first_may_pass && used == 0);
    };
    if (!fits(by_address_, entry.address, rule_.per_address) || !fits(by_group_, entry.group, rule_.per_group) ||
        !fits(by_account_, account, rule_.per_account))
        return false;
    if (anonymous && (!fits(anonymous_by_address_, entry.address, rule_.anonymous_per_address) ||
                      !fits(anonymous_by_group_, entry.group, rule_.anonymous_per_group)))
        return false;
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
    bool as_newcomer = false;
    if (rule_.even_groups) {
        drop_waiting(now);
        if (take_kept(entry, units, now, false)) return true;
        // Taken from others only once all is held; the room a newcomer makes is its own, reserve or not.
        if (units > room() && used_ + units <= rule_.total) return take_kept(entry, units, now, true);
        while (used_ + units > rule_.total) {
            Entry* taken = fair_victim(entry, units, now, as_newcomer);
            if (!taken) return take_kept(entry, units, now, true);
            end(*taken);
        }
    } else {
        while (units > room()) {
            Entry* taken = small ? idle_victim(entry, now) : nullptr;
            if (!taken) return false;
            end(*taken);
        }
    }
    used_ += units;
    entry.held += units;
    if (!entry.address.empty()) by_address_[entry.address] += units;
    if (!entry.group.empty()) by_group_[entry.group] += units;
    if (!account.empty() && rule_.per_account > 0) by_account_[account] += units;
    entry.anonymous = anonymous;
    if (anonymous) {
        if (!entry.address.empty()) anonymous_by_address_[entry.address] += units;
        if (!entry.group.empty()) anonymous_by_group_[entry.group] += units;
    }
    // A group's first place, taken while places are scarce (all held, or only the reserve left),
    // is kept for it. So is its second, taken so while it held only its kept one, as a newcomer's
    // or from what was left: a place no one keeps among them would leave its client's next
    // connection, opened before the first closes, nothing to take up.
    if (rule_.even_groups && rule_.newcomer_keep.count() > 0 && !entry.group.empty()) {
        const std::size_t group = held_by(by_group_, entry.group);
        const bool scarce = as_newcomer || used_ + rule_.reserve > rule_.total;
        if (scarce && (group == units || (group == 2 * units && kept_held(entry.group, now) == units)))
            entry.kept_until = now + rule_.newcomer_keep;
    }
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
    if (entry.anonymous) {
        release(anonymous_by_address_, entry.address);
        release(anonymous_by_group_, entry.group);
    }
}

Admission::Hold::Hold(Admission& admission, const std::string& address) : admission_(&admission) {
    std::lock_guard lock(admission.mutex_);
    id_ = admission.next_++;
    Entry entry{address.empty() ? std::string() : address_key(address),
                address.empty() ? std::string() : address_group(address)};
    entry.quiet_since = entry.paced_since = admission.now_();
    admission.entries_.emplace(id_, std::move(entry));
}

Admission::Hold::~Hold() {
    if (id_ == 0) return;
    std::lock_guard lock(admission_->mutex_);
    auto found = admission_->entries_.find(id_);
    Entry& entry = found->second;
    // A newcomer's place, its client gone for now, waits for its group while it is kept.
    if (!entry.ended && entry.held > 0 && admission_->kept(entry, admission_->now_()) &&
        admission_->waiting_ < admission_->rule_.reserve) {
        entry.waits = true;
        entry.socket = -1;
        ++admission_->waiting_;
        return;
    }
    admission_->give_back(entry, entry.held);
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

void Admission::Hold::moved(std::size_t bytes) { admission_->moved(id_, bytes); }

void Admission::moved(std::uint64_t id, std::size_t bytes) {
    std::lock_guard lock(mutex_);
    auto found = entries_.find(id);
    if (found == entries_.end()) return;
    Entry& entry = found->second;
    const auto now = now_();
    const auto window_ms = static_cast<std::size_t>(rule_.window.count());
    // A window's worth at the floor rate starts the next window; what came faster is not banked.
    entry.moved += bytes;
    if (entry.moved >= std::max<std::size_t>(rule_.floor_bytes_per_second * window_ms / 1000, 1)) {
        entry.moved = 0;
        entry.quiet_since = now;
    }
    // And a window's worth at the pace that would move all it holds within `finish`.
    entry.paced += bytes;
    const auto finish_ms = static_cast<std::size_t>(std::chrono::milliseconds(rule_.finish).count());
    if (finish_ms > 0 && entry.paced >= std::max<std::size_t>(entry.held * window_ms / finish_ms, 1)) {
        entry.paced = 0;
        entry.paced_since = now;
    }
}

void Admission::endable(std::uint64_t id, int socket, Hold::Idle how) {
    std::lock_guard lock(mutex_);
    auto found = entries_.find(id);
    if (found == entries_.end()) return;
    Entry& entry = found->second;
    // Ended between its waits (its place given to its own client's next connection): it ends now.
    if (entry.ended && socket >= 0) ::shutdown(socket, SHUT_RDWR);
    const bool measured = how == Hold::Idle::below_floor && rule_.floor_bytes_per_second > 0;
    // Idle from now on; or measured, in a window that starts now unless it was measured already.
    if (socket >= 0 && !(measured && entry.socket >= 0 && entry.measured)) {
        entry.quiet_since = now_();
        entry.moved = 0;
    }
    entry.socket = socket;
    entry.measured = measured;
    // An answer's last bytes written, its thread goes on to wait for the next request: the place
    // stays its client's next connection's on the way.
    entry.finishing = socket < 0 && entry.finishing;
}

void Admission::finishing(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    auto found = entries_.find(id);
    if (found == entries_.end() || found->second.socket < 0 || !found->second.measured) return;
    found->second.finishing = true;
}

void Admission::Hold::endable(int socket, Idle how) { admission_->endable(id_, socket, how); }

Admission::Clock::time_point Admission::Hold::due() const {
    std::lock_guard lock(admission_->mutex_);
    return admission_->entries_.at(id_).quiet_since + admission_->rule_.window;
}

}  // namespace orvane::server
