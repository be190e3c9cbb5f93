// The connection check against the fake provider: the model check per
// provider, the chat check's sentence, and no key in any failure text even
// when the provider echoes it back.
#include <gtest/gtest.h>

#include "fake_provider.hpp"
#include "orvane/ai/connection_test.hpp"
#include "orvane/testing/manual_clock.hpp"
#include "run_async.hpp"

namespace orvane::ai {
namespace {

using testing::FakeProvider;
using testing::ScriptedReply;
using testing::run_async;

constexpr std::string_view kKey = "sk-live-7f3a9c";

// All provider addresses lead to one server. Local, OpenAI and Anthropic share the /v1 prefix, so
// a script for /v1/models or /v1/chat/completions answers more than one of them.
struct ConnectionFixture : ::testing::Test {
    FakeProvider server;
    boost::asio::io_context io;
    base::ManualClock clock{std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000))};
    std::unique_ptr<ModelClient> client;

    ConnectionFixture() {
        ModelClientOptions o;
        o.addresses.local_default = server.base() + "/v1";
        o.addresses.openai = server.base() + "/v1";
        o.addresses.anthropic = server.base() + "/v1";
        o.addresses.gemini = server.base() + "/v1beta";
        // Returns at once, so a retry by the client costs the test no real time.
        o.retry_wait = [](std::chrono::milliseconds) -> boost::asio::awaitable<void> { co_return; };
        client = std::make_unique<ModelClient>(io.get_executor(), clock, std::move(o));
    }

    // Leaving the key out sends kKey; pass std::nullopt to test without one. The empty base URL
    // leaves the choice of address to the options set in the constructor.
    ConnectionOutcome check(std::string provider, std::string model, std::optional<std::string> key = std::string(kKey)) {
        AiProviderConfig c{std::move(provider), "", std::move(model), std::move(key), std::nullopt};
        return run_async(io, test_ai_connection(*client, c));
    }
};

// With ok(), lets a table column hold either outcome, so a row states success or failure along
// with its text.
ConnectionOutcome fail(std::string text) { return std::unexpected(std::move(text)); }
ConnectionOutcome ok(std::string text) { return text; }

// echoing(401) gives an error object whose message is "bad key " followed by kKey and whose status
// is 401, which puts the key where an error text is likely to quote it.
std::string echoing(int status) {
    return R"({"error":{"message":"bad key )" + std::string(kKey) + R"(","status":)" + std::to_string(status) + "}}";
}

// The failure is scripted on the chat route, so each case has to get through the model check
// first.
TEST_F(ConnectionFixture, FailuresNeverCarryTheKey) {
    struct Case {
        std::string provider, model, path;
        std::vector<ScriptedReply> replies;
        std::string starts;
    };
    // A 404 from the chat has a sentence of its own that names the model, while the other hosted
    // failures start with the provider and the status. The Ollama text is compared only up to "at
    // ", because the fake's port changes from run to run.
    const std::vector<Case> cases = {
        {"openai", "gpt-6-luna", "/v1/chat/completions", {{.status = 401, .body = echoing(401)}},
         "OpenAI API returned HTTP 401"},
        {"openai", "gpt-6-luna", "/v1/chat/completions", {{.status = 404, .body = echoing(404)}},
         "The model 'gpt-6-luna' did not answer (not found). Check the model name in AI Settings. OpenAI API"},
        {"anthropic", "claude-haiku-5-5", "/v1/messages", {{.status = 400, .body = echoing(400)}},
         "Anthropic API returned HTTP 400"},
        {"gemini", "gemini-3.8-flash", "/v1beta/models/gemini-3.8-flash:generateContent",
         {{.status = 403, .body = echoing(403)}}, "Gemini API returned HTTP 403"},
        {"ollama", "llama3.2", "/v1/chat/completions", {{.status = 500, .body = echoing(500)}},
         "Local LLM at "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.provider + " " + c.path);
        // The built-in routes know model lists but no single models. Without these two replies the
        // Gemini and Anthropic lookups would get a 404, and the check would end before the chat
        // that is under test.
        server.script("/v1beta/models/gemini-3.8-flash", {{.body = "{}"}});
        server.script("/v1/models/claude-haiku-5-5", {{.body = "{}"}});
        server.script(c.path, c.replies);
        auto got = check(c.provider, c.model);
        ASSERT_FALSE(got.has_value());
        EXPECT_TRUE(got.error().starts_with(c.starts)) << got.error();
        EXPECT_EQ(got.error().find(kKey), std::string::npos) << got.error();
        // Looking for the mark as well shows that the provider's text was quoted and masked; a
        // message that simply dropped it would pass the check above without testing the masking.
        EXPECT_NE(got.error().find("[REDACTED]"), std::string::npos) << got.error();
        // An empty list hands the path back to the built-in route.
        server.script(c.path, {});
    }
}

