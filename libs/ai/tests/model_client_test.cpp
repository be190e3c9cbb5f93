// The model client against the fake provider: what goes over the wire per
// provider, the retries, the local fallback, the caps and the error texts.
#include <gtest/gtest.h>

#include <atomic>

#include "fake_provider.hpp"
#include "orvane/ai/model_client.hpp"
#include "orvane/testing/manual_clock.hpp"
#include "run_async.hpp"

namespace orvane::ai {
namespace {

using nlohmann::json;
using testing::FakeProvider;
using testing::LoggedRequest;
using testing::run_async;
using testing::ScriptedReply;
using namespace std::chrono_literals;

// 123 ms and 456 ns past a whole second: the jitter is 456 ms.
const auto kNow = std::chrono::system_clock::time_point(std::chrono::nanoseconds(1'700'000'000'123'000'456));
constexpr std::int64_t kJitter = 456;

struct ClientFixture : ::testing::Test {
    FakeProvider server;
    boost::asio::io_context io;
    base::ManualClock clock{kNow};
    std::vector<std::chrono::milliseconds> waits;
    std::unique_ptr<ModelClient> client;

    ClientFixture() { client = make_client({}); }

    std::unique_ptr<ModelClient> make_client(HttpClientOptions http, HttpClientFactory factory = {}) {
        ModelClientOptions o;
        o.addresses.local_default = server.base() + "/v1";
        o.addresses.openai = server.base() + "/v1";
        o.addresses.anthropic = server.base() + "/v1";
        o.addresses.gemini = server.base() + "/v1beta";
        o.http = std::move(http);
        o.make_http = std::move(factory);
        o.retry_wait = [this](std::chrono::milliseconds d) -> boost::asio::awaitable<void> {
            waits.push_back(d);
            co_return;
        };
        return std::make_unique<ModelClient>(io.get_executor(), clock, std::move(o));
    }

    static AiProviderConfig config(std::string provider, std::optional<std::string> key = "sk-test",
                                   std::string base = "") {
        return AiProviderConfig{std::move(provider), std::move(base), "", std::move(key), std::nullopt};
    }

    ChatOutcome chat(const AiProviderConfig& c, std::uint64_t limit = 20) {
        return run_async(io, client->complete_chat(c, "be brief", "say hi", limit));
    }
    ChatOutcome chat_with_schema(const AiProviderConfig& c) {
        static const ReplySchema schema{"capture_lines", "lines",
                                        json{{"additionalProperties", false}, {"type", "object"}}};
        return run_async(io, client->complete_with_schema_fallback(c, "be brief", "say hi", 20, schema));
    }
    std::vector<LoggedRequest> sent() { return server.log(); }
};

TEST_F(ClientFixture, EachProviderGetsItsExactRequest) {
    struct Case {
        std::string provider, text, target, body;
        std::vector<std::pair<std::string, std::string>> headers;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"openai", "hello from openai", "/v1/chat/completions",
         R"({"messages":[{"content":"be brief","role":"system"},{"content":"say hi","role":"user"}],)"
         R"("model":"gpt-6-luna"})",
         {{"authorization", "Bearer sk-test"}, {"content-type", "application/json"}},
         {"x-api-key", "x-goog-api-key"}},
        {" Anthropic ", "hello from anthropic", "/v1/messages",
         R"({"max_tokens":2050,"messages":[{"content":"say hi","role":"user"}],"model":"claude-haiku-5-5",)"
         R"("system":"be brief"})",
         {{"x-api-key", "sk-test"}, {"anthropic-version", "2023-06-01"}, {"content-type", "application/json"}},
         {"authorization"}},
        {"gemini", "hello from gemini", "/v1beta/models/gemini-3.8-flash:generateContent",
         R"({"contents":[{"parts":[{"text":"say hi"}],"role":"user"}],"generationConfig":{},)"
         R"("systemInstruction":{"parts":[{"text":"be brief"}]}})",
         {{"x-goog-api-key", "sk-test"}, {"content-type", "application/json"}},
         {"authorization"}},
    };
    for (const auto& c : cases) {
        server.clear_log();
        auto cfg = config(c.provider, "  sk-test  ");
        auto out = chat(cfg);
        ASSERT_TRUE(out) << out.error();
        EXPECT_EQ(*out, c.text);
        auto log = sent();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].method, "POST");
        EXPECT_EQ(log[0].target, c.target);
        EXPECT_EQ(log[0].body, c.body);
        for (const auto& [name, value] : c.headers) EXPECT_EQ(log[0].header(name), value) << c.provider << name;
        for (const auto& name : c.absent) EXPECT_FALSE(log[0].has_header(name)) << c.provider << name;
        // The client adds nothing of its own.
        for (const char* name : {"user-agent", "expect", "accept"})
            EXPECT_FALSE(log[0].has_header(name)) << c.provider << " " << name;
    }
}

