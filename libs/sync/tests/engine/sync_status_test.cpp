// The status record's JSON, the page's comparison, the status each failure
// leaves, the back-off table, and the center that holds the status and
// carries wake-ups and sync-now numbers.
#include "orvane/sync/engine/sync_status.hpp"

#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "orvane/sync/engine/engine_handle.hpp"
#include "orvane/sync/engine/tasks_updated_relay.hpp"

namespace orvane::sync {
namespace {

using namespace std::chrono_literals;

// Checks the sync status from the failure that causes it to the text the page receives. The free
// functions come first: errors become a status and a log text, and a status becomes JSON. The
// CenterFixture tests then drive one SyncCenter, where statuses, wake-ups and pull progress meet,
// and read back its current status and the events it emitted. Most center tests call install
// first, since an uninstalled center has no channel to the engine and emits without comparing. The
// last part covers the time window that gathers signals and the relay that tells them.
TEST(SyncStatusJson, WritesEveryKeyInOrderWithNulls) {
    EXPECT_EQ(serialize_sync_status(SyncStatus{}),
              R"({"state":"off","last_ok_at":null,"pending":0,"error":null,"held_by":null,"devices":[],"link":null,"icloud":null,)"
              R"("notice":false,"skipped":0,"parked":0,"parked_item":null,"unverified_devices":0,"catching_up":null})");
    // Filling in the optional parts must not move a key. The error stays null here, because
    // needs_update is told by the state alone.
    SyncStatus s = status_in(SyncState::needs_update);
    s.devices.push_back({"d1", "Laptop", true, "2026-01-02T03:04:05+00:00", false});
    s.link = SyncLinkProgress{"r", "12345678", "e", "s", 2};
    s.icloud = SyncICloud{true, false};
    s.catching_up = 7;
    s.held_by = "d-kit";
    EXPECT_EQ(serialize_sync_status(s),
              R"({"state":"needs_update","last_ok_at":null,"pending":0,"error":null,"held_by":"d-kit","devices":[)"
              R"({"device_id":"d1",)"
              R"("name":"Laptop","this":true,"last_seen":"2026-01-02T03:04:05+00:00","revoked":false}],"link":)"
              R"({"request_id":"r","code":"12345678","expires_at":"e","started_at":"s","attempts":2},"icloud":)"
              R"({"available":true,"on":false},"notice":false,"skipped":0,"parked":0,"parked_item":null,"unverified_devices":0,)"
              R"("catching_up":7})");
}

// Only the minute counts: 10:20:01 and 10:20:59.5 compare as the same, while 10:21:00, half a
// second after the latter, does not.
TEST(SyncStatusJson, PageComparisonIgnoresSecondsOfTheLastSync) {
    SyncStatus a, b;
    a.last_ok_at = "2026-05-01T10:20:01+00:00";
    b.last_ok_at = "2026-05-01T10:20:59.5+00:00";
    EXPECT_TRUE(same_for_page(a, b));
    b.last_ok_at = "2026-05-01T10:21:00+00:00";
    EXPECT_FALSE(same_for_page(a, b));
    b = a;
    // A count of zero is not the same as no count, so the page hears of it.
    b.catching_up = 0;
    EXPECT_FALSE(same_for_page(a, b));
    b.catching_up.reset();
    // A status that lost its time of the last sync differs from one that has it.
    b.last_ok_at.reset();
    EXPECT_FALSE(same_for_page(a, b));
}

TEST(SyncStatusFromError, EachFailureGivesItsStatus) {
    auto t = [](TransportKind k) { return SyncError::transport({k, std::nullopt, "x"}); };
    struct Case {
        SyncError error;
        // Empty when the failure publishes no status at all, as for a locked vault or a stopped
        // engine.
        std::optional<SyncState> state;
        std::optional<std::string> code;
        // The log's label is there for each failure, even one without a status: the code if the
        // status has one, else the state's name, and "locked" where there is no status.
        std::string label;
    };
    // Several failures share a code on purpose of the table: Refused and Rejected both give
    // SYNC_REFUSED, RetryLater and Server both give SYNC_SERVER. A held row is no error: it shows
    // as waiting_backup or syncing, depending on the flag.
    const std::vector<Case> cases = {
        {t(TransportKind::Auth), SyncState::signed_out, std::nullopt, "signed_out"},
        {t(TransportKind::Offline), SyncState::offline, std::nullopt, "offline"},
        {t(TransportKind::Refused), SyncState::error, "SYNC_REFUSED", "SYNC_REFUSED"},
        {t(TransportKind::Rejected), SyncState::error, "SYNC_REFUSED", "SYNC_REFUSED"},
        {t(TransportKind::Quota), SyncState::error, "SYNC_QUOTA", "SYNC_QUOTA"},
        {t(TransportKind::RetryLater), SyncState::error, "SYNC_SERVER", "SYNC_SERVER"},
        {t(TransportKind::Server), SyncState::error, "SYNC_SERVER", "SYNC_SERVER"},
        {t(TransportKind::Malformed), SyncState::error, "SYNC_MALFORMED", "SYNC_MALFORMED"},
        {SyncError::keys({SyncLocalError::Kind::Locked, ""}), std::nullopt, std::nullopt, "locked"},
        {SyncError::of(SyncError::Kind::Stopped), std::nullopt, std::nullopt, "locked"},
        {SyncError::keys({SyncLocalError::Kind::KeysMissing, ""}), SyncState::error, "SYNC_LOCAL", "SYNC_LOCAL"},
        {SyncError::store("disk"), SyncState::error, "SYNC_LOCAL", "SYNC_LOCAL"},
        {SyncError::row("bad"), SyncState::error, "SYNC_LOCAL", "SYNC_LOCAL"},
        {SyncError::of(SyncError::Kind::KeyMismatch), SyncState::error, "SYNC_KEY_MISMATCH", "SYNC_KEY_MISMATCH"},
        {SyncError::of(SyncError::Kind::KeyMissing), SyncState::error, "SYNC_KEY_MISSING", "SYNC_KEY_MISSING"},
        {SyncError::key_missing("d-kit"), SyncState::error, "SYNC_KEY_MISSING", "SYNC_KEY_MISSING"},
        {SyncError::of(SyncError::Kind::NeedsUpdate), SyncState::needs_update, std::nullopt, "needs_update"},
        {SyncError::of(SyncError::Kind::NeedsLink), SyncState::linking, std::nullopt, "linking"},
        {SyncError::of(SyncError::Kind::ThisDeviceRemoved), SyncState::error, "SYNC_THIS_DEVICE_REMOVED",
         "SYNC_THIS_DEVICE_REMOVED"},
        {SyncError::held(true), SyncState::waiting_backup, std::nullopt, "waiting_backup"},
        {SyncError::held(false), SyncState::syncing, std::nullopt, "syncing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto s = sync_status_from_error(c.error);
        // This must be an ASSERT: the next lines read through both optionals once one of them is
        // known to be set.
        ASSERT_EQ(s.has_value(), c.state.has_value());
        if (s) {
            EXPECT_EQ(s->state, *c.state);
            EXPECT_EQ(s->error, c.code);
            EXPECT_TRUE(s->devices.empty());
            // A held row names the computer that wrote it; nothing else names one.
            const std::string* writer = std::get_if<std::string>(&c.error.detail);
            // The kind is tested along with the detail's type, so a text carried by another kind
            // is not taken for a computer. Of the two KeyMissing cases only the one made with
            // "d-kit" expects a name; the other expects none.
            EXPECT_EQ(s->held_by, c.error.kind == SyncError::Kind::KeyMissing && writer
                                      ? std::optional<std::string>(*writer) : std::nullopt);
        }
        EXPECT_EQ(sync_error_label(c.error), c.label);
    }
}

// A database error passed on by TRY, from the store or from the keys' reads,
// keeps its kind: the engine waits out a busy one, and the log names each.
TEST(SyncStatusFromError, ADatabaseErrorKeepsItsKindThroughTryAndTheLogNamesIt) {
    using db::DbError;
    struct Case {
        DbError error;
        StoreKind kind;
        std::string text;  // the start of the log's text
    };
    // SQLite keeps the primary code in the low byte of the extended one: 517 is 2 * 256 + 5, so it
    // counts as busy just like 5, and 2067 is 8 * 256 + 19. A kind without a text of its own gets
    // the bare "SYNC_LOCAL: " start.
    const std::vector<Case> cases = {
        {DbError::sqlite(5, 5, "database is locked"), StoreKind::Busy, "SYNC_LOCAL: the store is busy: "},
        {DbError::sqlite(5, 517, "database is locked"), StoreKind::Busy, "SYNC_LOCAL: the store is busy: "},
        {DbError::sqlite(6, 6, "database table is locked"), StoreKind::Busy, "SYNC_LOCAL: the store is busy: "},
        {DbError::sqlite(13, 13, "database or disk is full"), StoreKind::Full, "SYNC_LOCAL: the disk is full: "},
        {DbError::disk_full(), StoreKind::Full, "SYNC_LOCAL: the disk is full: "},
        {DbError::sqlite(11, 11, "database disk image is malformed"), StoreKind::Corrupt,
         "SYNC_LOCAL: the store is damaged: "},
        {DbError::sqlite(26, 26, "file is not a database"), StoreKind::Corrupt, "SYNC_LOCAL: the store is damaged: "},
        {DbError::wrong_key_or_corrupt(), StoreKind::Corrupt, "SYNC_LOCAL: the store is damaged: "},
        {DbError::sqlite(19, 2067, "UNIQUE constraint failed"), StoreKind::Other, "SYNC_LOCAL: "},
        {DbError::no_rows(), StoreKind::Other, "SYNC_LOCAL: "},
        {DbError::sql_layer(db::SqlDetail::conversion, "not a time"), StoreKind::Other, "SYNC_LOCAL: "},
    };
    // TRY leaves the function with the error turned into a SyncError, so this takes the direct way
    // from the store. The return of 0 is there for the type only, as the input is always an error.
    auto from_store = [](const DbError& e) -> std::expected<int, SyncError> {
        TRY(db::DbResult<int>(std::unexpected(e)));
        return 0;
    };
    auto from_keys = [](const DbError& e) -> std::expected<int, SyncError> {
        // The inner function fails with a SyncLocalError, so the database error is converted twice
        // on its way out: first to the keys' error, then to the SyncError. Its kind must survive
        // both steps.
        auto read = [&]() -> std::expected<int, SyncLocalError> { return TRY(db::DbResult<int>(std::unexpected(e))); };
        TRY(read());
        return 0;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(db::to_string(c.error));
        // Both ways must give the same kind, status and text; only the SyncError's own kind tells
        // them apart, which is checked after the loop.
        for (const SyncError& e : {from_store(c.error).error(), from_keys(c.error).error()}) {
            EXPECT_EQ(e.store_kind(), c.kind);
            EXPECT_EQ(e.store_busy(), c.kind == StoreKind::Busy);
            auto s = sync_status_from_error(e);
            ASSERT_TRUE(s.has_value());
            EXPECT_EQ(s->state, SyncState::error);
            EXPECT_EQ(s->error, "SYNC_LOCAL");
            const std::string text = last_error_text(e);
            // The start names the kind for the reader of the log and the end keeps the database's
            // own words, so neither may replace the other.
            EXPECT_TRUE(text.starts_with(c.text)) << text;
            EXPECT_TRUE(text.ends_with(db::to_string(c.error))) << text;
        }
    }
    EXPECT_EQ(from_store(DbError::no_rows()).error().kind, SyncError::Kind::Store);
    EXPECT_EQ(from_keys(DbError::no_rows()).error().kind, SyncError::Kind::Keys);
    // Neither a text-only store failure nor a failure off the store has a kind.
    EXPECT_EQ(SyncError::store("no backup").store_kind(), StoreKind::Other);
    // An empty result sets failures outside the database apart from StoreKind::Other, which the
    // text-only store failure above gives.
    EXPECT_EQ(SyncError::row("bad").store_kind(), std::nullopt);
    EXPECT_EQ(SyncError::keys({SyncLocalError::Kind::KeysMissing}).store_kind(), std::nullopt);
}

TEST(SyncStatusFromError, TheKeysFailuresCarryTheirTexts) {
    using K = SyncLocalError::Kind;
    // Unreadable puts its own words before the detail, while Vault passes the detail on unchanged.
    // Locked and KeysMissing need no detail.
    const std::pair<SyncLocalError, std::string> cases[] = {
        {SyncLocalError::locked(), "the vault is locked"},
        {{K::KeysMissing}, "this computer has no sync device keys"},
        {{K::Unreadable, "the device keys: bad"}, "a stored sync key is unreadable: the device keys: bad"},
        {{K::Vault, "Encryption failure"}, "Encryption failure"},
    };
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(error.text(), text);
        // The log's text puts a label and a colon before the same words, so the end is compared
        // rather than the whole.
        EXPECT_TRUE(last_error_text(SyncError::keys(error)).ends_with(": " + text)) << text;
    }
    using SK = SyncError::Kind;
    // A missing key has two texts: the general one when the writer is unknown, and a longer one
    // that ends with the writer's id when it is known. A store failure gets "database: " before
    // its text, but the keys' failure is shown as it is.
    const std::pair<SyncError, std::string> sync_cases[] = {
        {SyncError::of(SK::KeyMismatch), "the account's keys are not this vault's"},
        {SyncError::of(SK::KeyMissing), "a pulled op's list key is missing"},
        {SyncError::key_missing("d-kit"),
         "a pulled op can't be read yet: its computer's keys or list key are missing (written by d-kit)"},
        {SyncError::of(SK::NeedsUpdate), "another computer runs a newer Orvane"},
        {SyncError::of(SK::NeedsLink), "this computer must be linked to the account"},
        {SyncError::held(true), "sync waits for this computer's backup"},
        {SyncError::store("no backup"), "database: no backup"},
        {SyncError::keys({K::KeysMissing}), "this computer has no sync device keys"},
    };
    for (const auto& [error, text] : sync_cases) EXPECT_EQ(error.text(), text);
}

// The same status takes both codes in turn, so the second call has to remove a link that the first
// one left in place.
TEST(SyncStatusFromError, AnExpiredLinkStaysOnShowAndOtherCodesDropIt) {
    SyncStatus s = status_in(SyncState::linking);
    s.link = SyncLinkProgress{"r", "c", "e", "s", 1};
    set_status_error(s, "SYNC_LINK_EXPIRED");
    EXPECT_EQ(s.state, SyncState::linking);
    EXPECT_TRUE(s.link.has_value());
    // Any link left here would show a code the user can no longer use beside an error.
    set_status_error(s, "SYNC_LINK_REFUSED");
    EXPECT_EQ(s.state, SyncState::error);
    EXPECT_FALSE(s.link.has_value());
    EXPECT_EQ(s.error, "SYNC_LINK_REFUSED");
}

// The steps are 2, 5, 15, 60, 300 and 900 seconds. Attempt 0 counts as 1, and from 6 on the delay
// stays at 900. Jitter moves a step by up to a quarter either way and is held to the range -1 to
// 1: 2 s with jitter 3 gives 2 * 1.25 = 2.5 s, and 900 s with 1 gives 1125 s.
TEST(SyncBackoff, TableAndJitter) {
    struct Case {
        std::uint32_t attempt;
        double jitter;
        double seconds;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 2}, {1, 0, 2}, {2, 0, 5}, {3, 0, 15}, {4, 0, 60}, {5, 0, 300},
                                           {6, 0, 900}, {40, 0, 900}, {1, 3, 2.5}, {1, -1, 1.5}, {6, 1, 1125}}) {
        EXPECT_DOUBLE_EQ(retry_backoff(c.attempt, c.jitter).count(), c.seconds) << c.attempt << " " << c.jitter;
    }
    // The second argument spans the whole 32-bit range: 0 acts as jitter -1 and the largest value
    // as 1, so the first attempt falls between 1.5 and 2.5 seconds.
    EXPECT_DOUBLE_EQ(sync_backoff_delay(1, 0).count(), 1.5);
    EXPECT_DOUBLE_EQ(sync_backoff_delay(1, 0xFFFFFFFFu).count(), 2.5);
}

