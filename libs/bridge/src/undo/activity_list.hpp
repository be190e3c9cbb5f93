// What agents did, as Settings lists it: one page of activity rows newest
// first, each with its client's name, a title of what it changed and
// whether Undo can still take it back. Reads only.
#pragma once

#include "ops/op_frame.hpp"
#include "orvane/ipc/failure.hpp"

namespace orvane::bridge::undo {

inline constexpr std::string_view kUserClientId = "@user";
inline constexpr std::string_view kAlreadyUndone = "This was already undone.";
inline constexpr std::string_view kTooOld = "This is too old to undo: Orvane keeps agent activity for 30 days.";

// Why the row can't be undone now; none when it can.
std::optional<std::string_view> undo_refusal(const db::ApiActivity& row, domain::Timestamp now);

struct ActivityTitle {
    std::optional<std::string> title;
    bool locked = false;
};
// A locked task's title never shows, whatever it is now.
db::DbResult<ActivityTitle> activity_title(db::AgentWork& w, const db::ApiActivity& row);

// Trimmed, at most 80 characters with an ellipsis.
std::string shorten_title(std::string_view text);

// Logged; the page's text.
ipc::Failure activity_store_failure(const base::Logger& log, const db::DbError& e);

ipc::Outcome<nlohmann::ordered_json> list_agent_activity(const db::Database& database,
                                                         const std::optional<std::string>& client_id,
                                                         std::optional<std::int64_t> before,
                                                         std::optional<std::uint64_t> limit, domain::Timestamp now,
                                                         const base::Logger& log);

}  // namespace orvane::bridge::undo
