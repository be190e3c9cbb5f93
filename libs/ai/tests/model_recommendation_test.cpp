#include <gtest/gtest.h>

#include "orvane/ai/model_recommendation.hpp"

namespace orvane::ai {
namespace {

using Version = ModelNameParts::Version;

TEST(ModelNames, ReadAsWordsAndVersions) {
    using Part = std::variant<std::string, Version>;
    struct Case {
        std::string name;
        std::vector<Part> parts;
        bool long_digits;
    };
    const Case cases[] = {
        {"gpt-6-luna", {"gpt", Version{6}, "luna"}, false},
        {"claude-haiku-5-5", {"claude", "haiku", Version{5, 5}}, false},
        {"Gemini-3.8-Flash", {"gemini", Version{3, 8}, "flash"}, false},
        {"llama3.2", {"llama3.2"}, false},
        {"claude-haiku-5-5-20260101", {"claude", "haiku", Version{5, 5}}, true},
        {"a--1..2-9.99999999999999999999", {"a", "", Version{1, 2, 9}}, false},
        {"x-123456.7", {"x", Version{123456, 7}}, false},
    };
    for (const auto& c : cases) {
        const auto got = parse_model_name(c.name);
        EXPECT_EQ(got.parts, c.parts) << c.name;
        EXPECT_EQ(got.long_digits, c.long_digits) << c.name;
    }
}

TEST(ModelNames, RecommendsTheNewestOfTheDefaultsShape) {
    struct Case {
        std::string provider;
        std::vector<std::string> ids;
        std::string want;
    };
    const Case cases[] = {
        {"openai", {"gpt-6-luna", "gpt-6.1-luna"}, "gpt-6.1-luna"},
        {"openai", {"gpt-10-luna", "gpt-9-luna"}, "gpt-10-luna"},
        {"openai", {"gpt-6-luna", "gpt-7-luna-2026-01-01"}, "gpt-6-luna"},
        {"anthropic", {"claude-haiku-5-5-20260101", "claude-haiku-5-6-20260301"}, "claude-haiku-5-6-20260301"},
        {"anthropic", {"claude-haiku-9-latest", "claude-haiku-5-5"}, "claude-haiku-5-5"},
        {"gemini", {"gemini-4.0-flash-preview"}, "gemini-4.0-flash-preview"},
        {"gemini", {"GEMINI-4.1-FLASH", "gemini-4.0-flash"}, "GEMINI-4.1-FLASH"},
        {"gemini", {"gemini-4.0-flash", "gemini-4.0-flash"}, "gemini-4.0-flash"},
        {"openai", {}, "gpt-6-luna"},
        {"openai", {"o9", "whatever"}, "gpt-6-luna"},
        {"local", {"Llama3.2-latest", "llama3.3"}, "Llama3.2-latest"},
        {"openai", {"gpt-6.1-luna", "gpt-6.1.0-luna"}, "gpt-6.1.0-luna"},
    };
    for (const auto& c : cases) EXPECT_EQ(recommend_model(c.provider, c.ids), c.want) << c.provider << " " << c.want;
}

}  // namespace
}  // namespace orvane::ai
