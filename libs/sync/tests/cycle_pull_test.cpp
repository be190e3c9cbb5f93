// The pull against a scripted backend serving what another computer pushed:
// pages, the cursor, rows held for keys this computer lacks, a payload of a
// newer format, and answers that are not pages.
#include "orvane/sync/cycle/pull.hpp"

#include <gtest/gtest.h>

#include "cycle_fixture.hpp"
#include "orvane/sync/cycle/server_restored.hpp"

namespace orvane::sync {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testing::Computer;
using testing::CycleFixture;
using testing::ScriptedReply;

const std::string kPush = "/rest/v1/rpc/orvane_sync_push";
const std::string kPull = "/rest/v1/rpc/orvane_sync_pull";
// The rows these tests pull get their sequence numbers from push_from, not from this answer, so
// one reply serves every push. Its seq_max of 7 only has to lie above the pushing computer's
// cursor, which is still 0.
const ScriptedReply kAccepted{200, {}, 0ms, R"({"ok":true,"inserted":[],"seq_max":7})"};
// The same instant as the fixture's clock: 1'800'000'000 seconds after the epoch is 08:00 UTC on
// 15 January 2027.
constexpr const char* kCreated = "2027-01-15T08:00:00+00:00";

// Takes the half-open range from `from` to `to`, with `to` cut to the number of rows. Leaving `to`
// out serves everything from `from` on, and an empty vector gives the body [], a valid page with
// no rows.
ScriptedReply page_of(const std::vector<json>& rows, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    json page = json::array();
    for (std::size_t i = from; i < std::min(to, rows.size()); ++i) page.push_back(rows[i]);
    return {200, {}, 0ms, page.dump()};
}

// Computer a writes and b reads. Both go through the same `steps`, so the list keys a's push
// publishes are the ones b's pull can fetch.
struct PullFixture : CycleFixture {
    Computer a{"dev-a"};
    Computer b{"dev-b"};
    PushState state;

