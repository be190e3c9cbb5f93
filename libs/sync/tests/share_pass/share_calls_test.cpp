// Many calls of one share RPC against a scripted backend: in runs of the
// batch form, each element's own answer in order, and a run refused whole
// sent again element by element.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orvane/sync/share_pass/share_calls.hpp"

#include "cycle_fixture.hpp"
#include "identity_fixture.hpp"

namespace orvane::sync {
namespace {

using std::chrono::milliseconds;

TEST(ShareCalls, EachElementGetsItsOwnAnswerWhateverTheBatchFormAnswered) {
    struct Case {
        const char* what;
        ai::testing::ScriptedReply many;
        // Replies to the single calls. The last one goes on answering when there are fewer replies
        // than calls, so one entry serves all three elements in the 404 case.
        std::vector<ai::testing::ScriptedReply> singles;
        std::vector<std::string> answers;  // each element's answer, or its failure's text
        std::size_t single_calls;
    } cases[] = {
        {"the server takes the run", {200, {}, milliseconds(0), R"([{"ok":true},{"ok":false,"reason":"stale"},{"ok":true}])"},
         {}, {R"({"ok":true})", R"({"ok":false,"reason":"stale"})", R"({"ok":true})"}, 0},
        {"a server without the call", {404, {}, milliseconds(0), R"({"code":"PGRST202","message":"no such function"})"},
         {{200, {}, milliseconds(0), R"({"ok":true})"}}, {R"({"ok":true})", R"({"ok":true})", R"({"ok":true})"}, 3},
        {"one element's refusal refused the run",
         {403, {}, milliseconds(0), R"({"code":"42501","message":"only the owner changes the roster"})"},
         {{200, {}, milliseconds(0), R"({"ok":true})"},
          {403, {}, milliseconds(0), R"({"code":"42501","message":"only the owner changes the roster"})"},
          {200, {}, milliseconds(0), R"({"ok":true})"}},
         {R"({"ok":true})", "forbidden: only the owner changes the roster", R"({"ok":true})"}, 3},
        {"the server failed", {503, {}, milliseconds(0), R"({"code":"PGRST000","message":"the database is unavailable"})"},
         {}, {"server 503: the database is unavailable", "server 503: the database is unavailable",
              "server 503: the database is unavailable"}, 0},
    };
    // A 404 or 403 for the whole run says nothing about each element, so all three are sent singly
    // and only the one at fault fails. A 503 is not about an element: each one gets that failure
    // and nothing is sent again.
    for (const auto& c : cases) {
        testing::CycleFixture f;
        testing::IdentityFixture local;
        f.server.script("/rest/v1/rpc/orvane_roster_put_many", {c.many});
        if (!c.singles.empty()) f.server.script("/rest/v1/rpc/orvane_roster_put", c.singles);
        const ShareSession s{.db = local.db, .keys = &local.keys, .transport = &f.transport, .token = &f.token,
                             .user_id = "user-1", .device_id = "dev-1"};
        const std::vector<nlohmann::json> elements = {{{"p_stream", "a"}}, {{"p_stream", "b"}}, {{"p_stream", "c"}}};

        // Takes the name of the single call; the batch form is requested under that name with
        // _many added.
        auto answers = call_each(s, "orvane_roster_put", "p_rosters", elements);
        std::vector<std::string> got;
        // Answers and failures become text in one vector, so a result in the wrong place fails the
        // comparison as well.
        for (const auto& a : answers) got.push_back(a ? a->dump() : a.error().text());
        EXPECT_EQ(got, c.answers) << c.what;
        std::size_t singles = 0;
        for (const auto& r : f.server.log())
            if (r.target == "/rest/v1/rpc/orvane_roster_put") {
                // The count serves as the index too: single request n must carry element n
                // unchanged, which checks order and content together.
                EXPECT_EQ(nlohmann::json::parse(r.body), elements[singles]) << c.what;
                ++singles;
            }
        EXPECT_EQ(singles, c.single_calls) << c.what;
    }
}

TEST(ShareCalls, RunsHoldAtMostFiftyElementsAndAboutAMebibyte) {
    // These elements are tiny, so only the count limits a run: 120 split into 50, 50 and the
    // remaining 20.
    const std::vector<nlohmann::json> small(120, nlohmann::json{{"p_stream", "s"}});
    std::vector<std::size_t> sizes;
    for (const auto run : share_batches(small)) sizes.push_back(run.size());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{50, 50, 20}));

    // One element past the bytes alone still goes, in a run of its own.
    const std::vector<nlohmann::json> large = {{{"p", std::string(400 * 1024, 'x')}}, {{"p", std::string(400 * 1024, 'x')}},
                                               {{"p", std::string(400 * 1024, 'x')}}, {{"p", std::string(2 * 1024 * 1024, 'x')}},
                                               {{"p", "y"}}};
    sizes.clear();
    for (const auto run : share_batches(large)) sizes.push_back(run.size());
    // Two elements of 400 KiB make 800; a third would make 1200, past 1024, so it starts a new
    // run. The 2 MiB element cannot join that one and goes alone, and the small one after it
    // cannot join a run already over the limit.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 1, 1, 1}));
}

}  // namespace
}  // namespace orvane::sync
