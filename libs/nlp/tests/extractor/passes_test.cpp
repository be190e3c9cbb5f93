/*
 * Exercises the steps that pull weekdays, repeat days, estimates, reminders and markers out of a
 * capture line. The helpers are called directly with a start index, and their end index shows how
 * far they read. The whole extractor is then checked for what it must leave alone, such as
 * claimed, escaped and quoted words. Finally the two passes run one after the other over a shared
 * list of spans and a shared set of claimed tokens, and the spans are compared as text.
 */
#include <gtest/gtest.h>

#include "extractor_support.hpp"

using namespace orvane::nlp;
using nlp_test::lexicons;
using nlp_test::ymd;

namespace {

const auto kEn = lexicons({kLanguageEn});

// No preprocessing happens here, so indexes refer to the tokenizer's own output. The Spanish
// estimate at the end calls preprocess_tokens itself.
CaptureTokens toks(std::string_view text) { return tokenize_capture(text); }

// The text gives the cadence, value_a, value_b, interval, days and the index after the last token
// read. "15th and 1st" becomes "4 a0 b0 i1 [15,1,] end3", so the days keep the order in which they
// were typed.
std::string day_list(std::string_view text, bool plain = false) {
    auto t = toks(text);
    auto r = parse_day_list(t, 0, 1, plain, kEn);
    if (!r) return "none";
    std::string s = std::to_string(r->rule.cadence) + std::string(" a").append(std::to_string(r->rule.value_a)) + " b" +
                    std::to_string(r->rule.value_b) + std::string(" i").append(std::to_string(r->rule.interval)) + " [";
    for (auto d : r->rule.days) s += std::to_string(d) + ",";
    return s + std::string("] end").append(std::to_string(r->end));
}

}  // namespace

