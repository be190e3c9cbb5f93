// Share rows: one per stream and per shared item, the guarded updates, the
// names shown for them, and what leaving a stream clears.
#include "share_fixture.hpp"

namespace orvane::db::testing {
namespace {

using ShareStatesTest = ShareDbTest;

// A stream can have one row, and so can each pair of kind and item. That is why s3 may hold L1 as
// a group while s1 holds L1 as a list.
TEST_F(ShareStatesTest, RowsAreUniquePerStreamAndItemAndReadBackWhole) {
    auto first = share_row("s1", "list", "L1", ShareRole::owner);
    // The roster and epoch get values of their own, so the comparison of the whole row below would
    // notice if either were lost on the way in or out.
    first.roster = std::vector<std::uint8_t>{9};
    first.epoch = 3;
    // The order matters: the second and third rows are refused because of the first one, which is
    // already stored.
    const struct {
        ShareState row;
        bool inserted;
    } cases[] = {
        {first, true},
        {share_row("s1", "group", "G1", ShareRole::viewer), false},  // stream taken
        {share_row("s2", "list", "L1", ShareRole::viewer), false},   // item taken
        {share_row("s3", "group", "L1", ShareRole::collaborator), true},
    };
    for (const auto& c : cases) {
        bool inserted = false;
        work([&](ShareWork& w) -> DbResult<void> {
            // A conflict is an ordinary result with the value false, not an error, so the work
            // call itself still succeeds.
            inserted = TRY(w.insert_share_state(c.row, kT0));
            return {};
        });
        EXPECT_EQ(inserted, c.inserted) << c.row.stream_id << " " << share_kind_text(c.row.kind);
    }
    // Compares every field with the row as inserted, so the refused second insert for s1 must not
    // have changed it either.
    EXPECT_EQ(read<std::optional<ShareState>>([](ShareWork& w) { return w.get_share_state("s1"); }), first);
    EXPECT_EQ(read<std::optional<ShareState>>(
                  [](ShareWork& w) { return w.find_share_state_by_local(ShareKind::group, "L1"); })
                  ->stream_id,
              "s3");
    EXPECT_FALSE(read<std::optional<ShareState>>([](ShareWork& w) { return w.get_share_state("nope"); }));
    // The creation time isn't part of ShareState. It is the second argument of insert_share_state
    // and is read back by a call of its own.
    EXPECT_EQ(read<std::optional<std::string>>([](ShareWork& w) { return w.share_created_at("s1"); }),
              std::string(kT0));
    // Oldest first; a stored role this program does not know is a failure of its own, below.
    run("UPDATE share_state SET created_at = '2000' WHERE stream_id = 's3'");
    // The times are compared as text, and '2000' sorts before the 2026 time of s1. So s3 comes
    // first although it was inserted last.
    const auto all = read<std::vector<ShareState>>([](ShareWork& w) { return w.list_share_states(); });
    // Two rows for four inserts: the refused ones left nothing behind.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].stream_id, "s3");
    EXPECT_EQ(all[0].role, ShareRole::collaborator);
}

// A role this program does not know (a newer one's, or a damaged file's)
// grants the least, and every read of the share goes on.
TEST_F(ShareStatesTest, AStoredRoleThisProgramDoesNotKnowReadsAsViewer) {
    add_share(share_row("s1", "list", "L1", ShareRole::owner));
    // The members go in with roles the table accepts; one of them is changed below, once the check
    // is off.
    run("INSERT INTO share_members (stream_id, user_id, role) VALUES ('s1', 'amy', 'viewer'), ('s1', 'zed', 'owner')");
    // Written past the table's check, as an older or damaged file could hold it.
    run("PRAGMA ignore_check_constraints = ON; UPDATE share_state SET role = 'editor';"
        "UPDATE share_members SET role = 'member' WHERE user_id = 'amy'; PRAGMA ignore_check_constraints = OFF;");
    const auto states = read<std::vector<ShareState>>([](ShareWork& w) { return w.list_share_states(); });
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].role, ShareRole::viewer);
    const auto one = read<std::optional<ShareState>>([](ShareWork& w) { return w.get_share_state("s1"); });
    ASSERT_TRUE(one);
    EXPECT_EQ(one->role, ShareRole::viewer);
    const auto members = read<std::vector<ShareMember>>([](ShareWork& w) { return w.list_share_members("s1"); });
    ASSERT_EQ(members.size(), 2u);
    // The owner comes first although amy sorts before zed and was inserted earlier. The unknown
    // role of amy reads as viewer, and the list still has both members.
    EXPECT_EQ(members[0].role, ShareRole::owner);
    EXPECT_EQ(members[1].role, ShareRole::viewer);
    // The match is exact. An empty text or "Owner" with a capital falls back to viewer and so
    // can't grant an owner's rights.
    for (const auto& [text, role] : {std::pair{"owner", ShareRole::owner}, {"collaborator", ShareRole::collaborator},
                                     {"viewer", ShareRole::viewer}, {"", ShareRole::viewer}, {"Owner", ShareRole::viewer}})
        EXPECT_EQ(read_share_role(text), role) << text;
}

