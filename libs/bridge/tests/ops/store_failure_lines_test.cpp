#include <gtest/gtest.h>

#include "ops/op_frame.hpp"
#include "orvane/testing/capture_log_sink.hpp"

namespace orvane::bridge::ops {
namespace {

// What an agent's store failure leaves in the log: the failure's kind (its
// text may quote what the agent sent), or the pool's own words when no
// connection could be had; refusals the agent is told about leave nothing.
TEST(StoreFailureLines, KindOnlyAndNoConnectionSaidAsSuch) {
    struct Case {
        db::DbError error;
        bool write;
        BridgeErrorCode answered;
        std::optional<std::string> line, target, field;
    };
    const std::string kind = std::string(db::db_error_kind_label(db::DbError::Kind::internal));
    const Case cases[] = {
        {db::DbError::internal("title \"Buy milk\" broke"), true, BridgeErrorCode::internal,
         "agent bridge: write failed", "orvane_app_lib::bridge::ops", kind},
        {db::DbError::connection_pool("the pool is closed"), true, BridgeErrorCode::internal,
         "agent bridge: no database connection", "t", "the pool is closed"},
        {db::DbError::connection_pool("the pool is closed"), false, BridgeErrorCode::internal,
         "agent bridge: no database connection", "t", "the pool is closed"},
        {db::DbError::internal("x"), false, BridgeErrorCode::internal, "agent bridge: read failed", "t", kind},
        {db::DbError::not_found("x"), true, BridgeErrorCode::not_found, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        auto router = std::make_shared<base::LogRouter>();
        auto sink = std::make_shared<base::CaptureLogSink>();
        router->add_sink(sink);
        const base::Logger log(router, "t");
        const auto e = c.write ? bridge_write_error(log, c.error) : bridge_read_failed(log, c.error);
        EXPECT_EQ(e.code, c.answered) << c.error.message;
        const auto lines = sink->lines();
        if (!c.line) {
            EXPECT_TRUE(lines.empty()) << c.error.message;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.error.message;
        EXPECT_EQ(lines[0].message, *c.line);
        EXPECT_EQ(lines[0].level, base::LogLevel::warn);
        EXPECT_EQ(lines[0].target, *c.target);
        EXPECT_EQ(lines[0].field("error"), c.field);
    }
}

}  // namespace
}  // namespace orvane::bridge::ops