TEST_F(ClientFixture, LocalServerKeyIsOptionalAndFallsBackToNativeChat) {
    auto out = chat(config("local", std::nullopt));
    ASSERT_TRUE(out) << out.error();
    EXPECT_EQ(*out, "hello from openai");
    auto log = sent();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_FALSE(log[0].has_header("authorization"));
    EXPECT_EQ(json::parse(log[0].body)["temperature"], 0.2);
    EXPECT_EQ(json::parse(log[0].body)["reasoning_effort"], "none");

    server.clear_log();
    server.script("/v1/chat/completions", {{.status = 404, .body = "nope"}});
    out = chat(config("ollama", " sk-local "));
    ASSERT_TRUE(out) << out.error();
    EXPECT_EQ(*out, "hello from ollama");
    log = sent();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].target, "/api/chat");
    EXPECT_EQ(log[1].header("authorization"), "Bearer sk-local");
    EXPECT_EQ(log[1].body, R"({"messages":[{"content":"be brief","role":"system"},{"content":"say hi","role":"user"}],)"
                           R"("model":"llama3.2","stream":false,"think":false})");

    server.script("/api/chat", {{.status = 404, .body = "no native either"}});
    out = chat(config("local", std::nullopt));
    ASSERT_FALSE(out);
    EXPECT_EQ(out.error(), "Ollama at " + server.base() + "/api/chat returned HTTP 404 Not Found: no native either");
}

TEST_F(ClientFixture, ReplyWithoutTextNamesWhatWasMissing) {
    const std::pair<std::string, std::string> cases[] = {
        {"openai", "OpenAI response missing choices[0].message.content"},
        {"anthropic", "Anthropic response had no text"},
        {"gemini", "Gemini response missing candidates[0].content.parts[].text"},
        {"local", "Local LLM response missing choices[0].message.content"},
    };
    for (const char* path : {"/v1/chat/completions", "/v1/messages", "/v1beta/models/gemini-3.8-flash:generateContent"})
        server.script(path, {{.body = R"({"choices":[{"message":{"content":7}}],"content":[]})"}});
    for (const auto& [provider, want] : cases) {
        auto out = chat(config(provider));
        ASSERT_FALSE(out) << provider;
        EXPECT_EQ(out.error(), want);
    }
    server.script("/v1/chat/completions", {{.status = 404}});
    server.script("/api/chat", {{.body = R"({"message":{}})"}});
    EXPECT_EQ(chat(config("local")).error(), "Ollama /api/chat response did not contain message.content");
}

TEST_F(ClientFixture, SchemaIsDroppedAfterBadRequestOnly) {
    struct Case {
        int status;
        std::size_t requests;
        bool ok;
    };
    const Case cases[] = {{400, 2, true}, {422, 2, true}, {401, 1, false}};
    for (const auto& c : cases) {
        server.clear_log();
        server.script("/v1/chat/completions", {{.status = c.status, .body = "schema?"}, {.body = testing::openai_reply("plain")}});
        auto out = chat_with_schema(config("openai"));
        auto log = sent();
        ASSERT_EQ(log.size(), c.requests) << c.status;
        EXPECT_TRUE(json::parse(log[0].body).contains("response_format"));
        if (c.ok) {
            EXPECT_EQ(out.value_or(""), "plain");
            EXPECT_FALSE(json::parse(log[1].body).contains("response_format"));
        } else {
            EXPECT_EQ(out.error(), "OpenAI API returned HTTP 401 Unauthorized: schema?");
        }
    }
    // Gemini's schema goes converted.
    server.clear_log();
    ASSERT_TRUE(chat_with_schema(config("gemini")));
    EXPECT_EQ(json::parse(sent()[0].body)["generationConfig"].dump(),
              R"({"responseMimeType":"application/json","responseSchema":{"type":"OBJECT"}})");
}

