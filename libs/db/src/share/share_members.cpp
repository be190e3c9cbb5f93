/*
 * Keeps a share's roster together with its member rows, hands out the stream cursors, and records
 * who last changed or completed a shared task. The roster version in share_state decides whether
 * member rows are replaced, so both belong in one transaction of the caller. Author rows lean on
 * the task's status clock in field_clocks: it decides on writing whether a completion counts, and
 * on reading whether it still does.
 */
#include "share/share_members.hpp"

namespace orvane::db::share {
namespace {

SqlValue optional_value(const std::optional<std::string>& t) {
    if (!t) return std::monostate{};
    return *t;
}

// The SQL must give a text id first and an integer second; if an id came twice, the later number
// would stay.
DbResult<std::map<std::string, std::int64_t>> cursor_column(Connection& conn, std::string_view sql) {
    auto st = TRY(conn.prepare(sql));
    std::map<std::string, std::int64_t> out;
    while (TRY(st.step())) {
        auto id = TRY(st.text(0));
        out[std::move(id)] = TRY(st.int64(1));
    }
    return out;
}

}  // namespace

// A roster is taken only when its version is above the stored one: with 4 stored, 3 or 4 matches
// no row and gives false, while 5 replaces it. False also comes back when the stream has no row in
// share_state, and the members are then left as they were.
DbResult<bool> store_share_roster(Connection& conn, std::string_view stream_id, std::int64_t version,
                                  std::span<const std::uint8_t> roster, std::span<const std::uint8_t> signature,
                                  std::string_view now, std::span<const ShareMember> members) {
    auto up = TRY(conn.prepare(
        "UPDATE share_state SET roster_version = ?2, roster = ?3, roster_sig = ?4, updated_at = ?5\n"
        "          WHERE stream_id = ?1 AND roster_version < ?2"));
    TRY(up.bind(1, stream_id));
    TRY(up.bind(2, version));
    TRY(up.bind_blob(3, roster));
    TRY(up.bind_blob(4, signature));
    TRY(up.bind(5, now));
    if (TRY(up.run()) == 0) return false;
    // A member missing from the new roster has to go, so the rows are replaced as a set and not
    // merged. An empty span leaves the stream with no members. A failure between here and the last
    // insert leaves a partial set, which the caller's transaction has to roll back.
    TRY(conn.execute("DELETE FROM share_members WHERE stream_id = ?1", stream_id));
    for (const auto& m : members) {
        auto st = TRY(conn.prepare(
            "INSERT INTO share_members (stream_id, user_id, display_name, role, access_until, public)\n"
            "             VALUES (?1, ?2, ?3, ?4, ?5, ?6)"));
        TRY(st.bind(1, stream_id));
        TRY(st.bind(2, m.user_id));
        TRY(st.bind(3, optional_value(m.display_name)));
        TRY(st.bind(4, share_role_text(m.role)));
        TRY(st.bind(5, optional_value(m.access_until)));
        if (m.public_key)
            TRY(st.bind_blob(6, *m.public_key));
        else
            TRY(st.bind_null(6));
        TRY(st.run());
    }
    return true;
}

// The owner comes first because role <> 'owner' is 0 for that row and 1 for the others, which then
// follow by user id.
DbResult<std::vector<ShareMember>> list_share_members(Connection& conn, std::string_view stream_id) {
    auto st = TRY(conn.prepare(
        "SELECT user_id, display_name, role, access_until, public FROM share_members\n"
        "          WHERE stream_id = ?1 ORDER BY role <> 'owner', user_id"));
    TRY(st.bind_all(stream_id));
    std::vector<ShareMember> out;
    while (TRY(st.step())) {
        ShareMember m;
        m.user_id = TRY(st.text(0));
        m.display_name = TRY(st.optional_text(1));
        // An unknown role text reads as viewer here, so one odd row does not fail the whole list.
        m.role = read_share_role(TRY(st.text_view(2)));
        m.access_until = TRY(st.optional_text(3));
        if (!st.is_null(4)) m.public_key = TRY(st.blob(4));
        out.push_back(std::move(m));
    }
    return out;
}

DbResult<std::map<std::string, std::int64_t>> load_share_cursors(Connection& conn) {
    return cursor_column(conn, "SELECT stream_id, last_seq FROM share_cursors");
}

DbResult<std::map<std::string, std::int64_t>> load_read_again_marks(Connection& conn) {
    return cursor_column(conn, "SELECT stream_id, read_again_until FROM share_cursors");
}

// Has no WHERE, so the cursors of all streams go back to 0 together with their read-again marks.
DbResult<void> read_share_streams_again(Connection& conn) {
    TRY(conn.execute("UPDATE share_cursors SET last_seq = 0, read_again_until = 0"));
    return {};
}

// In the SQL, ?3 says that the author's status write holds and ?4 that it was also a completion. A
// reopen that holds has 1 and 0, so completed_by becomes null; a change without a status clock has
// 0 and 0, so the stored name stays. changed_by is replaced in both cases.
DbResult<std::int64_t> record_share_author(Connection& conn, const PulledAuthor& author, std::string_view now) {
    // The status it wrote holds when the task's status clock is its own: a
    // completion that lost names nobody, and one that holds replaces the
    // name, as a reopen that holds clears it.
    bool holds = false;
    // Without this test, an author with no status clock would compare equal to a task with no
    // clock row, none against none, and would count as holding.
    if (author.status_hlc)
        holds = TRY(conn.query_optional_text(
                    "SELECT hlc FROM field_clocks WHERE entity = 'task' AND entity_id = ?1 AND field = 'status'",
                    author.task_id)) == author.status_hlc;
    const bool named = holds && author.completed;
    return conn.execute(
        "INSERT INTO share_authors (task_id, changed_by, completed_by, completed_hlc, updated_at)\n"
        "     VALUES (?1, ?2, CASE WHEN ?4 THEN ?2 END, CASE WHEN ?4 THEN ?5 END, ?6)\n"
        "         ON CONFLICT (task_id) DO UPDATE SET changed_by = excluded.changed_by,\n"
        "           completed_by = CASE WHEN ?3 THEN excluded.completed_by ELSE share_authors.completed_by END,\n"
        "           completed_hlc = CASE WHEN ?3 THEN excluded.completed_hlc ELSE share_authors.completed_hlc END,\n"
        "           updated_at = excluded.updated_at",
        author.task_id, author.user_id, std::int64_t{holds ? 1 : 0}, std::int64_t{named ? 1 : 0},
        author.status_hlc, now);
}

// A name column has three outcomes: null when nobody is to be shown, an empty string when the
// person is recorded but no member row gives a name, and the name otherwise. The lookup goes by
// user id over all streams, since an author row holds no stream.
DbResult<std::vector<TaskAuthors>> list_share_task_authors(Connection& conn) {
    auto st = TRY(conn.prepare(
        "SELECT a.task_id,\n"
        "                CASE WHEN a.changed_by IS NOT NULL THEN coalesce((SELECT m.display_name FROM share_members m\n"
        "                       WHERE m.user_id = a.changed_by LIMIT 1), '') END,\n"
        // Shown while that completion holds: a reopen, or a completion of
        // this computer's account, moves the status clock on.
        "                CASE WHEN a.completed_by IS NOT NULL AND t.status = 'completed' AND c.hlc = a.completed_hlc\n"
        "                     THEN coalesce((SELECT m.display_name FROM share_members m\n"
        "                       WHERE m.user_id = a.completed_by LIMIT 1), '') END\n"
        "           FROM share_authors a\n"
        "           LEFT JOIN tasks t ON t.id = a.task_id\n"
        "           LEFT JOIN field_clocks c ON c.entity = 'task' AND c.entity_id = a.task_id AND c.field = 'status'"));
    std::vector<TaskAuthors> out;
    while (TRY(st.step())) {
        TaskAuthors a;
        a.task_id = TRY(st.text(0));
        a.changed_by_name = TRY(st.optional_text(1));
        a.completed_by_name = TRY(st.optional_text(2));
        out.push_back(std::move(a));
    }
    return out;
}

}  // namespace orvane::db::share
