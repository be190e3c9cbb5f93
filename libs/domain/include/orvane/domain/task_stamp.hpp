// Stamping a task as changed: its time, version and clock stamp. Reads the
// clock it is given; any thread.
#pragma once

#include "orvane/base/clock.hpp"
#include "orvane/domain/task.hpp"

namespace orvane::domain {

// Marks a task as changed now: updated_at, version + 1 (saturating) and the
// next clock stamp after its own (keeping its node).
void touch_task(Task& task, const base::Clock& clock);

}  // namespace orvane::domain