    PullFixture() {
        server.script("/rest/v1/orvane_sync_list_keys", {{201, {}, 0ms, ""}});
        steps.account_writers["dev-a"] = a.as_writer();
        steps.account_writers["dev-b"] = b.as_writer();
        // b starts out knowing only these two writers. A writer that a test adds to
        // steps.account_writers later is missing here, so a pull by b has to reload the writers to
        // find it.
        b.keys.open.writers = steps.account_writers;
    }
    // What `c` pushed, numbered on from `seq` as the backend's pull answers it.
    std::vector<json> push_from(Computer& c, std::int64_t seq = 1) {
        // The loop below turns each logged push into rows, so an earlier push left in the log
        // would be numbered and returned again.
        server.clear_log();
        server.script(kPush, {kAccepted});
        auto ctx = context(c);
        OutboxPushReport report;
        auto pushed = push_outbox(ctx, state, report);
        EXPECT_TRUE(pushed) << (pushed ? "" : pushed.error().transport_error() ? pushed.error().transport_error()->text() : "local");
        std::vector<json> rows;
        for (const auto& r : server.log()) {
            // Requests that publish list keys land in the same log and carry no p_ops.
            if (r.target != kPush) continue;
            const json body = json::parse(r.body);
            // Taken by copy, because the parsed body is const and each operation gains the two
            // fields that only the server adds.
            for (json op : body.at("p_ops")) {
                // Numbers run on across batches: with seq 6, a push of two batches of 200 gives 6
                // to 205 and then 206 to 405.
                op["seq"] = seq++;
                op["created_at"] = kCreated;
                rows.push_back(std::move(op));
            }
        }
        // Leaves the log empty, so that the first request a test finds there is its own pull.
        server.clear_log();
        return rows;
    }
    // The context is built anew for each call, while the database and keys belong to the Computer,
    // so the cursor and any key learned last from one pull to the next. The counts go into
    // `report`, which a test can still read when the step fails.
    SyncStep pull(Computer& c, OwnPullReport& report, const PullProgressFn& progress = {}) {
        auto ctx = context(c);
        return pull_operations(ctx, report, progress);
    }
    // The p_after of each pull request in the order sent, which shows both how many pages were
    // asked for and from where. It also checks the row limit of every request on the way.
    std::vector<std::int64_t> asked_after() const {
        std::vector<std::int64_t> out;
        for (const auto& r : server.log())
            if (r.target == kPull) {
                const json body = json::parse(r.body);
                EXPECT_EQ(body.at("p_limit"), 2000);
                out.push_back(body.at("p_after"));
            }
        return out;
    }
    // A cursor that can't be read becomes -1, so it can't pass for the 0 of a stream never pulled.
    std::int64_t cursor(Computer& c) { return c.db->sync_cursor().value_or(-1); }
};

// A row of one field change written and sealed by `writer` under `key`.
json sealed_row(const Computer& writer, const std::string& list, const vault::Key& key, std::uint16_t version,
                std::int64_t seq, json title = "from afar") {
    // The clock is the fixture's time in milliseconds with a fixed counter, and the task id is
    // fixed too. Rows sealed here by one writer therefore share one clock and one task, and differ
    // in sequence number and op id.
    OpPayload p{.v = version, .e = "task", .id = "10000000-0000-4000-8000-000000000009", .f = "title",
                .val = std::move(title), .hlc = "1800000000000:0000:" + writer.keys.device_id};
    auto row = seal_and_sign_op(p, "op-far-" + std::to_string(seq), list, key, writer.keys.signing,
                                writer.keys.device_id);
    EXPECT_TRUE(row);
    return {{"seq", seq},        {"device_id", row->device_id}, {"op_id", row->op_id},          {"list_id", row->list_id},
            {"epoch", row->epoch}, {"hlc", row->hlc},           {"ciphertext", row->ciphertext}, {"sig", row->sig},
            {"created_at", kCreated}};
}

TEST(Pull, BringsAnotherComputersTasksAndMovesTheCursorWithThem) {
    PullFixture f;
    for (const char* title : {"milk", "post the letter", "call Ada"}) f.a.add_task(title);
    const auto rows = f.push_from(f.a);
    ASSERT_FALSE(rows.empty());
    // A page with as many rows as the mark would be followed by a second request, and the single
    // request expected below would be wrong.
    ASSERT_LT(rows.size(), kPullMorePages);
    // Computer a's push has already read the account's keys, so b's read is counted from here.
    const int fetches = f.steps.fetches;
    f.server.script(kPull, {page_of(rows)});
    OwnPullReport report;
    std::vector<std::tuple<bool, std::uint64_t, bool>> progress;
    ASSERT_TRUE(f.pull(f.b, report, [&](bool c, std::uint64_t n, bool ch) { progress.emplace_back(c, n, ch); }));
    EXPECT_EQ(f.asked_after(), std::vector<std::int64_t>{0}) << "a short page is the last";
    EXPECT_EQ(f.cursor(f.b), rows.back().at("seq").get<std::int64_t>());
    EXPECT_EQ(report.pulled, rows.size());
    EXPECT_GT(report.applied, 0u);
    EXPECT_TRUE(report.touched);
    EXPECT_EQ(report.echoed, 0u);
    EXPECT_EQ(report.skipped_sig + report.skipped_unreadable, 0u);
    EXPECT_EQ(f.steps.fetches, fetches + 1) << "the list keys are read once when missing";
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0], std::tuple(true, rows.size(), true));
    for (const auto& [id, title] : f.a.titles()) EXPECT_EQ(f.b.titles()[id], title);

    // Nothing new: asked from the cursor, nothing applied.
    f.server.clear_log();
    f.server.script(kPull, {page_of({})});
    OwnPullReport again;
    ASSERT_TRUE(f.pull(f.b, again));
    EXPECT_EQ(f.asked_after(), std::vector<std::int64_t>{rows.back().at("seq").get<std::int64_t>()});
    EXPECT_EQ(again.applied, 0u);

    // Its own rows come back as echoes.
    f.server.script(kPull, {page_of(rows)});
    OwnPullReport echo;
    ASSERT_TRUE(f.pull(f.a, echo));
    EXPECT_EQ(echo.echoed, rows.size());
}

