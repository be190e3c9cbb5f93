// What opening the database takes: the data key, the pool's limits, the
// caller's environment and zone provider, and the progress reports of a
// long open. Plain values; the sink is called on the opening thread.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "orvane/base/clock_zone.hpp"
#include "orvane/db/db_env.hpp"

namespace orvane::db {

// The 32-byte data key that unlocks the database; wiped when destroyed.
class DataKey {
public:
    static constexpr std::size_t size = 32;
    DataKey() = default;
    explicit DataKey(std::span<const std::uint8_t, size> bytes);
    DataKey(const DataKey&);
    DataKey& operator=(const DataKey&);
    ~DataKey();
    std::span<const std::uint8_t, size> bytes() const { return bytes_; }

private:
    std::array<std::uint8_t, size> bytes_{};
};

struct PoolSettings {
    std::size_t max_size = 4;
    std::chrono::milliseconds connection_timeout{5000};
    std::chrono::milliseconds max_lifetime{30 * 60 * 1000};
    std::chrono::milliseconds idle_timeout{10 * 60 * 1000};
    std::chrono::milliseconds maintenance_every{30 * 1000};
    std::size_t worker_threads = 3;
    // A connection left idle this long holding more page cache than this
    // (after a scan of most of the file: the start's full read, a large
    // import, the page's reads around the start) lets those pages go; work
    // that follows at once, such as undoing an import, still finds them. A
    // small write or read after that reads its few pages again.
    std::size_t kept_cache_bytes = std::size_t(8) << 20;
    std::chrono::milliseconds large_cache_kept_for{5000};
    // Called on a pool worker once idle connections let pages go (a large
    // cache shed, a connection closed): they go back to the heap of the
    // thread that read them, where the system still counts them as the
    // program's until the heap is trimmed.
    std::function<void()> after_cache_shed;
};

enum class ProgressPhase : std::uint8_t { moving, encrypting, verifying, finishing, upgrading, backing_up, restoring };

// One progress report of a long opening step.
struct OpenProgress {
    ProgressPhase phase = ProgressPhase::upgrading;
    std::uint32_t step = 0;
    std::uint32_t steps = 0;
    std::optional<std::uint8_t> percent;
    std::optional<std::string> label;
    friend bool operator==(const OpenProgress&, const OpenProgress&) = default;
};

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void report(const OpenProgress& progress) = 0;
};

class NullProgressSink final : public ProgressSink {
public:
    void report(const OpenProgress&) override {}
};

struct OpenOptions {
    DbEnv env;
    PoolSettings pool;
    // The computer's zone, asked whenever an operation needs it so that a
    // change of zone while the program runs is seen. None: UTC.
    std::shared_ptr<const base::TimeZoneProvider> zones;
};

}  // namespace orvane::db
