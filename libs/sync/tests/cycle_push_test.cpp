// The push of the outbox against a scripted backend: batches, halving after
// a refusal, parking, the answers it refuses to trust, and the list keys it
// publishes or takes over.
#include "orvane/sync/cycle/push.hpp"

#include <gtest/gtest.h>

#include "cycle_fixture.hpp"

namespace orvane::sync {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testing::Computer;
using testing::CycleFixture;
using testing::ScriptedReply;

const std::string kPush = "/rest/v1/rpc/orvane_sync_push";
const std::string kListKeys = "/rest/v1/orvane_sync_list_keys";
const ScriptedReply kAccepted{200, {}, 0ms, R"({"ok":true,"inserted":[],"seq_max":7})"};
const ScriptedReply kRefused{200, {}, 0ms, R"({"ok":false,"reason":"bad op"})"};
const ScriptedReply kKeyStored{201, {}, 0ms, ""};

struct PushFixture : CycleFixture {
    Computer a{"dev-a"};
    PushState state;

    PushFixture() { server.script(kListKeys, {kKeyStored}); }
    SyncStep push(OutboxPushReport& report) {
        auto ctx = context(a);
        return push_outbox(ctx, state, report);
    }
    std::vector<std::size_t> push_sizes() const {
        std::vector<std::size_t> sizes;
        for (const auto& r : server.log())
            if (r.target == kPush) sizes.push_back(json::parse(r.body).at("p_ops").size());
        return sizes;
    }
    // Pushes what set-up seeded, so that the outbox holds only what a test adds.
    void drain() {
        server.script(kPush, {kAccepted});
        OutboxPushReport report;
        ASSERT_TRUE(push(report));
        server.clear_log();
        ASSERT_EQ(a.outbox(), 0);
    }
};

TEST(Push, SendsTheOutboxInBatchesAndEmptiesItOnlyOnAcceptance) {
    PushFixture f;
    ASSERT_NO_FATAL_FAILURE(f.drain());
    OutboxPushReport idle;
    ASSERT_TRUE(f.push(idle));
    EXPECT_TRUE(f.server.log().empty());
    EXPECT_EQ(idle.pushed, 0u);

    for (int i = 0; i < 30; ++i) f.a.add_task("task " + std::to_string(i));
    const auto queued = f.a.outbox();
    ASSERT_GE(queued, 450) << "enough for several batches";
    f.server.script(kPush, {kAccepted});
    OutboxPushReport report;
    ASSERT_TRUE(f.push(report));
    EXPECT_EQ(report.pushed, static_cast<std::uint64_t>(queued));
    EXPECT_EQ(f.a.outbox(), 0);
    // One task's capture is one clock's rows, which a batch never splits.
    const auto sizes = f.push_sizes();
    ASSERT_GE(sizes.size(), static_cast<std::size_t>(queued / 200));
    for (std::size_t n : sizes) EXPECT_LE(n, 200u);
    EXPECT_EQ(f.state.batch_size, 200u);

    // Every row is this computer's, sealed under epoch 1 and opens again.
    const json first = json::parse(f.server.log().front().body).at("p_ops").at(0);
    EXPECT_EQ(first.at("device_id"), "dev-a");
    EXPECT_EQ(first.at("epoch"), 1);
    PulledRow row{.seq = 1, .device_id = "dev-a", .op_id = first.at("op_id"), .list_id = first.at("list_id"),
                  .epoch = 1, .hlc = first.at("hlc"), .ciphertext = first.at("ciphertext"), .sig = first.at("sig")};
    OpenKeys keys = f.a.keys.open;
    keys.writers["dev-a"] = f.a.as_writer();
    EXPECT_EQ(open_pulled_row(row, keys).fate, RowFate::apply);
}

TEST(Push, HalvesARefusedBatchEachCycleAndParksAChangeRefusedAloneThreeTimes) {
    PushFixture f;
    ASSERT_NO_FATAL_FAILURE(f.drain());
    for (int i = 0; i < 20; ++i) f.a.add_task("task " + std::to_string(i));
    const auto queued = f.a.outbox();

    f.server.script(kPush, {kRefused});
    std::size_t last = 200;
    for (int cycle = 0; cycle < 2; ++cycle) {
        f.server.clear_log();
        OutboxPushReport report;
        auto r = f.push(report);
        ASSERT_FALSE(r);
        ASSERT_NE(r.error().transport_error(), nullptr);
        EXPECT_EQ(r.error().transport_error()->kind, TransportKind::Rejected);
        EXPECT_EQ(r.error().transport_error()->detail, "bad op");
        ASSERT_EQ(f.push_sizes().size(), 1u) << "a refused batch is not sent again in the same cycle";
        const std::size_t sent = f.push_sizes()[0];
        EXPECT_LE(sent, last);
        EXPECT_EQ(f.state.batch_size, sent / 2);
        last = f.state.batch_size;
        EXPECT_EQ(f.a.outbox(), queued) << "a refused batch stays in the outbox";
        EXPECT_EQ(report.parked, 0u);
    }
    EXPECT_TRUE(f.logs.sink->contains("the server refused a batch: pushing half of it next", base::LogLevel::warn));

    // Accepted: the size is back to 200 at once.
    f.server.script(kPush, {kAccepted});
    OutboxPushReport report;
    ASSERT_TRUE(f.push(report));
    EXPECT_EQ(f.state.batch_size, 200u);
    EXPECT_EQ(f.a.outbox(), 0);

    // One change refused on its own: each try counts, the third parks all
    // of its rows; halving could never split it.
    f.a.add_task("stubborn");
    const auto rows = f.a.outbox();
    ASSERT_GE(rows, 1);
    f.server.script(kPush, {kRefused});
    std::uint64_t parked = 0;
    for (int cycle = 0; cycle < 3; ++cycle) {
        f.server.clear_log();
        OutboxPushReport r;
        EXPECT_FALSE(f.push(r));
        EXPECT_EQ(f.push_sizes(), std::vector<std::size_t>{static_cast<std::size_t>(rows)});
        parked += r.parked;
        EXPECT_EQ(parked, cycle == 2 ? static_cast<std::uint64_t>(rows) : 0u);
    }
    auto line = f.logs.sink->find("the server kept refusing an op: parked, not dropped", base::LogLevel::warn);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->field("entity"), "task");
    EXPECT_TRUE(line->field("field"));
    EXPECT_TRUE(line->field("op_id"));
    f.server.clear_log();
    OutboxPushReport after;
    ASSERT_TRUE(f.push(after));
    EXPECT_TRUE(f.push_sizes().empty()) << "a parked change is not sent";
    EXPECT_EQ(f.a.outbox(), rows) << "parked, not dropped";
    EXPECT_EQ(f.a.db->count_parked_outbox_ops().value_or(0), rows);
}

