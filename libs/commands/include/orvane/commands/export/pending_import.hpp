// The export file opened for import, waiting between the page's open,
// unlock, import and cancel calls: nothing, a passphrase file's bytes as
// read, or the decrypted archive text. The lock is held only to copy, store
// or take; the archive text is wiped whenever it leaves. Any thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "orvane/base/secret.hpp"

namespace orvane::commands {

struct AwaitingPassphrase {
    std::vector<std::uint8_t> bytes;  // still sealed
    std::string file_name;
};
struct ReadyImport {
    base::SecretString archive;  // the archive's JSON text
    std::string file_name;
};
using PendingContent = std::variant<std::monostate, AwaitingPassphrase, ReadyImport>;

class PendingImportSlot {
public:
    void clear() { take(); }
    void store(PendingContent content) {
        PendingContent old;
        {
            std::lock_guard lock(mutex_);
            old = std::exchange(content_, std::move(content));
        }
    }
    PendingContent take() {
        std::lock_guard lock(mutex_);
        return std::exchange(content_, std::monostate{});
    }
    // The ready file, taken out; anything else stays where it is.
    std::optional<ReadyImport> take_ready() {
        std::lock_guard lock(mutex_);
        auto* ready = std::get_if<ReadyImport>(&content_);
        if (!ready) return std::nullopt;
        std::optional<ReadyImport> out(std::move(*ready));
        content_ = std::monostate{};
        return out;
    }
    // A copy of the waiting file; none when no file waits for a passphrase.
    std::optional<AwaitingPassphrase> copy_awaiting() const {
        std::lock_guard lock(mutex_);
        if (const auto* a = std::get_if<AwaitingPassphrase>(&content_)) return *a;
        return std::nullopt;
    }
    // Puts a taken file back, but only where nothing newer was stored since,
    // so the slot never holds a file the page no longer shows; whether it went in.
    bool put_back(ReadyImport ready) {
        std::lock_guard lock(mutex_);
        if (!std::holds_alternative<std::monostate>(content_)) return false;
        content_ = std::move(ready);
        return true;
    }
private:
    friend struct PendingImportProbe;

    mutable std::mutex mutex_;
    PendingContent content_;
};

}  // namespace orvane::commands
