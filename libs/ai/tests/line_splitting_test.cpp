#include <gtest/gtest.h>

#include "orvane/ai/offline/line_splitting.hpp"

namespace orvane::ai::offline {
namespace {

using Lines = std::vector<std::string>;

nlp::CaptureContext context(std::vector<nlp::CaptureLanguage> languages = {nlp::kLanguageEn}) {
    nlp::CaptureContext c;
    c.languages = std::move(languages);
    c.reference.zone = "UTC";
    c.reference.date = *domain::new_civil_date(2026, 12, 18);
    c.reference.time = *domain::new_civil_time(9, 0, 0);
    return c;
}

TEST(LineSplitting, LinesBulletsAndListNumbers) {
    const std::pair<std::string, Lines> cases[] = {
        {"- buy milk\n2) call mom\n3. pay rent", {"buy milk", "call mom", "pay rent"}},
        {"12/5 dentist\r\n3.5 hours of study", {"12/5 dentist", "3.5 hours of study"}},
        {"\u2022 water plants\n* feed cat", {"water plants", "feed cat"}},
        {"1st May party", {"1st May party"}},
        {"\n   \n- \n...\n!!!", {}},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(split_brain_dump(text, context()), lines) << text;
    EXPECT_EQ(split_brain_dump("5. Mai Oma anrufen", context({nlp::kLanguageDe})), (Lines{"5. Mai Oma anrufen"}));
}

TEST(LineSplitting, SentencesAndClauses) {
    const std::pair<std::string, Lines> cases[] = {
        {"Call mom. Buy milk.", {"Call mom", "Buy milk"}},
        {"Call mom! Buy milk", {"Call mom!", "Buy milk"}},
        {"Meet Dr. Smith tomorrow", {"Meet Dr. Smith tomorrow"}},
        {"Pay rent by Jan. 5", {"Pay rent by Jan. 5"}},
        {"When you get home, call mom", {"When you get home, call mom"}},
        {"milk, eggs, bread", {"milk, eggs, bread"}},
        {"Dentist tomorrow, gym on friday", {"Dentist tomorrow", "gym on friday"}},
        {"Tomorrow at 5. Call the plumber", {"Tomorrow at 5. Call the plumber"}},
        {"Buy paint, brush the dog", {"Buy paint, brush the dog"}},
        {"Call mom and add buy milk", {"Call mom", "buy milk"}},
        {"Call mom. Buy milk // 2026-01-02T09:00:00", {"Call mom", "Buy milk // 2026-01-02T09:00:00"}},
        {"!!! // 2026-01-02T09:00:00", {"// 2026-01-02T09:00:00"}},
        {"Fix the \"door. Now\" please", {"Fix the \"door. Now\" please"}},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(split_brain_dump(text, context()), lines) << text;
}

TEST(LineSplitting, BreakCharacters) {
    for (char32_t c : std::u32string(U".!?,;\u2026\uFF0C\uFF1B\u3001\u060C\u061B\u3002\uFF01\uFF1F\u061F\u0964"))
        EXPECT_TRUE(is_clause_break(c)) << static_cast<std::uint32_t>(c);
    for (char32_t c : std::u32string(U":-'\u00B7")) EXPECT_FALSE(is_clause_break(c));
    EXPECT_EQ(clean_piece(" ,and call mom;", true, {nlp::kLanguageEn}), "call mom");
    EXPECT_EQ(clean_piece("and call mom", false, {nlp::kLanguageEn}), "and call mom");
}

}  // namespace
}  // namespace orvane::ai::offline
