// Rosters replace a stream's members only when newer; members read owner
// first; task authors keep who completed a task across later changes.
#include "share_fixture.hpp"

namespace orvane::db::testing {
namespace {

using ShareMembersTest = ShareDbTest;

ShareMember member(std::string id, std::string_view role, std::optional<std::string> name = std::nullopt) {
    return ShareMember{std::move(id), std::move(name), parse_share_role(role).value(), std::nullopt, std::nullopt};
}

TEST_F(ShareMembersTest, OnlyANewerRosterReplacesTheMembers) {
    add_share(share_row("s1", "list", "L1", ShareRole::owner));
    const std::vector<std::uint8_t> roster{1}, sig{2};
    auto store = [&](std::string_view stream, std::int64_t version, std::vector<ShareMember> members) {
        bool stored = false;
        work([&](ShareWork& w) -> DbResult<void> {
            stored = TRY(w.store_share_roster(stream, version, roster, sig, kT1, members));
            return {};
        });
        return stored;
    };
    auto zed = member("zed", "owner", "Zed");
    zed.public_key = std::vector<std::uint8_t>{7, 7};
    EXPECT_TRUE(store("s1", 2, {member("bob", "viewer"), zed, member("amy", "collaborator", "Amy")}));
    const auto members = read<std::vector<ShareMember>>([](ShareWork& w) { return w.list_share_members("s1"); });
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0], zed);  // the owner first, though its id sorts last
    EXPECT_EQ(members[1].user_id, "amy");
    EXPECT_EQ(members[2].display_name, std::nullopt);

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
    EXPECT_EQ(count("SELECT roster_version FROM share_state"), 3);
}

TEST_F(ShareMembersTest, AuthorsKeepTheLastCompleterAndReadNamesFromAnyRoster) {
    run("INSERT INTO share_members (stream_id, user_id, display_name, role) VALUES ('s1', 'amy', 'Amy', 'owner'),"
        "('s1', 'nameless', NULL, 'viewer')");
    const struct {
        const char* task;
        const char* user;
        bool completed;
        std::optional<std::string> changed_name;
        std::optional<std::string> completed_name;
    } steps[] = {
        {"t1", "amy", false, "Amy", std::nullopt},
        {"t2", "amy", true, "Amy", "Amy"},
        {"t2", "stranger", false, "", "Amy"},  // completed_by stays; unknown people read as ""
        {"t3", "nameless", true, "", ""},
    };
    for (const auto& s : steps) {
        work([&](ShareWork& w) -> DbResult<void> {
            EXPECT_EQ(TRY(w.record_share_author(s.task, s.user, s.completed, kT1)), 1);
            return {};
        });
        auto authors = read<std::vector<TaskAuthors>>([](ShareWork& w) { return w.list_share_task_authors(); });
        auto it = std::find_if(authors.begin(), authors.end(), [&](const auto& a) { return a.task_id == s.task; });
        ASSERT_NE(it, authors.end());
        EXPECT_EQ(it->changed_by_name, s.changed_name) << s.task << " " << s.user;
        EXPECT_EQ(it->completed_by_name, s.completed_name) << s.task << " " << s.user;
    }
}

TEST_F(ShareMembersTest, CursorsAndMarksComeFromTheCursorRows) {
    run("INSERT INTO share_cursors (stream_id, last_seq, read_again_until) VALUES ('a', 5, 0), ('b', 0, 9)");
    using Map = std::map<std::string, std::int64_t>;
    EXPECT_EQ(read<Map>([](ShareWork& w) { return w.load_share_cursors(); }), (Map{{"a", 5}, {"b", 0}}));
    EXPECT_EQ(read<Map>([](ShareWork& w) { return w.load_read_again_marks(); }), (Map{{"a", 0}, {"b", 9}}));
}

}  // namespace
}  // namespace orvane::db::testing
