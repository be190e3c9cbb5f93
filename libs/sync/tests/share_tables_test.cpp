// The share calls against a scripted backend: what each sends, and the
// readers of their answers.
#include "orvane/sync/clients/share_tables.hpp"

#include <gtest/gtest.h>

#include "backend_fixture.hpp"

namespace orvane::sync {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Drives ShareTables through a Transport into a scripted backend, so one test can pin the request
// that leaves and the others the value or error that comes back. A test builds its own fixture,
// puts an answer on a path, makes a call, and then reads either the result or the backend's log.
// The members are built in the order they are declared, so the transport exists before the tables
// that are given it. The last test needs no backend: it hands parsed JSON straight to the row
// readers.
struct ShareFixture : testing::BackendFixture {
    Transport transport{*backend, nullptr};
    ShareTables tables{transport};
    base::SecretString token = base::SecretString::copy_of("tok");
};

TEST(ShareTables, EachCallSendsItsRequest) {
    ShareFixture f;
    // `path` is where the scripted answer is placed, without a query; `target` is the full request
    // line expected in the log, query included. For a POST the two are equal, for a GET the target
    // goes on with the filters and the column list.
    struct Case {
        const char* name;
        std::string path;
        std::string answer;
        // Reduces calls with different result types to one yes or no, so they fit in one table.
        // The lambdas capture the fixture by reference and must not outlive it.
        std::function<bool()> call;
        std::string method, target;
        // Unset for the GET cases, whose body is then not compared.
        std::optional<json> body;
    };
    // Values in a query are percent-encoded byte by byte: `s 1` becomes `s%201`, `u&2` becomes
    // `u%262`, so an ampersand can't start another parameter, and the two UTF-8 bytes of é become
    // `%C3%A9`. In a POST body an unset optional is sent as null, not left out, as with `p_group`
    // and `p_link_sealed`. Negative cursors and versions go out as given (`gt.-2`, `-1`). The two
    // pull calls share a path; only pull_share_page adds `p_head`.
    const std::vector<Case> cases{
        {"streams", "/rest/v1/rpc/orvane_my_streams", "[]", [&] { return f.tables.fetch_my_streams(f.token).has_value(); },
         "POST", "/rest/v1/rpc/orvane_my_streams", json{{"p_made_up", true}, {"p_moved", true}}},
        {"keys", "/rest/v1/orvane_share_keys", "[]",
         [&] { return f.tables.fetch_share_keys(f.token, "s 1", "u&2").has_value(); }, "GET",
         "/rest/v1/orvane_share_keys?stream_id=eq.s%201&recipient_id=eq.u%262"
         "&select=stream_id,epoch,recipient_id,sealed,sig&order=epoch.asc",
         {}},
        {"identity", "/rest/v1/orvane_identities", "[]",
         [&] { return f.tables.fetch_identities(f.token, "6b1f0c1e-9d5c-4b1e").has_value(); }, "GET",
         "/rest/v1/orvane_identities?user_id=eq.6b1f0c1e-9d5c-4b1e"
         "&select=user_id,generation,x25519_pub,ed25519_pub,mlkem_pub,display_name",
         {}},
        {"peek", "/rest/v1/rpc/orvane_invite_peek", "", [&] { return f.tables.peek_invite(f.token, "i1").has_value(); },
         "POST", "/rest/v1/rpc/orvane_invite_peek", json{{"p_invite", "i1"}}},
        {"stop", "/rest/v1/rpc/orvane_stream_stop", "{\"done\":1}",
         [&] { return f.tables.stop_stream(f.token, "s1").has_value(); }, "POST", "/rest/v1/rpc/orvane_stream_stop",
         json{{"p_stream", "s1"}}},
        {"withdraw", "/rest/v1/rpc/orvane_invite_update", "",
         [&] { return f.tables.update_invite(f.token, "i1", true, std::nullopt).has_value(); }, "POST",
         "/rest/v1/rpc/orvane_invite_update", json{{"p_invite", "i1"}, {"p_withdraw", true}, {"p_link_sealed", nullptr}}},
        {"attach", "/rest/v1/rpc/orvane_invite_update", "",
         [&] { return f.tables.update_invite(f.token, "i1", false, std::string()).has_value(); }, "POST",
         "/rest/v1/rpc/orvane_invite_update", json{{"p_invite", "i1"}, {"p_withdraw", false}, {"p_link_sealed", ""}}},
        {"rosters", "/rest/v1/orvane_rosters", "[]",
         [&] { return f.tables.fetch_rosters(f.token, "\xC3\xA9", -2).has_value(); }, "GET",
         "/rest/v1/orvane_rosters?stream_id=eq.%C3%A9&version=gt.-2&select=stream_id,version,roster,sig"
         "&order=version.asc",
         {}},
        {"create", "/rest/v1/rpc/orvane_stream_create", "\"\"",
         [&] { return f.tables.create_stream(f.token, "list", std::nullopt).has_value(); }, "POST",
         "/rest/v1/rpc/orvane_stream_create", json{{"p_kind", "list"}, {"p_group", nullptr}}},
        {"pull", "/rest/v1/rpc/orvane_share_pull_all", "[]",
         [&] { return f.tables.pull_share_ops(f.token, {{"b", -1}, {"a", 7}}, 500).has_value(); }, "POST",
         "/rest/v1/rpc/orvane_share_pull_all", json{{"p_cursors", {{"a", 7}, {"b", -1}}}, {"p_limit", 500}}},
        {"pull nothing", "/rest/v1/rpc/orvane_share_pull_all", "[]",
         [&] { return f.tables.pull_share_ops(f.token, {}, 1).has_value(); }, "POST",
         "/rest/v1/rpc/orvane_share_pull_all", json{{"p_cursors", json::object()}, {"p_limit", 1}}},
        {"pull with counters", "/rest/v1/rpc/orvane_share_pull_all", R"({"heads":{},"rows":[]})",
         [&] { return f.tables.pull_share_page(f.token, {{"a", 7}}, 500).has_value(); }, "POST",
         "/rest/v1/rpc/orvane_share_pull_all", json{{"p_cursors", {{"a", 7}}}, {"p_limit", 500}, {"p_head", true}}},
        {"invites", "/rest/v1/orvane_invites", "[]", [&] { return f.tables.fetch_invites(f.token, "s1").has_value(); },
         "GET", "/rest/v1/orvane_invites?stream_id=eq.s1&select=invite_id,stream_id,kind,status,bind,accepted_by,expires_at",
         {}},
        {"members", "/rest/v1/orvane_stream_members", "[]",
         [&] { return f.tables.fetch_stream_members(f.token, "s1").has_value(); }, "GET",
         "/rest/v1/orvane_stream_members?stream_id=eq.s1&select=stream_id,user_id,role,access_until,removed_at,invite_id",
         {}},
    };
    for (const auto& c : cases) {
        // The backend keeps its log between cases, so it is emptied first; otherwise the count of
        // one below would fail from the second case on.
        f.server.clear_log();
        f.server.script(c.path, {{200, {}, 0ms, c.answer}});
        EXPECT_TRUE(c.call()) << c.name;
        auto log = f.server.log();
        // Must stop here when the count is wrong, since the lines below index log[0]. Exactly one
        // entry also shows that the call was neither repeated nor split in two.
        ASSERT_EQ(log.size(), 1u) << c.name;
        EXPECT_EQ(log[0].method, c.method) << c.name;
        EXPECT_EQ(log[0].target, c.target) << c.name;
        // No call in the table, read or function, may ask for special handling through a Prefer
        // header.
        EXPECT_FALSE(log[0].has_header("prefer")) << c.name;
        if (c.body) {
            // Compares parsed values, not text, so member order and spacing don't matter: cursors
            // given as b, a match the expected object written a, b.
            EXPECT_EQ(json::parse(log[0].body), *c.body) << c.name;
        }
    }
}

TEST(ShareTables, AnswersAndTheirFailures) {
    ShareFixture f;
    // Scripts a single 200 answer for a path. The call on the line after it is the one meant to
    // use it, so the pairs must stay in order.
    auto answer = [&](const std::string& path, std::string body) { f.server.script(path, {{200, {}, 0ms, std::move(body)}}); };

    // The two row forms mixed in one answer: an object with named members, then an array read by
    // position that stops before the display name. The call gives back the first row.
    answer("/rest/v1/orvane_identities",
           R"([{"user_id":"u","generation":1,"x25519_pub":"x","ed25519_pub":"e","mlkem_pub":"m","display_name":null},)"
           R"(["u2",2,"x","e","m"]])");
    auto identity = f.tables.fetch_identities(f.token, "u").value();
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->user_id, "u");
    // A null name reads as unset, not as a failure.
    EXPECT_FALSE(identity->display_name);
    answer("/rest/v1/orvane_identities", "[]");
    // No row for the user is a successful answer holding nothing, so a caller must check both the
    // result and the optional inside it.
    EXPECT_EQ(f.tables.fetch_identities(f.token, "u").value(), std::nullopt);

