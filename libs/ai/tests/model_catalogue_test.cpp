// The catalogue against the fake provider: parsers, notes, the built-in
// answers and the six-hour cache under an injected clock.
#include <gtest/gtest.h>

#include "fake_provider.hpp"
#include "orvane/ai/model_catalogue.hpp"
#include "orvane/testing/manual_clock.hpp"
#include "run_async.hpp"

namespace orvane::ai {
namespace {

using nlohmann::json;
using testing::FakeProvider;
using testing::ScriptedReply;

struct CatalogueFixture : ::testing::Test {
    FakeProvider server;
    boost::asio::io_context io;
    base::ManualClock clock{std::chrono::system_clock::time_point(std::chrono::hours(480000))};
    std::unique_ptr<ModelClient> client;
    std::unique_ptr<ModelCatalogue> catalogue;

    CatalogueFixture() {
        ModelClientOptions o;
        o.addresses.local_default = server.base() + "/v1";
        o.addresses.openai = server.base() + "/v1";
        o.addresses.anthropic = server.base() + "/v1";
        o.addresses.gemini = server.base() + "/v1beta";
        client = std::make_unique<ModelClient>(io.get_executor(), clock, std::move(o));
        catalogue = std::make_unique<ModelCatalogue>(*client);
    }
    static AiProviderConfig config(std::string provider, std::optional<std::string> key = "sk-test",
                                   std::string base = "") {
        return AiProviderConfig{std::move(provider), std::move(base), "", std::move(key), std::nullopt};
    }
    ModelListReply list(const AiProviderConfig& c) { return testing::run_async(io, catalogue->list_models(c)); }
    std::string list_json(const AiProviderConfig& c) { return write_model_list_reply(list(c)); }
};

TEST_F(CatalogueFixture, LiveListsPerProvider) {
    server.script("/v1/models", {{.body = R"({"data":[{"id":"gpt-6-luna"},{"id":"text-embedding-9"},{"id":"GPT-Image-2"},)"
                                         R"({"id":"whisper-3"},{"id":"gpt-6.1-luna"},{"id":"a-model"},{"nope":1}]})"}});
    EXPECT_EQ(list_json(config("openai")),
              R"({"provider":"openai","models":[{"id":"gpt-6.1-luna","label":"gpt-6.1-luna","recommended":true},)"
              R"({"id":"gpt-6-luna","label":"gpt-6-luna","recommended":false},)"
              R"({"id":"a-model","label":"a-model","recommended":false}],"recommended":"gpt-6.1-luna",)"
              R"("source":"live","note":null,"note_code":null})");
    auto log = server.log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].method, "GET");
    EXPECT_EQ(log[0].header("authorization"), "Bearer sk-test");

    server.script("/v1/models", {{.body = R"({"data":[{"id":"claude-opus-9","display_name":"Claude Opus 9"},)"
                                         R"({"id":"claude-old","capabilities":{"structured_outputs":{"supported":false}}}]})"}});
    server.clear_log();
    const auto anthropic = list(config("anthropic"));
    EXPECT_EQ(server.log().at(0).target, "/v1/models?limit=100");
    EXPECT_EQ(server.log().at(0).header("anthropic-version"), "2023-06-01");
    ASSERT_EQ(anthropic.models.size(), 2u);
    EXPECT_EQ(anthropic.models[0], (ModelOption{"claude-haiku-5-5", "claude-haiku-5-5", true}));
    EXPECT_EQ(anthropic.models[1], (ModelOption{"claude-opus-9", "Claude Opus 9 (claude-opus-9)", false}));

