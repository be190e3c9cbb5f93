// Push batches read from the outbox and what an acknowledgement or a
// refusal does to them.
#include "sync_fixture.hpp"

namespace orvane::db::testing {
namespace {

using PushBatchTest = SyncDbTest;

// Joins the op ids without a separator. The tests use one-letter ids, so "ab" checks both which
// rows came and in what order.
std::string ids(const std::vector<PushOp>& ops) {
    std::string out;
    for (const auto& op : ops) out += op.op_id;
    return out;
}

// Each row here has its own task, so an item is a single row. With size 3 and clocks 1, 2, 3, 3, 4
// the third place would split the pair at clock 3, so the batch ends at "ab". A group that starts
// the batch and exceeds the size has to be cut, or it could not be sent within the size.
TEST_F(PushBatchTest, ABatchSplitsAClockGroupOnlyBetweenWholeItems) {
    const struct {
        const char* name;
        std::vector<const char*> clocks;  // op ids a, b, c, ... in this order
        std::size_t size;
        std::string expected;
        bool whole_items = false;  // rows of the whole entity, not of one field
    } cases[] = {
        {"fewer rows than the size", {"1:0001", "2:0001", "3:0001", "4:0001", "5:0001"}, 200, "abcde"},
        {"a group at the edge waits", {"1:0001", "2:0001", "3:0001", "3:0001", "4:0001"}, 3, "ab"},
        {"a group of several items larger than a batch is cut between them", {"3:0001", "3:0001", "3:0001", "4:0001"}, 2,
         "ab"},
        {"a size of zero", {"1:0001"}, 0, ""},
        {"whole items of one clock go a batch at a time", {"3:0001", "3:0001", "3:0001", "4:0001"}, 2, "ab", true},
        {"whole items at the edge still wait", {"1:0001", "3:0001", "3:0001", "3:0001"}, 2, "a", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run("DELETE FROM outbox");
        char id = 'a';
        for (const char* clock : c.clocks) {
            // A NULL field makes the row a snapshot of the whole task; otherwise it is a write to
            // the title alone.
            const std::string field = c.whole_items ? "NULL, '{}'" : "'title', '\"x\"'";
            run(std::string("INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc) VALUES ('") + id +
                "', 'task', 't" + id + "', " + field + ", '" + clock + "')");
            ++id;
        }
        // Passing nullopt asks for the rows that have no stream id.
        auto batch = db->outbox_batch(std::nullopt, c.size);
        ASSERT_TRUE(batch) << to_string(batch.error());
        EXPECT_EQ(ids(*batch), c.expected);
    }
}

TEST_F(PushBatchTest, ABatchReadAheadLeavesOutTheBatchesBeforeItAndStopsAtTheirItems) {
    // Rows a, b, c, ... in clock order; `item` is the task each belongs to.
    const struct {
        const char* name;
        // Rows that share a clock form one edit, and rows that share an item must not overtake
        // each other. The cases combine both rules with the rows already on their way.
        std::vector<std::pair<const char*, const char*>> rows;  // clock, item
        std::string ahead;  // op ids of the batches read before, not yet acknowledged
        // The size is a target and not a strict limit. With size 1 and clock 2 on t1, t2, t1 the
        // batch is "ac": both rows of t1 go together and t2 waits, although it was written between
        // them.
        std::size_t size;
        std::string expected;
        // This decides what happens when an edit touches an item ahead. Field rows hold back the
        // whole edit, so c waits along with d and only "b" goes; snapshots are independent of each
        // other, so "bc" goes and just d waits.
        bool whole_items = false;
        // Allows one item's rows of one clock to be divided. Three such rows with size 2 normally
        // go whole as "abc"; with this set the batch is "ab".
        bool split_items = false;
    } cases[] = {
        {"after the batch ahead", {{"1:0001", "t1"}, {"2:0001", "t2"}, {"3:0001", "t3"}, {"4:0001", "t4"}}, "ab", 200, "cd"},
        {"after two batches ahead", {{"1:0001", "t1"}, {"2:0001", "t2"}, {"3:0001", "t3"}, {"4:0001", "t4"}}, "abc", 1, "d"},
        {"the size counts only rows not ahead", {{"1:0001", "t1"}, {"2:0001", "t2"}, {"3:0001", "t3"}, {"4:0001", "t4"}}, "a", 2, "bc"},
        {"stops before an item ahead", {{"1:0001", "t1"}, {"2:0001", "t2"}, {"3:0001", "t1"}, {"4:0001", "t3"}}, "a", 200, "b"},
        {"nothing when its first row is of an item ahead", {{"1:0001", "t1"}, {"2:0001", "t1"}, {"3:0001", "t2"}}, "a", 200, ""},
        {"an edit stays whole when one of its rows is of an item ahead",
         {{"1:0001", "t1"}, {"2:0001", "t2"}, {"3:0001", "t3"}, {"3:0001", "t1"}}, "a", 200, "b"},
        {"whole items of one clock are cut at the item",
         {{"1:0001", "t1"}, {"2:0001", "t2"}, {"2:0001", "t3"}, {"2:0001", "t1"}}, "a", 200, "bc", true},
        {"a clock group larger than the batch is cut between items after the batch ahead",
         {{"1:0001", "t1"}, {"2:0001", "t2"}, {"2:0001", "t3"}, {"2:0001", "t4"}}, "a", 2, "bc"},
        {"a clock group is cut where an item ends",
         {{"2:0001", "t1"}, {"2:0001", "t1"}, {"2:0001", "t2"}, {"2:0001", "t2"}, {"2:0001", "t3"}}, "", 3, "ab"},
        {"one item's rows of one clock larger than the batch go whole",
         {{"3:0001", "t1"}, {"3:0001", "t1"}, {"3:0001", "t1"}, {"4:0001", "t2"}}, "", 2, "abc"},
        {"an item's rows written apart from the others of its clock go with it",
         {{"2:0001", "t1"}, {"2:0001", "t2"}, {"2:0001", "t1"}, {"2:0001", "t3"}}, "", 1, "ac"},
        {"an edit the server refused as too large is split too",
         {{"3:0001", "t1"}, {"3:0001", "t1"}, {"3:0001", "t1"}}, "", 2, "ab", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run("DELETE FROM outbox");
        char id = 'a';
        for (const auto& [clock, item] : c.rows) {
            const std::string field = c.whole_items ? "NULL, '{}'" : "'title', '\"x\"'";
            run(std::string("INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc) VALUES ('") + id +
                "', 'task', '" + item + "', " + field + ", '" + clock + "')");
            ++id;
        }
        // Size 200 is more than any case holds, so this reads every row, and the batches ahead can
        // be built from real operations as the outbox returns them.
        auto all = db->outbox_batch(std::nullopt, 200);
        ASSERT_TRUE(all) << to_string(all.error());
        BatchesAhead ahead;
        // Ids are single letters, so searching the string tells whether a row is ahead. An empty
        // string matches none and leaves the set of batches empty.
        for (const PushOp& op : *all)
            if (c.ahead.find(op.op_id) != std::string::npos) ahead.add(std::span(&op, 1));
        auto batch = db->outbox_batch_after(std::nullopt, c.size, ahead, c.split_items);
        ASSERT_TRUE(batch) << to_string(batch.error());
        EXPECT_EQ(ids(*batch), c.expected);
    }
}

// Only lists hold tasks back, and only until the server has answered. A task on its way does not
// delay other tasks, and a list may follow another list.
TEST_F(PushBatchTest, ATaskWaitsWhileAListIsOnItsWayUnanswered) {
    // Rows a, b, c, ... in this order; `ahead` the op ids of the batch before,
    // answered by the server (accepted, not yet acknowledged) or not.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> rows;  // entity, id
        std::string ahead;
        bool answered;
        // In the second case b goes because it is a list, and task c ends the batch. The list d
        // behind it waits as well, since the batch stops there instead of skipping the task.
        std::string expected;
    } cases[] = {
        {"a task after a list on its way", {{"list", "home"}, {"task", "t1"}, {"task", "t2"}}, "a", false, ""},
        {"lists go on, the first task stops them", {{"list", "home"}, {"list", "trip"}, {"task", "t1"}, {"list", "work"}},
         "a", false, "b"},
        {"a task after a list the server has answered", {{"list", "home"}, {"task", "t1"}, {"task", "t2"}}, "a", true,
         "bc"},
        {"a task after a task on its way", {{"task", "t1"}, {"task", "t2"}, {"list", "home"}}, "a", false, "bc"},
        {"a list and its task in one batch", {{"list", "home"}, {"task", "t1"}}, "", false, "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run("DELETE FROM outbox");
        char id = 'a';
        for (const auto& [entity, item] : c.rows) {
            // The clock comes from the letter, 1:0001 for a, 2:0001 for b and so on. No two rows
            // share a clock, so the rule about keeping an edit whole plays no part here.
            run(std::string("INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc) VALUES ('") + id +
                "', '" + entity + "', '" + item + "', 'name', '\"x\"', '" + std::to_string(id - 'a' + 1) + ":0001')");
            ++id;
        }
        auto all = db->outbox_batch(std::nullopt, 200);
        ASSERT_TRUE(all) << to_string(all.error());
        BatchesAhead ahead;
        for (const PushOp& op : *all)
            if (c.ahead.find(op.op_id) != std::string::npos) {
                // An answered batch is still left out of the next one, as its rows remain in the
                // outbox until acknowledged, but it no longer blocks tasks.
                if (c.answered) ahead.add(std::span(&op, 1));
                else ahead.add_unanswered(std::span(&op, 1));
            }
        // With nothing ahead the plain read is used. It shows that a list and its task may travel
        // in the same batch, in that order.
        auto batch = c.ahead.empty() ? db->outbox_batch(std::nullopt, 200)
                                     : db->outbox_batch_after(std::nullopt, 200, ahead, false);
        ASSERT_TRUE(batch) << to_string(batch.error());
        EXPECT_EQ(ids(*batch), c.expected);
    }
}

TEST_F(PushBatchTest, StreamsParkedRowsAndBasesAreKeptApart) {
    // The three rows differ in what keeps them apart: "own" has no stream, "shared" belongs to s1,
    // and "parked" has no stream but has used up its three attempts.
    run("INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc, stream_id, attempts) VALUES "
        "('own', 'task', 't', 'title', '\"x\"', '1:0001', NULL, 0), "
        "('shared', 'task', 't', 'title', '\"x\"', '1:0002', 's1', 0), "
        "('parked', 'task', 't', 'horizon', '\"today\"', '1:0003', NULL, 3);"
        "INSERT INTO field_clocks (entity, entity_id, field, hlc, base_hlc) VALUES ('task', 't', 'title', '1:0001', '0:0009')");
    auto own = db->outbox_batch(std::nullopt, 10);
    ASSERT_TRUE(own);
    EXPECT_EQ(ids(*own), "own");
    // The base comes from the field's base_hlc and not from its current clock, 1:0001. It tells
    // the receiver which value this edit was made over.
    EXPECT_EQ((*own)[0].base.value_or("-"), "0:0009");
    auto share = db->outbox_batch(std::string("s1"), 10);
    ASSERT_TRUE(share);
    EXPECT_EQ(ids(*share), "shared");
    // The fallback of -1 is a count that cannot occur, so a failed read does not pass for a
    // result.
    EXPECT_EQ(db->count_parked_outbox_ops().value_or(-1), 1);
    // Only a shared row still to be pushed calls the share pass in.
    EXPECT_EQ(db->has_pending_shared_ops().value_or(false), true);
    run("UPDATE outbox SET attempts = 3 WHERE op_id = 'shared'");
    // The fallback is the opposite of the expected value here and in the check above, so an error
    // fails the test in both.
    EXPECT_EQ(db->has_pending_shared_ops().value_or(true), false);
}

TEST_F(PushBatchTest, AnUnknownEntityFailsTheBatch) {
    run("INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc) VALUES ('a', 'widget', 't', 'x', '1', '1:0001')");
    auto batch = db->outbox_batch(std::nullopt, 10);
    ASSERT_FALSE(batch);
    // The error text must name the entity, so that whoever reads it can find the row that stopped
    // the batch.
    EXPECT_EQ(to_string(batch.error()).find("widget") != std::string::npos, true) << to_string(batch.error());
}

TEST_F(PushBatchTest, ASnapshotCarriesTheRowAsItStandsAtPushTime) {
    const std::string T = "11111111-1111-4111-8111-111111111111";
    pull({field_op("task", T, "title", "now", at(0))});
    // The stored value says "then" while the task says "now", so the batch shows which of the two
    // it was built from.
    run("INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc) VALUES ('s', 'task', '" + T +
        "', NULL, '{\"title\":\"then\"}', '" + at(1) + "')");
    auto batch = db->outbox_batch(std::nullopt, 10);
    ASSERT_TRUE(batch) << to_string(batch.error());
    ASSERT_EQ(batch->size(), 1u);
    const auto& op = (*batch)[0];
    EXPECT_EQ(op.val.value("title", ""), "now");
    // These columns are left out of the value that is sent, even though the task's row is its
    // source.
    for (const char* left_out : {"hlc_timestamp", "version", "day_mark", "is_private", "updated_at"})
        EXPECT_FALSE(op.val.contains(left_out)) << left_out;
    ASSERT_TRUE(op.fc);
    // The title's clock is the one it was written with, at(0), and not the snapshot row's own
    // at(1). Otherwise an old title would look newer than it is.
    EXPECT_EQ(op.fc->at("title"), at(0));

    // Gone before the push: the stored value and the clocks that remain.
    run("DELETE FROM tasks");
    batch = db->outbox_batch(std::nullopt, 10);
    ASSERT_TRUE(batch);
    EXPECT_EQ((*batch)[0].val.value("title", ""), "then");
}

TEST_F(PushBatchTest, AnAcknowledgementSharesThePushedClocks) {
    run("INSERT INTO field_clocks (entity, entity_id, field, hlc, base_hlc) VALUES "
        "('task', 't', 'title', '5:0000', NULL), ('task', 't', 'horizon', '9:0000:bb', '9:0000:bb');"
        "INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc) VALUES "
        "('a', 'task', 't', 'title', '\"x\"', '5:0000'), ('b', 'task', 't', 'horizon', '\"today\"', '4:0000'), "
        "('c', 'task', 't', NULL, '{\"id\":\"t\",\"title\":\"x\",\"status\":\"active\"}', '6:0000')");
    // An empty acknowledgement is a successful call that removes nothing.
    EXPECT_EQ(db->acknowledge_pushed_ops({}).value_or(-1), 0);
    auto batch = db->outbox_batch(std::nullopt, 10);
    ASSERT_TRUE(batch);
    // Rows come back in clock order, 4, 5, 6, so the snapshot with clock 6:0000 is the last one.
    auto& snap = batch->back();
    // The clocks are set by hand to cover three cases: title has a clock row already, description
    // has a clock but no row yet, and status is in the value without any clock.
    snap.fc = std::map<std::string, std::string>{{"title", "5:0000"}, {"description", "2:0000"}};
    snap.val = {{"id", "t"}, {"title", "x"}, {"status", "active"}};
    auto acked = db->acknowledge_pushed_ops(*batch);
    ASSERT_TRUE(acked) << to_string(acked.error());
    EXPECT_EQ(*acked, 3);
    EXPECT_EQ(count("SELECT count(*) FROM outbox"), 0);
    // The "-" keeps a field whose base is NULL apart from one with no row at all, which would not
    // be listed. The title's base moves to the pushed 5:0000, and description gains a row with its
    // pushed clock.
    EXPECT_EQ(text("SELECT group_concat(field || '=' || coalesce(base_hlc, '-'), ',') FROM "
                   "(SELECT * FROM field_clocks WHERE entity_id = 't' ORDER BY field)"),
              // horizon: a later remote base stays; id gets none; status: only what was seen from others.
              "description=2:0000,horizon=9:0000:bb,status=-,title=5:0000");
}

TEST_F(PushBatchTest, AfterAnAcknowledgementTheBaseCatchesUpWithAnotherDevicesValue) {
    const auto own = node();
    // All three fields start with base 1:0000 and a current clock of 9:0000. They differ in who
    // wrote that clock, bb or this computer, and in whether another local write is still waiting.
    run("INSERT INTO field_clocks (entity, entity_id, field, hlc, base_hlc) VALUES "
        "('task', 't', 'title', '9:0000:bb', '1:0000'), ('task', 't', 'horizon', '9:0000:bb', '1:0000'), "
        "('task', 't', 'status', '9:0000:" + own + "', '1:0000');"
        "INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc) VALUES "
        "('a', 'task', 't', 'title', '\"x\"', '2:0000'), ('b', 'task', 't', 'title', '\"y\"', '2:0000'), "
        "('c', 'task', 't', 'horizon', '\"today\"', '2:0000'), ('d', 'task', 't', 'status', '\"active\"', '2:0000'), "
        "('later', 'task', 't', 'horizon', '\"later\"', '3:0000')");
    // Size 4 takes exactly the rows of clock 2:0000 and leaves "later" in the outbox. That waiting
    // row is what makes horizon end differently from title.
    auto batch = db->outbox_batch(std::nullopt, 4);
    ASSERT_TRUE(batch);
    ASSERT_EQ(ids(*batch), "abcd");
    ASSERT_TRUE(db->acknowledge_pushed_ops(*batch));
    // With no title row left to send, the title's base can move on to 9:0000:bb, the value now
    // held from bb. For horizon that would claim the waiting edit was made over bb's value, so it
    // stops at the pushed 2:0000.
    EXPECT_EQ(text("SELECT group_concat(field || '=' || base_hlc, ',') FROM (SELECT * FROM field_clocks ORDER BY field)"),
              // horizon: a newer local write still waits; status: its own push is no sighting.
              "horizon=2:0000,status=1:0000,title=9:0000:bb");
}

// The acknowledgement finds its rows by rowid: a row written while the batch
// was on its way stays to be sent, even one given the rowid of a row that
// left meanwhile (SQLite hands out the largest again once it is deleted).
TEST_F(PushBatchTest, AnAcknowledgementKeepsARowWrittenWhileItsBatchWasOnItsWay) {
    run("INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc) VALUES "
        "('a', 'task', 't1', 'title', '\"x\"', '1:0000'), ('b', 'task', 't2', 'title', '\"y\"', '2:0000')");
    auto batch = db->outbox_batch(std::nullopt, 10);
    ASSERT_TRUE(batch);
    ASSERT_EQ(ids(*batch), "ab");
    // Say a and b hold rowids 1 and 2. Once b is deleted, 1 is the largest, so the row inserted
    // next gets 2, the number the batch still remembers for b.
    run("DELETE FROM outbox WHERE op_id = 'b'");
    run("INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc) VALUES "
        "('c', 'task', 't1', 'title', '\"x edited\"', '3:0000')");
    // The test proves something only if the rowid really was handed out again, so that is asserted
    // before the acknowledgement.
    ASSERT_EQ(count("SELECT rowid FROM outbox WHERE op_id = 'c'"), batch->back().row);
    auto acked = db->acknowledge_pushed_ops(*batch);
    ASSERT_TRUE(acked) << to_string(acked.error());
    // Only a is removed. The remembered rowid of b now leads to c, whose op id differs, so it is
    // neither deleted nor counted, and the edit goes out in the next batch.
    EXPECT_EQ(*acked, 1);
    auto next = db->outbox_batch(std::nullopt, 10);
    ASSERT_TRUE(next);
    EXPECT_EQ(ids(*next), "c");
}

TEST_F(PushBatchTest, ThreeRefusalsParkARow) {
    run("INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc) VALUES ('a', 'task', 't', 'title', '1', '1:0001')");
    // The limit is three attempts, the same number the other tests store to make a row parked.
    // Each call adds one, so the third reaches it.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(db->bump_outbox_attempts({"a"}));
    EXPECT_EQ(db->count_parked_outbox_ops().value_or(-1), 1);
    auto batch = db->outbox_batch(std::nullopt, 10);
    ASSERT_TRUE(batch);
    // A parked row is still in the outbox and still counted, but batches pass over it. Having
    // nothing to send is an empty batch and not an error.
    EXPECT_TRUE(batch->empty());
}

// A row the server will never store is parked at once; one parked longer keeps its count.
TEST_F(PushBatchTest, ParkingTakesARowStraightToTheLimit) {
    run("INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc, attempts) VALUES "
        "('a', 'task', 't', 'title', '1', '1:0001', 0), ('b', 'task', 't', 'horizon', '1', '1:0001', 1), "
        "('c', 'task', 't', 'status', '1', '1:0001', 7), ('d', 'task', 'u', 'title', '1', '2:0001', 0)");
    EXPECT_EQ(db->park_outbox_ops({}).value_or(-1), 0);
    // The result counts the rows found: "gone" matches none, while c counts even though its 7
    // attempts are left as they are. Setting c to 3 would lose its history.
    EXPECT_EQ(db->park_outbox_ops({"a", "b", "c", "gone"}).value_or(-1), 3);
    for (auto [id, attempts] : {std::pair{"a", 3}, {"b", 3}, {"c", 7}, {"d", 0}})
        EXPECT_EQ(count("SELECT attempts FROM outbox WHERE op_id = '" + std::string(id) + "'"), attempts) << id;
    EXPECT_EQ(db->count_parked_outbox_ops().value_or(-1), 3);
    auto batch = db->outbox_batch(std::nullopt, 10);
    ASSERT_TRUE(batch);
    // Rows a, b and c have the lower clock but are parked, so they do not hold up d.
    EXPECT_EQ(ids(*batch), "d");
}

// The status the page asks for many times a second during a long pull.
TEST_F(PushBatchTest, TheStatusFactsAreReadWithoutWaitingForAConnectionOrTheWriteLock) {
    run("INSERT OR REPLACE INTO meta (key, value) VALUES ('sync_enabled', '1'), ('sync_last_ok_at', '2026-01-01T00:00:00Z')");
    run("INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc, attempts) VALUES "
        "('a', 'task', 't', 'title', '1', '1:0001', 0), ('b', 'task', 't', 'horizon', '1', '1:0001', 3)");
    // Taking connections until the pool has no more to give, and keeping them in the vector,
    // leaves none for the status read. Each goes back when its element is destroyed.
    std::vector<PooledConnection> lent;
    while (auto conn = DatabaseAccess::handle(*db).pool->try_get()) lent.push_back(std::move(*conn));
    ASSERT_FALSE(lent.empty());
    // A writer holds the lock with a change not yet committed.
    ASSERT_TRUE(lent[0]->execute_batch(
        "BEGIN IMMEDIATE; INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc) "
        "VALUES ('c', 'task', 't', 'status', '1', '2:0001')"));

    // A pool with nothing to lend gives a successful result with no facts in it. The caller can
    // tell "not now" from a failure and is not made to wait.
    auto none = db->sync_store_facts_now();
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->has_value()) << "every connection is lent";

    // This returns the last connection only. The first one, lent[0], holds the open write
    // transaction and must stay lent, so the pool needs at least two connections for this test.
    lent.pop_back();
    auto facts = db->sync_store_facts_now();
    ASSERT_TRUE(facts);
    ASSERT_TRUE(facts->has_value());
    // Pending counts a and the parked b. The row c is not committed, so the reader does not see
    // it; a count of 3 would mean that it did.
    EXPECT_EQ((*facts)->pending, 2);
    EXPECT_EQ((*facts)->parked, 1);
    EXPECT_EQ((*facts)->last_ok_at, "2026-01-01T00:00:00Z");
    EXPECT_TRUE((*facts)->notice_due);
    // The transaction is ended before the vector gives the connection back, so it does not return
    // to the pool with the write lock still held.
    ASSERT_TRUE(lent[0]->execute_batch("ROLLBACK"));
}

}  // namespace
}  // namespace orvane::db::testing