    // The new stream's id is the whole point of this answer, so a null is refused even though the
    // status was 200.
    answer("/rest/v1/rpc/orvane_stream_create", "null");
    EXPECT_EQ(f.tables.create_stream(f.token, "group", std::nullopt).error().text(),
              "malformed: stream_create answered nothing");
    answer("/rest/v1/rpc/orvane_stream_create", "\"s-9\"");
    // The id comes back as the JSON string's content, without its quotes.
    EXPECT_EQ(f.tables.create_stream(f.token, "list", std::string("g")).value(), "s-9");
    answer("/rest/v1/rpc/orvane_invite_peek", R"({"ok":true,"kind":"link"})");
    // The peek answer is handed on as JSON, so its members are looked up by name here.
    EXPECT_EQ(f.tables.peek_invite(f.token, "i").value()["kind"], "link");
    answer("/rest/v1/rpc/orvane_stream_stop", "<html>");
    // A 200 whose body isn't JSON counts as malformed; the status alone doesn't make a call
    // succeed.
    EXPECT_EQ(f.tables.stop_stream(f.token, "s").error().kind, TransportKind::Malformed);
    answer("/rest/v1/rpc/orvane_my_streams", "");
    EXPECT_EQ(f.tables.fetch_my_streams(f.token).error().text(), "malformed: expected an array of rows, got nothing");
    // A 404 on this function is classed as worth trying again later, not as malformed, although
    // its body is valid JSON.
    f.server.script("/rest/v1/rpc/orvane_my_streams", {{404, {}, 0ms, "{}"}});
    EXPECT_EQ(f.tables.fetch_my_streams(f.token).error().kind, TransportKind::RetryLater);
}

