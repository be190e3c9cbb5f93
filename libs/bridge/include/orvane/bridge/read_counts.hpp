// How many tasks each agent client read, per day, kept in memory and saved
// now and then as one "read" activity row per client and day; counts a save
// couldn't write wait for the next one. Any thread; the lock is never held
// across the database.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "orvane/base/log.hpp"
#include "orvane/db/database.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::bridge {

class ReadTracker {
public:
    explicit ReadTracker(base::Logger log = {}) : log_(std::move(log)) {}
    void note(const std::string& client_id, domain::CivilDate day, std::uint64_t tasks);
    // True when counts were saved.
    bool flush(const db::Database& database, domain::Timestamp now);
    void reset();

private:
    using Key = std::pair<std::string, std::string>;  // client id, "%Y-%m-%d"
    base::Logger log_;
    mutable std::mutex mutex_;
    std::map<Key, std::uint64_t> pending_;  // sorted by client, then day
};

// The tasks an answer of a read tool shows, for the counts: one for
// get_task, the listed ones for search_tasks, today and upcoming.
std::uint64_t tasks_in_read_answer(std::string_view tool, const nlohmann::json& answer);

}  // namespace orvane::bridge