    server.script("/v1beta/models", {{.body = R"({"models":[)"
        R"({"name":"models/gemini-3.9-flash","displayName":"Gemini 3.9 Flash","supportedGenerationMethods":["generateContent"]},)"
        R"({"name":"models/gemini-3.9-flash-TTS","supportedGenerationMethods":["generateContent"]},)"
        R"({"name":"models/gemini-4.0-flash","supportedGenerationMethods":["embedContent"]}]})"}});
    server.clear_log();
    const auto gemini = list(config("gemini"));
    EXPECT_EQ(server.log().at(0).target, "/v1beta/models?pageSize=1000");
    EXPECT_EQ(server.log().at(0).header("x-goog-api-key"), "sk-test");
    ASSERT_EQ(gemini.models.size(), 1u);
    EXPECT_EQ(gemini.models[0], (ModelOption{"gemini-3.9-flash", "Gemini 3.9 Flash (gemini-3.9-flash)", true}));
}

TEST_F(CatalogueFixture, LocalServersListTagsElseModels) {
    server.script("/api/tags", {{.body = R"({"models":[{"name":"llama3.2:latest","size":4700000000},)"
                                         R"({"name":"nomic-embed-text"},{"name":"Embedder","size":0},{"model":"qwen3"},)"
                                         R"({"name":5,"model":"skipped"}]})"}});
    EXPECT_EQ(list_json(config("ollama", std::nullopt)),
              R"({"provider":"ollama","models":[{"id":"llama3.2:latest","label":"llama3.2:latest )" "\u00b7" R"( 4.7 GB","recommended":false},)"
              R"({"id":"Embedder","label":"Embedder","recommended":false},{"id":"qwen3","label":"qwen3","recommended":false}],)"
              R"("recommended":null,"source":"live","note":null,"note_code":null})");
    EXPECT_FALSE(server.log().at(0).has_header("authorization"));

    server.script("/api/tags", {{.status = 404}});
    server.script("/v1/models", {{.body = R"({"data":[{"id":"b"},{"id":"a"}]})"}});
    const auto fallback = list(config("local", "k2"));
    EXPECT_EQ(fallback.models, (std::vector<ModelOption>{{"b", "b", false}, {"a", "a", false}}));
    EXPECT_EQ(fallback.source, "live");

    server.script("/api/tags", {{.body = R"({"models":[]})"}});
    const auto empty = list(config("local", "k3"));
    EXPECT_EQ(empty.note, "No models found at 127.0.0.1:" + std::to_string(server.port()) +
                              ". Run `ollama pull <model>`, or type a model name.");

    const auto host = "127.0.0.1:" + std::to_string(testing::closed_port());
    EXPECT_EQ(list_json(config("local", std::nullopt, "http://" + host + "/v1")),
              R"({"provider":"local","models":[],"recommended":null,"source":"built-in","note":"Couldn't reach a model )"
              R"(server at )" + host + R"(. Start Ollama, or type a model name.","note_code":{"code":"local_unreachable",)"
              R"("args":{"host":")" + host + R"("}}})");
}

TEST_F(CatalogueFixture, FailuresGiveTheDefaultWithANote) {
    struct Case {
        std::string provider, path;
        ScriptedReply reply;
        std::string note_code;
    };
    const Case cases[] = {
        {"openai", "/v1/models", {.status = 401}, R"({"code":"key_refused","args":{"provider":"OpenAI"}})"},
        {"openai", "/v1/models", {.status = 403}, R"({"code":"key_refused","args":{"provider":"OpenAI"}})"},
        {"gemini", "/v1beta/models", {.status = 503}, R"({"code":"server_trouble","args":{"provider":"Gemini","status":503}})"},
        {"anthropic", "/v1/models", {.status = 418}, R"({"code":"refused","args":{"provider":"Anthropic","status":418}})"},
        {"anthropic", "/v1/models", {.status = 404}, R"({"code":"no_model_list","args":{"provider":"Anthropic"}})"},
        {"anthropic", "/v1/models", {.status = 429}, R"({"code":"rate_limited","args":{"provider":"Anthropic"}})"},
        {"openai", "/v1/models", {.body = "<html>"}, R"({"code":"unreadable","args":{"provider":"OpenAI"}})"},
        {"mistral", "/v1/models", {.status = 500}, R"({"code":"server_trouble","args":{"provider":"Local server","status":500}})"},
    };
    int n = 0;
    for (const auto& c : cases) {
        server.script("/api/tags", {{.status = 404}});
        server.script(c.path, {c.reply});
        const auto r = list(config(c.provider, "key-" + std::to_string(n++)));
        EXPECT_EQ(r.source, "built-in");
        ASSERT_EQ(r.models.size(), 1u);
        EXPECT_EQ(r.models[0].id, std::string(default_model_for(c.provider)));
        EXPECT_TRUE(r.models[0].recommended);
        ASSERT_TRUE(r.note_code);
        EXPECT_EQ(json::parse(write_model_list_reply(r))["note_code"].dump(), json::parse(c.note_code).dump());
        EXPECT_EQ(r.note, model_note_text(*r.note_code));
    }
    EXPECT_EQ(model_note_text({ModelListNote::Kind::server_trouble, "Gemini", 503}),
              "Gemini is having trouble right now (error 503). Try again later.");
}