// This computer leads even when it is itself revoked, as entry 3 is. The live ones follow by name
// in byte order, where the capital B comes before a and b, and the revoked Z closes the list: 3,
// 4, 5, 1, 2.
TEST(SyncDevices, ThisFirstRevokedLastThenByName) {
    std::vector<SyncDeviceEntry> d = {{"1", "b", false, {}, false},
                                      {"2", "Z", false, {}, true},
                                      {"3", "me", true, {}, true},
                                      {"4", "B", false, {}, false},
                                      {"5", "a", false, {}, false}};
    order_devices(d);
    std::string ids;
    for (const auto& e : d) ids += e.device_id;
    EXPECT_EQ(ids, "34512");
}

// Keeps each emitted event as its name, a space and the payload. The list is declared before the
// center, so it outlives the callback that writes to it. It has no lock, so a test that emits from
// two threads needs its own.
struct CenterFixture : ::testing::Test {
    std::vector<std::string> events;
    SyncCenter center{[this](std::string_view name, std::string payload) {
        events.push_back(std::string(name) + " " + payload);
    }};
};

TEST_F(CenterFixture, BeforeInstallationSendersDoNothingAndSyncNowAnswersAtOnce) {
    EXPECT_FALSE(center.send_wake(wake_of(SyncWake::Kind::LocalChange)));
    // The hour shows that nothing is waited for: without a channel there is no turn that could
    // answer, so the call has to return false at once.
    EXPECT_FALSE(center.wait_sync_status_change(1h));
    EXPECT_EQ(center.current(), SyncStatus{});
    EXPECT_EQ(center.mark_sync_resumed().state, SyncState::syncing);
    // Not installed: emitted without comparing.
    center.emit_sync_state(SyncStatus{});
    center.emit_sync_state(SyncStatus{});
    // One event comes from mark_sync_resumed and two from the equal statuses after it, which an
    // installed center would have compared.
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(CenterFixture, ThePageHearsAStatusOnlyWhenItChanged) {
    ASSERT_TRUE(center.install());
    // A second install is refused, so the first channel stays the one in use.
    EXPECT_FALSE(center.install());
    SyncStatus s = status_in(SyncState::syncing);
    s.last_ok_at = "2026-05-01T10:20:01+00:00";
    center.publish_sync_status(s);
    // Only the seconds differ from the status before, which same_for_page ignores, so no second
    // event may follow.
    s.last_ok_at = "2026-05-01T10:20:40+00:00";
    center.publish_sync_status(s);
    ASSERT_EQ(events.size(), 1u);
    s.pending = 3;
    center.publish_sync_status(s);
    EXPECT_EQ(events.size(), 2u);
    // The center keeps the status it was given as well as sending it.
    EXPECT_EQ(center.current().pending, 3u);
}

// A thread's change and the engine's report racing: whatever the order of
// their sends, the page's last word is the newest status.
TEST(SyncCenterRace, AReportMadeWhileAnotherThreadSendsReachesThePageLast) {
    std::mutex m;
    std::condition_variable sent;
    std::vector<std::string> events;
    std::thread engine;
    bool racing = false;
    SyncCenter* self = nullptr;
    SyncCenter center{[&](std::string_view, std::string payload) {
        // The lock guards events and racing, since this callback can run on the test's thread and
        // on the engine's.
        std::unique_lock lock(m);
        // Only the first report with the count starts the race. Without the racing flag a repeat
        // would assign to a thread that is still joinable, which ends the program.
        if (payload.find("\"catching_up\":1") != std::string::npos && !racing) {
            racing = true;
            // Remembers how many events there were, so that the wait below can tell whether the
            // engine's own send got through.
            const auto before = events.size();
            // The engine finishes its turn while this thread is still sending:
            // its report is held before this send goes on, and a center that
            // lets it send at once has sent it too.
            engine = std::thread([&] { self->publish_sync_status(status_in(SyncState::syncing)); });
            // The lock must be released here, or an engine that sends at once would block in this
            // callback. The loop after it needs current() to answer while a send is under way; it
            // ends when the engine's status, which has no count, is stored.
            lock.unlock();
            while (self->current().catching_up) std::this_thread::yield();
            lock.lock();
            // Bounds only a center that holds the report back, as it should.
            sent.wait_for(lock, 50ms, [&] { return events.size() > before; });
        }
        // The older payload is recorded only now. If the engine's newer one were already in the
        // list, the older would come last and the check at the end would fail.
        events.push_back(std::move(payload));
        sent.notify_all();
    }};
    // The callback reads this pointer, so it is set before anything can emit.
    self = &center;
    ASSERT_TRUE(center.install());
    center.show_catching_up(1);
    // After the join no other thread touches events, so it can be read without the lock. If the
    // race had never started, join would throw.
    engine.join();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), serialize_sync_status(center.current()));
    EXPECT_EQ(center.current().catching_up, std::nullopt);
}

