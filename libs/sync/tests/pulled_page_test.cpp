/*
 * Seals and signs changes as a sending computer would, opens the rows again and checks which ones
 * apply, which are passed over and counted, and where a page stops. Fixture holds the keys for
 * both directions: its row() seals an OutboxOp, and open_pulled_row or open_pulled_page reads the
 * row back through the same OpenKeys. A Computer that is not in keys.writers stands for one not
 * known yet, and its row holds the page. The last test needs no keys, because it looks only at
 * device ids and clocks.
 */
#include "orvane/sync/seal/pulled_page.hpp"
#include "row_fault_names.hpp"

#include <gtest/gtest.h>

namespace orvane::sync {
namespace {

using nlohmann::json;

struct Computer {
    vault::Identity id = *vault::generate_identity();
    std::string device_id;
};

struct Fixture {
    vault::Key list_key = *vault::generate_key();
    vault::Key global_key = *vault::generate_key();
    Computer here{.device_id = "dev-here"};
    Computer peer{.device_id = "dev-peer"};
    OpenKeys keys;

    // Both computers are known writers, and each list key is filed under epoch 1. Rows of a change
    // without a list carry the list id "global", so that key needs an entry of its own.
    Fixture() {
        keys.writers[here.device_id] = {.keys = {here.id.ed25519_pub}};
        keys.writers[peer.device_id] = {.keys = {peer.id.ed25519_pub}};
        keys.list_keys.emplace(std::pair{std::string("L1"), 1u}, list_key);
        keys.list_keys.emplace(std::pair{std::string("global"), 1u}, global_key);
    }

