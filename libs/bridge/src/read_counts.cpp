/*
 * Keeps count of the tasks agents have read, per client and day, and moves the counts to the
 * database in batches. note adds to a map in memory; flush takes the whole map, writes it in one
 * unit of work and merges it back if that fails. tasks_in_read_answer is the separate rule for how
 * many tasks one tool's answer showed.
 */
#include "orvane/bridge/read_counts.hpp"

#include <limits>
#include <vector>

#include "orvane/domain/time/time_format.hpp"

namespace orvane::bridge {

namespace {

// The subtraction keeps the test itself from wrapping: with b = 5, an a above max - 5 gives max.
std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

}  // namespace

void ReadTracker::note(const std::string& client_id, domain::CivilDate day, std::uint64_t tasks) {
    // A zero would still create a map entry and make flush write for nothing.
    if (tasks == 0) return;
    std::lock_guard lock(mutex_);
    auto& n = pending_[{client_id, domain::format_civil_date(day)}];
    n = saturating_add(n, tasks);
}

bool ReadTracker::flush(const db::Database& database, domain::Timestamp now) {
    std::map<Key, std::uint64_t> taken;
    {
        std::lock_guard lock(mutex_);
        // Taken by swap so that the lock isn't held during the database write and note can go on
        // meanwhile.
        taken.swap(pending_);
    }
    if (taken.empty()) return false;
    // On an error the whole map goes back to pending, which relies on the unit of work undoing the
    // rows added before the failure; otherwise they would count twice.
    auto saved = database.agent_work(db::agent_actor(""), [&](db::AgentWork& w) -> db::DbResult<bool> {
        for (const auto& [key, count] : taken) TRY(w.add_read_count(key.first, key.second, count, now));
        return true;
    });
    if (saved) return true;
    log_.warn("agent bridge: read counts weren't saved", {{"error", db::db_error_kind_label(saved.error().kind)}});
    std::lock_guard lock(mutex_);
    for (const auto& [key, count] : taken) {
        // Added, not assigned: with 3 taken and 2 more noted during the failed write, 5 are
        // pending.
        auto& n = pending_[key];
        n = saturating_add(n, count);
    }
    return false;
}

void ReadTracker::reset() {
    std::lock_guard lock(mutex_);
    pending_.clear();
}

std::uint64_t tasks_in_read_answer(std::string_view tool, const nlohmann::json& answer) {
    if (!answer.is_object()) return 0;
    auto size_of = [&](std::string_view key) -> std::uint64_t {
        const auto it = answer.find(key);
        return it != answer.end() && it->is_array() ? it->size() : 0;
    };
    if (tool == "get_task") return 1;
    if (tool == "search_tasks" || tool == "upcoming") return size_of("items");
    if (tool == "today") return size_of("tasks") + size_of("suggested");
    // Only the answer that hands an approved plain export over shows its tasks.
    if (tool == "get_confirmation") {
        const auto operation = answer.find("operation");
        const auto result = answer.find("result");
        if (operation == answer.end() || *operation != "export_plain" || result == answer.end() ||
            !result->is_object())
            return 0;
        const auto text = result->find("text");
        const auto tasks = result->find("tasks");
        // Requiring an unsigned number keeps a negative from turning into a huge count. A count
        // stored in the JSON as a signed integer is taken as 0 too.
        if (text == result->end() || !text->is_string() || tasks == result->end() || !tasks->is_number_unsigned())
            return 0;
        return tasks->get<std::uint64_t>();
    }
    return 0;
}

}  // namespace orvane::bridge
