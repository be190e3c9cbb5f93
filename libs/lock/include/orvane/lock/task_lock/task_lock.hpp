// The locked tasks revealed in this run: a set of ids and a generation that
// every clearing advances, so a reveal whose proof finished after the app
// locked does not survive the lock. Never stored. Any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_set>

#include "orvane/base/uuid.hpp"

namespace orvane::lock {

class RevealedTasks {
public:
    bool contains(const base::Uuid& id) const;
    void forget(const base::Uuid& id);
    std::uint64_t generation() const { return generation_.load(); }
    // Adds the id only while the generation is still `seen`.
    bool insert_if_generation(const base::Uuid& id, std::uint64_t seen);
    void clear();

private:
    mutable std::mutex mutex_;
    std::unordered_set<base::Uuid> ids_;
    std::atomic<std::uint64_t> generation_{0};
};

}  // namespace orvane::lock