    PulledRow row(const OutboxOp& op, const Computer& by, std::int64_t seq) const {
        // This choice must match what the constructor filed: a change with a list uses list_key,
        // which is known only as L1. A change in any other list would be sealed here but find no
        // key when opened.
        const vault::Key& key = op.list_id ? list_key : global_key;
        auto s = seal_and_sign_op(op, key, by.id, by.device_id);
        EXPECT_TRUE(s) << s.error().message;
        return {.seq = seq, .device_id = s->device_id, .op_id = s->op_id, .list_id = s->list_id, .epoch = s->epoch,
                .hlc = s->hlc, .ciphertext = s->ciphertext, .sig = s->sig};
    }
};

OutboxOp field_op(std::string op_id, std::string hlc = "h1") {
    return {.op_id = std::move(op_id), .kind = EntityKind::task, .entity_id = "t1", .field = "title",
            .value = json("Buy milk"), .hlc = std::move(hlc), .list_id = "L1", .base_hlc = "h0"};
}

// The payload text is compared before sealing and after opening, so key order counts too. A change
// of a whole entity carries its field clocks sorted by name and no base clock. A change of one
// field carries its base clock as "b" and no field clocks. The values called "ignored" must
// therefore not show up in the text.
TEST(PulledPage, OutboxChangesTravelAsTheirPayloads) {
    Fixture f;
    OutboxOp whole{.op_id = "op-w", .kind = EntityKind::list_group, .entity_id = "g1",
                   .value = json::parse(R"({"name":"Home","order":2.5})"), .hlc = "h5",
                   .actor = Actor{.kind = "agent", .name = "Claude"},
                   .field_clocks = {{"order", "h4"}, {"name", "h3"}}, .base_hlc = "ignored"};
    OutboxOp field = field_op("op-f");
    field.field_clocks = {{"ignored", "h9"}};
    const struct {
        OutboxOp op;
        std::string text;
        std::optional<std::string> list;
    } cases[] = {
        {whole,
         R"({"v":1,"e":"list_group","id":"g1","val":{"name":"Home","order":2.5},"hlc":"h5",)"
         R"("fc":{"name":"h3","order":"h4"},"a":{"k":"agent","n":"Claude"}})",
         std::nullopt},
        {field, R"({"v":1,"e":"task","id":"t1","f":"title","val":"Buy milk","hlc":"h1","b":"h0"})", "L1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op.op_id);
        EXPECT_EQ(serialize_op_payload(op_payload_from_outbox_row(c.op)), c.text);
        PulledRow row = f.row(c.op, f.peer, 1);
        // A change without a list travels as "global" but comes back with an empty list, as the
        // check on out.op->list shows.
        EXPECT_EQ(row.list_id, c.list.value_or("global"));
        auto out = open_pulled_row(row, f.keys);
        ASSERT_EQ(out.fate, RowFate::apply) << testing::row_fault_name(out.fault);
        EXPECT_EQ(serialize_op_payload(out.op->payload), c.text);
        EXPECT_EQ(out.op->list, c.list);
        EXPECT_EQ(out.op->op_id, c.op.op_id);
    }
}

// Of the six rows, 1 and 4 apply, 2 and 3 are passed over, and 5 holds the page because its writer
// is unknown. Row 6 has a known writer but comes after the held row, so it is not taken. The
// computer's own row is applied as well as counted: op-1 is in ops and in own_rows.
TEST(PulledPage, CountsWhatItPassesOverAndStopsBeforeARowThatMayPassLater) {
    Fixture f;
    Computer stranger{.device_id = "dev-new"};
    PulledRow bad_sig = f.row(field_op("op-2"), f.peer, 2);
    // A well-formed signature, but made for op-x, so it does not fit op-2. The "@@" below is not
    // even base64. One of the two rows counts as unverified, the other as skipped.
    bad_sig.sig = f.row(field_op("op-x"), f.peer, 2).sig;
    PulledRow malformed = f.row(field_op("op-3"), f.peer, 3);
    malformed.sig = "@@";
    const std::vector<PulledRow> rows = {
        f.row(field_op("op-1"), f.here, 1), bad_sig, malformed, f.row(field_op("op-4"), f.peer, 4),
        f.row(field_op("op-5"), stranger, 5), f.row(field_op("op-6"), f.peer, 6),
    };
    auto page = open_pulled_page(rows, rows.size(), f.keys, "dev-here");
    ASSERT_EQ(page.ops.size(), 2u);
    EXPECT_EQ(page.ops[0].op_id, "op-1");
    EXPECT_EQ(page.ops[1].op_id, "op-4");
    EXPECT_EQ(page.last_seq, 4);  // the held row and all after it are pulled again
    EXPECT_EQ(page.held, RowFault::unknown_writer);
    EXPECT_EQ(page.unverified, 1u);
    EXPECT_EQ(page.skipped, 1u);
    EXPECT_EQ(page.own_rows, 1u);

    // The limit of 2 ends the page on the row with the wrong signature, and last_seq still moves
    // to 2. A row that is passed over is done with, unlike a held one.
    auto first_two = open_pulled_page(rows, 2, f.keys, "dev-here");
    EXPECT_EQ(first_two.ops.size(), 1u);
    EXPECT_EQ(first_two.last_seq, 2);
    EXPECT_FALSE(first_two.held);

    // When the very first row is held, last_seq stays empty instead of becoming 0.
    OpenKeys no_list = f.keys;
    no_list.list_keys.clear();
    auto keyless = open_pulled_page(rows, rows.size(), no_list, "dev-here");
    EXPECT_TRUE(keyless.ops.empty());
    EXPECT_FALSE(keyless.last_seq);
    EXPECT_EQ(keyless.held, RowFault::no_list_key);
}

// The row before the newer one would apply by itself, yet ops stays empty. The empty last_seq
// means that no row of the page counts as pulled.
TEST(PulledPage, ANewerFormatAppliesNothingOfThePage) {
    Fixture f;
    // A later build's payload, sealed and signed as that build would.
    OpPayload later{.v = 2, .e = "task", .id = "t", .val = 1, .hlc = "h2"};
    // Sealed directly, because Fixture::row() makes its payload from an OutboxOp, and those come
    // out as version 1.
    auto s = seal_and_sign_op(later, "op-2", std::string("L1"), f.list_key, f.peer.id, f.peer.device_id);
    ASSERT_TRUE(s);
    const std::vector<PulledRow> rows = {
        f.row(field_op("op-1"), f.peer, 1),
        {.seq = 2, .device_id = s->device_id, .op_id = s->op_id, .list_id = s->list_id, .epoch = s->epoch,
         .hlc = s->hlc, .ciphertext = s->ciphertext, .sig = s->sig},
    };
    auto page = open_pulled_page(rows, rows.size(), f.keys, "dev-here");
    EXPECT_TRUE(page.needs_update);
    EXPECT_TRUE(page.ops.empty());
    EXPECT_FALSE(page.last_seq);
}

TEST(PulledPage, APageOpenedOnSeveralThreadsIsTheSameAsOneOpenedInOrder) {
    Fixture f;
    Computer stranger{.device_id = "dev-new"};
    OpPayload later{.v = 2, .e = "task", .id = "t", .val = 1, .hlc = "h2"};
    auto newer = seal_and_sign_op(later, "op-newer", std::string("L1"), f.list_key, f.peer.id, f.peer.device_id);
    ASSERT_TRUE(newer);
    constexpr int kRows = 1200;
    // Each page: the row at `held` comes from a computer not known yet, the
    // one at `newer_at` from a later build (-1: none); every 7th is from here,
    // every 50th carries another row's signature.
    const struct {
        const char* name;
        int held;
        int newer_at;
    } cases[] = {
        {"every row opens", -1, -1},
        {"held late in the page", 1100, -1},
        {"held early, a newer row after it", 40, 900},
        {"a newer row late", -1, 1150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PulledRow> rows;
        for (int i = 0; i < kRows; ++i) {
            const std::int64_t seq = i + 1;
            if (i == c.newer_at) {
                rows.push_back({.seq = seq, .device_id = newer->device_id, .op_id = newer->op_id,
                                .list_id = newer->list_id, .epoch = newer->epoch, .hlc = newer->hlc,
                                .ciphertext = newer->ciphertext, .sig = newer->sig});
                continue;
            }
            const Computer& by = i == c.held ? stranger : i % 7 == 0 ? f.here : f.peer;
            rows.push_back(f.row(field_op("op-" + std::to_string(i)), by, seq));
            // Rows 49, 99 and so on take the signature of the row before them, which belongs to
            // another op id. No held or newer_at index falls on such a row or on the one it copies
            // from, so the cases do not mix.
            if (i % 50 == 49) rows.back().sig = rows[i - 1].sig;
        }
        const PulledPage one = open_pulled_page(rows, rows.size(), f.keys, "dev-here", 1);
        const PulledPage many = open_pulled_page(rows, rows.size(), f.keys, "dev-here", 4);
        EXPECT_EQ(many.needs_update, one.needs_update);
        // A newer row matters only if it is reached before a held one. With held 40 and newer_at
        // 900 the page stops at 40 and needs no update; with nothing held, the row at 1150 does
        // ask for one.
        EXPECT_EQ(many.needs_update, c.newer_at >= 0 && (c.held < 0 || c.newer_at < c.held));
        EXPECT_EQ(many.held, one.held);
        EXPECT_EQ(many.last_seq, one.last_seq);
        EXPECT_EQ(many.own_rows, one.own_rows);
        EXPECT_EQ(many.unverified, one.unverified);
        EXPECT_EQ(many.skipped, one.skipped);
        ASSERT_EQ(many.ops.size(), one.ops.size());
        for (std::size_t i = 0; i < one.ops.size(); ++i) EXPECT_EQ(many.ops[i].op_id, one.ops[i].op_id);
        if (!one.needs_update) {
            // A row's seq is its index plus one, so the last row before index 1100 has seq 1100,
            // the same number as held. With nothing held, the last row has a borrowed signature
            // and last_seq still reaches 1200.
            EXPECT_EQ(one.last_seq.value_or(0), c.held < 0 ? kRows : c.held);
        }
    }
}

// The result is how many rows to keep. Rows with the same device and clock belong to one change,
// and while more may follow, the last such group waits for the next page: five rows ending in two
// of a/4 keep 3. Even a lone last row waits, since the rest of its change may come next. A page
// that is all one group is kept whole, as keeping 0 rows would never get past it.
TEST(PulledPage, AChangeOfSeveralFieldsIsNotSplitAcrossPages) {
    auto page = [](std::initializer_list<std::pair<const char*, const char*>> rows) {
        std::vector<PulledRow> out;
        for (auto [dev, hlc] : rows) out.push_back({.device_id = dev, .hlc = hlc});
        return out;
    };
    const struct {
        const char* name;
        std::vector<PulledRow> rows;
        bool may_continue;
        std::size_t keep;
    } cases[] = {
        {"last two share", page({{"a", "1"}, {"a", "2"}, {"b", "3"}, {"a", "4"}, {"a", "4"}}), true, 3},
        {"all share", page({{"a", "4"}, {"a", "4"}, {"a", "4"}, {"a", "4"}, {"a", "4"}}), true, 5},
        {"last page", page({{"a", "1"}, {"a", "4"}, {"a", "4"}}), false, 3},
        {"same clock, other device", page({{"a", "1"}, {"b", "4"}, {"a", "4"}}), true, 2},
        {"one row", page({{"a", "1"}}), true, 1},
        {"empty", {}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trim_split_group(c.rows, c.may_continue), c.keep);
    }
}

}  // namespace
}  // namespace orvane::sync
