/*
 * Checks what a bridge client sees from outside: the ports where the HTTP side may listen, and the
 * form of an error. Ports come from a digest of the pipe's name or from a saved text; errors
 * become a JSON object with a fixed text for each code. Callers may rely on both, so the expected
 * values are written out in full.
 */
#include <gtest/gtest.h>

#include "orvane/bridge/bridge_error.hpp"
#include "orvane/bridge/bridge_service.hpp"

namespace orvane::bridge {
namespace {

TEST(HttpPorts, CandidatesFollowTheNamesDigestAndWrapInTheirRange) {
    const std::string_view name = R"(\\.\pipe\orvane-todo-mcp.app.S-1-5-21-1000-2000-3000-1001)";
    auto normal = http_port_candidates(name, false);
    // Sixteen ports in a row, 41369 to 41384; the same name with an overridden instance starts in
    // another range.
    ASSERT_EQ(normal.size(), 16u);
    EXPECT_EQ(normal.front(), 41369);
    EXPECT_EQ(normal.back(), 41384);
    EXPECT_EQ(http_port_candidates(name, true).front(), 43369);
}

// Blanks around the number and a plus sign are accepted; a minus, a letter inside or a number too
// large gives none. 41999 is the last port of the normal range, while 42500 counts only for an
// overridden instance.
TEST(HttpPorts, SavedPortCountsOnlyInsideTheInstancesRange) {
    struct Case {
        std::string_view text;
        bool overridden;
        std::optional<std::uint16_t> port;
    } cases[] = {
        {"41500", false, 41500}, {" +41500 ", false, 41500}, {"42500", false, std::nullopt},
        {"42500", true, 42500},  {"", false, std::nullopt},    {"-41500", false, std::nullopt},
        {"41a00", false, std::nullopt}, {"99999999", false, std::nullopt}, {"41999", false, 41999},
        {"42000", false, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(saved_port_in_range(c.text, c.overridden), c.port) << c.text;
}

TEST(BridgeErrors, ObjectHasSortedStandardKeysAndKeepsThemFromDetailFields) {
    BridgeError limited{BridgeErrorCode::rate_limited, std::string(kTooManyRequests), 7, std::nullopt, {}};
    EXPECT_EQ(bridge_error_to_json(limited).dump(),
              R"({"error":{"code":"RATE_LIMITED","hint":"Wait retry_after seconds, then try again; status shows )"
              R"(requests_left_this_minute.","message":"Too many requests. Wait a moment and try again.",)"
              R"("retry_after":7,"retryable":true,"see":"orvane://guide/errors#rate_limited"}})");
    // A detail field named like a standard key must not replace it, while other fields are added
    // beside the standard ones.
    BridgeError invalid{BridgeErrorCode::validation, "bad", std::nullopt, std::nullopt,
                        {{"fields", nlohmann::json::array()}, {"message", "replaced?"}}};
    auto inner = bridge_error_to_json(invalid)["error"];
    EXPECT_EQ(inner["message"], "bad");
    EXPECT_TRUE(inner.contains("fields"));
    EXPECT_FALSE(inner.contains("retry_after"));
    EXPECT_EQ(error_http_status(BridgeErrorCode::pending_confirmation), 202);
}

TEST(BridgeErrors, EveryCodeInDeclarationOrder) {
    const std::string_view codes[] = {
        "VALIDATION", "NOT_FOUND", "NAME_TAKEN", "DUPLICATE_TASK", "DUPLICATE_STEP", "REVISION_CONFLICT",
        "PIN_LIMIT", "CONFIRMATION_LIMIT", "PENDING_CONFIRMATION", "UNAUTHORIZED", "FORBIDDEN_SCOPE",
        "FORBIDDEN_ROLE", "ORVANE_LOCKED", "ORVANE_UI_LOCKED", "RATE_LIMITED", "BRIDGE_OFF", "INTERNAL",
    };
    for (std::size_t i = 0; i < std::size(codes); ++i)
        EXPECT_EQ(error_code_text(static_cast<BridgeErrorCode>(i)), codes[i]) << i;
    // Catches a code added at the end without a text here; it holds as long as internal is
    // declared last.
    EXPECT_EQ(static_cast<std::size_t>(BridgeErrorCode::internal) + 1, std::size(codes));
}

}  // namespace
}  // namespace orvane::bridge
