// Streams known here before their item: linked by the operation that names
// the item, moved over from the item's finished share, and an item's
// fields sent into its stream again at their own clocks.
#include "share_fixture.hpp"

namespace orvane::db::testing {
namespace {

// 2026-01-01T00:00:00Z and a day before it.
constexpr std::int64_t kT0Seconds = 1767225600;

// Each test starts with the list Camp, one open and one private task in it, a group g-1 and an
// empty outbox. The tests then add their own share rows and look at what lands in the outbox.
class StreamLinksTest : public ShareDbTest {
protected:
    void SetUp() override {
        ShareDbTest::SetUp();
        ASSERT_TRUE(db->enable_sync_capture());
        // Has to come before the inserts below, which put its id into the task rows.
        l = list("Camp");
        // Only the title of t-open has a recorded clock, 7:0003:aa, and it differs from the row's
        // own 5:0000:aa. An operation at the wrong clock can therefore be told apart. The last
        // statement empties the outbox, so that nothing queued during the setup is counted later.
        run("INSERT INTO list_groups (id, name, created_at, updated_at, hlc_timestamp) VALUES ('g-1', 'Travel', 'c', 'u', '5:0000:aa');"
            "INSERT INTO tasks (id, list_id, title, created_at, updated_at, hlc_timestamp, device_id, is_private, "
            "is_locked, is_deleted) VALUES ('t-open', '" + l + "', 'Tent', 'c', 'u', '5:0000:aa', 'dev', 0, 0, 0),"
            "('t-private', '" + l + "', 'Gift', 'c', 'u', '5:0000:aa', 'dev', 1, 0, 0);"
            "INSERT INTO field_clocks (entity, entity_id, field, hlc) VALUES ('task', 't-open', 'title', "
            "'7:0003:aa');"
            "DELETE FROM outbox;");
    }
    // Returns the live share that already holds the item, if there is one. An empty result doesn't
    // mean the stream was linked: an operation of the wrong kind gives the same, so callers look
    // at row() as well. The seconds are the time of the operation.
    std::optional<ShareState> link(const ShareState& s, std::string_view entity, std::string_view id,
                                   std::int64_t seconds = kT0Seconds) {
        std::optional<ShareState> other;
        work([&](ShareWork& w) -> DbResult<void> {
            other = TRY(w.link_stream_on_first_op(s, entity, id, seconds, 0, kT1));
            return {};
        });
        return other;
    }
    // Gives the item, status and creation time in one text to compare. The inner query gives NULL
    // when there is no row, which then reads as 'none'.
    std::string row(std::string_view stream) {
        return text("SELECT coalesce((SELECT local_id || ',' || status || ',' || created_at FROM share_state "
                    "WHERE stream_id = '" + std::string(stream) + "'), 'none')");
    }
    std::string l;
};

// A stream is linked only by an operation on an item of its own kind: a list by a list, a group by
// a list_group. A task inside the list isn't enough. Linking queues content only when this account
// owns the share; a collaborator's link queues nothing.
TEST_F(StreamLinksTest, APlaceholderIsLinkedByTheFirstOperationThatNamesItsItem) {
    const struct {
        const char* name;
        const char* kind;
        const char* entity;
        ShareRole role;
        bool linked;
        // This account's own list or group, shared from another of its
        // computers: what this one holds of it goes into the stream, each
        // field at its clock.
        bool queued;
    } cases[] = {
        {"a group stream by its group", "group", "list_group", ShareRole::collaborator, true, false},
        {"a list stream by its list", "list", "list", ShareRole::collaborator, true, false},
        {"a list stream not by a task", "list", "task", ShareRole::collaborator, false, false},
        {"a group stream not by a list", "group", "list", ShareRole::collaborator, false, false},
        {"this account's own list stream", "list", "list", ShareRole::owner, true, true},
        {"this account's own list stream not by a task", "list", "task", ShareRole::owner, false, false},
        {"this account's own group stream", "group", "list_group", ShareRole::owner, true, true},
        {"this account's own group stream not by a list", "group", "list", ShareRole::owner, false, false},
    };
    for (const auto& c : cases) {
        run("DELETE FROM share_state; DELETE FROM outbox;");
        const auto item = std::string(c.kind) == "group" ? std::string("g-1") : l;
        // A placeholder has its stream id in the place of the item id and waits for its key.
        // Linking replaces the first and makes the row active.
        const auto placeholder = share_row("s-new", c.kind, "s-new", c.role, "pending_key");
        add_share(placeholder);
        EXPECT_EQ(link(placeholder, c.entity, item), std::nullopt) << c.name;
        // The creation time stays at kT0 in both outcomes, because the operation carries that same
        // time.
        EXPECT_EQ(row("s-new"), c.linked ? item + ",active," + std::string(kT0) : "s-new,pending_key," + std::string(kT0))
            << c.name;
        const bool group = std::string(c.kind) == "group";
        // The group query only asks whether the name was queued at all (0 or 1). The list query
        // counts the title rows at the recorded clock, so a second copy or another clock would
        // fail.
        EXPECT_EQ(count(group ? "SELECT count(*) > 0 FROM outbox WHERE stream_id = 's-new' AND entity = 'list_group' "
                                "AND entity_id = 'g-1' AND field = 'name'"
                              : "SELECT count(*) FROM outbox WHERE stream_id = 's-new' AND entity_id = 't-open' AND "
                                "field = 'title' AND hlc = '7:0003:aa'"),
                  c.queued ? 1 : 0)
            << c.name;
        // A private task stays out of the stream, even when the account's own list is sent.
        EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE entity_id = 't-private'"), 0) << c.name;
        if (!c.queued) {
            EXPECT_EQ(count("SELECT count(*) FROM outbox"), 0) << c.name;
        }
    }
    // A linked row is left alone, also by an operation read against the
    // placeholder it was before.
    run("DELETE FROM share_state;");
    const auto linked = share_row("s-new", "list", l, ShareRole::owner);
    add_share(linked);
    EXPECT_EQ(link(linked, "list", "other-list"), std::nullopt);
    // The state passed in is out of date here: it still says placeholder while the stored row is
    // linked. The link has to go by the stored row, or the item would change to other-list.
    EXPECT_EQ(link(share_row("s-new", "list", "s-new", ShareRole::owner, "pending_key"), "list", "other-list"),
              std::nullopt);
    EXPECT_EQ(row("s-new"), l + ",active," + std::string(kT0));
}

// Linking can move the creation time back but not forward. An operation a day earlier (86400
// seconds) makes the stream that old, while one 60 seconds later leaves the stored time.
TEST_F(StreamLinksTest, AGroupStreamIsAsOldAsTheOperationThatLinksIt) {
    for (const auto& [seconds, created] : {std::pair{kT0Seconds - 86400, "2025-12-31T00:00:00+00:00"},
                                           std::pair{kT0Seconds + 60, "2026-01-01T00:00:00+00:00"}}) {
        run("DELETE FROM share_state;");
        const auto placeholder = share_row("s-g", "group", "s-g", ShareRole::owner, "pending_key");
        add_share(placeholder);
        link(placeholder, "list_group", "g-1", seconds);
        EXPECT_EQ(row("s-g"), std::string("g-1,active,") + created);
        // The stored text is read back as milliseconds, so the result is the earlier of the two
        // times multiplied by 1000.
        EXPECT_EQ(read<std::int64_t>([](ShareWork& w) { return w.share_created_ms("s-g"); }),
                  seconds < kT0Seconds ? seconds * 1000 : kT0Seconds * 1000);
    }
    // A time that can't be read gives 0, as does a stream without a row. Callers get no error in
    // either case.
    run("UPDATE share_state SET created_at = 'soon'");
    EXPECT_EQ(read<std::int64_t>([](ShareWork& w) { return w.share_created_ms("s-g"); }), 0);
    EXPECT_EQ(read<std::int64_t>([](ShareWork& w) { return w.share_created_ms("no-such"); }), 0);
}

// A share that waits for its key is live too, so s-old keeps the list. It is returned to the
// caller, and neither row changes.
TEST_F(StreamLinksTest, AnItemWithALiveShareKeepsItAndThePlaceholderWaits) {
    const auto live = share_row("s-old", "list", l, ShareRole::owner, "pending_key");
    add_share(live);
    const auto placeholder = share_row("s-new", "list", "s-new", ShareRole::owner, "pending_key");
    add_share(placeholder);
    const auto other = link(placeholder, "list", l);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->stream_id, "s-old");
    EXPECT_EQ(row("s-old"), l + ",pending_key," + std::string(kT0));
    EXPECT_EQ(row("s-new"), "s-new,pending_key," + std::string(kT0));
}

// A finished share gives up its list: its row, cursor and queued rows go, and the placeholder
// becomes active with the list. If this account owned the old share, the queued title change
// follows to the new stream and the list is sent again, whether or not its stop was recorded. The
// queued work of a member's old share is dropped instead.
TEST_F(StreamLinksTest, AListMovesOverFromItsFinishedShare) {
    const struct {
        const char* name;
        ShareRole earlier_role;
        bool stopped_record;
        bool moved;  // its queued field changes follow it and it is sent again
    } cases[] = {
        {"stopped here by this account", ShareRole::owner, true, true},
        // Stopped on another computer of the account, which settled two shares of the list there.
        {"stopped with no record of it", ShareRole::owner, false, true},
        {"a member's old share", ShareRole::collaborator, true, false},
    };
    for (const auto& c : cases) {
        // The stopped-list record lives in meta, outside the share tables. Left in place, it would
        // carry over into the case that must have none.
        run("DELETE FROM share_state; DELETE FROM outbox; DELETE FROM share_cursors; "
            "DELETE FROM meta WHERE key = 'share_stopped_lists';");
        add_share(share_row("s-old", "list", l, c.earlier_role, "stopped"));
        // o-1 changes one field, while o-2 has no field and stands for the whole task. Only o-1 is
        // expected to keep its id in the new stream.
        run("INSERT INTO share_cursors (stream_id, last_seq) VALUES ('s-old', 4);"
            "INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc, stream_id) VALUES "
            "('o-1', 'task', 't-open', 'title', '\"Tent\"', '7:0003:aa', 's-old'),"
            "('o-2', 'task', 't-open', NULL, '{}', '7:0003:aa', 's-old');");
        if (c.stopped_record)
            work([&](ShareWork& w) -> DbResult<void> { return w.record_stopped_list(l); });
        const auto placeholder = share_row("s-new", "list", "s-new", ShareRole::owner, "pending_key");
        add_share(placeholder);
        EXPECT_EQ(link(placeholder, "list", l), std::nullopt) << c.name;
        EXPECT_EQ(row("s-old"), "none") << c.name;
        EXPECT_EQ(count("SELECT count(*) FROM share_cursors WHERE stream_id = 's-old'"), 0) << c.name;
        EXPECT_EQ(row("s-new"), l + ",active," + std::string(kT0)) << c.name;
        // Covers o-2 as well: whatever becomes of a queued row, none may still name the stream
        // that is gone.
        EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE stream_id = 's-old'"), 0) << c.name;
        EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE op_id = 'o-1' AND stream_id = 's-new'"), c.moved ? 1 : 0)
            << c.name;
        // Sent again field by field: the task's title at its own clock, the rest at the floor clock.
        EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE stream_id = 's-new' AND op_id <> 'o-1' AND "
                        "entity = 'task' AND entity_id = 't-open' AND field = 'title' AND hlc = '7:0003:aa'"),
                  c.moved ? 1 : 0)
            << c.name;
        EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE stream_id = 's-new' AND entity_id = 't-private'"), 0)
            << c.name;
        // Moving an own list also clears its stopped entry, since the list is shared again. After
        // a member's old share the entry stays, so one is still loaded.
        if (c.stopped_record) {
            EXPECT_EQ(read<std::int64_t>([](ShareWork& w) -> DbResult<std::int64_t> {
                          return static_cast<std::int64_t>(TRY(w.load_stopped_share_lists()).size());
                      }),
                      c.moved ? 0 : 1)
                << c.name;
        }
    }
}