TEST_F(CenterFixture, PublishingLinkingKeepsTheLinkOnShowAndNeverTheICloudEntry) {
    ASSERT_TRUE(center.install());
    // The counter is compared with its value before the change, so the test does not depend on
    // what install adds to it.
    const auto before = center.state_changes.load();
    center.change_status([](SyncStatus& s) {
        s.state = SyncState::linking;
        s.link = SyncLinkProgress{"r", "c", "e", "s", 0};
        s.error = "SYNC_LINK_EXPIRED";
    });
    EXPECT_EQ(center.state_changes.load(), before + 1);
    // The engine's report has no link and no error of its own. The center has to fill in both from
    // what it shows, and drop the iCloud entry the report brings.
    SyncStatus report = status_in(SyncState::linking);
    report.icloud = SyncICloud{true, true};
    center.publish_sync_status(report);
    EXPECT_EQ(center.current().link->request_id, "r");
    EXPECT_EQ(center.current().error, "SYNC_LINK_EXPIRED");
    EXPECT_FALSE(center.current().icloud.has_value());
    // From another state the error shown is not carried over.
    center.change_status([](SyncStatus& s) { s.state = SyncState::syncing; });
    center.publish_sync_status(status_in(SyncState::linking));
    EXPECT_FALSE(center.current().error.has_value());
}

