// A database fed pulled pages as another computer's pushes would arrive,
// with builders for operations and clocks and SQL reads for checking.
#pragma once

#include <string>

#include "db_test_support.hpp"
#include "orvane/db/sync/pulled_ops.hpp"

namespace orvane::db::testing {

// Milliseconds since the Unix epoch, in November 2023. Clocks from at() are offsets from it, and
// pull() passes it as the present time.
inline constexpr std::int64_t kNow = 1'700'000'000'000;
inline constexpr std::string_view kInboxListId = "00000000-0000-4000-8000-000000000001";

// A clock text at kNow + offset.
inline std::string at(std::int64_t offset, int counter = 0, std::string_view node = "aa") {
    // at(5) gives "1700000000005:0000:aa". The node's length is passed along because a string_view
    // need not end in a zero byte; snprintf cuts a text longer than 63 characters.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%lld:%04d:%.*s", static_cast<long long>(kNow + offset), counter,
                  static_cast<int>(node.size()), node.data());
    return buf;
}

inline RemoteOp field_op(std::string e, std::string id, std::string f, nlohmann::json val, std::string hlc,
                         std::string device = "aa") {
    // One counter for all operations built in the test program, so op ids never repeat and seq
    // rises in the order of building.
    static std::int64_t next = 0;
    RemoteOp op;
    op.e = std::move(e);
    op.id = std::move(id);
    op.f = std::move(f);
    op.val = std::move(val);
    op.hlc = std::move(hlc);
    op.device_id = std::move(device);
    op.op_id = "op-" + std::to_string(++next);
    op.seq = next;
    return op;
}

inline RemoteOp snapshot_op(std::string e, std::string id, nlohmann::json val, std::string hlc,
                            std::string device = "aa") {
    RemoteOp op = field_op(std::move(e), std::move(id), "", std::move(val), std::move(hlc), std::move(device));
    // An absent field marks the snapshot; the empty string passed above would still count as a
    // field.
    op.f.reset();
    return op;
}

class SyncDbTest : public DatabaseTest {
protected:
    // Moves the cursor to the highest seq in the page, or 0 for an empty one. A failed pull fails
    // the test but still returns an empty report, so the caller's own checks go on.
    ApplyReport pull(std::vector<RemoteOp> ops, std::int64_t now = kNow) {
        std::int64_t cursor = 0;
        for (const auto& op : ops) cursor = std::max(cursor, op.seq);
        auto r = db->apply_own_pull(ops, cursor, now);
        EXPECT_TRUE(r.has_value());
        if (!r) return {};
        return *r;
    }
    std::string text(std::string_view sql) { return text_of(connection().get(), sql); }
    std::string node() {
        auto n = hlc_node_id(connection().get());
        return n ? *n : "";
    }
};

}  // namespace orvane::db::testing
