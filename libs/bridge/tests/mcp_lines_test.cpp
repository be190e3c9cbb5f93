#include <gtest/gtest.h>

#include "orvane/bridge/mcp_lines.hpp"

namespace orvane::bridge {
namespace {

using Clock = LastActivity::Clock;
using namespace std::chrono_literals;

// A pool of two permits. Each gives its place back through its callback, so free tells how many
// are still held, and the pool has to outlive them.
struct Permits {
    int free = 2;
    LargeLinePermit take() {
        // An empty permit, not nullopt: the cutter then waits and can ask again on a later feed.
        if (free == 0) return {};
        --free;
        return LargeLinePermit([this] { ++free; });
    }
};

// The padding sits inside the data argument, so the line is longer than pad by the fixed JSON
// around it. The line feed is left to the caller.
std::string import_call(std::size_t pad, std::string_view tool = "import_tasks") {
    return R"({"jsonrpc":"2.0","id":7,"method":"tools/call","params":{"name":")" + std::string(tool) +
           R"(","arguments":{"data":")" + std::string(pad, 'A') + "\"}}}";
}

// Member order matters: the cutter refers to activity and permits, and out may hold lines with
// permits, so both are destroyed before the pool they give back to.
class LineCutting : public ::testing::Test {
protected:
    Clock::time_point t0{};
    LastActivity activity{t0};
    Permits permits;
    McpLineCutter cutter{activity, [this] { return permits.take(); }};
    std::vector<McpLine> out;
};

TEST_F(LineCutting, LinesAreCutAtLineFeeds) {
    // All 13 bytes are taken, 9 for the first line with its CR LF and 4 of the unfinished second,
    // which the cutter keeps until the next feed.
    EXPECT_EQ(cutter.feed("{\"a\":1}\r\n{\"b\"", t0, out), 13u);
    EXPECT_EQ(cutter.feed(":2}\n\n", t0, out), 5u);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].text, "{\"a\":1}");
    EXPECT_EQ(out[1].text, "{\"b\":2}");
    EXPECT_EQ(out[2].text, "");
    cutter.feed("tail", t0, out);
    EXPECT_EQ(cutter.finish(t0)->text, "tail");
    EXPECT_FALSE(cutter.finish(t0));
}

TEST_F(LineCutting, EveryLineRenewsTheIdleLimit) {
    EXPECT_EQ(activity.idle_deadline(kPipeIdleLimit), t0 + 8h);
    // A whole line at 7h moves the deadline to 7h + 8h = 15h. If mere bytes counted, the piece at
    // 9h would move it to 17h.
    cutter.feed("{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"ping\"}\n", t0 + 7h, out);
    EXPECT_EQ(activity.idle_deadline(kPipeIdleLimit), t0 + 15h);
    cutter.feed("partial", t0 + 9h, out);  // not a line yet
    EXPECT_EQ(activity.idle_deadline(kPipeIdleLimit), t0 + 15h);
}

