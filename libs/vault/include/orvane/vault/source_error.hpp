// The failure the application's own stores (database, recovery kit, lock
// policy) report back through the interfaces the vault asks them through:
// their user text, passed on unchanged. Plain value; any thread.
#pragma once

#include <string>
#include <utility>

namespace orvane::vault {

struct SourceError {
    std::string message;

    static SourceError of(std::string message) { return {std::move(message)}; }
    const std::string& text() const { return message; }
    friend bool operator==(const SourceError&, const SourceError&) = default;
};

}  // namespace orvane::vault
