/*
 * Keeps reply bodies for a short time under random paths, so that the window each was meant for
 * can collect it once. Both park and take first drop what has expired.
 */
#include "orvane/shell/windows/parked_replies.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "orvane/base/hex.hpp"
#include "orvane/base/random.hpp"

namespace orvane::shell {

std::optional<std::string> ParkedReplies::park(std::string window, std::string&& body, Clock::time_point now) {
    drop_expired(now);
    std::array<std::uint8_t, 16> name{};
    // On failure the body has not been moved from yet, so the caller still holds it.
    if (!base::random_bytes(name)) return std::nullopt;
    std::string path = std::string(kParkedReplyPath) + base::lower_hex(name);
    entries_.push_back({path, std::move(window), std::move(body), now});
    return path;
}

std::optional<std::string> ParkedReplies::take(std::string_view path, std::string_view window,
                                                Clock::time_point now) {
    drop_expired(now);
    auto it = std::ranges::find_if(entries_, [&](const Entry& e) { return e.path == path; });
    // A request from another window leaves the entry parked for the right one.
    if (it == entries_.end() || it->window != window) return std::nullopt;
    std::string body = std::move(it->body);
    entries_.erase(it);
    return body;
}

std::size_t ParkedReplies::drop_expired(Clock::time_point now) {
    // An entry exactly kKeptFor old is already dropped.
    return std::erase_if(entries_, [&](const Entry& e) { return now - e.parked >= kKeptFor; });
}

}  // namespace orvane::shell