TEST(Pull, AFullPageAsksForTheNextFromItsLastWholeChange) {
    PullFixture f;
    for (int i = 0; i < 20; ++i) f.a.add_task("task " + std::to_string(i));
    const auto rows = f.push_from(f.a);
    ASSERT_GT(rows.size(), kPullMorePages);
    // The page ends inside one change: those rows come with the next page.
    std::size_t kept = kPullMorePages;
    while (kept > 0 && rows[kept - 1].at("hlc") == rows[kPullMorePages - 1].at("hlc")) --kept;
    // The loop steps back over every row that shares the clock of the page's last row. With a mark
    // of 5 and rows 4 to 6 on one clock, kept goes from 5 to 3, and the next request must ask
    // after row 3.
    ASSERT_GT(kept, 0u);
    ASSERT_LT(kept, kPullMorePages) << "the test wants a change cut by the page's end";
    // The second page starts at `kept`, not at the mark, so the rows of the cut change are served
    // twice, as a server asked after the last whole change would do.
    f.server.script(kPull, {page_of(rows, 0, kPullMorePages), page_of(rows, kept)});
    OwnPullReport report;
    ASSERT_TRUE(f.pull(f.b, report));
    const auto last_kept = rows[kept - 1].at("seq").get<std::int64_t>();
    EXPECT_EQ(f.asked_after(), (std::vector<std::int64_t>{0, last_kept}));
    // The rows served twice count once: those dropped from the first page are counted only when
    // they come with the second.
    EXPECT_EQ(report.pulled, rows.size());
    EXPECT_EQ(f.cursor(f.b), rows.back().at("seq").get<std::int64_t>());
    EXPECT_EQ(f.b.titles().size(), f.a.titles().size());
    for (const auto& [id, title] : f.a.titles()) EXPECT_EQ(f.b.titles()[id], title);
}

// A server ends a page by its bytes as well as its rows: a short page that reaches the mark may
// have more behind it, and is followed by the next.
TEST(Pull, AShortPageOfManyBytesAsksForTheNext) {
    PullFixture f;
    Computer far{"dev-c"};
    f.a.add_task("before");
    const auto pushed = f.push_from(f.a);
    ASSERT_FALSE(pushed.empty());
    // The key a's push published, with its list id in at.first. Sealing under it gives rows that b
    // can open after one read of the account's keys.
    const auto& [at, key] = *f.steps.account_keys.begin();
    f.steps.account_writers["dev-c"] = far.as_writer();
    std::vector<json> rows;
    std::int64_t seq = pushed.back().at("seq");
    // Counts ciphertext only and stops at the first row that brings the sum to the mark. The long
    // titles get there in few rows.
    for (std::size_t bytes = 0; bytes < kPullMoreBytes;) {
        rows.push_back(sealed_row(far, at.first, key, 1, ++seq, std::string(4000, 'x')));
        bytes += rows.back().at("ciphertext").get_ref<const std::string&>().size();
    }
    // Keeps the row count below its own mark, so that only the bytes can cause the second request.
    ASSERT_LT(rows.size(), kPullMorePages);
    f.server.script(kPull, {page_of(rows), page_of({})});
    OwnPullReport report;
    ASSERT_TRUE(f.pull(f.b, report));
    // The second request starts after the very last row although all these rows share one clock:
    // nothing is held back from a page that is short in rows.
    EXPECT_EQ(f.asked_after(), (std::vector<std::int64_t>{0, seq}));
    EXPECT_EQ(f.cursor(f.b), seq);
}

