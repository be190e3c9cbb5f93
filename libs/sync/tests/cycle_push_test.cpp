// The push of the outbox against a scripted backend: batches, halving after
// a refusal, parking, the answers it refuses to trust, and the list keys it
// publishes or takes over.
#include "orvane/sync/cycle/push.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "cycle_fixture.hpp"
#include "orvane/domain/hlc.hpp"
#include "orvane/sync/cycle/server_restored.hpp"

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
    // The size of each of `cycles` pushes in a row, each refused with what
    // `reply` gives for its cycle (nothing: the script as it stands), none
    // parking a row.
    std::vector<std::size_t> refused_sizes(int cycles, const std::function<std::optional<ScriptedReply>(int)>& reply) {
        std::vector<std::size_t> sent;
        for (int cycle = 0; cycle < cycles; ++cycle) {
            if (auto r = reply(cycle)) server.script(kPush, {*r});
            server.clear_log();
            OutboxPushReport report;
            EXPECT_FALSE(push(report));
            const auto sizes = push_sizes();
            EXPECT_EQ(sizes.size(), 1u);
            sent.push_back(sizes.empty() ? 0 : sizes[0]);
            EXPECT_EQ(report.parked, 0u);
        }
        return sent;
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

// Every operation each request carried, opened again, the requests taken by
// their first clock: pushes on their way at once may reach the server in
// either order.
std::vector<std::vector<OpPayload>> pushed_payloads(const PushFixture& f) {
    OpenKeys keys = f.a.keys.open;
    keys.writers["dev-a"] = f.a.as_writer();
    std::vector<std::vector<OpPayload>> out;
    for (const auto& r : f.server.log()) {
        if (r.target != kPush) continue;
        auto& request = out.emplace_back();
        const json body = json::parse(r.body);
        for (const json& op : body.at("p_ops")) {
            PulledRow row{.seq = 1, .device_id = op.at("device_id"), .op_id = op.at("op_id"), .list_id = op.at("list_id"),
                          .epoch = 1, .hlc = op.at("hlc"), .ciphertext = op.at("ciphertext"), .sig = op.at("sig")};
            auto opened = open_pulled_row(row, keys);
            if (opened.fate == RowFate::apply) request.push_back(opened.op->payload);
        }
    }
    std::ranges::sort(out, [](const auto& a, const auto& b) {
        if (a.empty() || b.empty()) return a.empty() && !b.empty();
        return domain::compare_hlc_text(a.front().hlc, b.front().hlc) < 0;
    });
    return out;
}

TEST(Push, ReadsTheNextBatchWhileOneIsOnItsWayAndSendsEachOperationOnceWithTheBaseItWouldHaveHad) {
    PushFixture f;
    ASSERT_NO_FATAL_FAILURE(f.drain());
    // New tasks, and one task retitled between them: its edits fall in batches one after another,
    // and each must carry as its base the clock the one before it left when it was acknowledged.
    std::vector<base::Uuid> made;
    for (int i = 0; i < 40; ++i) made.push_back(f.a.add_task("task " + std::to_string(i)));
    for (int round = 0; round < 12; ++round) {
        for (int i = 0; i < 3; ++i) f.a.add_task("more " + std::to_string(round * 3 + i));
        auto r = f.a.db->write_task(made[0], "#7c8c74", [&](const std::optional<domain::Task>& t) {
            domain::Task changed = *t;
            changed.title = "retitled " + std::to_string(round);
            return std::optional(db::Database::TaskWrite{changed, std::nullopt});
        });
        ASSERT_TRUE(r && *r);
    }
    const auto queued = f.a.outbox();
    ASSERT_GE(queued, 1000);
    f.server.script(kPush, {kAccepted});
    OutboxPushReport report;
    ASSERT_TRUE(f.push(report));
    EXPECT_EQ(report.pushed, static_cast<std::uint64_t>(queued));
    EXPECT_EQ(f.a.outbox(), 0);

    const auto requests = pushed_payloads(f);
    ASSERT_GE(requests.size(), 6u);
    std::set<std::string> seen;
    std::vector<std::string> clocks;
    struct Title {
        std::size_t request;
        std::string clock;
        std::optional<std::string> base;
    };
    std::vector<Title> titles;
    std::size_t rows = 0;
    for (std::size_t n = 0; n < requests.size(); ++n) {
        const auto& request = requests[n];
        EXPECT_LE(request.size(), 200u);
        for (const OpPayload& op : request) {
            ++rows;
            seen.insert(op.hlc + "/" + op.id + "/" + op.f.value_or("*"));
            clocks.push_back(op.hlc);
            if (op.id == made[0].to_string() && op.f == "title") titles.push_back({n, op.hlc, op.b});
        }
    }
    EXPECT_EQ(rows, static_cast<std::size_t>(queued)) << "each operation once";
    EXPECT_EQ(seen.size(), rows);
    EXPECT_TRUE(std::ranges::is_sorted(clocks, [](const std::string& a, const std::string& b) {
        return domain::compare_hlc_text(a, b) < 0;
    })) << "each batch holds the clocks after the one before it";
    ASSERT_EQ(titles.size(), 13u) << "its first title and twelve edits";
    // An edit after one in an earlier batch has that one's clock as its base; two in one batch
    // share the base stored when it was read.
    std::size_t across = 0;
    for (std::size_t i = 1; i < titles.size(); ++i) {
        if (titles[i].request == titles[i - 1].request) {
            EXPECT_EQ(titles[i].base, titles[i - 1].base) << i;
        } else {
            ++across;
            EXPECT_EQ(titles[i].base, titles[i - 1].clock) << i;
        }
    }
    EXPECT_GE(across, 4u) << "the edits spread over several batches";
}

// The op ids of each push request, in the order the server took them.
std::vector<std::set<std::string>> pushed_ids(const PushFixture& f) {
    std::vector<std::set<std::string>> out;
    for (const auto& r : f.server.log()) {
        if (r.target != kPush) continue;
        auto& ids = out.emplace_back();
        const json body = json::parse(r.body);
        for (const json& op : body.at("p_ops")) ids.insert(op.at("op_id").get<std::string>());
    }
    return out;
}

std::set<std::string> outbox_ids(const Computer& c) {
    std::set<std::string> ids;
    const auto rows = c.db->outbox_batch(std::nullopt, 1'000'000);
    for (const auto& op : rows.value()) ids.insert(op.op_id);
    return ids;
}

TEST(Push, AFailedPushAmongThoseOnTheirWayLeavesExactlyItsRowsAndThoseNotSentQueued) {
    struct Case {
        const char* name;
        std::size_t failing;  // the request the server fails, counted as they reach it
        ScriptedReply reply;
        TransportKind kind;
    };
    const ScriptedReply down{503, {}, 0ms, "down"};
    const std::vector<Case> cases{
        {"the first down", 0, down, TransportKind::Server},
        {"the second down", 1, down, TransportKind::Server},
        {"the third down", 2, down, TransportKind::Server},
        {"the second refused", 1, kRefused, TransportKind::Rejected},
        {"the fourth down", 3, down, TransportKind::Server},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PushFixture f;
        ASSERT_NO_FATAL_FAILURE(f.drain());
        for (int i = 0; i < 60; ++i) f.a.add_task("task " + std::to_string(i));
        const std::set<std::string> queued = outbox_ids(f.a);
        ASSERT_GE(queued.size(), 1000u) << "more batches than go at once";
        std::vector<ScriptedReply> replies(c.failing, kAccepted);
        replies.push_back(c.reply);
        replies.push_back(kAccepted);
        f.server.script(kPush, replies);
        OutboxPushReport report;
        auto r = f.push(report);
        ASSERT_FALSE(r);
        ASSERT_NE(r.error().transport_error(), nullptr);
        EXPECT_EQ(r.error().transport_error()->kind, c.kind);

        // Each request's rows left the outbox whole or stayed whole; the
        // one the server failed stayed, and every other one sent left.
        const auto requests = pushed_ids(f);
        ASSERT_GT(requests.size(), c.failing);
        EXPECT_LE(requests.size(), c.failing + 1 + kPushesInFlight) << "nothing is sent once the failure is seen";
        const std::set<std::string> left = outbox_ids(f.a);
        std::set<std::string> sent;
        std::size_t stayed = 0;
        std::uint64_t accepted = 0;
        for (const auto& ids : requests) {
            const auto kept = std::ranges::count_if(ids, [&](const std::string& id) { return left.contains(id); });
            EXPECT_TRUE(kept == 0 || kept == static_cast<std::ptrdiff_t>(ids.size()));
            if (kept > 0) ++stayed;
            else accepted += ids.size();
            sent.insert(ids.begin(), ids.end());
        }
        EXPECT_EQ(stayed, 1u) << "only the failed request's rows are still queued";
        EXPECT_EQ(report.pushed, accepted);
        EXPECT_EQ(left.size(), queued.size() - accepted);
        for (const auto& id : queued) {
            if (!sent.contains(id)) {
                EXPECT_TRUE(left.contains(id)) << "a row never sent stays";
            }
        }
        if (c.kind == TransportKind::Rejected) {
            EXPECT_LT(f.state.batch_size, 200u);
        }

        // The next cycle sends the rest, and nothing twice but the failed rows.
        f.server.clear_log();
        f.server.script(kPush, {kAccepted});
        OutboxPushReport rest;
        ASSERT_TRUE(f.push(rest));
        EXPECT_EQ(rest.pushed + report.pushed, queued.size());
        EXPECT_EQ(f.a.outbox(), 0);
        std::set<std::string> again;
        for (const auto& ids : pushed_ids(f)) again.insert(ids.begin(), ids.end());
        EXPECT_EQ(again, left);
    }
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
    const auto sent = f.refused_sizes(3, [](int) { return std::nullopt; });
    EXPECT_EQ(sent, (std::vector<std::size_t>{seeded, seeded / 2, seeded / 4}));
    EXPECT_EQ(f.a.db->count_parked_outbox_ops().value_or(-1), 0);

    f.server.script(kPush, {kAccepted});
    OutboxPushReport report;
    ASSERT_TRUE(f.push(report));
    EXPECT_EQ(report.pushed, seeded);
    EXPECT_EQ(f.a.outbox(), 0);
}

TEST(Push, ABatchRefusedForItsSizeGoesAgainSmallerInTheSameCycle) {
    PushFixture f;
    ASSERT_NO_FATAL_FAILURE(f.drain());
    for (int i = 0; i < 5; ++i) f.a.add_task("box " + std::to_string(i));
    const auto queued = static_cast<std::size_t>(f.a.outbox());
    ASSERT_LE(queued, 200u);

    // Too large for the server, either way it says so: halved at once, no
    // failure and no attempt counted, and the size taken is kept.
    const ScriptedReply too_large{413, {}, 0ms, R"({"message":"the request is too large"})"};
    const ScriptedReply too_many{200, {}, 0ms, R"({"ok":false,"reason":"too many operations in one push"})"};
    f.server.script(kPush, {too_large, too_many, kAccepted});
    OutboxPushReport report;
    ASSERT_TRUE(f.push(report));
    auto sent = f.push_sizes();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[0], queued);
    EXPECT_LE(sent[1], queued / 2);
    EXPECT_LE(sent[2], queued / 4);
    EXPECT_EQ(report.pushed, queued);
    EXPECT_EQ(report.parked, 0u);
    EXPECT_EQ(f.a.outbox(), 0);
    EXPECT_TRUE(f.logs.sink->contains("the server refused a push as too large: sending it in smaller pushes",
                                      base::LogLevel::info));
    EXPECT_EQ(f.state.batch_size, 200u);
    EXPECT_LE(f.state.size.rows, queued / 4);

    // One task's edit refused as too large whole: its rows go apart, in the same cycle.
    f.state = {};
    f.a.add_task("big");
    const auto rows = static_cast<std::size_t>(f.a.outbox());
    ASSERT_GE(rows, 4u);
    f.server.clear_log();
    f.server.script(kPush, {too_large, too_large, kAccepted});
    OutboxPushReport split;
    ASSERT_TRUE(f.push(split));
    sent = f.push_sizes();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(std::vector(sent.begin(), sent.begin() + 3), (std::vector<std::size_t>{rows, rows / 2, rows / 4}));
    EXPECT_EQ(split.pushed, rows);
    EXPECT_EQ(f.a.outbox(), 0);

    // A server that takes none of them, however small: each row is refused
    // alone once, then parked, not dropped; the push itself does not fail.
    f.state = {};
    f.a.add_task("never");
    const auto never = f.a.outbox();
    f.server.script(kPush, {too_large});
    OutboxPushReport refused;
    ASSERT_TRUE(f.push(refused));
    EXPECT_EQ(refused.parked, static_cast<std::uint64_t>(never));
    EXPECT_EQ(f.a.outbox(), never);
    EXPECT_EQ(f.a.db->count_parked_outbox_ops().value_or(-1), never);
}

