#include <gtest/gtest.h>

#include "orvane/ai/provider_config.hpp"
#include "orvane/ai/redaction.hpp"

namespace orvane::ai {
namespace {

TEST(ProviderConfig, NormalizesProviderIds) {
    const std::pair<std::string, std::string> cases[] = {
        {" OpenAI ", "openai"}, {"", "heuristic"}, {"Offline", "heuristic"}, {"  ", "heuristic"},
        {"Ollama", "ollama"},   {" Mistral ", "mistral"}, {"\u00c9X", "\u00e9x"},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(normalize_provider(in), want) << in;
}

TEST(ProviderConfig, DefaultModels) {
    EXPECT_EQ(default_model_for(" Anthropic "), "claude-haiku-5-5");
    EXPECT_EQ(default_model_for("openai"), "gpt-6-luna");
    EXPECT_EQ(default_model_for("GEMINI"), "gemini-3.8-flash");
    EXPECT_EQ(default_model_for("local"), "llama3.2");
    EXPECT_EQ(default_model_for("heuristic"), "llama3.2");
}

TEST(ProviderConfig, EffectiveModelAndTag) {
    struct Case {
        std::string provider, model;
        std::optional<std::string> auto_model;
        std::string model_used, tag;
    };
    const Case cases[] = {
        {"openai", "", std::nullopt, "gpt-6-luna", "openai:gpt-6-luna"},
        {"openai", "llama3.2", "gpt-remembered", "gpt-remembered", "openai:gpt-remembered"},
        {"openai", " ", std::string("  "), "gpt-6-luna", "openai:gpt-6-luna"},
        {"gemini", "models/gemini-x", std::nullopt, "gemini-x", "gemini:gemini-x"},
        {"gemini", "", std::string("models/models/gemini-y"), "gemini-y", "gemini:gemini-y"},
        {"openai", "models/gpt-z", std::nullopt, "models/gpt-z", "openai:models/gpt-z"},
        {"ollama", "", std::nullopt, "llama3.2", "ollama:llama3.2"},
        {"ollama", "  qwen3  ", std::nullopt, "qwen3", "ollama:qwen3"},
        {"heuristic", "gpt-6-luna", std::nullopt, "gpt-6-luna", "heuristic"},
        {" Anthropic", "", std::nullopt, "claude-haiku-5-5", "anthropic:claude-haiku-5-5"},
    };
    for (const auto& c : cases) {
        AiProviderConfig config{c.provider, "", c.model, std::nullopt, c.auto_model};
        EXPECT_EQ(effective_model(config), c.model_used) << c.provider << "/" << c.model;
        EXPECT_EQ(make_model_tag(config), c.tag) << c.provider << "/" << c.model;
    }
}

TEST(ProviderConfig, SavedKeyBelongsToItsProviderAndAddress) {
    struct Case {
        AiKeySecret saved;
        std::string provider, base;
        bool matches;
    };
    const Case cases[] = {
        {{"OpenAI", "http://127.0.0.1:11434/v1", "sk-1"}, "openai ", "http://127.0.0.1:11434/v1", true},
        {{"openai", " https://x.test/v1// ", "sk-1"}, "openai", "https://x.test/v1", true},
        {{"openai", "https://x.test/v1", "sk-1"}, "openai", "https://X.test/v1", false},
        {{"openai", "https://x.test/v1", "   "}, "openai", "https://x.test/v1", false},
        {{"offline", "", "sk-1"}, "offline", "", false},
        {{"anthropic", "", "sk-1"}, "openai", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ai_config_matches(c.saved, c.provider, c.base), c.matches) << c.saved.provider << " " << c.base;
}

TEST(ProviderConfig, FormerDefaultModelsBecomeUnpicked) {
    const std::pair<std::string, std::string> cases[] = {
        {"claude-3-5-haiku-latest", ""}, {"  gpt-4o-mini ", ""}, {"gemini-1.5-flash", ""}, {"gpt-4o", "gpt-4o"},
    };
    for (auto [model, want] : cases) {
        clear_legacy_default_model(model);
        EXPECT_EQ(model, want);
    }
}

TEST(ProviderConfig, TrimsV1Suffix) {
    EXPECT_EQ(trim_v1_suffix("http://localhost:11434/v1/v1"), "http://localhost:11434");
    EXPECT_EQ(trim_v1_suffix("http://localhost:11434/v1/"), "http://localhost:11434/v1/");
    EXPECT_EQ(trim_v1_suffix("http://localhost:11434"), "http://localhost:11434");
}

TEST(Redaction, ReplacesTheKeyAndKeyValues) {
    struct Case {
        std::optional<std::string> key;
        std::string text, want;
    };
    const Case cases[] = {
        {" sk-abc ", "got sk-abc and sk-abc again", "got [REDACTED] and [REDACTED] again"},
        {std::nullopt, "url?api_key=secret&x=1", "url?api_key=[REDACTED]&x=1"},
        {std::nullopt, "key= and end key=", "key= and end key="},
        {std::nullopt, "(key=abc) 'key=def' \"key=ghi\"", "(key=[REDACTED]) 'key=[REDACTED]' \"key=[REDACTED]\""},
        {std::nullopt, "key=a\u00a0b", "key=[REDACTED]\u00a0b"},
        {"   ", "nothing sk-abc", "nothing sk-abc"},
        {"sk-abc", "Key=sk-abc", "Key=[REDACTED]"},
    };
    for (const auto& c : cases) {
        AiProviderConfig config{"openai", "", "", c.key, std::nullopt};
        EXPECT_EQ(redact_secrets(c.text, config), c.want) << c.text;
    }
}

TEST(Redaction, UrlsInTextsLoseTheirCredentials) {
    const std::pair<std::string, std::string> cases[] = {
        {"http://user:pass@127.0.0.1:11434/v1", "http://127.0.0.1:11434/v1"},
        {"https://a%40b:p@ss@host/x?y=z@w", "https://host/x?y=z@w"},
        {"http://host/path@x", "http://host/path@x"},
        {"http://127.0.0.1:11434/v1", "http://127.0.0.1:11434/v1"},
        {"no url here", "no url here"},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(url_for_text(in), want) << in;
}

TEST(Redaction, KeyPages) {
    EXPECT_EQ(ai_key_page_for(" Gemini "), "https://aistudio.google.com/app/apikey");
    EXPECT_TRUE(ai_key_page_for("anthropic")->starts_with("https://"));
    EXPECT_TRUE(ai_key_page_for("openai")->starts_with("https://"));
    EXPECT_EQ(ai_key_page_for("local"), ai_key_page_for("ollama"));
    EXPECT_FALSE(ai_key_page_for("heuristic"));
    EXPECT_FALSE(ai_key_page_for(""));
}

}  // namespace
}  // namespace orvane::ai