TEST(Push, HalvesARefusedSeedLikeAnyBatchThoughItHasOneClock) {
    PushFixture f;
    ASSERT_NO_FATAL_FAILURE(f.drain());
    ASSERT_TRUE(f.a.db->set_meta("sync_enabled", "0"));
    for (int i = 0; i < 6; ++i) f.a.add_task("kept from before " + std::to_string(i));
    ASSERT_EQ(f.a.outbox(), 0);
    ASSERT_TRUE(f.a.db->enable_sync_capture());
    const auto seeded = static_cast<std::size_t>(f.a.outbox());
    ASSERT_GE(seeded, 6u);

    f.server.script(kPush, {kRefused});
    std::vector<std::size_t> sent;
    for (int cycle = 0; cycle < 3; ++cycle) {
        f.server.clear_log();
        OutboxPushReport r;
        EXPECT_FALSE(f.push(r));
        ASSERT_EQ(f.push_sizes().size(), 1u);
        sent.push_back(f.push_sizes()[0]);
        EXPECT_EQ(r.parked, 0u);
    }
    EXPECT_EQ(sent, (std::vector<std::size_t>{seeded, seeded / 2, seeded / 4}));
    EXPECT_EQ(f.a.db->count_parked_outbox_ops().value_or(-1), 0);

    f.server.script(kPush, {kAccepted});
    OutboxPushReport report;
    ASSERT_TRUE(f.push(report));
    EXPECT_EQ(report.pushed, seeded);
    EXPECT_EQ(f.a.outbox(), 0);
}