// The request count shows how far a check got: 0 means it was settled without the network, 1 that
// it stopped at the model check, 2 that the chat was asked too.
TEST_F(ConnectionFixture, ModelCheckAndChatSentences) {
    const std::string hundred(100, 'x');
    const std::optional<std::string> key = std::string(kKey);
    struct Case {
        std::string name, provider, model;
        std::optional<std::string> key;
        std::vector<std::pair<std::string, ScriptedReply>> scripts;
        ConnectionOutcome want;
        std::size_t requests;
    };
    // The built-in list offers "llama3.2:latest", which satisfies "llama3.2". Nine listed ids, a
    // to i, are cut to eight in the message. A list that fails with 500 does not count as a
    // missing model: it is asked for once and the chat follows, hence 2 requests. In the success
    // sentence "  READY \n" is trimmed, 100 characters become 60 and "...", and an empty reply
    // reads "OK".
    const std::vector<Case> cases = {
        {"offline", "offline", "", key, {}, ok(std::string(offline_engine_active)), 0},
        {"empty provider", " ", "", std::nullopt, {}, ok(std::string(offline_engine_active)), 0},
        {"openai without key", "openai", "gpt-6-luna", std::nullopt, {},
         fail("OpenAI API key is required. Add your API key in AI Settings or switch to Offline "
                         "Heuristic / Local Ollama."),
         0},
        {"local :latest passes", "ollama", "llama3.2", std::nullopt,
         {{"/v1/chat/completions", {.body = testing::openai_reply("  READY \n")}}},
         ok("Connected to ollama (model: 'llama3.2') \u2014 READY"), 2},
        {"local lacks the model", "local", "mistral", std::nullopt,
         {{"/v1/models",
           {.body = R"({"data":[{"id":"a"},{"id":"b"},{"id":"c"},{"id":"d"},{"id":"e"},{"id":"f"},{"id":"g"},)"
                    R"({"id":"h"},{"id":"i"}]})"}}},
         fail("local has no model 'mistral'. Check the model name in AI Settings (available: a, b, c, d, "
                         "e, f, g, h)."),
         1},
        {"local empty list", "local", "mistral", std::nullopt, {{"/v1/models", {.body = R"({"data":[]})"}}},
         fail("local has no model 'mistral'. Check the model name in AI Settings."), 1},
        {"openai lacks the model", "openai", "gpt-9", key, {},
         fail("openai has no model 'gpt-9'. Check the model name in AI Settings."), 1},
        {"list unreadable goes on", "openai", "gpt-9", key,
         {{"/v1/models", {.status = 500, .body = "oops"}}},
         ok("Connected to openai (model: 'gpt-9') \u2014 hello from openai"), 2},
        {"long reply", "openai", "gpt-6-luna", key,
         {{"/v1/chat/completions", {.body = testing::openai_reply(hundred)}}},
         ok("Connected to openai (model: 'gpt-6-luna') \u2014 " + std::string(60, 'x') + "..."), 2},
        {"empty reply", "openai", "gpt-6-luna", key,
         {{"/v1/chat/completions", {.body = testing::openai_reply("")}}},
         ok("Connected to openai (model: 'gpt-6-luna') \u2014 OK"), 2},
        {"gemini retired model", "gemini", "gemini-1", key, {},
         fail("gemini has no model 'gemini-1'. It may have been retired; check the model name in AI "
                         "Settings."),
         1},
        {"anthropic model known", "anthropic", "claude-haiku-5-5", key,
         {{"/v1/models/claude-haiku-5-5", {.body = "{}"}}},
         ok("Connected to anthropic (model: 'claude-haiku-5-5') \u2014 hello from anthropic"), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, because the count below covers the whole log.
        server.clear_log();
        for (const auto& [path, reply] : c.scripts) server.script(path, {reply});
        // Compares the state and the full sentence, so a success with the right words in place of
        // a failure does not pass.
        EXPECT_EQ(check(c.provider, c.model, c.key), c.want);
        EXPECT_EQ(server.log().size(), c.requests);
        // Scripts outlive a loop pass, so without this a model list made for one case would also
        // answer the next.
        for (const auto& [path, reply] : c.scripts) server.script(path, {});
    }
}

}  // namespace
}  // namespace orvane::ai
