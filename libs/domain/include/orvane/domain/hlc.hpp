// Hybrid logical clock stamps: their text form, parsing, order, and the pure
// tick / merge / clamp rules. Every function is pure (the caller passes the
// current time) and may be called from any thread.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/base/log.hpp"


namespace orvane::domain {

// How far ahead of the local clock a remote stamp may ever count.
inline constexpr std::int64_t MAX_CLOCK_SKEW_MS = 300000;

struct Hlc {
    std::string node;        // id of the computer that made the stamp; may be empty
    std::int64_t wall = 0;   // Unix milliseconds
    std::uint32_t counter = 0;

    friend bool operator==(const Hlc&, const Hlc&) = default;
};

// wall ":" counter (at least four digits) [":" node when not empty].
std::string write_hlc(const Hlc& stamp);

// None for any malformed text; surrounding Unicode white space is ignored.
std::optional<Hlc> parse_hlc(std::string_view text);

// By wall (signed), counter, then node bytes (a prefix orders first).
std::strong_ordering compare_hlc(const Hlc& a, const Hlc& b);

// Parsed order when both parse, else the raw texts by bytes.
std::strong_ordering compare_hlc_text(std::string_view a, std::string_view b);

// The tick rule on a parsed stamp: the next stamp after `previous` at
// `now_ms`, keeping its node. At the very last representable stamp the
// previous stamp is returned unchanged (with a warning on `log`),
// since every other answer would order before it.
Hlc next_hlc(const Hlc& previous, std::int64_t now_ms, const base::Logger& log = base::Logger::null());

// The text of the next local stamp; an absent or unreadable previous text
// starts again from `now_ms` with counter 0 and no node.
std::string next_hlc_text(std::optional<std::string_view> previous, std::int64_t now_ms,
                          const base::Logger& log = base::Logger::null());

// Limits a remote wall to now + MAX_CLOCK_SKEW_MS (counter 0 when cut).
Hlc clamp_remote_hlc(const Hlc& remote, std::int64_t now_ms);

// The local clock after taking in `remote`; the result carries `node`.
Hlc merge_remote_hlc(const std::optional<Hlc>& local, const Hlc& remote, std::int64_t now_ms,
                     std::string_view node, const base::Logger& log = base::Logger::null());

// Whether a remote change replaces the local value of its field. `seen` is
// the field's clock its sender had seen when it made the change. A change
// made after seeing the local value wins however the two computers' clocks
// stand, as it won where it was made; so does a later stamp of the computer
// that wrote the local value. Changes made apart from each other go by the
// later of the two stamps as written, never by this computer's clock, so
// that every computer decides alike. `remote` is the stamp as its sender
// wrote it.
bool remote_change_wins(const std::optional<Hlc>& local, const Hlc& remote, const std::optional<Hlc>& seen);

// This computer's node from its stored device id: at most 16 of [0-9a-z].
std::string normalize_hlc_node(std::string_view device_id);

}  // namespace orvane::domain
