/*
 * Looks up a list's key by epoch, and tells the time in milliseconds.
 */
#include "orvane/sync/cycle/cycle_keys.hpp"

#include <chrono>

#include "orvane/sync/cycle/stream_context.hpp"

namespace orvane::sync {

const vault::Key* CycleKeys::list_key(std::string_view list, std::uint32_t epoch) const {
    auto found = open.list_keys.find(std::pair{std::string(list), epoch});
    // The pointer leads into the map, so it holds only while that entry stays there.
    return found == open.list_keys.end() ? nullptr : &found->second;
}

std::int64_t StreamContext::now() const {
    if (now_ms) return now_ms();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace orvane::sync