// The share pass takes a list over the same way when it settles two shares
// of one list, but the placeholder's status stays as it is.
TEST_F(StreamLinksTest, TakingOverFromAnEndedShareMovesQueuedChangesOnlyBetweenOwnListShares) {
    // Queued changes move only if both shares are of a list and both are owned here. Each of the
    // other cases breaks one part of that rule. The item itself changes hands in all four.
    const struct {
        const char* name;
        const char* kind;
        ShareRole role, earlier_role;
        bool moved;
    } cases[] = {
        {"both own list shares", "list", ShareRole::owner, ShareRole::owner, true},
        {"a member's old share", "list", ShareRole::owner, ShareRole::collaborator, false},
        {"a member taking over", "list", ShareRole::collaborator, ShareRole::owner, false},
        {"own group shares", "group", ShareRole::owner, ShareRole::owner, false},
    };
    for (const auto& c : cases) {
        run("DELETE FROM share_state; DELETE FROM outbox;");
        const auto earlier = share_row("s-old", c.kind, l, c.earlier_role, "stopped");
        add_share(earlier);
        run("INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc, stream_id) VALUES "
            "('o-1', 'task', 't-open', 'title', '\"Tent\"', '7:0003:aa', 's-old');");
        const auto placeholder = share_row("s-new", c.kind, "s-new", c.role, "pending_key");
        add_share(placeholder);
        std::int64_t queued = -1;
        work([&](ShareWork& w) -> DbResult<void> {
            // Returns how many operations were queued for the new stream, which is above zero only
            // in the case that moves.
            queued = TRY(w.take_over_ended_share(placeholder, earlier, l, kT1));
            return {};
        });
        // insert_share_state allows one row for each kind and item, so the ended row has to be
        // gone once the placeholder holds the item.
        EXPECT_EQ(row("s-old"), "none") << c.name;
        EXPECT_EQ(row("s-new"), l + ",pending_key," + std::string(kT0)) << c.name;
        EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE op_id = 'o-1' AND stream_id = 's-new'"), c.moved ? 1 : 0)
            << c.name;
        EXPECT_EQ(queued > 0, c.moved) << c.name;
    }
}

