#include <gtest/gtest.h>

#include "orvane/ai/provider_shapes.hpp"

namespace orvane::ai {
namespace {

using nlohmann::json;

AiProviderConfig with_base(std::string provider, std::string base) {
    return AiProviderConfig{std::move(provider), std::move(base), "", std::nullopt, std::nullopt};
}

TEST(ProviderShapes, BaseAddresses) {
    const ProviderAddresses a;
    struct Case {
        std::string provider, configured, want;
    };
    const Case cases[] = {
        {"openai", "  https://x.test/v1/chat/completions/ ", "https://x.test/v1"},
        {"openai", "https://x.test/v1/chat/completions/chat/completions", "https://x.test/v1"},
        {"openai", "http://127.0.0.1:11434/v1/", a.openai},
        {"openai", "", a.openai},
        {"anthropic", "https://x.test/v1/messages", "https://x.test/v1"},
        {"anthropic", "https://x.test/messages", "https://x.test"},
        {"anthropic", "https://x.test", "https://x.test/v1"},
        {"anthropic", "https://x.test/v1", "https://x.test/v1"},
        {"anthropic", "http://127.0.0.1:11434/v1", a.anthropic},
        {"gemini", "http://127.0.0.1:11434/v1", a.gemini},
        {"gemini", "https://g.test/v1beta/", "https://g.test/v1beta"},
        {"local", "", a.local_default},
        {"local", "http://h:1/v1/chat/completions", "http://h:1/v1"},
        {"local", "/chat/completions/chat/completions", ""},
    };
    for (const auto& c : cases) {
        auto config = with_base(c.provider, c.configured);
        std::string got = c.provider == "openai"      ? openai_base(config, a)
                          : c.provider == "anthropic" ? anthropic_base(config, a)
                          : c.provider == "gemini"    ? gemini_base(config, a)
                                                      : local_chat_base(config, a);
        EXPECT_EQ(got, c.want) << c.provider << " " << c.configured;
    }
    EXPECT_EQ(std::string(trim_v1_suffix(local_chat_base(with_base("local", ""), a))) + "/api/chat",
              "http://127.0.0.1:11434/api/chat");
}

TEST(ProviderShapes, GeminiModelIsOneEscapedSegment) {
    const std::pair<std::string, std::string> cases[] = {
        {"gemini-3.8-flash", "https://g/v1beta/models/gemini-3.8-flash:generateContent"},
        {"a?b#c", "https://g/v1beta/models/a%3Fb%23c:generateContent"},
        {"../../upload", "https://g/v1beta/models/..%2F..%2Fupload:generateContent"},
        {"..", "https://g/v1beta/models/%2E%2E:generateContent"},
        {"x y:z", "https://g/v1beta/models/x%20y%3Az:generateContent"},
    };
    for (const auto& [model, want] : cases) EXPECT_EQ(gemini_generate_url("https://g/v1beta", model), want);
}

TEST(ProviderShapes, BodiesHaveExactlyTheirKeys) {
    const ReplySchema schema{"capture_lines", "lines", json{{"type", "object"}}};
    EXPECT_EQ(openai_chat_body("m", "sys", "usr", false, nullptr).dump(),
              R"({"messages":[{"content":"sys","role":"system"},{"content":"usr","role":"user"}],"model":"m"})");
    EXPECT_EQ(openai_chat_body("m", "s", "u", true, &schema).dump(),
              R"({"messages":[{"content":"s","role":"system"},{"content":"u","role":"user"}],"model":"m",)"
              R"("reasoning_effort":"none","response_format":{"json_schema":{"name":"capture_lines",)"
              R"("schema":{"type":"object"},"strict":true},"type":"json_schema"},"temperature":0.2})");
    EXPECT_EQ(ollama_chat_body("m", "s", "u", &schema.schema).dump(),
              R"({"format":{"type":"object"},"messages":[{"content":"s","role":"system"},)"
              R"({"content":"u","role":"user"}],"model":"m","stream":false,"think":false})");
    EXPECT_EQ(anthropic_messages_body("m", "s", "1234567", &schema.schema).dump(),
              R"({"max_tokens":2050,"messages":[{"content":"1234567","role":"user"}],"model":"m",)"
              R"("output_config":{"format":{"schema":{"type":"object"},"type":"json_schema"}},"system":"s"})");
    EXPECT_EQ(gemini_generate_body("s", "u", nullptr).dump(),
              R"({"contents":[{"parts":[{"text":"u"}],"role":"user"}],"generationConfig":{},)"
              R"("systemInstruction":{"parts":[{"text":"s"}]}})");
    EXPECT_EQ(gemini_generate_body("s", "u", &schema.schema)["generationConfig"].dump(),
              R"({"responseMimeType":"application/json","responseSchema":{"type":"OBJECT"}})");
}

TEST(ProviderShapes, AnthropicMaxTokens) {
    const std::pair<std::size_t, std::uint64_t> cases[] = {
        {0, 2048}, {3, 2048}, {4, 2050}, {7, 2050}, {27903, 15998}, {27904, 16000}, {100000, 16000},
    };
    for (auto [n, want] : cases) EXPECT_EQ(anthropic_max_tokens(std::string(n, 'a')), want) << n;
    EXPECT_EQ(anthropic_max_tokens("\u00e9\u00e9\u00e9\u00e9"), 2050u);  // characters, not bytes
}

TEST(ProviderShapes, GeminiSchemaConversion) {
    const json schema = json::parse(R"({
        "type": "object", "additionalProperties": false, "required": ["lines"],
        "properties": {
            "lines": {"type": "array", "items": {"type": "string", "additionalProperties": true}},
            "type": {"type": "string"},
            "either": {"type": ["string", "null"]}
        },
        "anyOf": [{"additionalProperties": false, "type": "integer"}]
    })");
    const json want = json::parse(R"({
        "type": "OBJECT", "required": ["lines"],
        "properties": {
            "lines": {"type": "ARRAY", "items": {"type": "STRING"}},
            "type": {"type": "STRING"},
            "either": {"type": ["string", "null"]}
        },
        "anyOf": [{"type": "INTEGER"}]
    })");
    EXPECT_EQ(gemini_schema(schema), want);
    EXPECT_EQ(schema["type"], "object");  // the caller's value is untouched
}