TEST(Pull, RowsThatMayPassLaterStopThePullBeforeThem) {
    struct Case {
        const char* name;
        bool writer_on_record;  // the account's device rows know the far computer
        bool list_key_known;
        std::uint16_t version;
        // Empty when the pull is to succeed.
        std::optional<SyncError::Kind> ends;
        std::optional<RowFault> held;
        // False only for the newer format, where even the good rows in front of the far row stay
        // unapplied.
        bool rows_before_applied;
        int reloads;
    };
    const std::vector<Case> cases{
        {"writer found on a fresh read", true, true, 1, std::nullopt, std::nullopt, true, 1},
        {"writer unknown", false, true, 1, SyncError::Kind::KeyMissing, RowFault::unknown_writer, true, 1},
        {"list key nowhere", true, false, 1, SyncError::Kind::KeyMissing, RowFault::no_list_key, true, 1},
        {"newer format", true, true, 2, SyncError::Kind::NeedsUpdate, std::nullopt, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PullFixture f;
        Computer far{"dev-c"};
        f.a.add_task("before");
        auto rows = f.push_from(f.a);
        ASSERT_FALSE(rows.empty());
        const std::int64_t before = rows.back().at("seq");
        // The count of key reads below rests on b starting without any list key.
        ASSERT_TRUE(f.b.keys.open.list_keys.empty());
        const auto& [at, key] = *f.steps.account_keys.begin();
        if (c.writer_on_record) f.steps.account_writers["dev-c"] = far.as_writer();
        // Never stored on the account or on any computer, so no read of the keys can turn it up.
        const vault::Key stray = *vault::generate_key();
        rows.push_back(sealed_row(far, c.list_key_known ? at.first : "L-nowhere", c.list_key_known ? key : stray,
                                  c.version, before + 1));
        f.server.script(kPull, {page_of(rows)});
        const int fetches = f.steps.fetches + 1;  // b holds no list key yet; read once per pull
        OwnPullReport report;
        auto r = f.pull(f.b, report);
        if (c.ends) {
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error().kind, *c.ends);
            // A held row names the computer that wrote it, for the status to say whose change waits.
            if (c.held) {
                EXPECT_EQ(std::get<std::string>(r.error().detail), "dev-c");
            }
        } else {
            ASSERT_TRUE(r);
        }
        EXPECT_EQ(report.held, c.held);
        EXPECT_EQ(f.steps.reloads, c.reloads);
        EXPECT_EQ(f.steps.fetches, fetches);
        // If a's rows end at 3, the far row is 4: the cursor stays at 0 for the newer format,
        // stops at 3 for a held row and reaches 4 when all pass.
        const std::int64_t expect_cursor = !c.rows_before_applied ? 0 : c.held ? before : before + 1;
        EXPECT_EQ(f.cursor(f.b), expect_cursor) << "a held row stays above the cursor";
        // The far row is for a task a doesn't have, so a pull that succeeds leaves b with one
        // title more than a.
        EXPECT_EQ(f.b.titles().size(), c.rows_before_applied ? f.a.titles().size() + (c.ends ? 0 : 1) : 0u);
    }
}

TEST(Pull, ARowTheDatabaseRefusesIsCountedAndKeptAndThePullGoesOn) {
    PullFixture f;
    Computer far{"dev-c"};
    f.a.add_task("before");
    auto rows = f.push_from(f.a);
    ASSERT_FALSE(rows.empty());
    const std::int64_t before = rows.back().at("seq");
    const auto& [at, key] = *f.steps.account_keys.begin();
    f.steps.account_writers["dev-c"] = far.as_writer();
    // The row is sealed and signed properly, so it passes every check before the database and is
    // refused only there.
    rows.push_back(sealed_row(far, at.first, key, 1, before + 1, nullptr));  // a task without a title
    f.server.script(kPull, {page_of(rows)});
    OwnPullReport report;
    ASSERT_TRUE(f.pull(f.b, report));
    EXPECT_EQ(report.refused, 1u);
    // Unlike a held row, a refused one is passed by the cursor, since the database keeps it for
    // another try.
    EXPECT_EQ(f.cursor(f.b), before + 1);
    EXPECT_EQ(f.b.titles().size(), f.a.titles().size());
    // Kept, not lost: tried again, it is refused again.
    const auto again = f.b.db->retry_refused_ops(0);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->refused, 1u);
}

// The counter beside the rows: below the cursor, the server went back and
// the pull stops before anything, marked; at or above it, or absent (an
// older server), the rows go on.
TEST(Pull, ACounterBelowTheCursorMarksTheServerRestored) {
    struct Case {
        const char* name;
        // Without a value the reply is the bare array of rows, with one it is an object holding
        // both counter and rows.
        std::optional<std::int64_t> head;
        bool restored;
    };
    const Case cases[] = {
        {"below", 4, true}, {"none at all", 0, true}, {"at", 5, false}, {"above", 9, false}, {"older server", {}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PullFixture f;
        f.a.add_task("one");
        // Numbered from 6, so that every row lies above the cursor of 5 set next and counts as
        // new.
        auto rows = f.push_from(f.a, 6);
        ASSERT_TRUE(f.b.db->save_sync_cursor(5));
        const std::string page = page_of(rows).body;
        // For head 4 the body is {"head":4,"rows":[]}; for head 9 the same object carries the
        // pushed rows; without a head the page stands alone.
        f.server.script(kPull, {{200, {}, 0ms, c.head ? R"({"head":)" + std::to_string(*c.head) + R"(,"rows":)" +
                                                             (c.restored ? "[]" : page) + "}"
                                                       : page}});
        OwnPullReport report;
        auto r = f.pull(f.b, report);
        const auto mark = f.b.db->get_meta(kServerRestoredMark);
        ASSERT_TRUE(mark);
        if (c.restored) {
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error().kind, SyncError::Kind::ServerRestored);
            EXPECT_EQ(mark->value_or(""), "account");
            // The cursor is left where it was, not lowered to the server's counter.
            EXPECT_EQ(f.cursor(f.b), 5);
        } else {
            EXPECT_TRUE(r);
            EXPECT_EQ(mark->value_or(""), "");
            EXPECT_EQ(report.pulled, rows.size());
            EXPECT_GT(report.applied, 0u);
        }
        // The pull asks for the counter in every case, also from a server that then answers
        // without one.
        const auto body = json::parse(f.server.log().front().body);
        EXPECT_EQ(body.at("p_head"), true);
    }
}

