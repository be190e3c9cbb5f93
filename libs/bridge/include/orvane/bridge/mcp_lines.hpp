// Cutting an agent's byte stream into MCP lines: the ordinary and large
// line limits, the large-line permit that only the two import calls may
// keep, and the connection's last activity, which every complete line
// renews so that the idle limit counts from the last line, not from the
// start. One cutter per connection, used from one task at a time; the
// activity record may be read from another.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/bridge/blocking_slots.hpp"

namespace orvane::bridge {

inline constexpr std::size_t kLineLimit = 1'048'576;
// The base64 size of 20 MiB, plus 1 MiB.
inline constexpr std::size_t kLargeLineLimit = 29'010'604;
inline constexpr std::chrono::seconds kLargeLineDeadline{30};
inline constexpr std::chrono::hours kPipeIdleLimit{8};

// The id of a JSON-RPC "tools/call" of preview_import or import_tasks;
// none for anything else, text that isn't JSON included.
std::optional<nlohmann::json> import_call_id(std::string_view text);

// For a line too long to keep: from its first bytes, when they begin a
// "tools/call" of preview_import or import_tasks with its id, the same call
// with no arguments, which a connection not allowed to import answers as
// the whole call would be answered (refused for lack of permission).
std::optional<std::string> import_call_stand_in(std::string_view first_bytes);

class LastActivity {
public:
    using Clock = std::chrono::steady_clock;
    explicit LastActivity(Clock::time_point start) : at_(start) {}
    void touch(Clock::time_point now);
    Clock::time_point at() const;
    // When the connection counts as idle.
    Clock::time_point idle_deadline(Clock::duration limit) const { return at() + limit; }

private:
    mutable std::mutex mutex_;
    Clock::time_point at_;
};

// A permit of the process's large-line allowance, given back when dropped.
// Empty: none held.
class LargeLinePermit {
public:
    LargeLinePermit() = default;
    explicit LargeLinePermit(std::function<void()> give_back) : give_back_(std::move(give_back)) {}
    LargeLinePermit(LargeLinePermit&& o) noexcept : give_back_(std::exchange(o.give_back_, nullptr)) {}
    LargeLinePermit& operator=(LargeLinePermit&& o) noexcept;
    LargeLinePermit(const LargeLinePermit&) = delete;
    LargeLinePermit& operator=(const LargeLinePermit&) = delete;
    ~LargeLinePermit() { release(); }
    explicit operator bool() const { return static_cast<bool>(give_back_); }
    void release();

private:
    std::function<void()> give_back_;
};

// The process's allowance of large lines: two are read, or handled, at a
// time across every connection.
inline constexpr std::size_t kLargeLinePermits = 2;
BlockingSlots& large_line_slots();
LargeLinePermit large_line_permit(BlockingSlots::Slot slot);

// A complete line, without its line feed and one carriage return before it;
// `permit` is held only for an import call that needed it.
struct McpLine {
    std::string text;
    LargeLinePermit permit;
};

class McpLineCutter {
public:
    using Clock = LastActivity::Clock;
    // Tries to take a large-line permit at once; an empty permit: none free.
    // None, or no function at all: the connection may have no permit, so its
    // line past the ordinary limit is skipped to its line feed.
    using TakePermit = std::function<std::optional<LargeLinePermit>()>;

    McpLineCutter(LastActivity& activity, TakePermit take_permit)
        : activity_(activity), take_permit_(std::move(take_permit)) {}

    // A line skipped for want of a permit is, once its end is read, passed
    // on as its import_call_stand_in, when it has one. Off: skipped unseen.
    void answer_skipped_imports() { answer_skipped_ = true; }

    // Consumes what it can of `bytes` and appends the complete lines to
    // `out`. Fewer bytes than given are consumed only while a line over the
    // ordinary limit waits for a permit: offer the rest again later.
    std::size_t feed(std::string_view bytes, Clock::time_point now, std::vector<McpLine>& out);
    // The last line when the input ends without a line feed.
    std::optional<McpLine> finish(Clock::time_point now);
    // A large line not done by its deadline ends the connection's input.
    bool timed_out(Clock::time_point now) const;
    // When the large line under way, read or skipped, must be done; none
    // without one.
    std::optional<Clock::time_point> large_line_deadline() const { return deadline_; }
    bool waiting_for_permit() const { return waiting_; }

private:
    void complete(Clock::time_point now, std::vector<McpLine>& out);
    void wipe_buffer();

    LastActivity& activity_;
    TakePermit take_permit_;
    std::string line_;
    bool discarding_ = false;
    bool answer_skipped_ = false;
    std::optional<std::string> stand_in_;  // of the line being skipped
    bool waiting_ = false;
    LargeLinePermit permit_;
    std::optional<Clock::time_point> deadline_;
};

}  // namespace orvane::bridge
