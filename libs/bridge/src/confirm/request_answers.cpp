/*
 * Lists the waiting requests as cards and takes a request from `pending` to `done` or `denied`.
 * Denying and approving both load the row first to tell gone, expired and answered apart, then
 * decide in a second unit of work, where decide_confirmation's bool settles a race between two
 * answers. An approved operation and its decision share one unit of work, so both stay or neither
 * does; telling the page and running a share command come after it. Callbacks given to agent_work
 * return whether their writes are to stay.
 */
#include "confirm/request_answers.hpp"

#include "confirm/approved_request.hpp"
#include "confirm/confirmation_cards.hpp"
#include "orvane/bridge/bridge_error.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::bridge::confirm {

using nlohmann::json;

namespace {

ipc::Failure page_text(std::string_view text) { return ipc::Failure::text(ipc::ErrorText(std::string(text))); }

// Answering changes no task: the user's own unit of work.
std::optional<db::Actor> user_actor() { return std::nullopt; }

// The request is stored as done and running; the services' result takes
// the running one's place. The page's answer is that result whatever
// happens to the store.
json carry_out_share(const db::Database& database, std::string_view id, const ops::SharePlan& plan,
                     const ApprovalRun& run) {
    json result = run.shares ? run.shares->carry_out(plan) : json{{"error", "SHARE_FAILED"}};
    bool stored = false;
    // A unit of work of its own, since the approval's has already ended. If the program closes
    // before this one, the request is left running and settle_cut_short_requests gives it a result
    // at the next start.
    auto store = database.agent_work(user_actor(), [&](db::AgentWork& w) -> db::DbResult<bool> {
        // False means the row was gone, which is only logged: the share command has already run
        // and can't be taken back from here.
        stored = TRY(w.store_confirmation_result(id, result.dump()));
        return stored;
    });
    if (!store)
        run.log.error("agent bridge: an approved request's result wasn't stored",
                      {{"error", db::db_error_kind_label(store.error().kind)}});
    else if (!stored)
        run.log.warn("agent bridge: an approved request was gone before its result came");
    return result;
}

}  // namespace

std::string_view closed_request_text(std::string_view status) {
    // Every status but "expired" gets the answered text, "pending" included, so callers must rule
    // out a pending request first.
    return status == "expired" ? kRequestExpired : kAlreadyAnswered;
}

ipc::Failure confirmation_answer_error(const base::Logger& log, const db::DbError& e) {
    // The kind of database error goes to the log only; the page gets one general text.
    log.warn("agent bridge: a confirmation couldn't be answered", {{"error", db::db_error_kind_label(e.kind)}});
    return page_text(kCouldNotAnswer);
}

// A request the user denied has neither result nor reason, so only id and status are written. A
// present value that is JSON null is still written, because the test is on the optional.
nlohmann::ordered_json decision_to_json(const DecisionAnswer& a) {
    nlohmann::ordered_json out = {{"id", a.id}, {"status", a.status}};
    if (a.result) out["result"] = *a.result;
    if (a.reason) out["reason"] = *a.reason;
    return out;
}

ipc::Outcome<nlohmann::ordered_json> list_confirmation_cards(const db::Database& database, domain::Timestamp now,
                                                             const base::Logger& log) {
    auto clients = database.list_api_clients();
    if (!clients) return std::unexpected(confirmation_answer_error(log, clients.error()));
    // Each card keeps its members in the order the page reads them.
    auto cards = nlohmann::ordered_json::array();
    auto done = database.agent_work(user_actor(), [&](db::AgentWork& w) -> db::DbResult<bool> {
        auto waiting = TRY(w.waiting_confirmations(now));
        for (const auto& request : waiting) {
            // Stays empty when the request's connection is no longer among the clients;
            // describe_confirmation is then called without one.
            std::optional<db::ApiClient> client;
            for (const auto& c : *clients)
                if (c.id == request.client_id) client = c;
            // One card that can't be described ends the callback, so the page gets an error and
            // not a list with a card silently missing.
            auto card = TRY(describe_confirmation(w, request, client));
            cards.push_back(std::move(card));
        }
        return true;  // the expiries stay
    });
    if (!done) return std::unexpected(confirmation_answer_error(log, done.error()));
    return cards;
}