TEST_F(LineCutting, LargeLinesOnlyForImportCalls) {
    struct Case {
        const char* what;
        std::string line;
        bool passed;
    };
    // Up to the ordinary limit, inclusive, the content isn't looked at, so plain x's pass. In the
    // row over the large limit the padding alone reaches it and the JSON around it goes past.
    const Case cases[] = {
        {"ordinary size", import_call(100, "status"), true},
        {"large import", import_call(kLineLimit + 10), true},
        {"large preview", import_call(kLineLimit + 10, "preview_import"), true},
        {"large other tool", import_call(kLineLimit + 10, "create_tasks"), false},
        {"large not json", std::string(kLineLimit + 1, 'x'), false},
        {"over the large limit", import_call(kLargeLineLimit), false},
        {"exactly the ordinary limit", std::string(kLineLimit, 'x'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        out.clear();
        // The short line after each case shows that cutting resumes properly behind a skipped
        // line: two lines come out, or just this one.
        const auto data = c.line + "\n" + "{}\n";
        EXPECT_EQ(cutter.feed(data, t0, out), data.size());
        ASSERT_EQ(out.size(), c.passed ? 2u : 1u);
        EXPECT_EQ(out.back().text, "{}");
        if (c.passed) { EXPECT_EQ(out.front().text.size(), c.line.size()); }
        // Only a passed large import keeps its permit, until it is handled.
        const bool holds = c.passed && c.line.size() > kLineLimit;
        EXPECT_EQ(permits.free, holds ? 1 : 2);
        // Destroying the passed line is what returns its permit.
        out.clear();
        EXPECT_EQ(permits.free, 2);
    }
}

TEST_F(LineCutting, ALargeLineWaitsForAPermitAndHasADeadline) {
    // Both places are taken, and held2 stays held to the end, so the release below frees exactly
    // one.
    auto held1 = permits.take();
    auto held2 = permits.take();
    const auto line = import_call(kLineLimit + 10) + "\n";
    const auto used = cutter.feed(line, t0, out);
    EXPECT_LT(used, line.size());
    EXPECT_TRUE(cutter.waiting_for_permit());
    held1.release();
    EXPECT_EQ(used, 0u);  // the bytes stay unread meanwhile
    const auto body = std::string_view(line).substr(0, line.size() - 1);
    // Nothing was taken before, so the same bytes are fed again from the start, this time without
    // the line feed to leave the line open.
    EXPECT_EQ(cutter.feed(body, t0 + 1s, out), body.size());
    // The 30 seconds run from t0 + 1s, when the line was first taken in, not from the refused feed
    // at t0. The line feed ends the deadline along with the line.
    EXPECT_FALSE(cutter.timed_out(t0 + 30s));
    EXPECT_TRUE(cutter.timed_out(t0 + 31s));
    cutter.feed("\n", t0 + 2s, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FALSE(cutter.timed_out(t0 + 1h));
}

TEST(LineCuttingWithoutPermits, ALargeLineIsSkippedUnderItsDeadlineAndTakesNoPermit) {
    const Clock::time_point t0{};
    LastActivity activity{t0};
    McpLineCutter cutter{activity, [] { return std::optional<LargeLinePermit>(); }};
    std::vector<McpLine> out;
    const auto line = import_call(kLineLimit + 10);
    EXPECT_EQ(cutter.feed(line, t0, out), line.size());
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(cutter.waiting_for_permit());
    EXPECT_TRUE(cutter.timed_out(t0 + 31s));  // stalled inside it, the connection still ends
    // The first of these 4 bytes ends the skipped line and yields nothing; the other three are an
    // ordinary line.
    EXPECT_EQ(cutter.feed("\n{}\n", t0 + 1s, out), 4u);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].text, "{}");
    EXPECT_FALSE(cutter.timed_out(t0 + 1h));
}

TEST(LineCuttingWithoutPermits, ASkippedImportIsPassedOnAsItsCallOnceItsEndIsRead) {
    const Clock::time_point t0{};
    LastActivity activity{t0};
    McpLineCutter cutter{activity, [] { return std::optional<LargeLinePermit>(); }};
    // With this on, a skipped import still comes out as a small call with its id and tool name but
    // empty arguments, so there is something to answer.
    cutter.answer_skipped_imports();
    std::vector<McpLine> out;
    const auto line = import_call(2 * kLineLimit, "preview_import");
    // In pieces, as a socket gives it: nothing until its line feed.
    EXPECT_EQ(cutter.feed(line.substr(0, 100), t0, out), 100u);
    EXPECT_EQ(cutter.feed(line.substr(100), t0, out), line.size() - 100);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(cutter.feed("\n", t0, out), 1u);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(out[0].text),
              nlohmann::json::parse(R"({"jsonrpc":"2.0","id":7,"method":"tools/call",)"
                                    R"("params":{"name":"preview_import","arguments":{}}})"));
    // One that ends with the input is passed on too; another large line is still skipped unseen.
    EXPECT_EQ(cutter.feed(import_call(kLineLimit + 1), t0, out), kLineLimit + 1 + import_call(0).size());
    EXPECT_TRUE(cutter.finish(t0).has_value());
    McpLineCutter other{activity, [] { return std::optional<LargeLinePermit>(); }};
    other.answer_skipped_imports();
    out.clear();
    const auto big = R"({"jsonrpc":"2.0","id":8,"method":"tools/call","params":{"name":"create_tasks","x":")" +
                     std::string(kLineLimit, 'A') + "\"}}\n";
    EXPECT_EQ(other.feed(big, t0, out), big.size());
    EXPECT_TRUE(out.empty());
}

TEST(ImportCallStandIn, TheCallsHeadWhereverItsKeysComeBeforeTheCut) {
    const std::string pad(5000, 'A');
    const struct {
        std::string first_bytes;
        std::optional<nlohmann::json> id;  // none: no stand-in
    } cases[] = {
        {import_call(5000).substr(0, 200), 7},
        {R"({"method":"tools/call","params":{"arguments":{"data":"x","name":"n"},"name":"import_tasks"},"id":"k","x":")" +
             pad,
         "k"},
        {R"({"jsonrpc":"2.0","method":"tools/call","params":{"name":"import_tasks","arguments":{"data":")" + pad,
         std::nullopt},  // its id comes after the cut
        {R"({"id":1.5,"method":"tools/call","params":{"name":"import_tasks","arguments":{"data":")" + pad,
         std::nullopt},
        {R"({"id":1,"method":"tools/call","params":{"name":"Import_tasks","arguments":{"data":")" + pad,
         std::nullopt},
        {R"([{"id":1,"method":"tools/call","params":{"name":"import_tasks","arguments":{"data":")" + pad,
         std::nullopt},
        {"not json " + pad, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first_bytes.substr(0, 80));
        const auto stand_in = import_call_stand_in(c.first_bytes);
        // Asserted, not expected, because both optionals are read below on the strength of this
        // match.
        ASSERT_EQ(stand_in.has_value(), c.id.has_value());
        if (stand_in) {
            EXPECT_EQ(nlohmann::json::parse(*stand_in)["id"], *c.id);
        }
    }
}

TEST(ImportCallId, OnlyTheTwoImportCalls) {
    EXPECT_EQ(import_call_id(import_call(1)), 7);
    EXPECT_EQ(import_call_id(R"({"id":"k","method":"tools/call","params":{"name":"preview_import"}})"), "k");
    // Each of these breaks one condition: the method, the tool name's exact case, an id, a tool
    // name at all, valid JSON, or an object at the top.
    for (const char* other : {R"({"id":1,"method":"tools/list","params":{"name":"import_tasks"}})",
                              R"({"id":1,"method":"tools/call","params":{"name":"Import_tasks"}})",
                              R"({"method":"tools/call","params":{"name":"import_tasks"}})",
                              R"({"id":1,"method":"tools/call"})", "not json", "[1]"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(import_call_id(other));
    }
}

}  // namespace
}  // namespace orvane::bridge
