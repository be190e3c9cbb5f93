// What no one client may take from the others: connections and realtime
// sockets by address, group of addresses and in all; deadlines on a
// request's head and body; the memory of bodies in flight; each realtime
// socket's send queue, an account's broadcasts and joins, and the realtime
// channel's database work. Every field is a setting
// of the same name in the settings file (docs/server.md lists them).
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvane::server {

// Caps on what one address (an IPv6 /64), one group of addresses (its /24,
// an IPv6 /48) and all of them hold at once. The last `reserved` places of
// `total` go only to addresses holding fewer than `reserved_below` in groups
// holding fewer than `reserved_group_below`, so many addresses of one party
// filling the rest still leave room for everyone else. Once every place is
// held, a newcomer whose group holds less than its fair share (the places
// held over the groups holding them) takes a place of the group holding the
// most, never of one holding `group_floor` or fewer: an idle one first (a
// connection waiting for its next request, with a head begun and not
// finished, or whose body or answer moved less than `floor_bytes_per_second`
// over its last `floor_seconds`), else the one nearest to turning idle.
// A group's first place, taken while places are scarce, is kept for it for
// `taken_kept_seconds`: taken by no one else, and handed to its client's next
// connection.
struct CountCaps {
    int total;
    int per_address;
    int per_group;
    int reserved;
    int reserved_below;
    int reserved_group_below;
    int group_floor = 0;
    int floor_bytes_per_second = 0;  // 0: only waiting places are idle
    int floor_seconds = 0;
    // A newcomer whose group holds nothing may take a place idle this long from any group holding
    // more, floor or not (0: never), so groups all at their floor do not keep every place.
    int taken_idle_seconds = 0;
    // What such a newcomer took is not taken from it again for this long, and waits for its group
    // when its client closes and comes back meanwhile (0: not kept). Not a setting of its own: the
    // connections' is `idle_seconds`, the time any kept-alive holder gets.
    int taken_kept_seconds = 0;
};

// Caps on what one account and all of them hold at once, with the last
// `reserved` places of `total` only for accounts holding fewer than `reserved_below`.
struct ShareCaps {
    int total;
    int per_account;
    int reserved;
    int reserved_below;
};

struct Limits {
    // HTTP connections, a thread each while they are served.
    CountCaps connections{512, 64, 128, 64, 4, 16, 4, 64 * 1024, 2, 5};
    int idle_seconds = 30;       // a keep-alive connection waiting for its next request, and any one read
    int handshake_seconds = 10;  // a TLS handshake in all
    int head_seconds = 10;       // a request's head in all, from its first byte
    int body_seconds = 60;       // a request's body in all, from the end of its head
    std::size_t head_limit_bytes = 16 * 1024;        // one head; past it a 413
    std::size_t body_limit_bytes = 4 * 1024 * 1024;  // one body; past it a 413
    // After a refused request, what its client still sends is read and dropped up to this, so
    // that it reads the answer instead of a reset connection.
    std::size_t drain_bytes = 64 * 1024 * 1024;
    // Bodies being read or handled, counted by the bytes read and, once read, by what handling
    // them takes (a parsed tree is many times the text of small values), in all and for each
    // address, group of addresses and account; past any of them a request is answered 503 with
    // Retry-After, or 413 when the body alone would take more than the caller's share. A body
    // without a user's token (no such route needs more than a few KiB) has the smaller
    // anonymous shares. The last `body_memory_reserved` bytes go only to a caller whose address
    // and group hold at most `body_memory_small` once they have them.
    std::size_t body_memory_bytes = 64 * 1024 * 1024;
    std::size_t body_memory_per_address = 8 * 1024 * 1024;
    std::size_t body_memory_per_group = 16 * 1024 * 1024;
    std::size_t body_memory_per_account = 8 * 1024 * 1024;
    std::size_t body_memory_anonymous_per_address = 512 * 1024;
    std::size_t body_memory_anonymous_per_group = 1024 * 1024;
    std::size_t body_memory_reserved = 16 * 1024 * 1024;
    std::size_t body_memory_small = 8 * 1024 * 1024;
    // A body must bring at least `body_floor_bytes_per_second` in every window of
    // `body_floor_after_seconds` (what came faster before does not count); slower, a 408.
    std::size_t body_floor_bytes_per_second = 4096;
    int body_floor_after_seconds = 5;
    // Answers while they are written, counted by the bytes not yet sent, in all and for each
    // address, group and (for an answer of a signed-in caller) account; past any of them a 503
    // with Retry-After. A caller holding no answer yet may pass its shares with one. The last
    // `answer_memory_reserved` bytes go only to a caller whose address and group hold at most
    // `answer_memory_small` once they have them.
    std::size_t answer_memory_bytes = 256 * 1024 * 1024;
    std::size_t answer_memory_per_address = 32 * 1024 * 1024;
    std::size_t answer_memory_per_group = 64 * 1024 * 1024;
    std::size_t answer_memory_per_account = 32 * 1024 * 1024;
    std::size_t answer_memory_reserved = 64 * 1024 * 1024;
    std::size_t answer_memory_small = 16 * 1024 * 1024;
    // A body or answer moving fewer bytes than its floor over its last window is idle: a small
    // caller finding no room ends it and takes its room. An answer read slower than this is
    // otherwise written on, so a slow link still gets it when no one needs the room.
    std::size_t answer_floor_bytes_per_second = 64 * 1024;
    int answer_floor_seconds = 10;
    // A body or answer is idle too when its last window moved less than it would need to move all
    // it holds in this long (for a body, `body_seconds`), so that holding much costs moving much.
    int answer_finish_seconds = 60;

    // Realtime sockets once upgraded: none holds a thread, so there are many more of them.
    CountCaps live_sockets{20000, 256, 1024, 2000, 8, 200};
    int live_join_seconds = 10;  // a socket with no topic joined under a user's token this long is closed
    std::size_t live_queue_bytes = 256 * 1024;  // frames waiting to go out on one socket; past it, closed
    std::size_t live_frame_bytes = 64 * 1024;   // one frame a client sends; past it, closed
    // A broadcast's frame; a larger one is dropped. At most 7,000: NOTIFY carries at most 8,000
    // bytes, the frame with its topic and origin.
    std::size_t live_broadcast_bytes = 7000;
    int live_recheck_seconds = 30;  // held topics' memberships and access checked again this often
    int live_broadcasts_per_minute = 600;  // per account, across its sockets on this process
    int live_joins_per_minute = 1000;        // per account, across its sockets on this process
    int live_socket_joins_per_minute = 500;  // per socket; past it the socket is closed
    int live_joins_in_flight = 64;           // joins of one socket waiting for their check
    // The sockets' database work waiting or running, in all and per account.
    ShareCaps live_work{4096, 256, 512, 16};

    // The ciphertexts' bytes of one pull page, beside its rows: a page ends with the row that
    // reaches it. At least the program's own mark for a page maybe followed by more (1 MiB).
    std::size_t page_bytes = 8 * 1024 * 1024;

    // What an account may store, beside its operation quota (enforced in the database).
    std::int64_t bytes_quota = std::int64_t{8} * 1024 * 1024 * 1024;
};

}  // namespace orvane::server
