/*
 * Queues an agent's request until the user answers it, and turns stored rows back into values.
 * Queueing runs in a fixed order: the client's overdue requests expire, an identical waiting
 * request is handed back, the per-client limit is checked, and then a new row is inserted. Those
 * steps rely on the caller's write transaction to keep the count true until the insert.
 * read_confirmation is shared with the code that answers requests.
 */
#include "agent/agent_confirmations.hpp"

#include <chrono>

#include "orvane/domain/time/grammar.hpp"
#include "store/task_writes.hpp"

namespace orvane::db {

namespace {

// A request made at 09:00 UTC can be answered until just before 09:00 UTC the next day.
constexpr std::int64_t kWaitSeconds = 24 * 60 * 60;

DbResult<domain::Timestamp> time_of(const Statement& st, int col) {
    const auto text = TRY(st.text(col));
    const auto t = domain::parse_rfc3339_timestamp(text);
    if (!t) return std::unexpected(DbError::date_time("a confirmation time doesn't read: " + text));
    return *t;
}

}  // namespace

// Reads by position, so a query may put NULL or a trimmed value in the payload's place as long as
// all nine columns keep their order.
DbResult<AgentConfirmation> read_confirmation(const Statement& st) {
    AgentConfirmation c;
    c.id = TRY(st.text(0));
    c.client_id = TRY(st.text(1));
    c.operation = TRY(st.text(2));
    c.payload_json = TRY(st.optional_text(3));
    c.status = TRY(st.text(4));
    // A status this version doesn't know is never read as one it does.
    if (c.status != "pending" && c.status != "done" && c.status != "denied" && c.status != "expired")
        return std::unexpected(DbError::internal("unknown confirmation status \"" + c.status + "\""));
    c.result_json = TRY(st.optional_text(5));
    c.created_at = TRY(time_of(st, 6));
    // A request nobody has decided has NULL here, so the column is tested before it is parsed as a
    // time.
    if (TRY(st.optional_text_view(7))) c.decided_at = TRY(time_of(st, 7));
    c.expires_at = TRY(time_of(st, 8));
    return c;
}

namespace {

constexpr std::string_view kColumns =
    "SELECT id, client_id, operation, payload_json, status, result_json, "
    "created_at, decided_at, expires_at "
    "FROM api_confirmations ";

}  // namespace

DbResult<QueuedConfirmation> queue_agent_confirmation(Connection& conn, std::string_view client_id,
                                                      std::string_view operation, std::string_view payload_json,
                                                      domain::Timestamp now) {
    const std::string at = stored_instant_text(now);
    // What nobody answered within its day no longer counts as waiting.
    TRY(
        conn.execute("UPDATE api_confirmations SET status = 'expired', "
                     "payload_json = NULL, decided_at = ?2 "
                     "WHERE client_id = ?1 AND status = 'pending' AND "
                     "julianday(expires_at) <= julianday(?2)",
                     client_id, at));
    QueuedConfirmation out;
    {
        // The payload is compared as text, so the same JSON with other spacing or key order counts
        // as a new request. This comes before the limit check so that a client at its limit still
        // gets its waiting request back.
        auto st =
            TRY(conn.prepare(std::string(kColumns) + "WHERE client_id = ?1 AND status = 'pending' AND operation = ?2 "
                                                     "AND payload_json = ?3 ORDER BY created_at, id LIMIT 1"));
        TRY(st.bind_all(client_id, operation, payload_json));
        if (TRY(st.step())) {
            out.request = TRY(read_confirmation(st));
            out.reused = true;
            return out;
        }
    }
    out.waiting =
        TRY(conn.query_int64("SELECT count(*) FROM api_confirmations WHERE "
                             "client_id = ?1 AND status = 'pending'",
                             client_id));
    // At the limit nothing is inserted; the caller gets the count and no request.
    if (out.waiting >= kConfirmationsPerClient) return out;

    const auto id = base::Uuid::new_v4();
    if (!id) return std::unexpected(DbError::internal("no random id for a confirmation"));
    AgentConfirmation c;
    c.id = id->to_string();
    c.client_id = std::string(client_id);
    c.operation = std::string(operation);
    c.payload_json = std::string(payload_json);
    c.status = "pending";
    c.created_at = now;
    // If the sum falls outside the range a Timestamp can hold, the latest possible time is used
    // instead of failing.
    c.expires_at =
        domain::Timestamp::from_unix(now.unix_seconds() + kWaitSeconds, static_cast<std::uint32_t>(now.subsec_nanos()))
            .value_or(domain::Timestamp::max());
    TRY(
        conn.execute("INSERT INTO api_confirmations (id, client_id, operation, "
                     "payload_json, status, created_at, "
                     "expires_at) VALUES (?1, ?2, ?3, ?4, 'pending', ?5, ?6)",
                     c.id, c.client_id, c.operation, *c.payload_json, at, stored_instant_text(c.expires_at)));
    out.request = std::move(c);
    // The count was taken before the insert, so the new request is added to it here.
    ++out.waiting;
    return out;
}

}  // namespace orvane::db
