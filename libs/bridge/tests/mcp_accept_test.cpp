/*
 * Checks which answer form mcp_answer_form picks for an Accept header, one table row per header.
 */
#include <gtest/gtest.h>

#include "orvane/bridge/mcp_accept.hpp"

namespace orvane::bridge {
namespace {

TEST(McpAnswerForm, ChosenFromTheAcceptHeader) {
    using F = McpAnswerForm;
    struct Case {
        const char* accept;
        F want;
    } cases[] = {
        {"application/json, text/event-stream", F::json},
        {"text/event-stream, application/json", F::json},
        {"Application/JSON ; charset=utf-8,TEXT/Event-Stream", F::json},
        {"application/json, */*", F::json},
        {"*/*", F::json},
        {"text/event-stream, */*", F::event_stream},
        {"text/event-stream, application/*", F::event_stream},
        {"application/json;q=0.5, text/event-stream", F::event_stream},
        {"application/json;q=0.9, text/event-stream;q=0.8", F::json},
        {"application/json", F::not_acceptable},
        {"text/event-stream", F::not_acceptable},
        {"application/json;q=0, text/event-stream, */*", F::not_acceptable},
        {"text/event-stream;q=0, */*", F::not_acceptable},
        {"application/json, text/event-stream;q=nope", F::json},
        {"", F::not_acceptable},
        {"text/html, application/xml", F::not_acceptable},
    };
    for (const auto& c : cases) EXPECT_EQ(mcp_answer_form(c.accept), c.want) << c.accept;
}

}  // namespace
}  // namespace orvane::bridge
