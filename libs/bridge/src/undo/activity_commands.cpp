// The page's activity list and Undo as the bridge's commands: the
// arguments read, the clock's instant, and a failure as the page's text.
#include "client_records.hpp"
#include "orvane/bridge/bridge_service.hpp"
#include "orvane/domain/time/zones.hpp"
#include "read_relay.hpp"
#include "undo/activity_list.hpp"
#include "undo/undo_requests.hpp"

namespace orvane::bridge {

using namespace detail;

// Turns the page's JSON arguments into typed ones, calls the undo functions and hands back their
// JSON reply as a string, or their failure unchanged. The listing takes client, before and limit
// as optional, with null counting as absent for the two numbers, and flushes the read counter
// ahead of its query. The two undo commands treat a missing argument differently: one passes on an
// empty array, the other refuses. Each command reads the clock once and passes that instant down,
// so one call judges ages by a single now.
ipc::Outcome<std::string> BridgeService::list_activity(const db::Database& database, const nlohmann::json& args) {
    std::optional<std::string> client = text_arg(args, "clientId");
    std::optional<std::int64_t> before;
    std::optional<std::uint64_t> limit;
    if (auto it = args.find("before"); it != args.end() && !it->is_null()) {
        if (!it->is_number_integer()) return std::unexpected(arg_failure("bridge_list_activity", "before", "a number"));
        before = it->get<std::int64_t>();
    }
    if (auto it = args.find("limit"); it != args.end() && !it->is_null()) {
        // Parsed JSON holds 50 as an unsigned number, while -1 is signed and 2.5 a float, so both
        // of those are refused here.
        if (!it->is_number_unsigned())
            return std::unexpected(arg_failure("bridge_list_activity", "limit", "a number of 0 or more"));
        limit = it->get<std::uint64_t>();
    }
    // The reads counted in the last minute are in the list too.
    if (reads_) reads_->flush_now();
    auto page = undo::list_agent_activity(database, client, before, limit, domain::timestamp_now(context_.clock()), log_);
    if (!page) return std::unexpected(page.error());
    return page->dump();
}

ipc::Outcome<std::string> BridgeService::undo_activity(const db::Database& database, const nlohmann::json& args) {
    auto it = args.find("ids");
    const nlohmann::json ids = it == args.end() ? nlohmann::json::array() : *it;
    auto reply = undo::undo_activities(database, ids, domain::timestamp_now(context_.clock()), {}, log_);
    if (!reply) return std::unexpected(reply.error());
    return reply->dump();
}

ipc::Outcome<std::string> BridgeService::undo_batch(const db::Database& database, const nlohmann::json& args) {
    auto batch = text_arg(args, "batchId");
    if (!batch) return std::unexpected(arg_failure("bridge_undo_batch", "batchId", "a text"));
    auto reply = undo::undo_activity_batch(database, *batch, domain::timestamp_now(context_.clock()), {}, log_);
    if (!reply) return std::unexpected(reply.error());
    return reply->dump();
}

}  // namespace orvane::bridge