// Each code is tried on the same center, so a round must leave nothing behind for the next. The
// code set by set_status_error outlasts the engine's reports; one that merely came with a report
// does not.
TEST_F(CenterFixture, HowALinkEndedStaysThroughTheEngineReportsUntilTheUserStartsAgain) {
    ASSERT_TRUE(center.install());
    for (const char* code : {"SYNC_LINK_FAILED", "SYNC_LINK_REFUSED", "SYNC_LINK_EXPIRED", "SYNC_LOCAL"}) {
        // An ended attempt disarms the link until the user asks again.
        center.link_armed.store(false);
        center.change_status([code](SyncStatus& s) { set_status_error(s, code); });
        // Only an expired request goes on showing a link; any other end shows the error.
        const SyncState shown = std::string_view(code) == "SYNC_LINK_EXPIRED" ? SyncState::linking : SyncState::error;
        // Two reports in a row, because keeping the code once is not enough: the first must not
        // use it up.
        for (int turn = 0; turn < 2; ++turn) {
            center.publish_sync_status(status_in(SyncState::linking));
            EXPECT_EQ(center.current().state, shown) << code;
            EXPECT_EQ(center.current().error, code) << code;
        }
        // Starting again clears it; an engine error of its own is not carried.
        center.change_status([](SyncStatus& s) {
            s.error.reset();
            // Starting again takes both steps, dropping the code and the mark that a link ended.
            // The next linking report then has nothing to carry over.
            s.link_ended = false;
        });
        center.publish_sync_status(status_in(SyncState::linking));
        EXPECT_FALSE(center.current().error.has_value()) << code;
    }
    // This error arrives through publish_sync_status, not set_status_error, so it belongs to one
    // turn and the next linking report replaces it.
    SyncStatus failed = status_in(SyncState::error);
    failed.error = "SYNC_SERVER";
    center.publish_sync_status(failed);
    center.publish_sync_status(status_in(SyncState::linking));
    EXPECT_FALSE(center.current().error.has_value());
}

