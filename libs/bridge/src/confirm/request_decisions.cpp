// The page's answers to the requests agents left waiting, as the bridge's
// commands: the id read from the page's arguments, the clock and day of the
// approval, and whether agent connections are on.
#include "client_records.hpp"
#include "confirm/page_share_ops.hpp"
#include "confirm/request_answers.hpp"
#include "ops/window_relay.hpp"
#include "orvane/bridge/bridge_service.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::bridge {

using namespace detail;

namespace {

ipc::Outcome<std::string> id_of(const nlohmann::json& args, std::string_view command) {
    auto id = text_arg(args, "id");
    if (!id) return std::unexpected(arg_failure(command, "id", "a text"));
    return *id;
}

}  // namespace

ipc::Outcome<std::string> BridgeService::list_confirmations(const db::Database& database) {
    auto cards = confirm::list_confirmation_cards(database, domain::timestamp_now(context_.clock()), log_);
    if (!cards) return std::unexpected(cards.error());
    return text_of(*cards);
}

ipc::Outcome<std::string> BridgeService::deny_confirmation(const db::Database& database, const nlohmann::json& args) {
    auto id = id_of(args, "bridge_deny_confirmation");
    if (!id) return std::unexpected(id.error());
    auto answer = confirm::deny_confirmation(database, *id, domain::timestamp_now(context_.clock()), log_);
    if (!answer) return std::unexpected(answer.error());
    return text_of(confirm::decision_to_json(*answer));
}

ipc::Outcome<std::string> BridgeService::approve_confirmation(const db::Database& database,
                                                              const nlohmann::json& args) {
    auto id = id_of(args, "bridge_approve_confirmation");
    if (!id) return std::unexpected(id.error());
    static const base::SystemTimeZoneProvider zones;
    // What the approval carried out reaches the page like the agent's own
    // writes; without the program's relay (own tools) nobody listens.
    ops::NullChangeSink nobody;
    ops::ChangeSink& sink = relay_ ? static_cast<ops::ChangeSink&>(*relay_) : nobody;
    // A share goes through the page's own share commands.
    confirm::PageShareOps shares(context_, log_);
    const confirm::ApprovalRun run{domain::timestamp_now(context_.clock()),
                                   domain::local_now(context_.clock(), zones).date,
                                   running_.load(),
                                   zones,
                                   context_.clock(),
                                   sink,
                                   log_,
                                   &shares};
    auto answer = confirm::approve_confirmation(database, *id, run);
    if (!answer) return std::unexpected(answer.error());
    return text_of(confirm::decision_to_json(*answer));
}

}  // namespace orvane::bridge