// A status has no fallback, unlike a role: any text but the four stored ones is an error the
// caller has to handle.
TEST(ShareStatusText, StoredTextsReadBackAndAnyOtherIsAConversionError) {
    const std::pair<ShareStatus, std::string_view> stored[] = {{ShareStatus::active, "active"},
                                                               {ShareStatus::pending_key, "pending_key"},
                                                               {ShareStatus::left, "left"},
                                                               {ShareStatus::stopped, "stopped"}};
    for (const auto& [status, text] : stored) {
        EXPECT_EQ(share_status_text(status), text);
        auto read = parse_share_status(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(*read, status);
        // A share still waiting for its key counts as live, just like an active one. Left and
        // stopped shares don't.
        EXPECT_EQ(live(status), status == ShareStatus::active || status == ShareStatus::pending_key) << text;
    }
    for (std::string_view text : {"", "Active", "active ", "invited", "pending"}) {
        auto read = parse_share_status(text);
        // Must stop here if the parse succeeded, because error() may only be read on a failed
        // result.
        ASSERT_FALSE(read) << text;
        EXPECT_EQ(read.error().detail, SqlDetail::conversion) << text;
        // The message carries the text in quotes, so an empty text or the trailing space of
        // "active " can be seen in it.
        EXPECT_NE(to_string(read.error()).find("\"" + std::string(text) + "\""), std::string::npos)
            << to_string(read.error());
    }
}

// Kinds follow the rule of the statuses: an exact match or a conversion error. Here "List" and the
// empty text are refused.
TEST(ShareKindText, OnlyTheTwoStoredTextsReadAsAKind) {
    const struct {
        std::string_view text;
        std::optional<ShareKind> kind;
    } cases[] = {{"list", ShareKind::list}, {"group", ShareKind::group}, {"", std::nullopt},
                 {"List", std::nullopt},    {"other", std::nullopt}};
    for (const auto& c : cases) {
        auto read = parse_share_kind(c.text);
        ASSERT_EQ(read.has_value(), c.kind.has_value()) << c.text;
        if (c.kind) {
            EXPECT_EQ(*read, *c.kind) << c.text;
            EXPECT_EQ(share_kind_text(*read), c.text);
            // The checks below read the error, which a successful parse doesn't have.
            continue;
        }
        EXPECT_EQ(read.error().detail, SqlDetail::conversion) << c.text;
        EXPECT_NE(to_string(read.error()).find("\"" + std::string(c.text) + "\""), std::string::npos)
            << to_string(read.error());
    }
}

// Each update returns the number of rows it changed, and 0 when the row already has the value. The
// cases share one row and build on each other: epoch 1 refuses 1 and 0 and then rises to 4, and
// the group stream goes from NULL to g before g is set again. In SQL a plain <> against NULL isn't
// true, so the change from NULL to g needs a comparison that handles NULL.
TEST_F(ShareStatesTest, GuardedUpdatesChangeOnlyWhatMoves) {
    add_share(share_row("s1", "list", "L1", ShareRole::owner));
    const struct {
        const char* name;
        std::function<DbResult<std::int64_t>(ShareWork&)> update;
        std::int64_t changed;
    } cases[] = {
        {"same epoch", [](ShareWork& w) { return w.raise_share_epoch("s1", 1, kT1); }, 0},
        {"lower epoch", [](ShareWork& w) { return w.raise_share_epoch("s1", 0, kT1); }, 0},
        {"higher epoch", [](ShareWork& w) { return w.raise_share_epoch("s1", 4, kT1); }, 1},
        {"group stream from NULL to NULL", [](ShareWork& w) { return w.set_share_group_stream("s1", std::nullopt); }, 0},
        {"group stream set", [](ShareWork& w) { return w.set_share_group_stream("s1", "g"); }, 1},
        {"group stream again", [](ShareWork& w) { return w.set_share_group_stream("s1", "g"); }, 0},
        {"status", [](ShareWork& w) { return w.set_share_status("s1", ShareStatus::stopped, kT1); }, 1},
        {"status of no row", [](ShareWork& w) { return w.set_share_status("nope", ShareStatus::stopped, kT1); }, 0},
    };
    for (const auto& c : cases) {
        // Starts at -1, so a callback that didn't run can't pass for an update that changed
        // nothing.
        std::int64_t n = -1;
        work([&](ShareWork& w) -> DbResult<void> {
            n = TRY(c.update(w));
            return {};
        });
        EXPECT_EQ(n, c.changed) << c.name;
    }
    // In SQL, joining with a NULL gives NULL, so this also fails if the group stream was not
    // stored. The time kT1 shows that the real changes stamp the row.
    EXPECT_EQ(text("SELECT epoch || '|' || status || '|' || group_stream_id || '|' || updated_at FROM share_state"),
              "4|stopped|g|" + std::string(kT1));
    EXPECT_EQ(read<std::optional<std::string>>([](ShareWork& w) { return w.group_stream_of("s1"); }), "g");
}

// The kind picks the table to look in. The list's id looked up as a group gives an empty name, and
// so does an id that doesn't exist; neither is an error.
TEST_F(ShareStatesTest, SharedItemNameReadsListsUnlessTheKindIsGroup) {
    const auto l = list("Groceries");
    auto g = db->create_list_group("Home", {});
    ASSERT_TRUE(g);
    const auto gid = g->id.to_string();
    const struct {
        ShareKind kind;
        std::string id;
        const char* name;
    } cases[] = {{ShareKind::list, l, "Groceries"}, {ShareKind::group, gid, "Home"}, {ShareKind::group, l, ""},
                 {ShareKind::list, "missing", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(read<std::string>([&](ShareWork& w) { return w.shared_item_name(c.kind, c.id); }), c.name)
            << share_kind_text(c.kind) << " " << c.id;
}

// What becomes of the queued rows depends on who held the share and whether it is over. After an
// owner's stop, the later name change stays and loses its stream, so it is the account's own
// again; the other rows of s1 go. After a member leaves, all rows of s1 go. A live share keeps
// everything, and the row of s9 stays in each case.
TEST_F(ShareStatesTest, LeavingAStreamReleasesOrDropsItsQueuedOperations) {
    const struct {
        const char* name;
        ShareRole role;
        const char* status;
        bool removed;
        const char* outbox_left;  // field:stream of the rows left
    } cases[] = {
        // The colour is a copy for the members at the floor clock: the owner's stop drops it.
        {"owner stopped", ShareRole::owner, "stopped", true, "name:own|s9:s9"},
        {"member left", ShareRole::collaborator, "left", true, "s9:s9"},
        {"still running", ShareRole::owner, "active", false, "-:s1|color:s1|name:s1|s9:s9|withdrawn:s1"},
        {"waiting for its key", ShareRole::owner, "pending_key", false, "-:s1|color:s1|name:s1|s9:s9|withdrawn:s1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All four tables are emptied, since the totals and the outbox text below cover whole
        // tables and not just s1.
        run("DELETE FROM share_state; DELETE FROM outbox; DELETE FROM share_members; DELETE FROM share_cursors");
        add_share(share_row("s1", "list", "L1", c.role, c.status));
        // One member and one cursor join the share row, which makes the 3 counted below. In the
        // outbox only the name has a clock above 1:0000, and that tells it apart from the colour.
        run("INSERT INTO share_members (stream_id, user_id, role) VALUES ('s1', 'u', 'owner');"
            "INSERT INTO share_cursors (stream_id, last_seq) VALUES ('s1', 5);"
            "INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc, stream_id) VALUES "
            "('a', 'list', 'L1', NULL, '{}', '1:0000:n', 's1'), ('b', 'list', 'L1', 'name', '\"x\"', '2:0000:n', 's1'),"
            "('e', 'list', 'L1', 'color', '\"y\"', '1:0000:n', 's1'),"
            "('c', 'list', 'L1', 'withdrawn', 'true', '1:0000:n', 's1'), ('d', 'task', 'T', 's9', '1', '1:0000:n', 's9')");
        // Making the list shareable again clears what its finished share left.
        work([](ShareWork& w) { return w.reset_list_share_marks("L1", false); });
        // SQLite sorts NULL first, so the operation without a field leads the text as "-". A row
        // without a stream prints as "own".
        EXPECT_EQ(text("SELECT group_concat(coalesce(field, '-') || ':' || coalesce(stream_id, 'own'), '|') FROM "
                       "(SELECT * FROM outbox ORDER BY field)"),
                  c.outbox_left);
        // The share row, its members and its cursor go together or stay together: the sum is 0 or
        // 3.
        EXPECT_EQ(count("SELECT (SELECT count(*) FROM share_state) + (SELECT count(*) FROM share_members) + "
                        "(SELECT count(*) FROM share_cursors)"),
                  c.removed ? 0 : 3);
    }
}

// A row is dropped only when it names a stream that has no share row. Here a stays because s1 is
// known, even though it is stopped, and c stays because it names no stream. Both rows of 'gone'
// are dropped, which leaves "ac".
TEST_F(ShareStatesTest, QueuedOperationsOfUnknownStreamsAreDropped) {
    add_share(share_row("s1", "list", "L1", ShareRole::owner, "stopped"));
    run("INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc, stream_id) VALUES "
        "('a', 'list', 'L1', 'name', '1', '1:0000:n', 's1'), ('b', 'list', 'L2', 'name', '1', '1:0000:n', 'gone'),"
        "('c', 'task', 'T', 'title', '1', '1:0000:n', NULL), ('d', 'task', 'T', NULL, '{}', '1:0000:n', 'gone')");
    work([](ShareWork& w) { return w.drop_orphan_outbox(); });
    EXPECT_EQ(text("SELECT group_concat(op_id, '') FROM (SELECT op_id FROM outbox ORDER BY op_id)"), "ac");
    // The same call through share_read has to fail, because it writes.
    auto r = db->share_read([](ShareWork& w) { return w.drop_orphan_outbox(); });
    EXPECT_FALSE(r);
}

}  // namespace
}  // namespace orvane::db::testing