TEST(Pull, AnswersThatAreNotPagesAndHaltsStopWithoutTouchingAnything) {
    // One fixture serves all the cases, which works because none of them may move b's cursor or
    // apply a row.
    PullFixture f;
    f.a.add_task("one");
    const auto rows = f.push_from(f.a);
    ASSERT_GE(rows.size(), 2u);
    // Served behind a good row, so that nothing applied shows the whole page is read before any of
    // it is written.
    json unreadable = rows.front();
    unreadable.erase("hlc");
    // Enough rows to count as a full page, all with sequence number 1 and so below the cursor of
    // 5. Asking for the next page would start from the same place again without end, so the pull
    // has to stop by itself.
    std::vector<json> stale(kPullMorePages, rows.front());
    ASSERT_TRUE(f.b.db->save_sync_cursor(5));

    struct Case {
        const char* name;
        ScriptedReply reply;
        // Empty when the pull ends without an error, as it does for the page that makes no
        // progress.
        std::optional<TransportKind> kind;
        // An empty text means the detail is not compared.
        std::string detail;
    };
    const std::vector<Case> cases{
        {"null", {200, {}, 0ms, "null"}, TransportKind::Malformed, "expected an array of rows, got nothing"},
        {"object", {200, {}, 0ms, "{}"}, TransportKind::Malformed,
         "a pull page with its counter lacks the counter or the rows"},
        {"counter not a number", {200, {}, 0ms, R"({"head":"5","rows":[]})"}, TransportKind::Malformed, ""},
        {"rows not an array", {200, {}, 0ms, R"({"head":5,"rows":{}})"}, TransportKind::Malformed,
         "expected an array of rows, got an object"},
        {"a row without its clock", page_of({rows[1], unreadable}), TransportKind::Malformed, ""},
        {"server down", {503, {}, 0ms, "down"}, TransportKind::Server, ""},
        {"a full page at the cursor", page_of(stale), std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.server.script(kPull, {c.reply});
        OwnPullReport report;
        auto r = f.pull(f.b, report);
        if (c.kind) {
            ASSERT_FALSE(r);
            ASSERT_NE(r.error().transport_error(), nullptr);
            EXPECT_EQ(r.error().transport_error()->kind, *c.kind);
            if (!c.detail.empty()) {
                EXPECT_EQ(r.error().transport_error()->detail, c.detail);
            }
        } else {
            EXPECT_TRUE(r);
        }
        EXPECT_EQ(f.cursor(f.b), 5);
        EXPECT_EQ(report.applied, 0u);
    }
    EXPECT_TRUE(f.logs.sink->contains("the server's pull page didn't go past the cursor; the pull stops",
                                      base::LogLevel::warn));

    std::atomic<bool> halted{true};
    // Built by hand, because the fixture's pull() makes its own context and leaves no way to set
    // the halt flag.
    auto ctx = f.context(f.b);
    ctx.halted = &halted;
    // The cases above left their requests in the log; without this the check that nothing was
    // asked would fail.
    f.server.clear_log();
    OwnPullReport report;
    auto r = pull_operations(ctx, report);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, SyncError::Kind::Stopped);
    EXPECT_TRUE(f.asked_after().empty());
}

}  // namespace
}  // namespace orvane::sync