// The counters beside a page, read as the server gives them; an older
// server's bare page has none, and an answer that is neither is refused.
TEST(ShareTables, APageWithItsCounters) {
    ShareFixture f;
    // One complete op row with its ten columns, shared by both accepted cases, so these differ
    // only in what surrounds the row.
    const std::string row = R"({"seq":3,"stream_id":"a","user_id":"u","device_id":"d","op_id":"o","epoch":1,)"
                            R"("hlc":"h","ciphertext":"c","sig":"s","created_at":"2026-01-01T00:00:00Z"})";
    struct Case {
        const char* name;
        std::string answer;
        std::optional<ShareCursors> heads;  // none with `rows` -1: refused
        int rows;
    };
    // A missing `heads` is accepted only when the answer is a bare array. Once the answer is an
    // object, both members must be there and of the right type: `heads` an object of numbers,
    // `rows` an array. A counter of 0 is kept as an entry (`b`), even though no row of that stream
    // is on the page.
    const std::vector<Case> cases{
        {"counters", R"({"heads":{"a":3,"b":0},"rows":[)" + row + "]}", ShareCursors{{"a", 3}, {"b", 0}}, 1},
        {"older server", "[" + row + "]", std::nullopt, 1},
        {"no counters", R"({"rows":[]})", std::nullopt, -1},
        {"counters not an object", R"({"heads":[],"rows":[]})", std::nullopt, -1},
        {"counter as text", R"({"heads":{"a":"3"},"rows":[]})", std::nullopt, -1},
        {"no rows", R"({"heads":{}})", std::nullopt, -1},
        {"rows not an array", R"({"heads":{},"rows":{}})", std::nullopt, -1},
    };
    for (const auto& c : cases) {
        // Adds the case's name to every failure in this round of the loop, so the checks needn't
        // each print it.
        SCOPED_TRACE(c.name);
        f.server.script("/rest/v1/rpc/orvane_share_pull_all", {{200, {}, 0ms, c.answer}});
        auto page = f.tables.pull_share_page(f.token, {{"a", 0}}, 10);
        // A refused case has no page to look at, so it ends here, before the checks that read one.
        if (c.rows < 0) {
            ASSERT_FALSE(page);
            EXPECT_EQ(page.error().kind, TransportKind::Malformed);
            continue;
        }
        ASSERT_TRUE(page) << page.error().text();
        // Compares the optionals themselves: no counters at all (the bare array) differs from an
        // empty set of counters.
        EXPECT_EQ(page->heads, c.heads);
        // The cast is sound because negative counts have already left the loop above.
        EXPECT_EQ(page->rows.size(), static_cast<std::size_t>(c.rows));
    }
}

