// The pooled store operations: calendar busy blocks, import batches, sync
// conflicts, capture learning, tag/list/member operations and sweep history.
#pragma once

#include "orvane/db/repositories/calendar_blocks.hpp"
#include "orvane/db/repositories/capture_learning.hpp"
#include "orvane/db/repositories/import_batches.hpp"
#include "orvane/db/repositories/store_list_ops.hpp"
#include "orvane/db/repositories/sweep_history.hpp"
#include "orvane/db/repositories/sync_conflicts.hpp"