TEST_F(ClientFixture, OverloadIsRetriedOnceAfterRetryAfter) {
    struct Case {
        std::vector<ScriptedReply> replies;
        std::int64_t wait_ms;
        std::string outcome;
    };
    const Case cases[] = {
        {{{.status = 429, .headers = {{"Retry-After", "2"}}}, {.body = testing::openai_reply("ok")}}, 2000, "ok"},
        {{{.status = 429, .headers = {{"Retry-After", "120"}}}, {.body = testing::openai_reply("ok")}}, 5000, "ok"},
        {{{.status = 429, .headers = {{"Retry-After", "+1"}}}, {.body = testing::openai_reply("ok")}}, 1000, "ok"},
        {{{.status = 503, .headers = {{"Retry-After", "Wed, 21 Oct 2015 07:28:00 GMT"}}},
          {.body = testing::openai_reply("second")}},
         500, "second"},
        {{{.status = 500, .headers = {{"Retry-After", "1.5"}}}, {.body = testing::openai_reply("ok")}}, 500, "ok"},
        {{{.status = 429, .body = "slow down"}, {.status = 429, .body = "still"}}, 500,
         "OpenAI API returned HTTP 429 Too Many Requests: still"},
    };
    for (const auto& c : cases) {
        waits.clear();
        server.clear_log();
        server.script("/v1/chat/completions", c.replies);
        auto out = chat(config("openai"));
        EXPECT_EQ(out ? *out : out.error(), c.outcome);
        ASSERT_EQ(waits.size(), 1u);
        EXPECT_EQ(waits[0].count(), c.wait_ms + kJitter);
        EXPECT_EQ(sent().size(), 2u);
    }
}

TEST_F(ClientFixture, ErrorExcerptsAreCutToTwoHundredCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {std::string(300, 'e'), std::string(200, 'e') + "..."},
        {std::string(200, 'e'), std::string(200, 'e')},
        {std::string("bad \xff byte"), "bad \xef\xbf\xbd byte"},
        {std::string(20000, 'x'), std::string(200, 'x') + "..."},
    };
    for (const auto& [body, excerpt] : cases) {
        server.script("/v1/chat/completions", {{.status = 401, .body = body}});
        EXPECT_EQ(chat(config("openai")).error(), "OpenAI API returned HTTP 401 Unauthorized: " + excerpt);
    }
    server.script("/v1/chat/completions", {{.status = 499, .body = "odd"}});
    EXPECT_EQ(chat(config("openai")).error(), "OpenAI API returned HTTP 499 <unknown status code>: odd");
}

// A reply whose content makes the body exactly `size` bytes.
std::string openai_reply_of_size(std::size_t size) {
    const std::string shell = testing::openai_reply("");
    return testing::openai_reply(std::string(size - shell.size(), 'a'));
}

TEST_F(ClientFixture, ReplyBodiesAreCappedAtSixteenMiB) {
    constexpr std::size_t cap = 16u * 1024u * 1024u;
    const std::string over = "The reply from OpenAI API was larger than 16 MiB";
    struct Case {
        std::size_t size;
        bool chunked;
        bool ok;
    };
    const Case cases[] = {{cap, false, true}, {cap + 1, false, false}, {cap, true, true}, {cap + 1, true, false}};
    for (const auto& c : cases) {
        server.script("/v1/chat/completions", {{.body = openai_reply_of_size(c.size), .chunked = c.chunked}});
        auto out = chat(config("openai"));
        if (c.ok) {
            ASSERT_TRUE(out) << out.error();
            EXPECT_EQ(out->size(), c.size - testing::openai_reply("").size());
        } else {
            EXPECT_EQ(out.error(), over) << c.size << " chunked " << c.chunked;
        }
    }
}

TEST_F(ClientFixture, UnreadableRepliesAreReported) {
    struct Case {
        ScriptedReply reply;
        std::string starts;
    };
    std::string deep(300, '[');
    const Case cases[] = {
        {{.body = "not json"}, "Invalid JSON from OpenAI API: unreadable reply: "},
        {{.body = deep + std::string(300, ']')}, "Invalid JSON from OpenAI API: unreadable reply: "},
        {{.body = testing::openai_reply("cut short"), .cut_after = 10}, "Invalid JSON from OpenAI API: "},
    };
    for (const auto& c : cases) {
        server.script("/v1/chat/completions", {c.reply});
        auto out = chat(config("openai"));
        ASSERT_FALSE(out);
        EXPECT_TRUE(out.error().starts_with(c.starts)) << out.error();
    }
}

