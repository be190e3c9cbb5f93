// What the upkeep passes report: the rows and files the retention purge
// removed, and whether re-timing ran. Plain values.
#pragma once

#include <cstdint>
#include <variant>

namespace orvane::db {

struct PurgeCounts {
    std::int64_t tasks = 0;
    std::int64_t lists = 0;
    std::int64_t list_groups = 0;
    std::int64_t steps = 0;
    std::int64_t tags = 0;
    std::int64_t task_tags = 0;
    std::int64_t completion_log = 0;
    std::int64_t field_clocks = 0;
    std::int64_t sweeps = 0;
    std::int64_t outbox = 0;
    std::int64_t import_batches = 0;
    std::int64_t import_batch_rows = 0;
    std::int64_t api_activity = 0;
    std::int64_t api_confirmations = 0;
    bool any() const;
    friend bool operator==(const PurgeCounts&, const PurgeCounts&) = default;
};

struct RetentionReport {
    PurgeCounts counts;
    std::int64_t quarantine_files = 0;
    bool vacuumed = false;
};

struct RetimeSkipped {};

struct RetimeRan {
    std::int64_t written = 0;
};

using RetimeOutcome = std::variant<RetimeSkipped, RetimeRan>;

}  // namespace orvane::db