TEST(Push, AnswersItCannotTrustLeaveTheBatchInTheOutbox) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        TransportKind kind;
        std::string detail;
    };
    const std::vector<Case> cases{
        {"quota", {200, {}, 0ms, R"({"ok":false,"reason":"quota"})"}, TransportKind::Quota, ""},
        {"empty reason", {200, {}, 0ms, R"({"ok":false,"reason":""})"}, TransportKind::Rejected, ""},
        {"no reason", {200, {}, 0ms, R"({"ok":false})"}, TransportKind::Malformed,
         "push answered ok:false without a reason"},
        {"no inserted", {200, {}, 0ms, R"({"ok":true})"}, TransportKind::Malformed, "push answered an object"},
        {"ok not boolean", {200, {}, 0ms, R"({"ok":1,"inserted":[]})"}, TransportKind::Malformed,
         "push answered an object"},
        {"array", {200, {}, 0ms, "[]"}, TransportKind::Malformed, "push answered an array"},
        {"null", {200, {}, 0ms, "null"}, TransportKind::Malformed, "push answered nothing"},
        {"server down", {503, {}, 0ms, "down"}, TransportKind::Server, "down"},
    };
    PushFixture f;
    ASSERT_NO_FATAL_FAILURE(f.drain());
    f.a.add_task("one");
    f.a.add_task("two");
    const auto queued = f.a.outbox();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.state.batch_size = 200;
        f.server.script(kPush, {c.reply});
        OutboxPushReport report;
        auto r = f.push(report);
        ASSERT_FALSE(r);
        ASSERT_NE(r.error().transport_error(), nullptr);
        EXPECT_EQ(r.error().transport_error()->kind, c.kind);
        if (c.kind != TransportKind::Server) {
            EXPECT_EQ(r.error().transport_error()->detail, c.detail);
        }
        EXPECT_EQ(f.a.outbox(), queued);
        EXPECT_EQ(report.pushed, 0u);
        if (c.kind != TransportKind::Rejected) {
            EXPECT_EQ(f.state.batch_size, 200u);
        }
    }
}

TEST(Push, PublishesAMissingListKeyOrTakesTheOneAnotherComputerStoredFirst) {
    PushFixture f;
    f.a.add_task("first");
    f.server.script(kPush, {kAccepted});
    OutboxPushReport report;
    ASSERT_TRUE(f.push(report));
    EXPECT_EQ(f.steps.fetches, 1) << "the account's keys are read once per push";
    ASSERT_GE(f.steps.creates, 1);
    std::size_t posted = 0;
    for (const auto& r : f.server.log())
        if (r.target == kListKeys && r.method == "POST") {
            ++posted;
            const json row = json::parse(r.body);
            EXPECT_EQ(row.at("epoch"), 1);
            EXPECT_EQ(row.at("created_by"), "dev-a");
            EXPECT_EQ(row.at("user_id"), "user-1");
            EXPECT_EQ(r.header("prefer"), "return=minimal");
            EXPECT_TRUE(f.a.keys.list_key(row.at("list_id").get<std::string>(), 1));
        }
    EXPECT_EQ(posted, static_cast<std::size_t>(f.steps.creates));

    // A second computer finds the key taken: it adopts the stored one.
    Computer b{"dev-b"};
    auto their = vault::generate_key();
    ASSERT_TRUE(their);
    const json stored = json::array({{{"list_id", "global"}, {"epoch", 1}, {"created_by", "dev-a"},
                                      {"wrapped", vault::base64_encode(their->view())}}});
    f.server.clear_log();
    f.server.script(kListKeys, {{409, {}, 0ms, R"({"code":"23505"})"}, {200, {}, 0ms, stored.dump()}});
    f.steps.account_keys.clear();
    auto ctx = f.context(b);
    ASSERT_TRUE(publish_list_key(ctx, "global"));
    const vault::Key* key = b.keys.list_key("global", 1);
    ASSERT_TRUE(key);
    EXPECT_EQ(std::vector(key->view().begin(), key->view().end()), std::vector(their->view().begin(), their->view().end()));
    auto line = f.logs.sink->find("another computer made this list's key first: taking it", base::LogLevel::info);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->field("created_by"), "dev-a");
    const auto log = f.server.log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].method, "GET");
    EXPECT_EQ(log[1].target, kListKeys + "?list_id=eq.global&epoch=eq.1&select=*");

    // Stored first, then gone: nothing to take.
    f.server.script(kListKeys, {{409, {}, 0ms, "{}"}, {200, {}, 0ms, "[]"}});
    auto gone = publish_list_key(ctx, "L1");
    ASSERT_FALSE(gone);
    ASSERT_NE(gone.error().transport_error(), nullptr);
    EXPECT_EQ(gone.error().transport_error()->detail, "the list key of L1 the server refused to replace is not there");
    // Any other refusal is sorted as every answer is.
    f.server.script(kListKeys, {{403, {}, 0ms, R"({"code":"42501","message":"denied"})"}});
    auto refused = publish_list_key(ctx, "L2");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().transport_error()->kind, TransportKind::Refused);
}

}  // namespace
}  // namespace orvane::sync
