// Answering the requests agents left waiting: reading one (expired first
// when its day has passed), the page's list, the conditional decision that
// lets the first of two racing answers win, and the later replacements of a
// done request's result.
#include "agent/agent_confirmations.hpp"
#include "agent/agent_work_impl.hpp"
#include "store/task_writes.hpp"

namespace orvane::db {

namespace {

// Both statements must keep the nine columns in the order read_confirmation expects.
constexpr std::string_view kWithPayload =
    "SELECT id, client_id, operation, payload_json, status, result_json, created_at, decided_at, expires_at "
    "FROM api_confirmations WHERE id = ?1";
// NULL holds the payload's place, so the later columns keep their positions and payload_json comes
// back without a value.
constexpr std::string_view kWithoutPayload =
    "SELECT id, client_id, operation, NULL, status, result_json, created_at, decided_at, expires_at "
    "FROM api_confirmations WHERE id = ?1";

DbError read_only() { return DbError::internal("an agent read can't write"); }

}  // namespace

// Needs a unit of work although it looks like a read, because an overdue request is marked expired
// before it is loaded. With an expiry of 12:00, a call at exactly 12:00 already returns it as
// expired, its payload cleared. An unknown id gives an empty optional.
DbResult<std::optional<AgentConfirmation>> AgentWork::load_confirmation(std::string_view id, bool with_payload,
                                                                        domain::Timestamp now) {
    if (!impl_->uow) return std::unexpected(read_only());
    auto& conn = *impl_->conn;
    TRY(conn.execute("UPDATE api_confirmations SET status = 'expired', payload_json = NULL, decided_at = ?2 "
                     "WHERE id = ?1 AND status = 'pending' AND julianday(expires_at) <= julianday(?2)",
                     id, stored_instant_text(now)));
    auto st = TRY(conn.prepare(with_payload ? kWithPayload : kWithoutPayload));
    TRY(st.bind_all(id));
    if (!TRY(st.step())) return std::optional<AgentConfirmation>{};
    return std::optional(TRY(read_confirmation(st)));
}

// Expires every client's overdue requests first, so the list holds just those that can still be
// decided at `now`.
DbResult<std::vector<AgentConfirmation>> AgentWork::waiting_confirmations(domain::Timestamp now) {
    if (!impl_->uow) return std::unexpected(read_only());
    auto& conn = *impl_->conn;
    TRY(conn.execute("UPDATE api_confirmations SET status = 'expired', payload_json = NULL, decided_at = ?1 "
                     "WHERE status = 'pending' AND julianday(expires_at) <= julianday(?1)",
                     stored_instant_text(now)));
    // The card never shows a file's content, so it isn't read at all. Requests made within one
    // second keep the order they were made in (their ids are no order).
    auto st = TRY(conn.prepare(
        "SELECT id, client_id, operation, json_remove(payload_json, '$.content'), status, result_json, created_at, "
        "decided_at, expires_at FROM api_confirmations WHERE status = 'pending' "
        "ORDER BY julianday(created_at), rowid"));
    std::vector<AgentConfirmation> out;
    while (TRY(st.step())) out.push_back(TRY(read_confirmation(st)));
    return out;
}

// The check and the change are one UPDATE, so a second answer finds the row no longer pending and
// gets false. False also covers an unknown id and a request whose time is up, even if it has not
// been marked expired yet. The payload is dropped with the decision, so a caller that needs it
// must load it beforehand.
DbResult<bool> AgentWork::decide_confirmation(std::string_view id, std::string_view status,
                                              const std::optional<std::string>& result_json, domain::Timestamp now) {
    if (!impl_->uow) return std::unexpected(read_only());
    if (status != "done" && status != "denied") return std::unexpected(DbError::validation("not a decision"));
    const auto changed = TRY(impl_->conn->execute(
        "UPDATE api_confirmations SET status = ?2, result_json = ?3, payload_json = NULL, decided_at = ?4 "
        "WHERE id = ?1 AND status = 'pending' AND julianday(expires_at) > julianday(?4)",
        id, status, result_json, stored_instant_text(now)));
    return changed == 1;
}

// Replaces the result without looking at the earlier one; swap_confirmation_result is the variant
// that compares first. False means there is no done request with this id.
DbResult<bool> AgentWork::store_confirmation_result(std::string_view id, std::string_view result_json) {
    if (!impl_->uow) return std::unexpected(read_only());
    const auto changed = TRY(impl_->conn->execute(
        "UPDATE api_confirmations SET result_json = ?2 WHERE id = ?1 AND status = 'done'", id, result_json));
    return changed > 0;
}

// Replaces the result if it still equals `expected`. Both sides are compared as parsed JSON, so
// {"a":1,"b":2} equals {"b":2,"a":1}. The read and the write are separate statements; the unit's
// write transaction keeps other connections from changing the row between them.
DbResult<bool> AgentWork::swap_confirmation_result(std::string_view id, const nlohmann::json& expected,
                                                   std::string_view replacement) {
    if (!impl_->uow) return std::unexpected(read_only());
    auto& conn = *impl_->conn;
    auto stored = TRY(conn.query_optional_text(
        "SELECT result_json FROM api_confirmations WHERE id = ?1 AND status = 'done'", id));
    if (!stored) return false;
    // With exceptions turned off, text that doesn't parse gives a discarded value, which is
    // reported as an error rather than as a mismatch.
    auto parsed = nlohmann::json::parse(*stored, nullptr, false);
    if (parsed.is_discarded()) return std::unexpected(DbError::json("a stored request result doesn't read"));
    if (parsed != expected) return false;
    TRY(conn.execute("UPDATE api_confirmations SET result_json = ?2 WHERE id = ?1", id, replacement));
    return true;
}

// Here 'done' is the request's own status, while 'running' is the status inside its result. A done
// request holding {"status":"running"} gets the given result, one holding {"status":"failed"}
// keeps its own. Returns the number of rows changed.
DbResult<std::int64_t> AgentWork::settle_running_results(std::string_view result_json) {
    if (!impl_->uow) return std::unexpected(read_only());
    return impl_->conn->execute(
        "UPDATE api_confirmations SET result_json = ?1 "
        "WHERE status = 'done' AND json_extract(result_json, '$.status') = 'running'",
        result_json);
}

}  // namespace orvane::db
