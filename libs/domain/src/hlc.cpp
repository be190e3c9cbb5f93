/*
 * Writes, reads, orders and advances clock stamps made of a wall time in milliseconds, a counter
 * and an optional node. Local changes go through next_hlc and incoming stamps through
 * merge_remote_hlc; both rely on tick for a later (wall, counter) pair, even when the clock stands
 * still or runs back. remote_change_wins decides between two stamps with compare_hlc, which weighs
 * wall, then counter, then node. Nothing is kept between calls: the caller holds the last stamp
 * and passes it in.
 */
#include "orvane/domain/hlc.hpp"

#include <charconv>
#include <limits>

#include "orvane/base/unicode.hpp"

namespace orvane::domain {
namespace {

constexpr std::int64_t kWallMax = std::numeric_limits<std::int64_t>::max();
constexpr std::uint32_t kCounterMax = std::numeric_limits<std::uint32_t>::max();

bool all_digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<std::int64_t> parse_wall(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Checked after one sign is taken off, so "+-5" and a lone "-" are refused.
    if (!all_digits(s)) return std::nullopt;
    std::uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    constexpr std::uint64_t kPosLimit = static_cast<std::uint64_t>(kWallMax);
    if (negative) {
        if (magnitude > kPosLimit + 1) return std::nullopt;
        // The magnitude 2^63 has no positive int64 counterpart, so the minimum is returned
        // directly instead of being negated.
        if (magnitude == kPosLimit + 1) return std::numeric_limits<std::int64_t>::min();
        return -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude > kPosLimit) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

std::optional<std::uint32_t> parse_counter(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (!all_digits(s)) return std::nullopt;
    // Read into 64 bits so that 4294967296 is seen as too large by the limit check, not wrapped to
    // 0.
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size() || value > kCounterMax) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

struct Pair {
    std::int64_t wall;
    std::uint32_t counter;
};

// One tick of (wall, counter) against now; nullopt when there is no later pair.
std::optional<Pair> tick(Pair p, std::int64_t now_ms) {
    // From (1000, 3), now 1001 gives (1001, 0), while now 1000 or 900 gives (1000, 4). A full
    // counter moves the wall one millisecond ahead of the clock, and only the largest possible
    // pair has no successor.
    if (now_ms > p.wall) return Pair{now_ms, 0};
    if (p.counter < kCounterMax) return Pair{p.wall, p.counter + 1};
    if (p.wall < kWallMax) return Pair{p.wall + 1, 0};
    return std::nullopt;
}

void report_exhausted(const base::Logger& log, const Hlc& stamp);

}  // namespace

std::string write_hlc(const Hlc& stamp) {
    std::string out = std::to_string(stamp.wall);
    out += ':';
    std::string counter = std::to_string(stamp.counter);
    // Padding is a minimum width: wall 1000, counter 7 and node "ab" give "1000:0007:ab", and a
    // counter of 12345 keeps its five digits.
    if (counter.size() < 4) out.append(4 - counter.size(), '0');
    out += counter;
    if (!stamp.node.empty()) {
        out += ':';
        out += stamp.node;
    }
    return out;
}

std::optional<Hlc> parse_hlc(std::string_view text) {
    text = base::trim_white_space(text);
    auto first = text.find(':');
    if (first == std::string_view::npos) return std::nullopt;
    auto wall = parse_wall(text.substr(0, first));
    if (!wall) return std::nullopt;
    std::string_view rest = text.substr(first + 1);
    auto second = rest.find(':');
    // Without a second colon, `second` is npos and substr takes the whole rest as the counter.
    auto counter = parse_counter(rest.substr(0, second));
    if (!counter) return std::nullopt;
    Hlc out{.node = {}, .wall = *wall, .counter = *counter};
    if (second != std::string_view::npos) {
        std::string_view node = rest.substr(second + 1);
        // A trailing colon with no node is refused, as is a further colon, so a node never
        // contains the separator.
        if (node.empty() || node.find(':') != std::string_view::npos) return std::nullopt;
        out.node = std::string(node);
    }
    return out;
}

// The node breaks ties, so equal (wall, counter) pairs from two nodes still have a fixed order.
std::strong_ordering compare_hlc(const Hlc& a, const Hlc& b) {
    if (auto c = a.wall <=> b.wall; c != 0) return c;
    if (auto c = a.counter <=> b.counter; c != 0) return c;
    // std::string compares through char_traits, which orders bytes as unsigned.
    int c = a.node.compare(b.node);
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

std::strong_ordering compare_hlc_text(std::string_view a, std::string_view b) {
    auto pa = parse_hlc(a);
    auto pb = parse_hlc(b);
    // Numeric order differs from byte order: "999:0000" comes before "1000:0000" here, but after
    // it as text. The byte comparison serves only when at least one side does not parse.
    if (pa && pb) return compare_hlc(*pa, *pb);
    int c = a.compare(b);
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

Hlc next_hlc(const Hlc& previous, std::int64_t now_ms, const base::Logger& log) {
    auto next = tick(Pair{previous.wall, previous.counter}, now_ms);
    if (!next) {
        report_exhausted(log, previous);
        // With no later pair left, the caller gets the same stamp back, so the result is not
        // strictly later in this one case.
        return previous;
    }
    return Hlc{.node = previous.node, .wall = next->wall, .counter = next->counter};
}

std::string next_hlc_text(std::optional<std::string_view> previous, std::int64_t now_ms,
                          const base::Logger& log) {
    if (previous) {
        if (auto parsed = parse_hlc(*previous)) return write_hlc(next_hlc(*parsed, now_ms, log));
    }
    // An absent or unreadable previous stamp starts afresh at the clock's time, without a node.
    return write_hlc(Hlc{.node = {}, .wall = now_ms, .counter = 0});
}

Hlc clamp_remote_hlc(const Hlc& remote, std::int64_t now_ms) {
    // The subtraction form of the test keeps now_ms + MAX_CLOCK_SKEW_MS from overflowing near the
    // int64 maximum.
    std::int64_t limit = now_ms > kWallMax - MAX_CLOCK_SKEW_MS ? kWallMax : now_ms + MAX_CLOCK_SKEW_MS;
    // A wall brought down to the limit starts its counter at 0; a stamp within the limit passes
    // unchanged.
    if (remote.wall > limit) return Hlc{.node = remote.node, .wall = limit, .counter = 0};
    return remote;
}

Hlc merge_remote_hlc(const std::optional<Hlc>& local, const Hlc& remote, std::int64_t now_ms,
                     std::string_view node, const base::Logger& log) {
    // Limiting comes first, so a remote clock far ahead cannot pull the local stamps beyond the
    // allowed skew.
    Hlc limited = clamp_remote_hlc(remote, now_ms);
    Pair taken{limited.wall, limited.counter};
    // The larger pair is advanced, nodes left aside. With local (1000, 2), remote (1000, 5) within
    // the limit and now 990, the result is (1000, 6) under the given node, later than both.
    if (local && std::pair(local->wall, local->counter) > std::pair(limited.wall, limited.counter))
        taken = Pair{local->wall, local->counter};
    auto next = tick(taken, now_ms);
    Hlc out{.node = std::string(node), .wall = taken.wall, .counter = taken.counter};
    if (!next) {
        report_exhausted(log, out);
        return out;
    }
    out.wall = next->wall;
    out.counter = next->counter;
    return out;
}

bool remote_change_wins(const std::optional<Hlc>& local, const Hlc& remote, const std::optional<Hlc>& seen) {
    if (!local) return true;
    // An identical stamp does not win, so receiving the same change twice has no effect.
    if (*local == remote) return false;
    // One computer's clock never runs back: its later stamp is its later change.
    if (!remote.node.empty() && remote.node == local->node) return compare_hlc(remote, *local) > 0;
    // A computer whose clock runs behind stamps what it changed after seeing a
    // value from one running ahead below that value.
    if (seen && compare_hlc(*seen, *local) >= 0) return true;
    // Both stamps as their writers wrote them: limiting only the incoming one
    // to this computer's clock would let computers whose clocks differ keep
    // different values for good.
    return compare_hlc(*local, remote) < 0;
}

std::string normalize_hlc_node(std::string_view device_id) {
    std::string_view id = base::trim_white_space(device_id);
    // The prefix is matched in lower case and before filtering: "orvane-AB-12" gives "ab12".
    if (id.starts_with("orvane-")) id.remove_prefix(7);
    std::string out;
    for (char c : id) {
        // The limit counts kept characters, not those read. The result holds only a-z and 0-9,
        // hence no colon that parse_hlc would refuse; it can be empty, and write_hlc then omits
        // the node.
        if (out.size() == 16) break;
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) out += c;
        else if (c >= 'A' && c <= 'Z') out += static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

namespace {
void report_exhausted(const base::Logger& log, const Hlc& stamp) {
    log.warn("the clock has no later stamp; keeping the last one", {{"stamp", write_hlc(stamp)}});
}
}  // namespace

}  // namespace orvane::domain
