// What the pending import slot holds, as its tests read it without taking
// the file out: "empty", "awaiting" or "ready". Any thread.
#pragma once

#include <mutex>
#include <string_view>
#include <variant>

#include "orvane/commands/export/pending_import.hpp"

namespace orvane::commands {

struct PendingImportProbe {
    static std::string_view state(const PendingImportSlot& slot) {
        std::lock_guard lock(slot.mutex_);
        if (std::holds_alternative<AwaitingPassphrase>(slot.content_)) return "awaiting";
        if (std::holds_alternative<ReadyImport>(slot.content_)) return "ready";
        return "empty";
    }
};

}  // namespace orvane::commands