TEST_F(CatalogueFixture, NoKeyAndOfflineSendNothing) {
    EXPECT_EQ(list_json(config("anthropic", "  ")),
              R"({"provider":"anthropic","models":[{"id":"claude-haiku-5-5","label":"claude-haiku-5-5","recommended":true}],)"
              R"("recommended":"claude-haiku-5-5","source":"built-in","note":"Add your API key to see all models.",)"
              R"("note_code":{"code":"needs_key"}})");
    EXPECT_EQ(list_json(config("Offline")),
              R"({"provider":"heuristic","models":[],"recommended":null,"source":"built-in","note":null,"note_code":null})");
    EXPECT_TRUE(server.log().empty());
}

TEST_F(CatalogueFixture, ValidJsonOfAnotherShapeIsALiveDefault) {
    server.script("/v1/models", {{.body = R"({"object":"list"})"}});
    const auto r = list(config("openai"));
    EXPECT_EQ(r.source, "live");
    EXPECT_EQ(r.models, (std::vector<ModelOption>{{"gpt-6-luna", "gpt-6-luna", true}}));
    EXPECT_FALSE(r.note);
}

TEST_F(CatalogueFixture, LiveAnswersAreCachedForSixHours) {
    const auto openai = config("openai");
    list(openai);
    list(openai);
    EXPECT_EQ(server.log().size(), 1u);
    clock.advance(std::chrono::hours(6) - std::chrono::seconds(1));
    list(openai);
    EXPECT_EQ(server.log().size(), 1u);
    clock.advance(std::chrono::seconds(1));
    list(openai);
    EXPECT_EQ(server.log().size(), 2u);
    list(config("openai", "another key"));
    EXPECT_EQ(server.log().size(), 3u);
    list(config("openai", "sk-test", server.base() + "/v1/"));
    EXPECT_EQ(server.log().size(), 4u);

    // Built-in answers are not kept: the next call asks again.
    server.script("/v1/models", {{.status = 500}, {.status = 500}, {.status = 500}});
    const auto gemini_like = config("openai", "k-fail");
    list(gemini_like);
    list(gemini_like);
    EXPECT_EQ(server.log().size(), 6u);
}

TEST(ModelCatalogue, HostsAndFingerprints) {
    EXPECT_EQ(base_url_host("http://127.0.0.1:11434/v1"), "127.0.0.1:11434");
    EXPECT_EQ(base_url_host("localhost:8080/x"), "localhost:8080");
    EXPECT_EQ(base_url_host("http://a://b"), "a");
    // The reference vector of SipHash-1-3 (key 00..0f, empty input).
    EXPECT_EQ(siphash13("", 0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL), 0xabac0158050fc4dcULL);
    const AiProviderConfig a{"openai", "https://x/v1", "", "k", std::nullopt};
    AiProviderConfig b = a;
    b.base_url = "https://x/v1/";
    AiProviderConfig c = a;
    c.provider = " OpenAI ";
    c.api_key = " k ";
    EXPECT_NE(model_list_cache_key(a), model_list_cache_key(b));
    EXPECT_EQ(model_list_cache_key(a), model_list_cache_key(c));
}

}  // namespace
}  // namespace orvane::ai
