// Who a change is recorded as made by, and the after-commit callback. Plain
// values; any thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace orvane::db {

// Who made a change; "agent" for a bridge client (name cut to 40 characters).
struct Actor {
    std::string k;
    std::optional<std::string> n;
    friend bool operator==(const Actor&, const Actor&) = default;
};

// The after-commit callback: no arguments, quick, never blocking.
using CommitHook = std::function<void()>;

}  // namespace orvane::db
