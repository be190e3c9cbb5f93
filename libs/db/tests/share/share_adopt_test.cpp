// A stream this account made, taken on for a list or a group: its row, the
// snapshot the item is queued with, and a stopped list's way back into
// personal sync.
#include "share_fixture.hpp"
#include "share/share_adopt.hpp"

namespace orvane::db::testing {
namespace {

// Takes streams on for one list or its group and reads the outbox to see what was queued, for
// which stream and under which clock. The list has four tasks, of which only t-open may be shared,
// and t-open has one subtask, so a full snapshot is three operations. Adopting writes the
// share_state row and queues the snapshot in one unit of work. Later tests send the content back
// to personal sync, or merge one share into another with and without its queue.
class ShareAdoptTest : public ShareDbTest {
protected:
    void SetUp() override {
        ShareDbTest::SetUp();
        ASSERT_TRUE(db->enable_sync_capture());
        l = list("Groceries");
        // Plain rows: nothing of them is queued, so the outbox holds only the snapshots.
        run("INSERT INTO tasks (id, list_id, title, created_at, updated_at, hlc_timestamp, device_id, is_private, "
            "is_locked, is_deleted) VALUES "
            "('t-open', '" + l + "', 'Milk', 'c', 'u', '5:0000:aa', 'dev', 0, 0, 0),"
            "('t-private', '" + l + "', 'Gift', 'c', 'u', '5:0000:aa', 'dev', 1, 0, 0),"
            "('t-locked', '" + l + "', 'Pin', 'c', 'u', '5:0000:aa', 'dev', 0, 1, 0),"
            "('t-gone', '" + l + "', 'Old', 'c', 'u', '5:0000:aa', 'dev', 0, 0, 1);"
            "INSERT INTO subtasks (id, task_id, title, created_at) VALUES ('s-1', 't-open', 'Oat', 'c');"
            "DELETE FROM outbox;");
    }
    // Two kinds of "no" must be kept apart. An empty result means the stream was refused because
    // the list already has a share; a result whose adopted is false means the list may not join
    // the given group stream.
    std::optional<AdoptedStream> adopt(const std::string& stream, const std::optional<std::string>& group_stream = {}) {
        std::optional<AdoptedStream> out;
        work([&](ShareWork& w) -> DbResult<void> {
            out = TRY(w.adopt_stream(share_row(stream, "list", l, ShareRole::owner), group_stream, kT0));
            return {};
        });
        return out;
    }
    // Lists the whole items queued for a stream, or an empty string if there are none. The inner
    // query sorts them, so the text can be compared directly: list, then subtask, then task.
    std::string queued(std::string_view stream) {
        return text("SELECT coalesce(group_concat(entity || ':' || entity_id, ','), '') FROM (SELECT entity, entity_id "
                    "FROM outbox WHERE field IS NULL AND stream_id IS '" + std::string(stream) +
                    "' ORDER BY entity, entity_id)");
    }
    std::string l;
};

TEST_F(ShareAdoptTest, AnAdoptedListQueuesItsShareableItemsOnce) {
    const auto adopted = adopt("s-1");
    ASSERT_TRUE(adopted);
    // The three operations are the list, t-open and its subtask. The subtask's id happens to equal
    // the stream's, "s-1".
    EXPECT_EQ(*adopted, (AdoptedStream{true, 3}));
    EXPECT_EQ(queued("s-1"), "list:" + l + ",subtask:s-1,task:t-open");
    EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE stream_id IS NULL"), 0);
    EXPECT_EQ(text("SELECT status || ',' || role || ',' || epoch || ',' || coalesce(group_stream_id, 'null') "
                   "FROM share_state WHERE stream_id = 's-1'"),
              "active,owner,1,null");

    // What is queued for the stream already is not queued again.
    std::int64_t again = -1;
    store_work([&](UnitOfWork& uow) -> DbResult<void> {
        const auto hlc = TRY(share::next_hlc(uow));
        again = TRY(share::snapshot_list_into_stream(uow, l, "s-1", hlc));
        return {};
    });
    EXPECT_EQ(again, 0);
    // Only the task's operation is marked as given up. The list and the subtask still wait in the
    // queue, so the next snapshot adds one operation and not three.
    run("UPDATE outbox SET attempts = 3 WHERE entity = 'task'");  // given up: the task is queued afresh
    store_work([&](UnitOfWork& uow) -> DbResult<void> {
        const auto hlc = TRY(share::next_hlc(uow));
        again = TRY(share::snapshot_list_into_stream(uow, l, "s-1", hlc));
        return {};
    });
    EXPECT_EQ(again, 1);

    // A second share of the list is refused and leaves the queue alone.
    const auto before = count("SELECT count(*) FROM outbox");
    EXPECT_EQ(adopt("s-2"), std::nullopt);
    EXPECT_EQ(count("SELECT count(*) FROM outbox"), before);
    EXPECT_EQ(count("SELECT count(*) FROM share_state WHERE stream_id = 's-2'"), 0);
}

TEST_F(ShareAdoptTest, PrivacyDecidesWhatAnAdoptedListCarries) {
    // Both cases start from a private list, and who made it private decides. After a stop,
    // adopting makes the list public and queues 3 operations. After the user's own choice the
    // share row is still taken on, but 0 operations are queued and the list stays private.
    const struct {
        const char* name;
        bool by_stop;  // made private when an earlier share stopped
        bool user_private;
        std::int64_t ops;
        int private_after;
    } cases[] = {
        {"an earlier stop's privacy is undone", true, false, 3, 0},
        {"the user's privacy stays, nothing is sent", false, true, 0, 1},
    };
    for (const auto& c : cases) {
        run("DELETE FROM share_state; DELETE FROM outbox; DELETE FROM meta WHERE key = 'share_stopped_lists';"
            "UPDATE lists SET is_private = 0;");
        if (c.by_stop) work([&](ShareWork& w) { return w.stop_list_by_privacy(l); });
        if (c.user_private) {
            // The first star opens the call's result, the second the optional list in it.
            auto made_private = **db->get_list(*base::Uuid::parse(l));
            made_private.is_private = true;
            ASSERT_TRUE(db->update_list(made_private));
        }
        const auto adopted = adopt(std::string("s-") + c.name);
        ASSERT_TRUE(adopted) << c.name;
        EXPECT_EQ(adopted->ops, c.ops) << c.name;
        EXPECT_EQ(count("SELECT is_private FROM lists WHERE id = '" + l + "'"), c.private_after) << c.name;
        EXPECT_EQ(meta("share_stopped_lists"), c.by_stop ? "{}" : "<none>") << c.name;
    }
}

TEST_F(ShareAdoptTest, AListJoinsAGroupStreamOnlyWhenItMay) {
    auto g = db->create_list_group("Home", {});
    ASSERT_TRUE(g);
    const auto group = g->id.to_string();
    // Plain SQL puts the list in the group without the work a real move does, and the outbox is
    // emptied so that only the adopted stream fills it.
    run("UPDATE lists SET group_id = '" + group + "' WHERE id = '" + l + "'; DELETE FROM outbox;");
    bool made = false;
    work([&](ShareWork& w) -> DbResult<void> {
        made = TRY(w.adopt_group_stream(share_row("g-1", "group", group, ShareRole::owner), kT0));
        return {};
    });
    ASSERT_TRUE(made);
    // Sharing the group queues the group alone. Its list is only noted in share_lists_to_start and
    // gets a stream of its own in the cases below.
    EXPECT_EQ(queued("g-1"), "list_group:" + group);
    EXPECT_EQ(meta("share_lists_to_start"), R"([")" + l + R"("])");

    const struct {
        const char* name;
        const char* setup;
        const char* group_stream;
        bool adopted;
    } cases[] = {
        {"a private list stays out", "UPDATE lists SET is_private = 1", "g-1", false},
        {"another group's stream", "", "g-other", false},
        {"a live list of the group", "", "g-1", true},
    };
    for (const auto& c : cases) {
        // Only list shares are deleted. The group's row for g-1 must stay, since each case is
        // judged against it.
        run("UPDATE lists SET is_private = 0; DELETE FROM share_state WHERE kind = 'list'; DELETE FROM outbox;");
        if (*c.setup) run(c.setup);
        const auto adopted = adopt("l-1", std::string(c.group_stream));
        ASSERT_TRUE(adopted) << c.name;
        EXPECT_EQ(adopted->adopted, c.adopted) << c.name;
        EXPECT_EQ(count("SELECT count(*) FROM outbox") > 0, c.adopted) << c.name;
        EXPECT_EQ(text("SELECT coalesce(group_stream_id, 'none') FROM share_state WHERE stream_id = 'l-1'"),
                  c.adopted ? "g-1" : "<none>")
            << c.name;
    }
}

TEST_F(ShareAdoptTest, AStoppedListGoesBackToPersonalSyncAtTheChosenClock) {
    for (const bool floor : {true, false}) {
        run("DELETE FROM outbox");
        std::int64_t n = 0;
        work([&](ShareWork& w) -> DbResult<void> {
            // Both choices stamp the whole batch with a single clock. With floor it begins with
            // 1:0000, with next none of the five does.
            n = TRY(w.requeue_content(PersonalListContent{l}, floor ? RequeueClock::floor : RequeueClock::next));
            return {};
        });
        // All live tasks, the private and locked ones too: they are the account's own.
        EXPECT_EQ(n, 5) << floor;
        EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE stream_id IS NULL AND field IS NULL"), 5) << floor;
        EXPECT_EQ(count("SELECT count(DISTINCT hlc) FROM outbox"), 1) << floor;
        EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE hlc LIKE '1:0000:%'"), floor ? 5 : 0) << floor;
    }
}

}  // namespace
}  // namespace orvane::db::testing