TEST_F(CenterFixture, AClosedChannelStopsEverySender) {
    ASSERT_TRUE(center.install());
    center.handle()->wakes.close();
    EXPECT_FALSE(center.send_wake(wake_of(SyncWake::Kind::SyncNow)));
    // Once the channel is closed and a send has failed, the handle no longer counts as accepting.
    EXPECT_FALSE(center.handle()->accepting.load());
    // With no engine left to serve the number, waiting out the hour would be pointless; the answer
    // is false at once.
    EXPECT_FALSE(center.wait_sync_status_change(1h));
}

TEST_F(CenterFixture, SyncNowWaitersAreReleasedByTheTurnsThatSawTheirNumbers) {
    ASSERT_TRUE(center.install());
    EngineHandle& h = *center.handle();
    // The engine: each SyncNow is served with the counter it saw.
    std::thread engine([&] {
        // Ends after two wake-ups, one for each wait below. The waits block this test's thread in
        // turn, so the second request is made only after the first was served.
        for (int served = 0; served < 2;) {
            auto w = h.wakes.try_take();
            if (!w) {
                std::this_thread::yield();
                continue;
            }
            // The counter is read after the wake-up was taken, so it covers the request that sent
            // it. Raising served to that number releases every waiter with the same or a lower
            // one.
            h.served.raise_to(center.sync_now_requests.load());
            ++served;
        }
    });
    EXPECT_TRUE(center.wait_sync_status_change(1h));
    EXPECT_TRUE(center.wait_sync_status_change(1h));
    engine.join();
    // Served already: released at once.
    h.served.raise_to(10);
    EXPECT_TRUE(h.served.wait_at_least(3, 0s));
    EXPECT_FALSE(h.served.wait_at_least(11, 0s));
}

