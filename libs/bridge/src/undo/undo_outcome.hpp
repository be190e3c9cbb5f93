// What undoing one agent change did: what was put back, what stayed as it
// is and why, or why there was nothing to do.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvane::bridge::undo {

struct KeptChange {
    std::string what, why;
    friend bool operator==(const KeptChange&, const KeptChange&) = default;
};

struct UndoOutcome {
    std::vector<std::string> restored;
    std::vector<KeptChange> kept;
    std::optional<std::string> nothing_reason;
    friend bool operator==(const UndoOutcome&, const UndoOutcome&) = default;
};

inline UndoOutcome nothing(std::string why) { return {{}, {}, std::move(why)}; }

inline constexpr std::string_view kChangedSinceNewerStays = "It was changed after this, so the newer value stays.";

}  // namespace orvane::bridge::undo