TEST(ProviderShapes, ReplyTexts) {
    struct Case {
        std::string provider, reply;
        std::optional<std::string> want;
    };
    const Case cases[] = {
        {"anthropic", R"({"content":[{"type":"text","text":"Hel"},{"type":"text","text":"lo"}]})", "Hello"},
        {"anthropic", R"({"content":[{"type":"tool_use","input":{"b":1,"a":[true]}},{"type":"text","text":"x"}]})",
         R"({"a":[true],"b":1})"},
        {"anthropic", R"({"content":[{"type":"tool_use"},{"type":"text","text":"x"}]})", "x"},
        {"anthropic", R"({"content":[]})", std::nullopt},
        {"anthropic", R"({"content":[{"type":"text","text":""}]})", std::nullopt},
        {"anthropic", R"([1])", std::nullopt},
        {"gemini", R"({"candidates":[{"content":{"parts":[{"thought":true,"text":"hmm"},{"text":"yes"}]}}]})", "yes"},
        {"gemini", R"({"candidates":[{"content":{"parts":[1,{"text":"a"},{"thought":false,"text":"b"}]}}]})", "ab"},
        {"gemini", R"({"candidates":[{"content":{"parts":[]}}]})", std::nullopt},
        {"gemini", R"({"candidates":[]})", std::nullopt},
        {"pointer", R"({"choices":[{"message":{"content":""}}]})", ""},
        {"pointer", R"({"choices":[{"message":{"content":5}}]})", std::nullopt},
        {"pointer", R"({"choices":{"0":{"message":{"content":"odd"}}}})", "odd"},
    };
    for (const auto& c : cases) {
        const json reply = json::parse(c.reply);
        auto got = c.provider == "anthropic" ? anthropic_reply_text(reply)
                   : c.provider == "gemini"  ? gemini_reply_text(reply)
                                             : string_at(reply, "/choices/0/message/content");
        EXPECT_EQ(got, c.want) << c.reply;
    }
}

TEST(ProviderShapes, ModelNameMatching) {
    struct Case {
        std::string listed, wanted;
        bool matches;
    };
    const Case cases[] = {
        {"models/gemini-x", "gemini-x", true}, {"models/models/g", "g", true}, {"llama3.2:latest", "llama3.2", true},
        {"llama3.2:8b", "llama3.2", false},    {"llama3.2", "llama3.2:latest", false}, {"Llama3.2", "llama3.2", false},
    };
    for (const auto& c : cases) EXPECT_EQ(model_name_matches(c.listed, c.wanted), c.matches) << c.listed;
}

}  // namespace
}  // namespace orvane::ai
