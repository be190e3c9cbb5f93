// The Recovery Kit linker's count of wrong codes as its tests read it, on
// the thread that links.
#pragma once

#include <cstdint>

#include "orvane/sync/link/kit_linking.hpp"

namespace orvane::sync::link {

struct RecoveryKitLinkerProbe {
    static std::uint32_t failed_codes(const RecoveryKitLinker& linker) { return linker.failed_; }
};

}  // namespace orvane::sync::link