// A change merges only with a change at the end of the queue. Of the five sends the second joins
// the first and the fifth the fourth, but the SyncNow between them keeps the pairs apart, so three
// entries remain in order.
TEST(WakeChannelQueue, ABurstOfCommitsWaitsAsOneChangeAndEverythingElseInOrder) {
    WakeChannel c;
    int nudged = 0;
    c.on_send([&] { ++nudged; });
    for (auto k : {SyncWake::Kind::LocalChange, SyncWake::Kind::LocalChange, SyncWake::Kind::SyncNow,
                   SyncWake::Kind::LocalChange, SyncWake::Kind::LocalChange})
        EXPECT_TRUE(c.send(wake_of(k)));
    // A merged send still answers true, yet nudges nobody, since the entry it joined already did.
    EXPECT_EQ(nudged, 3);
    std::vector<SyncWake::Kind> taken;
    while (auto w = c.try_take()) taken.push_back(w->kind);
    EXPECT_EQ(taken, (std::vector<SyncWake::Kind>{SyncWake::Kind::LocalChange, SyncWake::Kind::SyncNow,
                                                  SyncWake::Kind::LocalChange}));
    c.close();
    EXPECT_FALSE(c.send(wake_of(SyncWake::Kind::SyncNow)));
}

TEST_F(CenterFixture, TheEraseStopsWakeUpsAndTellsTheEngine) {
    ASSERT_TRUE(center.install());
    // No engine runs in this test, and the call still reports success.
    EXPECT_TRUE(center.stop_for_erase(5000ms));
    EXPECT_TRUE(center.erase.load());
    // The wake-up left in the channel is what brings the engine round to see the erase flag; later
    // senders are turned away.
    EXPECT_EQ(center.handle()->wakes.try_take(), wake_of(SyncWake::Kind::SyncNow));
    EXPECT_FALSE(center.send_wake(wake_of(SyncWake::Kind::LocalChange)));
    EXPECT_FALSE(center.wait_sync_status_change(1h));
}

}  // namespace
}  // namespace orvane::sync

