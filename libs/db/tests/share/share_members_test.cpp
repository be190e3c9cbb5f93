// Rosters replace a stream's members only when newer; members read owner
// first; task authors name the member whose completion holds.
#include "share_fixture.hpp"
#include "share/share_members.hpp"

namespace orvane::db::testing {
namespace {

using ShareMembersTest = ShareDbTest;

// Stores rosters, task authors and cursor rows, then reads them back through ShareWork. A roster
// replaces all members of its stream, and only when its version is higher than the stored one.
// Author names are worked out on reading: a recorded author is looked up among the members, and a
// completion counts only while the task still holds its status clock. The author test depends on
// the order of its steps, as each builds on the rows of the one before.
ShareMember member(std::string id, std::string_view role, std::optional<std::string> name = std::nullopt) {
    return ShareMember{std::move(id), std::move(name), parse_share_role(role).value(), std::nullopt, std::nullopt};
}

TEST_F(ShareMembersTest, OnlyANewerRosterReplacesTheMembers) {
    add_share(share_row("s1", "list", "L1", ShareRole::owner));
    const std::vector<std::uint8_t> roster{1}, sig{2};
    // A refused roster is a plain false. An error would fail the test inside work, so false here
    // means that the store ran and kept the old members.
    auto store = [&](std::string_view stream, std::int64_t version, std::vector<ShareMember> members) {
        bool stored = false;
        work([&](ShareWork& w) -> DbResult<void> {
            stored = TRY(w.store_share_roster(stream, version, roster, sig, kT1, members));
            return {};
        });
        return stored;
    };
    auto zed = member("zed", "owner", "Zed");
    // With a key set, the whole-struct comparison below also proves that the key bytes survive
    // storing and reading.
    zed.public_key = std::vector<std::uint8_t>{7, 7};
    // Passed as bob, zed, amy and read back as zed, amy, bob: the owner leads and the other two
    // follow by id.
    EXPECT_TRUE(store("s1", 2, {member("bob", "viewer"), zed, member("amy", "collaborator", "Amy")}));
    const auto members = read<std::vector<ShareMember>>([](ShareWork& w) { return w.list_share_members("s1"); });
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0], zed);  // the owner first, though its id sorts last
    EXPECT_EQ(members[1].user_id, "amy");
    EXPECT_EQ(members[2].display_name, std::nullopt);

    // Version 2 is already stored, so the roster is refused. Were it taken, its empty member list
    // would delete all three members.
    EXPECT_FALSE(store("s1", 2, {}));          // same version
    EXPECT_FALSE(store("nope", 9, {zed}));     // no such stream
    EXPECT_EQ(count("SELECT count(*) FROM share_members"), 3);
    EXPECT_TRUE(store("s1", 3, {}));           // newer and empty
    EXPECT_EQ(count("SELECT count(*) FROM share_members"), 0);
    EXPECT_EQ(count("SELECT roster_version FROM share_state"), 3);

    // A duplicate member fails the store; the caller's transaction rolls it back.
    auto r = db->share_work([&](ShareWork& w) -> DbResult<bool> {
        TRY(w.store_share_roster("s1", 4, roster, sig, kT1, std::vector{zed, zed}));
        return true;
    });
    EXPECT_FALSE(r);
    // The version is still 3 and not 4, so nothing of the failed store remains.
    EXPECT_EQ(count("SELECT roster_version FROM share_state"), 3);
}

