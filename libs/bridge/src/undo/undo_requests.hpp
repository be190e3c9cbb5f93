// The user's Undo from the activity list: chosen entries, or every entry of
// one agent request, each in its own unit of work, each logged as the
// user's own activity. One entry's failure never stops the others.
#pragma once

#include <functional>

#include "ops/op_frame.hpp"
#include "orvane/ipc/failure.hpp"

namespace orvane::bridge::undo {

inline constexpr std::size_t kUndoMaxIds = 200;

// Called once a request undid anything.
using ChangeNotifier = std::function<void()>;

ipc::Outcome<nlohmann::ordered_json> undo_activities(const db::Database& database, const nlohmann::json& ids,
                                                     domain::Timestamp now, const ChangeNotifier& notify,
                                                     const base::Logger& log);
ipc::Outcome<nlohmann::ordered_json> undo_activity_batch(const db::Database& database, std::string_view batch_id,
                                                         domain::Timestamp now, const ChangeNotifier& notify,
                                                         const base::Logger& log);

}  // namespace orvane::bridge::undo