namespace orvane::db::testing {
namespace {

TEST_F(ShareAdoptTest, ALiveShareFoldedIntoAPlaceholderOfTheSameList) {
    ASSERT_TRUE(adopt("s-mine"));
    // The placeholder has its own stream id as local_id, as it is not yet tied to a list. The
    // merge must give it the list's id.
    add_share(share_row("s-kept", "list", "s-kept", ShareRole::owner, "pending_key"));
    // A field change queued for the stream that goes, and one whole item.
    run("INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc, stream_id) "
        "VALUES ('o-field', 'task', 't-open', 'title', '\"Milk, 2 l\"', '9:0000:aa', 's-mine')");
    const auto whole_before = count("SELECT count(*) FROM outbox WHERE stream_id = 's-mine' AND field IS NULL");
    // Without whole items queued beforehand, the last check of this test would hold even if the
    // merge did nothing about them.
    ASSERT_GT(whole_before, 0);
    std::int64_t queued_again = -1;
    work([&](ShareWork& w) -> DbResult<void> {
        // The stream named first goes and the second stays. The closing true carries the queue
        // over; the next test passes false and loses it.
        queued_again = TRY(w.merge_share_streams("s-mine", "s-kept", l, kT1, true));
        return {};
    });
    EXPECT_GT(queued_again, 0);
    EXPECT_EQ(count("SELECT count(*) FROM share_state WHERE stream_id = 's-mine'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE stream_id = 's-mine'"), 0);
    // The kept row takes over the list but keeps its own status, so it goes on waiting for its
    // key.
    EXPECT_EQ(text("SELECT local_id || ',' || status FROM share_state WHERE stream_id = 's-kept'"), l + ",pending_key");
    // The waiting field change keeps its op_id and only changes stream, so the edited title isn't
    // lost.
    EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE op_id = 'o-field' AND stream_id = 's-kept'"), 1);
    // The list and its shareable task go out again on the kept stream, field by field; nothing private.
    EXPECT_GT(count("SELECT count(*) FROM outbox WHERE stream_id = 's-kept' AND entity = 'list' AND field = 'name'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE stream_id = 's-kept' AND entity_id IN ('t-private', 't-locked', 't-gone')"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE stream_id = 's-kept' AND field IS NULL"), 0);
}

}  // namespace
}  // namespace orvane::db::testing

namespace orvane::db::testing {
namespace {

TEST_F(ShareAdoptTest, AFinishedShareReplacedWithoutMovingItsQueue) {
    add_share(share_row("s-old", "list", l, ShareRole::collaborator, "stopped"));
    add_share(share_row("s-new", "list", "s-new", ShareRole::collaborator, "pending_key"));
    run("INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc, stream_id) "
        "VALUES ('o-old', 'task', 't-open', 'title', '\"Milk\"', '9:0000:aa', 's-old')");
    std::int64_t queued_again = -1;
    work([&](ShareWork& w) -> DbResult<void> {
        // With false, nothing is queued again and the old stream's operation is dropped with its
        // row, so the outbox ends empty.
        queued_again = TRY(w.merge_share_streams("s-old", "s-new", l, kT1, false));
        return {};
    });
    EXPECT_EQ(queued_again, 0);
    EXPECT_EQ(text("SELECT group_concat(stream_id || ':' || local_id) FROM share_state"), "s-new:" + l);
    EXPECT_EQ(count("SELECT count(*) FROM outbox"), 0);
}

}  // namespace
}  // namespace orvane::db::testing
