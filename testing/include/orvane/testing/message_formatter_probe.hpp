// The bundles a message formatter has built so far, as its tests count them
// to see the cache keyed by tag and isolation. Any thread, as the formatter.
#pragma once

#include <cstddef>
#include <mutex>

#include "orvane/i18n/messages.hpp"

namespace orvane::i18n {

struct MessageFormatterProbe {
    static std::size_t cached_bundles(const MessageFormatter& formatter) {
        std::lock_guard lock(formatter.mutex_);
        return formatter.cache_.size();
    }
};

}  // namespace orvane::i18n
