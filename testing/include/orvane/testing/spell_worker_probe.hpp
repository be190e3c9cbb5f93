// The verdicts a spelling worker holds in its cache, as its tests count them
// to see the limit, the emptying and that timed-out answers are not kept.
// Any thread, as the worker. Reaches the worker's shared state, so only the
// platform's tests use it.
#pragma once

#include <cstddef>
#include <mutex>

#include "orvane/platform/spell_worker.hpp"
#include "spell_worker_impl.hpp"

namespace orvane::platform {

struct SpellWorkerProbe {
    static std::size_t cached_verdicts(const SpellWorker& worker) {
        std::lock_guard lock(worker.impl_->verdict_mutex);
        return worker.impl_->verdicts.size();
    }
};

}  // namespace orvane::platform