// Sending an item again keeps the order of past edits: a field with a recorded clock goes out at
// that clock, whichever clock was asked for. Here the title goes out at 7:0003:aa both times.
TEST_F(StreamLinksTest, ASharedItemIsQueuedAgainAtTheFieldsOwnClocks) {
    std::int64_t n = 0;
    // The clock asked for stamps only the fields with none recorded.
    for (const auto clock : {RequeueClock::floor, RequeueClock::next}) {
        const bool floor = clock == RequeueClock::floor;
        run("DELETE FROM outbox");
        work([&](ShareWork& w) -> DbResult<void> {
            n = TRY(w.requeue_content(ShareStreamContent{ShareKind::list, l, "s-l"}, clock));
            return {};
        });
        EXPECT_GT(n, 2) << floor;
        // The content goes out field by field, with no operation for a whole item.
        EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE stream_id = 's-l' AND field IS NULL"), 0) << floor;
        EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE stream_id = 's-l' AND entity_id = 't-private'"), 0)
            << floor;
        EXPECT_EQ(text("SELECT hlc FROM outbox WHERE stream_id = 's-l' AND entity_id = 't-open' AND field = 'title'"),
                  "7:0003:aa")
            << floor;
        // The returned number has to match the rows really queued; the outbox was emptied before
        // the call.
        EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE stream_id = 's-l'"), n) << floor;
        // The task's other fields have no clock of their own: they take the one asked for.
        const std::string others = "FROM outbox WHERE stream_id = 's-l' AND entity_id = 't-open' AND field <> 'title'";
        // Must be above zero, or the comparison of the clocks below would hold with no rows at
        // all.
        const auto unrecorded = count("SELECT count(*) " + others);
        EXPECT_GT(unrecorded, 0) << floor;
        // The floor clock starts with 1:0000, so under floor every unrecorded field matches the
        // pattern. Under next none of them does.
        EXPECT_EQ(count("SELECT count(*) " + others + " AND hlc LIKE '1:0000:%'"), floor ? unrecorded : 0) << floor;
    }
    work([&](ShareWork& w) -> DbResult<void> {
        // For a group only its own fields are queued: each row has to be for g-1 and name a field.
        n = TRY(w.requeue_content(ShareStreamContent{ShareKind::group, "g-1", "s-g"}, RequeueClock::floor));
        return {};
    });
    EXPECT_GT(n, 0);
    EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE stream_id = 's-g'"), n);
    EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE stream_id = 's-g' AND (entity <> 'list_group' OR "
                    "entity_id <> 'g-1' OR field IS NULL)"),
              0);
    // A read cannot send anything.
    auto refused = db->share_read([](ShareWork& w) -> DbResult<void> {
        TRY(w.requeue_content(ShareStreamContent{ShareKind::group, "g-1", "s-g"}, RequeueClock::floor));
        return {};
    });
    // The refusal has to come out of share_read as a failed result, so the caller learns that
    // nothing was sent.
    EXPECT_FALSE(refused);
}

}  // namespace
}  // namespace orvane::db::testing