TEST_F(ClientFixture, RedirectsStayInOneOriginAndUnderTen) {
    // Nine hops within the origin are followed.
    std::vector<std::pair<std::string, std::vector<ScriptedReply>>> chain;
    auto hop = [&](int i) { return "/hop" + std::to_string(i); };
    server.script("/v1/chat/completions", {{.status = 307, .headers = {{"Location", hop(1)}}}});
    for (int i = 1; i < 9; ++i) server.script(hop(i), {{.status = 308, .headers = {{"Location", hop(i + 1)}}}});
    server.script(hop(9), {{.body = testing::openai_reply("after nine")}});
    auto out = chat(config("openai"));
    ASSERT_TRUE(out) << out.error();
    EXPECT_EQ(*out, "after nine");
    EXPECT_EQ(sent().size(), 10u);
    EXPECT_EQ(sent().back().body, sent().front().body);  // 307 and 308 keep the POST

    // The tenth is handed back as the status error.
    server.clear_log();
    server.script(hop(9), {{.status = 302, .headers = {{"Location", hop(10)}}, .body = "moved"}});
    server.script(hop(10), {{.body = testing::openai_reply("too far")}});
    EXPECT_EQ(chat(config("openai")).error(), "OpenAI API returned HTTP 302 Found: moved");
    EXPECT_EQ(sent().size(), 10u);

    // Another origin (same host, other name) is never visited.
    server.clear_log();
    const auto elsewhere = "http://localhost:" + std::to_string(server.port()) + "/v1/chat/completions";
    server.script("/v1/chat/completions", {{.status = 301, .headers = {{"Location", elsewhere}}, .body = "go"}});
    EXPECT_EQ(chat(config("openai")).error(), "OpenAI API returned HTTP 301 Moved Permanently: go");
    EXPECT_EQ(sent().size(), 1u);
}

TEST_F(ClientFixture, FailuresBeforeSendingTouchNoNetwork) {
    std::atomic<int> builds = 0;
    client = make_client({}, [&]() -> std::expected<std::unique_ptr<HttpClient>, TransportError> {
        ++builds;
        return HttpClient::create(io.get_executor());
    });
    const std::pair<AiProviderConfig, std::string> cases[] = {
        {config("offline"), "Heuristic mode does not use network transport."},
        {config(""), "Heuristic mode does not use network transport."},
        {config(" Mistral "), "Unsupported AI provider 'mistral'. Expected heuristic, ollama, local, openai, anthropic, or gemini."},
        {config("anthropic", "   "),
         "Anthropic API key is required. Add your API key in AI Settings or switch to Offline Heuristic / Local Ollama."},
        {config("gemini", std::nullopt),
         "Gemini API key is required. Add your API key in AI Settings or switch to Offline Heuristic / Local Ollama."},
    };
    for (const auto& [cfg, want] : cases) EXPECT_EQ(chat(cfg).error(), want);
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(sent().empty());

    // A control byte in the key fails on sending, before the wire.
    auto bad = chat(config("openai", "sk\x01x"));
    EXPECT_EQ(bad.error(), "OpenAI request failed: request failed: a header holds a control character");
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(builds, 1);
}

TEST_F(ClientFixture, FailedClientConstructionIsKept) {
    int builds = 0;
    client = make_client({}, [&]() -> std::expected<std::unique_ptr<HttpClient>, TransportError> {
        ++builds;
        return std::unexpected(TransportError{TransportError::Kind::other, "no TLS", {"provider missing"}});
    });
    const std::string want = "Failed to initialize HTTP client: request failed: no TLS: provider missing";
    EXPECT_EQ(chat(config("openai")).error(), want);
    EXPECT_EQ(chat(config("local")).error(), want);
    EXPECT_EQ(builds, 1);
}

