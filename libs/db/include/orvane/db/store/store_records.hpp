// Records the task store hands out besides domain types: sync conflicts,
// import batches, capture signals and fresh-start sweeps. Plain values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvane/base/uuid.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::db {

struct SyncConflict {
    std::string conflict_id;
    base::Uuid task_id;
    std::string local_title;
    std::string remote_title;
    std::optional<std::string> local_notes;
    std::optional<std::string> remote_notes;
    std::string local_hlc;
    std::string remote_hlc;
    std::string remote_device_id;
    friend bool operator==(const SyncConflict&, const SyncConflict&) = default;
};

// True: closed with nothing left to decide (task gone, or moot); false: the
// strategy was applied.
using ResolveOutcome = bool;

struct ImportBatch {
    std::string id;
    std::string provider;
    domain::Timestamp imported_at;
    std::uint64_t task_count = 0;
    std::uint64_t list_count = 0;
    bool is_rolled_back = false;
    friend bool operator==(const ImportBatch&, const ImportBatch&) = default;
};

struct CaptureSignal {
    std::string feature;
    std::string field;
    std::string value;
    float accepted = 0;
    float rejected = 0;
    friend bool operator==(const CaptureSignal&, const CaptureSignal&) = default;
};

struct PreviousState {
    base::Uuid task_id;
    domain::Horizon horizon = domain::Horizon::inbox;
    std::optional<domain::CivilDate> do_date;
    friend bool operator==(const PreviousState&, const PreviousState&) = default;
};

// What a fresh-start sweep moved, for its undo.
struct FreshStartSnapshot {
    base::Uuid sweep_id;
    domain::Timestamp swept_at;
    std::vector<base::Uuid> swept_task_ids;
    std::vector<PreviousState> previous_states;
    bool is_reverted = false;
    friend bool operator==(const FreshStartSnapshot&, const FreshStartSnapshot&) = default;
};

}  // namespace orvane::db
