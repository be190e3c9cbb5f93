#include "orvane/domain/task_stamp.hpp"

#include <cstdint>
#include <limits>
#include <string_view>

#include "orvane/domain/hlc.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::domain {
namespace {

std::int64_t saturating_millis(std::int64_t seconds, std::int64_t nanos) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    const std::int64_t extra = nanos >= 0 ? nanos / 1'000'000 : -((-nanos + 999'999) / 1'000'000);
    if (seconds > kMax / 1000) return kMax;
    if (seconds < kMin / 1000) return kMin;
    const std::int64_t base = seconds * 1000;
    if (extra > 0 && base > kMax - extra) return kMax;
    if (extra < 0 && base < kMin - extra) return kMin;
    return base + extra;
}

}  // namespace

void touch_task(Task& task, const base::Clock& clock) {
    const Timestamp now = Timestamp::from_time_point(clock.now());
    const std::int64_t seconds = now.unix_seconds();
    std::int64_t nanos = now.subsec_nanos();
    task.updated_at = now;
    if (task.version < std::numeric_limits<std::uint64_t>::max()) ++task.version;
    task.hlc_timestamp = next_hlc_text(std::string_view(task.hlc_timestamp), saturating_millis(seconds, nanos));
}

}  // namespace orvane::domain
