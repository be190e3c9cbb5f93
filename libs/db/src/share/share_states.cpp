/*
 * Reads and writes the share_state row of a stream and clears up after a share that is over.
 * Several setters match the row only when the value would change, so their 0 can mean unchanged as
 * well as no such stream. An ended share goes through remove_finished_share, which for an owner
 * first frees the queued writes with release_stream_outbox and then deletes the stream's rows.
 */
#include "share/share_states.hpp"

#include "orvane/db/share/share_records.hpp"

namespace orvane::db::share {
namespace {

// read_state takes these by position, from 0 for stream_id to 10 for epoch, so a column added or
// moved here needs the same change there.
constexpr std::string_view kColumns =
    "stream_id, kind, local_id, role, owner_id, owner_public, roster_version, roster, roster_sig, status, epoch";

SqlValue blob_value(const std::optional<std::vector<std::uint8_t>>& b) {
    if (!b) return std::monostate{};
    return Blob(b->begin(), b->end());
}

DbResult<std::optional<Blob>> optional_blob(const Statement& st, int col) {
    // Null is tested first, so that a share with no roster reads as none and not as an empty blob.
    if (st.is_null(col)) return std::optional<Blob>{};
    return std::optional<Blob>(TRY(st.blob(col)));
}

// A kind or status that does not parse fails the read, and with it the whole query, while an
// unknown role reads as viewer.
DbResult<ShareState> read_state(const Statement& st) {
    ShareState s;
    s.stream_id = TRY(st.text(0));
    s.kind = TRY(parse_share_kind(TRY(st.text_view(1))));
    s.local_id = TRY(st.text(2));
    s.role = read_share_role(TRY(st.text_view(3)));
    s.owner_id = TRY(st.text(4));
    s.owner_public = TRY(st.blob(5));
    s.roster_version = TRY(st.int64(6));
    s.roster = TRY(optional_blob(st, 7));
    s.roster_sig = TRY(optional_blob(st, 8));
    s.status = TRY(parse_share_status(TRY(st.text_view(9))));
    s.epoch = TRY(st.int64(10));
    return s;
}

// The tail is joined to the SQL as it stands, so it must begin with a space and hold no outside
// values; those go in as args, bound in order to ?1, ?2 and on.
template <class... Args>
DbResult<std::vector<ShareState>> select_states(Connection& conn, std::string_view tail, const Args&... args) {
    std::string sql = "SELECT ";
    sql += kColumns;
    sql += " FROM share_state";
    sql += tail;
    auto st = TRY(conn.prepare(sql));
    TRY(st.bind_all(args...));
    std::vector<ShareState> out;
    while (TRY(st.step())) out.push_back(TRY(read_state(st)));
    return out;
}

// Loads all matches and keeps the first without setting an order, so it suits a tail that matches
// one row at most.
template <class... Args>
DbResult<std::optional<ShareState>> select_one(Connection& conn, std::string_view tail, const Args&... args) {
    auto rows = TRY(select_states(conn, tail, args...));
    if (rows.empty()) return std::optional<ShareState>{};
    return std::optional<ShareState>(std::move(rows.front()));
}

}  // namespace

// A row that conflicts with a stored one is ignored, not updated, and false comes back. Both times
// start at now through ?12; the group stream and the unlisted time are not part of the insert and
// have setters of their own.
DbResult<bool> insert_share_state(Connection& conn, const ShareState& s, std::string_view now) {
    auto st = TRY(conn.prepare(
        "INSERT OR IGNORE INTO share_state (stream_id, kind, local_id, role, owner_id, owner_public, roster_version, "
        "roster, roster_sig, status, epoch, created_at, updated_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?12)"));
    TRY(st.check_parameter_count(12));
    TRY(st.bind(1, s.stream_id));
    TRY(st.bind(2, share_kind_text(s.kind)));
    TRY(st.bind(3, s.local_id));
    TRY(st.bind(4, share_role_text(s.role)));
    TRY(st.bind(5, s.owner_id));
    TRY(st.bind_blob(6, s.owner_public));
    TRY(st.bind(7, s.roster_version));
    TRY(st.bind(8, blob_value(s.roster)));
    TRY(st.bind(9, blob_value(s.roster_sig)));
    TRY(st.bind(10, share_status_text(s.status)));
    TRY(st.bind(11, s.epoch));
    TRY(st.bind(12, now));
    return TRY(st.run()) > 0;
}

// Writes even when the status is the same, so updated_at moves on and 0 means that the stream has
// no row.
DbResult<std::int64_t> set_share_status(Connection& conn, std::string_view stream_id, ShareStatus status,
                                        std::string_view now) {
    return conn.execute("UPDATE share_state SET status = ?2, updated_at = ?3 WHERE stream_id = ?1", stream_id,
                        share_status_text(status), now);
}

// When the role is already the one given, updated_at keeps its time and 0 comes back.
DbResult<std::int64_t> set_share_role(Connection& conn, std::string_view stream_id, ShareRole role,
                                      std::string_view now) {
    return conn.execute("UPDATE share_state SET role = ?2, updated_at = ?3 WHERE stream_id = ?1 AND role IS NOT ?2",
                        stream_id, share_role_text(role), now);
}

// The epoch can only rise here: with 3 stored, 2 or 3 changes nothing and gives 0, while 5 is
// taken.
DbResult<std::int64_t> raise_share_epoch(Connection& conn, std::string_view stream_id, std::int64_t epoch,
                                         std::string_view now) {
    return conn.execute("UPDATE share_state SET epoch = ?2, updated_at = ?3 WHERE stream_id = ?1 AND epoch < ?2",
                        stream_id, epoch, now);
}

// IS NOT treats null as a value, which <> would not: a first stream id replaces null, none clears
// a stored id, and none over null changes nothing. updated_at is left alone.
DbResult<std::int64_t> set_share_group_stream(Connection& conn, std::string_view stream_id,
                                              const std::optional<std::string>& group_stream_id) {
    return conn.execute(
        "UPDATE share_state SET group_stream_id = ?2 WHERE stream_id = ?1 AND group_stream_id IS NOT ?2", stream_id,
        group_stream_id);
}

// The outbox is among the tables, so queued writes worth keeping must have left the stream before
// this runs. Table names cannot be bound as parameters, hence the joined SQL over a fixed set.
DbResult<void> delete_share_stream_rows(Connection& conn, std::string_view stream_id) {
    for (std::string_view table : {"share_state", "share_members", "share_cursors", "outbox"})
        TRY(conn.execute("DELETE FROM " + std::string(table) + " WHERE stream_id = ?1", stream_id));
    return {};
}

DbResult<std::set<std::string>> unlisted_shares(Connection& conn) {
    auto st = TRY(conn.prepare("SELECT stream_id FROM share_state WHERE unlisted_at IS NOT NULL"));
    std::set<std::string> out;
    while (TRY(st.step())) out.insert(TRY(st.text(0)));
    return out;
}

// None takes the mark off, and the share leaves the result of unlisted_shares. A different time
// replaces the stored one.
DbResult<std::int64_t> set_share_unlisted(Connection& conn, std::string_view stream_id,
                                          const std::optional<std::string>& since) {
    return conn.execute("UPDATE share_state SET unlisted_at = ?2 WHERE stream_id = ?1 AND unlisted_at IS NOT ?2",
                        stream_id, since);
}

// Hands the field writes still queued for an ended share back to the account by clearing their
// stream id. The floor clock has wall time 1, so its text begins with '1:', while a wall time such
// as 1700 begins with '17' and does not match.
DbResult<void> release_stream_outbox(Connection& conn, std::string_view stream_id) {
    // Whole-item operations are the rows with a null field; they and the withdrawals go first,
    // which leaves plain field writes for the next two steps.
    TRY(conn.execute("DELETE FROM outbox WHERE stream_id = ?1 AND (field IS NULL OR field = ?2)", stream_id,
                     "withdrawn"));
    // Copies queued only so that the members read everything on the stream go
    // too: a field at the floor clock (it never had a clock of its own), or at
    // the clock whose value this computer already shares with the server. The
    // account's other computers hold those; what goes back is this
    // computer's own writes they have not seen.
    TRY(conn.execute("DELETE FROM outbox WHERE stream_id = ?1 AND field IS NOT NULL AND (substr(hlc, 1, 2) = '1:' OR "
                     "EXISTS (SELECT 1 FROM field_clocks c WHERE c.entity = outbox.entity AND "
                     "c.entity_id = outbox.entity_id AND c.field = outbox.field AND c.base_hlc = outbox.hlc))",
                     stream_id));
    // Must come last: once the stream id is null, these rows can no longer be told from the others
    // without a stream, and the deletes above would miss them.
    TRY(conn.execute("UPDATE outbox SET stream_id = NULL WHERE stream_id = ?1", stream_id));
    return {};
}

// Only a share that was left or stopped is removed; with no row, or in another status, it gives
// false and changes nothing.
DbResult<bool> remove_finished_share(Connection& conn, ShareKind kind, std::string_view local_id) {
    auto found = TRY(find_share_state_by_local(conn, kind, local_id));
    if (!found || (found->status != ShareStatus::left && found->status != ShareStatus::stopped)) return false;
    // Has to run before the delete, which takes all outbox rows still carrying the stream id. For
    // a collaborator or viewer that is what happens to them.
    if (found->role == ShareRole::owner) TRY(release_stream_outbox(conn, found->stream_id));
    TRY(delete_share_stream_rows(conn, found->stream_id));
    return true;
}

DbResult<std::optional<ShareState>> get_share_state(Connection& conn, std::string_view stream_id) {
    return select_one(conn, " WHERE stream_id = ?1", stream_id);
}

DbResult<std::optional<ShareState>> find_share_state_by_local(Connection& conn, ShareKind kind,
                                                              std::string_view local_id) {
    return select_one(conn, " WHERE kind = ?1 AND local_id = ?2", share_kind_text(kind), local_id);
}

// The stream id settles the order of shares created at the same time, so repeated reads agree.
DbResult<std::vector<ShareState>> list_share_states(Connection& conn) {
    return select_states(conn, " ORDER BY created_at, stream_id");
}

DbResult<std::optional<std::string>> share_created_at(Connection& conn, std::string_view stream_id) {
    return conn.query_optional_text("SELECT created_at FROM share_state WHERE stream_id = ?1", stream_id);
}

DbResult<std::optional<std::string>> group_stream_of(Connection& conn, std::string_view stream_id) {
    return conn.query_optional_text("SELECT group_stream_id FROM share_state WHERE stream_id = ?1", stream_id);
}

// A missing row gives an empty string, which the caller cannot tell from an item with an empty
// name.
DbResult<std::string> shared_item_name(Connection& conn, ShareKind kind, std::string_view id) {
    const std::string_view sql =
        kind == ShareKind::group ? "SELECT name FROM list_groups WHERE id = ?1" : "SELECT name FROM lists WHERE id = ?1";
    return TRY(conn.query_optional_text(sql, id)).value_or(std::string{});
}

}  // namespace orvane::db::share