// Where a push may end: by bytes between clocks or between the items of one
// clock, never inside one item's rows of a clock (unless told to split), and
// at least one whole item however large.
TEST(Push, ABatchIsCutByBytesWhereTheLoaderCouldEndIt) {
    auto op = [](std::string hlc, std::string item) {
        return db::PushOp{.entity = "task", .entity_id = std::move(item), .field = "title", .hlc = std::move(hlc)};
    };
    const std::vector<db::PushOp> batch{op("1", "a"), op("1", "a"), op("2", "b"), op("2", "c"), op("2", "b"),
                                        op("3", "d")};
    struct Case {
        const char* name;
        std::vector<std::size_t> bytes;
        std::size_t budget;
        bool split;
        std::size_t kept;
    };
    const std::vector<Case> cases{
        {"all fit", {1, 1, 1, 1, 1, 1}, 100, false, 6},
        {"first clock alone", {10, 10, 10, 10, 10, 10}, 25, false, 2},
        {"item b's rows of clock 2 stay together", {1, 1, 1, 1, 1, 1}, 4, false, 2},
        {"up to the last clock", {1, 1, 1, 1, 1, 1}, 5, false, 5},
        {"one item larger than the budget goes whole", {50, 50, 1, 1, 1, 1}, 10, false, 2},
        {"split rows go one by one", {50, 50, 1, 1, 1, 1}, 10, true, 1},
        {"split, as many as fit", {1, 1, 1, 1, 1, 1}, 4, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rows_that_fit(batch, c.bytes, PushSize{.bytes = c.budget, .split_items = c.split}), c.kept);
    }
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
        // Not the batch's fault: neither halved nor counted against its rows.
        {"this computer not the account's", {200, {}, 0ms, R"({"ok":false,"reason":"unknown_device"})"},
         TransportKind::Refused, "unknown_device"},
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

namespace orvane::sync {
namespace {

// A server put back from an older copy numbers again what this computer has
// pulled past; its answer is taken as stored, and sync stops on a mark that
// only switching sync on again clears.
TEST(Push, AnAnswerNumberedAtOrBelowTheCursorMarksTheServerRestoredUntilSyncIsSwitchedOnAgain) {
    struct Case {
        const char* answer;
        bool restored;
    };
    const Case cases[] = {
        {R"({"ok":true,"inserted":[{"op_id":"x","seq":5}],"seq_max":5})", true},
        {R"({"ok":true,"inserted":[{"op_id":"x","seq":10}],"seq_max":10})", true},
        {R"({"ok":true,"inserted":[],"seq_max":9})", true},
        // Repeats only, as after a lost answer: the counter stands where it was.
        {R"({"ok":true,"inserted":[],"seq_max":10})", false},
        {R"({"ok":true,"inserted":[{"op_id":"x","seq":11}],"seq_max":11})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        PushFixture f;
        ASSERT_NO_FATAL_FAILURE(f.drain());
        ASSERT_TRUE(f.a.db->save_sync_cursor(10));
        f.a.add_task("after the restore");
        f.server.script(kPush, {{200, {}, 0ms, c.answer}});
        OutboxPushReport report;
        auto pushed = f.push(report);
        EXPECT_EQ(f.a.outbox(), 0) << "what the server took leaves the outbox either way";
        EXPECT_EQ(unless_server_restored(*f.a.db).has_value(), !c.restored);
        if (!c.restored) {
            EXPECT_TRUE(pushed);
            continue;
        }
        ASSERT_FALSE(pushed);
        EXPECT_EQ(pushed.error().kind, SyncError::Kind::ServerRestored);
        EXPECT_EQ(f.a.db->get_meta(kServerRestoredMark).value(), std::optional<std::string>("account"));

        // Switched on again: the mark goes and the stream is read from its start.
        EXPECT_EQ(clear_server_restored(*f.a.db), db::DbResult<bool>(true));
        EXPECT_TRUE(unless_server_restored(*f.a.db));
        EXPECT_EQ(f.a.db->sync_cursor().value(), 0);
        EXPECT_EQ(clear_server_restored(*f.a.db), db::DbResult<bool>(false));
    }
}

}  // namespace
}  // namespace orvane::sync