ipc::Outcome<DecisionAnswer> deny_confirmation(const db::Database& database, std::string_view id,
                                               domain::Timestamp now, const base::Logger& log) {
    std::optional<db::AgentConfirmation> found;
    auto read = database.agent_work(user_actor(), [&](db::AgentWork& w) -> db::DbResult<bool> {
        // Loaded before deciding so that the page can be told why a request no longer waits;
        // decide_confirmation's bool alone couldn't say.
        found = TRY(w.load_confirmation(id, false, now));
        return true;
    });
    if (!read) return std::unexpected(confirmation_answer_error(log, read.error()));
    if (!found) return std::unexpected(page_text(kRequestGone));
    if (found->status != "pending") return std::unexpected(page_text(closed_request_text(found->status)));
    bool decided = false;
    auto write = database.agent_work(user_actor(), [&](db::AgentWork& w) -> db::DbResult<bool> {
        // The request may have been answered since it was loaded, and then this gives false. No
        // reason is stored here, unlike for an approval that ends in a refusal.
        decided = TRY(w.decide_confirmation(id, "denied", std::nullopt, now));
        return decided;
    });
    if (!write) return std::unexpected(confirmation_answer_error(log, write.error()));
    if (!decided) return std::unexpected(page_text(kAlreadyAnswered));
    log.info("agent request answered", {{"client", found->client_id}, {"op", found->operation}, {"result", "DENIED"}});
    return DecisionAnswer{found->id, "denied", std::nullopt, std::nullopt};
}

