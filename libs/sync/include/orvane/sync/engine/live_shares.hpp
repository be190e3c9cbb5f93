// The realtime channel's view of this computer's shares: the stream topics it
// listens on, what a member's activity tells the page, and the page's own
// activity handed out to the other members.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/db/database.hpp"
#include "orvane/ipc/command_args.hpp"
#include "orvane/ipc/reply.hpp"
#include "orvane/sync/realtime/live_protocol.hpp"

namespace orvane::sync {

// The user topic and the topics of the shares pending a key or active; the
// user topic alone when the shares cannot be read.
std::set<std::string> live_topics_of(const db::Database& db, const std::string& user_id);

// The page's "live-activity" payload for a member's broadcast, or none when
// the stream is not shared here or the sender is not among its members.
std::optional<nlohmann::json> live_activity_payload(const db::Database& db, std::string_view stream_id,
                                                    std::string_view user_id, bool editing);

// `live_activity`: `database` is none while locked; `post` hands the
// message to the realtime channel (dropped when it does not run).
ipc::Outcome<std::string> run_live_activity(const ipc::CommandArgs& args,
                                            const std::function<std::optional<db::Database>()>& database,
                                            const std::function<void(live::LiveMessage)>& post);

}  // namespace orvane::sync
