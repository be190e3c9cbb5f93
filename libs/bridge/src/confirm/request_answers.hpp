// Answering the requests agents leave waiting for the user: the page's list
// of cards, refusing and approving one, the agent's own question about it,
// and the settling at start of approvals cut short by a closed program.
// Blocking; any thread. Page texts reach the page as the command's error.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "ops/op_frame.hpp"
#include "ops/share_ops.hpp"
#include "orvane/bridge/tools/other_args.hpp"
#include "orvane/ipc/failure.hpp"

namespace orvane::bridge::confirm {

inline constexpr std::string_view kRequestGone = "That request doesn\u2019t exist any more: its connection was removed.";
inline constexpr std::string_view kRequestExpired =
    "That request expired: nobody answered within 24 hours, so nothing was changed.";
inline constexpr std::string_view kAlreadyAnswered = "That request was already answered.";
inline constexpr std::string_view kCouldNotAnswer = "Orvane couldn\u2019t answer that request. Try again.";

// The page's text for a request that no longer waits.
std::string_view closed_request_text(std::string_view status);
// Logged, then the store-failure text.
ipc::Failure confirmation_answer_error(const base::Logger& log, const db::DbError& e);

// id, status, then result and reason when there are any.
struct DecisionAnswer {
    std::string id, status;
    std::optional<nlohmann::json> result, reason;
};
nlohmann::ordered_json decision_to_json(const DecisionAnswer& answer);

// What an approval runs with: the clock's instant and day, whether agent
// connections are on, where the page hears of the change, and who carries
// out an approved share request (none: it fails with SHARE_FAILED).
struct ApprovalRun {
    domain::Timestamp now;
    domain::CivilDate today;
    bool connections_on = false;
    const base::TimeZoneProvider& zones;
    const base::Clock& clock;
    ops::ChangeSink& sink;
    base::Logger log;
    ops::ShareOps* shares = nullptr;
};

ipc::Outcome<nlohmann::ordered_json> list_confirmation_cards(const db::Database& database, domain::Timestamp now,
                                                             const base::Logger& log);
ipc::Outcome<DecisionAnswer> deny_confirmation(const db::Database& database, std::string_view id,
                                               domain::Timestamp now, const base::Logger& log);
ipc::Outcome<DecisionAnswer> approve_confirmation(const db::Database& database, std::string_view id,
                                                  const ApprovalRun& run);

// Once at each start, before the listeners: approvals whose work was still
// running when the program ended get the cut-short result.
void settle_cut_short_requests(const db::Database& database, const base::Logger& log);

// The get_confirmation tool.
ops::OpResult get_confirmation(ops::OpContext& ctx, const tools::GetConfirmationArgs& args);

}  // namespace orvane::bridge::confirm
