// The one admission rule of every budget callers share (the memory of bodies
// and of answers, connection places): each address, group of addresses and
// account gets a share; the last part of the budget is kept for small
// holders; a hold is charged what it really holds; and its use is measured
// by what moves, so that a hold moving less than a floor over a recent
// window (or, for places, one waiting for a request) is idle, and gives its
// room to a newcomer finding none: for places, one whose group holds less
// than its fair share takes from the group furthest above it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace orvane::server {

// The address a caller is counted under: an IPv4 address itself, an IPv6 one by its /64, which
// one party holds whole.
std::string address_key(const std::string& address);
// The group an address is counted in beside itself: its /24 for IPv4, its /48 for IPv6 (a site's
// many /64s are one party, not 65,536). An address given with its /64 counts the same.
std::string address_group(const std::string& address);

struct AdmissionRule {
    std::size_t total = 0;
    std::size_t per_address = 0;
    std::size_t per_group = 0;
    std::size_t per_account = 0;  // 0: accounts are not counted
    // Holds that name no account: what each address and group may hold of them (0: as above).
    std::size_t anonymous_per_address = 0;
    std::size_t anonymous_per_group = 0;
    // The last `reserve` of `total` goes only to holders whose address, group and account hold at
    // most these once they have it (0: not looked at); only such small holders take the room of
    // idle ones.
    std::size_t reserve = 0;
    std::size_t small_address = 0;
    std::size_t small_group = 0;
    std::size_t small_account = 0;
    // A group holding this much or less keeps it all, idle or not.
    std::size_t group_floor = 0;
    // Groups even out: once all of `total` is held, a newcomer whose group holds less than its
    // fair share (what is held over the groups holding it) takes from the group holding the most
    // (and still as much as the newcomer's once it gave): its idle hold first, else the one
    // nearest to turning idle. Otherwise only small newcomers take, and only idle holds, the
    // longest idle first.
    bool even_groups = false;
    // A holder holding nothing yet of a share may pass that share with one hold; never the total.
    bool first_may_pass = false;
    // A hold that moved fewer bytes than `floor_bytes_per_second` over the last `window` is idle.
    // With no floor, a hold is idle while it is marked so (a place between requests).
    std::size_t floor_bytes_per_second = 0;
    std::chrono::milliseconds window{0};
    // A hold whose last window moved less than it would need to move all it holds within this
    // long is idle too, so that holding much costs moving much (0: not looked at).
    std::chrono::seconds finish{0};
    // With groups evening out, a newcomer whose group holds nothing takes, when no group above
    // its floor gives, a hold idle this long of the group holding the most, floor or not (0: never).
    std::chrono::seconds newcomer_idle{0};
    // A group's first place, taken while all is held or only the reserve is left (and its second,
    // taken so while it held only the first), is not taken from it again for this long (the idle time any kept-alive holder gets), and goes to its
    // client's next hold meanwhile, waiting for it when the one before went first, so a round of
    // a few requests completes (0: not kept). At most `reserve` places wait so at once.
    std::chrono::seconds newcomer_keep{0};
};

class Admission {
public:
    using Clock = std::chrono::steady_clock;

    using Now = Clock::time_point (*)();
    // `now` tells the time (tests give their own).
    explicit Admission(AdmissionRule rule, Now now = &Clock::now) : rule_(rule), now_(now) {}
    Admission(const Admission&) = delete;
    Admission& operator=(const Admission&) = delete;

    // What one caller holds, given back when it goes.
    class Hold {
    public:
        // `address` may be empty, for a budget of accounts only.
        Hold(Admission& admission, const std::string& address);
        Hold(Hold&& other) noexcept : admission_(other.admission_), id_(std::exchange(other.id_, 0)) {}
        Hold& operator=(Hold&&) = delete;
        ~Hold();