TEST_F(ClientFixture, ErrorTextsCarryNoSecrets) {
    // A key the provider echoes back, and key= values.
    server.script("/v1/chat/completions", {{.status = 401, .body = "bad key sk-secret-1 (try key=abc&x=1) sk-secret-1"}});
    EXPECT_EQ(chat(config("openai", "sk-secret-1")).error(),
              "OpenAI API returned HTTP 401 Unauthorized: bad key [REDACTED] (try key=[REDACTED]&x=1) [REDACTED]");

    // Credentials in a local base address.
    const auto port = std::to_string(testing::closed_port());
    auto out = chat(config("local", std::nullopt, "http://me:hunter2@127.0.0.1:" + port + "/v1"));
    ASSERT_FALSE(out);
    EXPECT_TRUE(out.error().starts_with("Local LLM connection failed at http://127.0.0.1:" + port +
                                        "/v1/chat/completions: could not connect: "))
        << out.error();
    EXPECT_EQ(out.error().find("hunter2"), std::string::npos);
    EXPECT_EQ(out.error().find("me:"), std::string::npos);

    const auto with_user = "http://me:hunter2@127.0.0.1:" + std::to_string(server.port()) + "/v1";
    server.script("/v1/chat/completions", {{.status = 404}});
    server.script("/api/chat", {{.status = 500, .body = "down"}, {.status = 500, .body = "down"}});
    EXPECT_EQ(chat(config("local", std::nullopt, with_user)).error(),
              "Ollama at " + server.base() + "/api/chat returned HTTP 500 Internal Server Error: down");
    server.script("/v1/chat/completions", {{.status = 401, .body = "who?"}});
    EXPECT_EQ(chat(config("local", std::nullopt, with_user)).error(),
              "Local LLM at " + server.base() + "/v1/chat/completions returned HTTP 401 Unauthorized: who?");
}

TEST_F(ClientFixture, GeminiModelCannotChangeTheTarget) {
    auto cfg = config("gemini");
    cfg.model = "../../files?upload=1#x";
    auto out = chat(cfg);
    auto log = sent();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].target, "/v1beta/models/..%2F..%2Ffiles%3Fupload%3D1%23x:generateContent");
}

TEST_F(ClientFixture, TimeOutIsNotRetried) {
    server.script("/v1/chat/completions", {{.delay = 1500ms, .body = testing::openai_reply("late")}});
    auto out = chat(config("openai"), 1);
    ASSERT_FALSE(out);
    EXPECT_TRUE(out.error().starts_with("OpenAI request failed: timed out: ")) << out.error();
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(sent().size(), 1u);
}

TEST_F(ClientFixture, ConcurrentRequestsShareOneClient) {
    std::vector<ChatOutcome> outs(4);
    int done = 0;
    const auto cfg = config("openai");
    for (auto& o : outs)
        boost::asio::co_spawn(io, client->complete_chat(cfg, "s", "u", 20), [&](std::exception_ptr, ChatOutcome r) {
            o = std::move(r);
            ++done;
        });
    io.restart();
    while (done < 4) io.run_one();
    for (const auto& o : outs) EXPECT_EQ(o.value_or(o.error()), "hello from openai");
}

TEST(RetryDelay, ReadsRetryAfter) {
    base::ManualClock clock{kNow};
    const std::pair<std::optional<std::string>, std::int64_t> cases[] = {
        {std::nullopt, 500}, {"0", 0},      {" 3 ", 3000},      {"+4", 4000},  {"120", 5000},
        {"-1", 500},         {"+", 500},    {"", 500},          {"1.5", 500},  {"99999999999999999999999", 500},
        {"2\x01", 500},      {"\t2\t", 2000},
    };
    for (const auto& [value, base_ms] : cases) {
        HttpReply reply;
        if (value) reply.headers.emplace_back("retry-after", *value);
        EXPECT_EQ(retry_delay(reply, clock).count(), base_ms + kJitter) << value.value_or("(none)");
    }
    base::ManualClock before_epoch{std::chrono::system_clock::time_point(-5s)};
    EXPECT_EQ(retry_delay(HttpReply{}, before_epoch).count(), 500);
}

TEST(RequestTimeout, LocalServersGetAMinute) {
    const std::tuple<std::string, std::uint64_t, std::int64_t> cases[] = {
        {"ollama", 20, 60}, {"Local", 90, 90}, {"openai", 0, 1}, {"gemini", 30, 30},
    };
    for (const auto& [provider, limit, seconds] : cases)
        EXPECT_EQ(request_timeout_for(AiProviderConfig{provider}, limit), std::chrono::seconds(seconds)) << provider;
}

TEST(TransportErrorText, ClassAndCausesWithoutTheUrl) {
    TransportError e{TransportError::Kind::connect, "Failed to connect to http://u:p@h/x", {"refused at http://h/x"},
                     "http://u:p@h/x"};
    EXPECT_EQ(describe_transport_error(e), "could not connect: Failed to connect to : refused at ");
}

}  // namespace
}  // namespace orvane::ai
