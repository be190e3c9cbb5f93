// The sync engine's state as its tests read it after a turn: the failures
// counted, the back-off's end, the debounce and whether set-up ran. Read on
// the thread that turns the engine.
#pragma once

#include <cstdint>
#include <optional>

#include "orvane/sync/engine/engine.hpp"

namespace orvane::sync {

struct EngineCoreProbe {
    static std::uint32_t failures(const EngineCore& core) { return core.failures_; }
    static Steady hold_off(const EngineCore& core) { return core.hold_off_; }
    static std::optional<Steady> debounce(const EngineCore& core) { return core.debounce_; }
    static bool setup_done(const EngineCore& core) { return core.setup_done_; }
};

}  // namespace orvane::sync