        // Holds at least `units`, counted for `account` too when the first take names one;
        // false, holding what it held, when the budget or one of the caller's shares has no room.
        bool cover(std::size_t units, const std::string& account = {});
        // The caller showed a user's token: the anonymous shares are not its own, whether or not
        // the hold is counted for the account.
        void of_a_user();
        // Holds at most `units`: what has left needs no room.
        void shrink_to(std::size_t units);
        // Bytes that moved for it now.
        void moved(std::size_t bytes);
        // With a socket, a newcomer may shut it down (for reading and writing) and take its room,
        // as the rule says; -1 takes that back, and must come before the socket closes. `how`
        // says when it is idle meanwhile: at once, or below the floor (a new window starts now).
        // For a budget without a floor the hold is idle exactly while it is endable.
        enum class Idle { at_once, below_floor };
        void endable(int socket, Idle how = Idle::below_floor);
        // What names the hold while it moves: see `Admission::endable`.
        std::uint64_t id() const { return id_; }
        // When the hold turns idle unless more bytes move.
        Clock::time_point due() const;

    private:
        Admission* admission_;
        std::uint64_t id_;
    };

    // `Hold::endable` of the hold named `id`, wherever that hold has moved to.
    void endable(std::uint64_t id, int socket, Hold::Idle how = Hold::Idle::below_floor);
    // `Hold::moved` of the hold named `id`.
    void moved(std::uint64_t id, std::size_t bytes);
    // The hold named `id`, endable and measured, now moves the last of what it moves: its caller
    // may be done with it before its thread is. Its kept place may go to its client's next hold,
    // and it is shut down only at its next `endable` with a socket, its last bytes out.
    void finishing(std::uint64_t id);

private:
    struct Entry {
        std::string address;
        std::string group;
        std::string account;
        bool user = false;
        bool anonymous = false;  // what it holds counts toward the anonymous shares too
        std::size_t held = 0;
        int socket = -1;
        bool measured = false;  // idle below the floor, not at once
        bool ended = false;
        Clock::time_point quiet_since;  // the start of the window in which it must move the floor
        std::size_t moved = 0;          // bytes moved in that window
        Clock::time_point paced_since;  // the same for the pace its size asks
        std::size_t paced = 0;
        Clock::time_point kept_until;   // a group's first place, not taken from it before then
        bool waits = false;             // that place, its hold gone, waiting for its group
        bool finishing = false;         // moving its last bytes (see `finishing`)
    };
    bool take(Entry& entry, const std::string& account, std::size_t units);
    void give_back(Entry& entry, std::size_t units);
    bool idle(const Entry& entry, Clock::time_point now) const;
    Entry* idle_victim(const Entry& newcomer, Clock::time_point now);
    Entry* fair_victim(const Entry& newcomer, std::size_t units, Clock::time_point now, bool& as_newcomer);
    bool kept(const Entry& entry, Clock::time_point now) const { return entry.kept_until > now; }
    // What the group's holds kept for it hold.
    std::size_t kept_held(const std::string& group, Clock::time_point now) const;
    bool anonymous_counted() const { return rule_.anonymous_per_address > 0 || rule_.anonymous_per_group > 0; }
    // A newcomer's kept place of the group, taken up by `entry` holding nothing yet: one waiting
    // for it, or (`live`, when there is no other room) one whose connection waits for its next
    // request or writes the last of an answer: its client came back on another before the server
    // saw it close. A place whose request is being handled is never taken.
    bool take_kept(Entry& entry, std::size_t units, Clock::time_point now, bool live);
    void drop_waiting(Clock::time_point now);
    // `at_once` false leaves the socket to its thread's next `endable`.
    void end(Entry& entry, bool at_once = true);
    std::size_t held_by(const std::map<std::string, std::size_t>& shares, const std::string& key) const;

    AdmissionRule rule_;
    Now now_;
    std::mutex mutex_;
    std::size_t used_ = 0;
    std::size_t waiting_ = 0;  // kept places waiting for their group
    std::uint64_t next_ = 1;
    std::map<std::uint64_t, Entry> entries_;
    std::map<std::string, std::size_t> by_address_;
    std::map<std::string, std::size_t> by_group_;
    std::map<std::string, std::size_t> by_account_;
    // What anonymous holds alone hold: a user's bodies from the same address are not theirs.
    std::map<std::string, std::size_t> anonymous_by_address_;
    std::map<std::string, std::size_t> anonymous_by_group_;
};

}  // namespace orvane::server