// Works in up to three units of work: load the request, run it together with its decision, and,
// after a refusal, store the denial. A share plan adds one more for its result.
ipc::Outcome<DecisionAnswer> approve_confirmation(const db::Database& database, std::string_view id,
                                                  const ApprovalRun& run) {
    std::optional<db::AgentConfirmation> asked;
    auto read = database.agent_work(user_actor(), [&](db::AgentWork& w) -> db::DbResult<bool> {
        asked = TRY(w.load_confirmation(id, true, run.now));
        return true;  // an expiry found here stays
    });
    if (!read) return std::unexpected(confirmation_answer_error(run.log, read.error()));
    if (!asked) return std::unexpected(page_text(kRequestGone));
    if (asked->status != "pending") return std::unexpected(page_text(closed_request_text(asked->status)));

    auto client = database.get_api_client(asked->client_id);
    if (!client) return std::unexpected(confirmation_answer_error(run.log, client.error()));
    // A connection that is gone is named by its id, so there is an actor for the denial that
    // follows.
    const db::Actor actor = db::agent_actor(*client ? (*client)->name : asked->client_id);

    // Carried out, or refused, or closed meanwhile: one of these ends it.
    std::optional<json> carried;
    std::optional<BridgeError> refused;
    std::optional<std::string_view> closed;
    std::vector<std::int64_t> written;
    std::optional<ops::SharePlan> share_plan;
    auto work = database.agent_work(actor, [&](db::AgentWork& w) -> db::DbResult<bool> {
        // Loaded again because the request may have been answered or have expired since the first
        // look. Only its status is used; what runs is `asked`.
        auto now_row = TRY(w.load_confirmation(id, false, run.now));
        if (!now_row) {
            closed = kRequestGone;
            return false;
        }
        if (now_row->status != "pending") {
            closed = closed_request_text(now_row->status);
            // True although nothing was carried out, so that an expiry marked by this load stays.
            return true;
        }
        if (!*client) {
            refused = ops::new_agent_error(BridgeErrorCode::unauthorized);
            refused->message = "This connection was revoked or suspended since it asked, so nothing was changed.";
            return false;
        }
        ops::OpContext ctx{database.acting_as(actor), **client, run.sink, run.now, run.today, run.zones, run.clock,
                           run.log, {}};
        // Cleared first, so that only a plan set by this run of the callback can lead to a share
        // command below.
        share_plan.reset();
        auto outcome = run_confirmed_request(ctx, w, *asked, run.connections_on, share_plan);
        if (auto* e = std::get_if<BridgeError>(&outcome)) {
            refused = std::move(*e);
            // False undoes whatever the operation wrote before it was refused. The denial
            // therefore needs a unit of work of its own further down.
            return false;
        }
        auto answer = std::get<json>(std::move(outcome));
        // Part of the operation's own unit of work: if the request can't be marked done, returning
        // false undoes the operation too, and it can't take effect twice.
        if (!TRY(w.decide_confirmation(id, "done", answer.dump(), run.now))) {
            closed = kAlreadyAnswered;
            return false;
        }
        carried = std::move(answer);
        // The context ends with this callback, so its record of what was written is moved out for
        // the notification.
        written = std::move(ctx.written);
        return true;
    });
    if (!work) return std::unexpected(confirmation_answer_error(run.log, work.error()));
    if (closed) return std::unexpected(page_text(*closed));
    if (carried) {
        if (*client) {
            // The page is told only after the unit of work has succeeded, so it doesn't hear of
            // changes that were undone. The fresh context carries over what the operation wrote.
            ops::OpContext told{database.acting_as(actor), **client, run.sink, run.now, run.today, run.zones,
                                run.clock, run.log, std::move(written)};
            ops::notify_window(told);
        }
        run.log.info("agent request approved", {{"client", asked->client_id}, {"op", asked->operation}, {"result", "OK"}});
        // The share command runs outside the database work, and its result, even an error,
        // replaces the answer stored with the decision. The status stays "done" either way.
        if (share_plan) carried = carry_out_share(database, asked->id, *share_plan, run);
        return DecisionAnswer{asked->id, "done", std::move(carried), std::nullopt};
    }

    // Refused: nothing of the operation stayed; the refusal is what the
    // agent learns.
    auto error_json = bridge_error_to_json(*refused);
    // Takes the inner part: {"error": X} gives X as the reason, and null stands in if the key is
    // missing.
    json reason = error_json.contains("error") ? error_json["error"] : json(nullptr);
    bool decided = false;
    auto store = database.agent_work(actor, [&](db::AgentWork& w) -> db::DbResult<bool> {
        // Stored as "denied" though the user said yes, with the refusal as its reason, so the
        // request stops waiting and can't be approved again.
        decided = TRY(w.decide_confirmation(id, "denied", reason.dump(), run.now));
        return decided;
    });
    if (!store) return std::unexpected(confirmation_answer_error(run.log, store.error()));
    if (!decided) return std::unexpected(page_text(kAlreadyAnswered));
    run.log.info("agent request approved but refused", {{"client", asked->client_id},
                                                          {"op", asked->operation},
                                                          {"result", std::string(error_code_text(refused->code))}});
    return DecisionAnswer{asked->id, "denied", std::nullopt, std::move(reason)};
}

void settle_cut_short_requests(const db::Database& database, const base::Logger& log) {
    std::int64_t settled = 0;
    auto done = database.agent_work(user_actor(), [&](db::AgentWork& w) -> db::DbResult<bool> {
        // Gives every result still marked running the same error. It must come before new
        // approvals start, or a share still under way would be taken for one cut short.
        settled = TRY(w.settle_running_results(R"({"error":"SHARE_INTERRUPTED"})"));
        return true;
    });
    // A failure is only logged and the start goes on.
    if (!done) {
        log.warn("agent bridge: cut-short requests weren't settled", {{"error", db::db_error_kind_label(done.error().kind)}});
        return;
    }
    if (settled > 0) log.info("agent requests cut short when Orvane closed were settled", {{"n", settled}});
}

}  // namespace orvane::bridge::confirm
