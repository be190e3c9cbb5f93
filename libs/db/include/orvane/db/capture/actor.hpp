// Who a change is recorded as made by, and the after-commit callback. Plain
// values; any thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::db {

// Who made a change; "agent" for a bridge client (name cut to 40 characters).
struct Actor {
    std::string k;
    std::optional<std::string> n;
    friend bool operator==(const Actor&, const Actor&) = default;
};

// An "agent" actor named by the client's name: trimmed, first 40
// characters, no name when nothing is left.
Actor agent_actor(std::string_view name);

// The after-commit callback: no arguments, quick, never blocking.
using CommitHook = std::function<void()>;

}  // namespace orvane::db