TEST(ShareTables, RowReaders) {
    struct Case {
        const char* name;
        std::function<bool(const json&)> reads;
        const char* answer;
        bool ok;
        std::string detail = {};
    };
    // Each reader returns its own row type; these wrappers keep only whether it succeeded, which
    // gives them all the signature the table needs.
    auto streams = [](const json& a) { return read_stream_rows(a).has_value(); };
    auto keys = [](const json& a) { return read_share_key_rows(a).has_value(); };
    auto rosters = [](const json& a) { return read_roster_rows(a).has_value(); };
    auto ops = [](const json& a) { return read_share_op_rows(a).has_value(); };
    auto members = [](const json& a) { return read_member_rows(a).has_value(); };
    // The cases come in near pairs that mark where a reader turns strict. An unknown member of an
    // object is ignored (`z`), but an extra element in an array is refused (`roster five`), as
    // positions have no names to skip by. A null roster document passes while an absent one
    // doesn't. Integers must be written as integers: 3.0 is refused as an epoch although its value
    // is whole, and so is the text "3".
    const std::vector<Case> cases{
        {"stream, three texts", streams, R"([["s","list","o"]])", true},
        {"stream, nulls", streams, R"([{"stream_id":"s","kind":"list","owner_id":"o","role":null}])", true},
        {"stream without kind", streams, R"([{"stream_id":"s","owner_id":"o"}])", false},
        {"stream made up", streams, R"([{"stream_id":"s","kind":"list","owner_id":"o","made_up":true}])", true},
        {"stream moved", streams, R"([{"stream_id":"s","kind":"list","owner_id":"o","moved":7,"last_seq":0}])", true},
        {"stream moved as text", streams, R"([{"stream_id":"s","kind":"list","owner_id":"o","moved":"7"}])", false},
        {"stream made up as text", streams, R"([{"stream_id":"s","kind":"list","owner_id":"o","made_up":"yes"}])", false},
        {"key epoch 3.0", keys, R"([{"stream_id":"s","epoch":3.0,"recipient_id":"r","sealed":"x","sig":"y"}])", false},
        {"key epoch text", keys, R"([{"stream_id":"s","epoch":"3","recipient_id":"r","sealed":"x","sig":"y"}])", false},
        {"key sig null", keys, R"([{"stream_id":"s","epoch":3,"recipient_id":"r","sealed":"x","sig":null}])", false},
        {"key extra member", keys, R"([{"stream_id":"s","epoch":3,"recipient_id":"r","sealed":"x","sig":"y","z":1}])", true},
        {"roster array", rosters, R"([["s",2,{"owner":"o"},"sig"]])", true},
        {"roster null document", rosters, R"([{"stream_id":"s","version":2,"roster":null,"sig":"x"}])", true},
        {"roster no document", rosters, R"([{"stream_id":"s","version":2,"sig":"x"}])", false},
        {"roster three", rosters, R"([["s",2,{}]])", false, "invalid length 3, expected struct RosterRow with 4 elements"},
        {"roster five", rosters, R"([["s",2,{},"x",1]])", false},
        {"op fraction", ops, R"([[1.5,"s","u","d","o",1,"h","c","g","2026-01-01T00:00:00Z"]])", false},
        {"op", ops, R"([[1,"s","u","d","o",1,"h","c","g","2026-01-01T00:00:00+01:00"]])", true},
        {"member offset", members, R"([{"stream_id":"s","user_id":"u","role":"editor","access_until":"2026-05-01T10:00:00+00:00"}])", true},
        {"member word", members, R"([{"stream_id":"s","user_id":"u","role":"editor","access_until":"soon"}])", false},
        {"not rows", members, R"({"stream_id":"s"})", false, "expected an array of rows, got an object"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.reads(json::parse(c.answer)), c.ok) << c.name;
    }
    // The message gives both the length found and the one wanted, so a short positional row can be
    // told from a wrong type.
    EXPECT_EQ(read_roster_rows(json::parse(R"([["s",2,{}]])")).error().detail,
              "invalid length 3, expected struct RosterRow with 4 elements");
    auto op = read_share_op_rows(json::parse(R"([[1,"s","u","d","o",1,"h","c","g","2026-01-01T00:00:00+01:00"]])"));
    // The offset is applied, not dropped: midnight at +01:00 is 23:00 UTC on the day before, which
    // here is also the year before.
    EXPECT_EQ(vault::format_instant_z(op->at(0).created_at), "2025-12-31T23:00:00Z");
}

}  // namespace
}  // namespace orvane::sync