TEST(ExtractorHelpers, WeekdaysAndMonthPhrases) {
    auto t = toks("mondays, wednesdays & fridays then");
    auto w = collect_weekdays(t, 0, kEn);
    // The comma is a token of its own, which is why three weekdays and two separators end at 5.
    EXPECT_EQ(w.days, (std::vector<std::uint8_t>{1, 3, 5}));
    EXPECT_EQ(w.end, 5u);
    EXPECT_TRUE(collect_weekdays(toks(", monday"), 0, kEn).days.empty());
    auto t2 = toks("monday and call");
    // A joining "and" is given back when no weekday follows, so the end is 1 and "and call" stays
    // for others.
    EXPECT_EQ(collect_weekdays(t2, 0, kEn).end, 1u);
    EXPECT_EQ(collect_weekdays(toks("mondays and tuesdays"), 0, kEn).days, (std::vector<std::uint8_t>{1, 2}));
    // A start beyond the last token gives an empty list.
    EXPECT_TRUE(collect_weekdays(t2, 9, kEn).days.empty());

    struct Case {
        std::string text;
        std::size_t len;
    };
    // Zero means no match. "every 2 months" is zero because this helper measures only plain
    // monthly phrases; intervals are read by month_interval_at, where "every other month" counts
    // as 2.
    const Case cases[] = {{"of the month", 3}, {"of month", 2}, {"every month", 2}, {"of every month", 3},
                          {"every 2 months", 0}, {"of the week", 0}, {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(month_phrase_len(toks(c.text), 0, kEn), c.len) << c.text;
    auto mi = month_interval_at(toks("of every other month"), 0, kEn);
    ASSERT_TRUE(mi);
    EXPECT_EQ(mi->interval, 2u);
    EXPECT_EQ(mi->count, 4u);
    EXPECT_EQ(month_interval_at(toks("every 3 weeks"), 0, kEn), std::nullopt);
}

TEST(ExtractorHelpers, DayLists) {
    // The first ordinal goes into value_a and the further one into the days, while value_b holds
    // the weekday, 1 for Monday. In the cases below, 255 stands for "last".
    EXPECT_EQ(day_list("first and third monday"), "3 a1 b1 i1 [3,] end4");
    EXPECT_EQ(day_list("1st and 3rd monday"), "3 a1 b1 i1 [3,] end4");
    EXPECT_EQ(day_list("15th and 1st"), "4 a0 b0 i1 [15,1,] end3");
    EXPECT_EQ(day_list("last day"), "4 a0 b0 i1 [255,] end2");
    EXPECT_EQ(day_list("last business day"), "5 a255 b0 i1 [] end3");
    // "3rd day" is read as every third day, so the 3 goes into the interval and not into the days.
    EXPECT_EQ(day_list("3rd day"), "0 a0 b0 i3 [] end2");
    EXPECT_EQ(day_list("15th"), "2 a15 b0 i1 [] end1");
    // A bare number is a day only when the plain flag is set. "last" likewise needs a month phrase
    // behind it, and that phrase is not counted in the end.
    EXPECT_EQ(day_list("15"), "none");
    EXPECT_EQ(day_list("15", true), "2 a15 b0 i1 [] end1");
    EXPECT_EQ(day_list("last"), "none");
    EXPECT_EQ(day_list("last of every month"), "4 a0 b0 i1 [255,] end1");
    EXPECT_EQ(day_list("15th monday"), "none");
}

TEST(Extractor, ClaimedTokensAreHiddenFromTheCore) {
    auto tokens = toks("#tomorrow ~30m \\friday call");
    auto r = extract_mentions(tokens, kEn, CivilDateTime{ymd(2026, 3, 5), nlp_test::time(10, 0)}, {});
    EXPECT_TRUE(r.dates.empty());
    // The escaped "\friday" at index 2 is not claimed, and it still gives no date.
    EXPECT_EQ(r.claimed, (std::set<std::uint64_t>{0, 1}));
    EXPECT_FALSE(tokens[0].consumed);  // the caller's tokens keep their flags
    auto empty = extract_mentions({}, kEn, CivilDateTime{}, {});
    EXPECT_TRUE(empty.spans.empty() && empty.claimed.empty() && empty.dates.empty() && empty.repeats.empty());
    CaptureTokens quoted = toks("\"every day\" \"tomorrow\"");
    auto q = run_extractor(quoted, CivilDateTime{ymd(2026, 3, 5), nlp_test::time(10, 0)}, {}, kEn);
    EXPECT_TRUE(q.dates.empty() && q.repeats.empty());
}

TEST(ExtractorPasses, EstimatesAndReminders) {
    struct Case {
        std::string text;
        std::string expect;
    };
    // Leads are shown in minutes, so 2 days before is 2 × 1440 = 2880. When a lead is not
    // accepted, as with 53 weeks, the reminder survives but shrinks to "remind me". Durations of
    // zero, or with 60 minutes behind the hour, give nothing, and "30 minutes with mom" shows that
    // a duration needs a cue.
    const Case cases[] = {
        {"remind me to call Ana", "reminder[0,3) at"},
        {"remind me 30 minutes before to call Ana", "reminder[0,6) -30"},
        {"remind me 30 minutes to call Ana", "reminder[0,2) at"},
        {"remind me 2 days before", "reminder[0,5) -2880"},
        {"remind me 53 weeks before", "reminder[0,2) at"},
        {"remind me an hour before", "reminder[0,5) -60"},
        {"remind me 1h before remind me later", "reminder[0,4) -60"},
        {"\\remind me", "nothing"},
        {"at 7", "nothing"},
        {"read for half an hour", "estimate[1,5) 30"},
        {"gym for 2 hours", "estimate[1,4) 120"},
        {"plan 1h30", "estimate[1,2) 90"},
        {"plan ~90m", "estimate[1,2) 90"},
        {"plan 1.5h", "estimate[1,2) 90"},
        {"plan 2hrs", "estimate[1,2) 120"},
        {"plan 0m", "nothing"},
        {"plan 1h60", "nothing"},
        {"plan 8d", "nothing"},
        {"study for 200 hours", "nothing"},
        {"# @, !later !today ~focus !focus", "horizon[3,4) 3; horizon[4,5) 1; energy[5,6) 3; energy[6,7) 3"},
        {"!urgent !remind", "alarm[0,1); reminder[1,2) at"},
        {"30 minutes with mom", "nothing"},
        {"~2 hours", "estimate[0,2) 120"},
    };
    for (const Case& c : cases) {
        auto t = toks(c.text);
        std::vector<PassSpan> spans;
        ClaimedTokens claimed;
        // The second pass is handed the spans and claims of the first, so the order of the calls
        // matters, and both lists must start empty for each case.
        extractor_pass_lexicon(t, spans, claimed, kReminderLeadBound, kEn);
        extractor_pass_spans(t, spans, claimed, kEn);
        std::string s;
        for (const auto& p : spans) s += (s.empty() ? "" : "; ") + nlp_test::show_span(p);
        EXPECT_EQ(s.empty() ? "nothing" : s, c.expect) << c.text;
    }
    auto t = toks("remind me 2 days before");
    std::vector<PassSpan> spans;
    ClaimedTokens claimed;
    // Under this tighter bound the lead of 2880 minutes is dropped, and the span ends at 2 where
    // the table has 5.
    extractor_pass_lexicon(t, spans, claimed, kSameDayLeadBound, kEn);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_FALSE(spans[0].lead);
    EXPECT_EQ(spans[0].end, 2u);
    auto es = lexicons({kLanguageEs});
    // The decimal comma belongs to the language: Spanish reads "2,5" as 2.5, and English finds no
    // number.
    EXPECT_EQ(read_decimal("2,5", es), 2.5f);
    EXPECT_EQ(read_decimal("2,5", kEn), std::nullopt);
    auto d = preprocess_tokens(es, toks("durante 1 hora 30"));
    std::vector<PassSpan> ds;
    ClaimedTokens dc;
    extractor_pass_spans(d, ds, dc, es);
    ASSERT_EQ(ds.size(), 1u);
    // The 30 has no unit and is taken as minutes after the hour: 60 + 30 = 90.
    EXPECT_EQ(ds[0].value, 90u);
}