// A task names the member whose completion holds: the status clock it holds
// is that completion's. A completion that lost, one of this computer's
// account, or a reopen names nobody; other changes keep the name.
TEST_F(ShareMembersTest, AuthorsNameTheMemberWhoseCompletionHolds) {
    // Two ways to have no name: 'nameless' is a member without one, and 'stranger' in the steps
    // below is no member at all. Both read as an empty string.
    run("INSERT INTO share_members (stream_id, user_id, display_name, role) VALUES ('s1', 'amy', 'Amy', 'owner'),"
        "('s1', 'nameless', NULL, 'viewer')");
    const std::string l = list("Chores");
    run("INSERT INTO tasks (id, list_id, title, created_at, updated_at, hlc_timestamp, device_id, is_private, "
        "is_locked, is_deleted) VALUES ('t1', '" + l + "', 'Sweep', 'c', 'u', '5:0000:aa', 'dev', 0, 0, 0),"
        "('t2', '" + l + "', 'Mop', 'c', 'u', '5:0000:aa', 'dev', 0, 0, 0)");
    using Clock = std::optional<std::string>;
    const struct {
        const char* what;
        const char* task;
        const char* status;  // the task's status and status clock once the operation is applied
        const char* clock;
        std::optional<PulledAuthor> author;  // none: a change of this computer's own
        // In both names an empty string means somebody without a known name, and no value means
        // nobody.
        std::optional<std::string> changed_name;
        std::optional<std::string> completed_name;
    } steps[] = {
        {"a title", "t1", "active", "5:0000:aa", PulledAuthor{"t1", "amy", false, Clock{}}, "Amy", std::nullopt},
        {"amy completes", "t2", "completed", "10:0000:m", PulledAuthor{"t2", "amy", true, "10:0000:m"}, "Amy", "Amy"},
        {"a stranger's title", "t2", "completed", "10:0000:m", PulledAuthor{"t2", "stranger", false, Clock{}}, "",
         "Amy"},
        {"a completion that lost", "t2", "completed", "10:0000:m", PulledAuthor{"t2", "nameless", true, "9:0000:n"},
         "", "Amy"},
        {"completed here", "t2", "completed", "11:0000:me", std::nullopt, "", std::nullopt},
        {"nameless completes", "t2", "completed", "12:0000:n", PulledAuthor{"t2", "nameless", true, "12:0000:n"}, "",
         ""},
        {"amy reopens", "t2", "active", "13:0000:m", PulledAuthor{"t2", "amy", false, "13:0000:m"}, "Amy",
         std::nullopt},
        {"amy completes again", "t2", "completed", "14:0000:m", PulledAuthor{"t2", "amy", true, "14:0000:m"}, "Amy",
         "Amy"},
        {"reopened here", "t2", "active", "15:0000:me", std::nullopt, "Amy", std::nullopt},
    };
    for (const auto& s : steps) {
        // Puts the task in the state it has once the operation is applied. The upsert is needed
        // because later steps change the status clock of the same task again.
        run(std::string("UPDATE tasks SET status = '") + s.status + "' WHERE id = '" + s.task + "';"
            "INSERT INTO field_clocks (entity, entity_id, field, hlc) VALUES ('task', '" + s.task + "', 'status', '" +
            s.clock + "') ON CONFLICT (entity, entity_id, field) DO UPDATE SET hlc = excluded.hlc");
        // A change made on this computer records no author, so the reader can tell only from the
        // status clock that an earlier completion no longer holds.
        if (s.author)
            store_work([&](UnitOfWork& uow) -> DbResult<void> {
                // One row is written for each pulled change, also for a completion that lost.
                EXPECT_EQ(TRY(share::record_share_author(uow.connection(), *s.author, kT1)), 1);
                return {};
            });
        auto authors = read<std::vector<TaskAuthors>>([](ShareWork& w) { return w.list_share_task_authors(); });
        auto it = std::find_if(authors.begin(), authors.end(), [&](const auto& a) { return a.task_id == s.task; });
        ASSERT_NE(it, authors.end()) << s.what;
        EXPECT_EQ(it->changed_by_name, s.changed_name) << s.what;
        EXPECT_EQ(it->completed_by_name, s.completed_name) << s.what;
    }
}

TEST_F(ShareMembersTest, CursorsAndMarksComeFromTheCursorRows) {
    // Each row has a zero in one of its two columns. Both maps must still list both streams, so a
    // zero is a value and not a missing entry.
    run("INSERT INTO share_cursors (stream_id, last_seq, read_again_until) VALUES ('a', 5, 0), ('b', 0, 9)");
    using Map = std::map<std::string, std::int64_t>;
    EXPECT_EQ(read<Map>([](ShareWork& w) { return w.load_share_cursors(); }), (Map{{"a", 5}, {"b", 0}}));
    EXPECT_EQ(read<Map>([](ShareWork& w) { return w.load_read_again_marks(); }), (Map{{"a", 0}, {"b", 9}}));
}

}  // namespace
}  // namespace orvane::db::testing