namespace orvane::sync {
namespace {

TEST(TasksUpdatedWindow, AQuietPeriodAfterTheLastSignalAndTwoSecondsAtMost) {
    using namespace std::chrono_literals;
    // Time is passed in, so the window is tested without sleeping.
    const CoalesceWindow::Instant t0{};
    CoalesceWindow w;
    EXPECT_FALSE(w.deadline());
    EXPECT_FALSE(w.take_due(t0));
    w.signal(t0);
    w.signal(t0 + 100ms);
    // The quiet period is 120 ms and starts anew with the last signal: 100 + 120 = 220 ms. One
    // millisecond earlier nothing is due, and taking it empties the window.
    EXPECT_EQ(w.deadline(), t0 + 220ms);
    EXPECT_FALSE(w.take_due(t0 + 219ms));
    EXPECT_TRUE(w.take_due(t0 + 220ms));
    EXPECT_FALSE(w.deadline());
    // A signal every 100 ms: told two seconds after the first.
    for (int i = 0; i < 30; ++i) w.signal(t0 + 1s + i * 100ms);
    // Quiet alone would give 1 s + 2.9 s + 120 ms = 4.02 s. The limit counts from the first
    // signal, 1 s + 2 s, and comes sooner.
    EXPECT_EQ(w.deadline(), t0 + 3s);
}

TEST(TasksUpdatedRelay, ABurstStillWaitingAtTheEndIsTold) {
    // Lives outside the block, so the relay can still count while it is being destroyed.
    std::atomic<int> told{0};
    {
        TasksUpdatedRelay relay([&] { ++told; });
        ASSERT_TRUE(relay.running());
        // The block ends right after this, so the relay's destructor must see to it that the
        // signal is told before it returns, and told once.
        relay.signal();
    }
    EXPECT_EQ(told.load(), 1);
}

TEST_F(CenterFixture, PullProgressReachesTheListenerAndTheCountThePage) {
    std::vector<PullProgress> seen;
    center.set_pull_listener([&](const PullProgress& p) {
        seen.push_back(p);
        // The listener decides what the page sees: the count goes on show only while catching up.
        if (p.catching_up) center.show_catching_up(p.applied);
    });
    center.notify_pull_progress({true, 40, true});
    ASSERT_EQ(seen.size(), 1u);
    // Not installed: an off status with only the count.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find(R"("state":"off")"), std::string::npos);
    EXPECT_NE(events[0].find(R"("catching_up":40)"), std::string::npos);
    center.install();
    center.publish_sync_status(status_in(SyncState::syncing));
    center.notify_pull_progress({true, 80, false});
    // The count is added to the status in place, so the syncing state published before it stays.
    EXPECT_EQ(center.current().catching_up, 80u);
    EXPECT_EQ(center.current().state, SyncState::syncing);
    // An empty function takes the listener away, so the third notice is not recorded and seen
    // stays at two.
    center.set_pull_listener({});
    center.notify_pull_progress({true, 90, false});
    EXPECT_EQ(seen.size(), 2u);
}

// No listener is set here, so the clearing is done by notify_pull_progress itself. It changes the
// status in place: the seven pending changes are still there afterwards.
TEST_F(CenterFixture, APageAppliedClearsTheErrorOfTheTurnBeforeButNotChangesTheServerRefuses) {
    center.install();
    const struct {
        std::string code;
        SyncState after;
        std::optional<std::string> error_after;
    } cases[] = {
        {"SYNC_LOCAL", SyncState::syncing, std::nullopt},
        {"SYNC_SERVER", SyncState::syncing, std::nullopt},
        {"SYNC_REFUSED", SyncState::error, "SYNC_REFUSED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        SyncStatus failed = status_in(SyncState::error);
        failed.error = c.code;
        failed.pending = 7;
        center.publish_sync_status(failed);
        center.notify_pull_progress({false, 2000, true});
        EXPECT_EQ(center.current().state, c.after);
        EXPECT_EQ(center.current().error, c.error_after);
        EXPECT_EQ(center.current().pending, 7u);
    }
    // Other states are no failure to clear.
    center.publish_sync_status(status_in(SyncState::offline));
    center.notify_pull_progress({false, 10, false});
    EXPECT_EQ(center.current().state, SyncState::offline);
}

}  // namespace
}  // namespace orvane::sync
