// Replies too large for the page's message channel. There a reply becomes a
// string of the engine in this process and another in the message, each
// twice the reply's size, and both stay until the engine collects them,
// which in this process it hardly ever does. Such a reply waits here
// instead and the page fetches it once as a response body of the
// program's scheme, the bytes handed over as they are. Main loop only.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::shell {

// From this size on a reply is parked; smaller ones go through the channel.
inline constexpr std::size_t kParkRepliesFrom = std::size_t(1) << 20;
// The scheme's path the parked replies are fetched under.
inline constexpr std::string_view kParkedReplyPath = "/reply/";

class ParkedReplies {
public:
    using Clock = std::chrono::steady_clock;
    // A reply the page did not fetch by then (it went away) is dropped.
    static constexpr std::chrono::seconds kKeptFor{60};

    // The path (under the app origin) the window's page fetches `body`
    // from, or nothing when no unguessable name could be drawn for it, and
    // then `body` is left as it was.
    std::optional<std::string> park(std::string window, std::string&& body, Clock::time_point now);
    // The body parked under `path` for `window`, once; nothing for an
    // unknown, expired or already fetched path, or another window's.
    std::optional<std::string> take(std::string_view path, std::string_view window, Clock::time_point now);
    // Drops what is past its time; how many went.
    std::size_t drop_expired(Clock::time_point now);

private:
    struct Entry {
        std::string path;
        std::string window;
        std::string body;
        Clock::time_point parked;
    };
    std::vector<Entry> entries_;
};

}  // namespace orvane::shell
