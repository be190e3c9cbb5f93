/*
 * Checks the JSON forms of schedule patterns, recurrence rules and recurrence metadata. The
 * round-trip helpers read an input and write it again, so a single expected string covers both the
 * normalised form and the error message. Most inputs run through two routes, a reader working on
 * text and one working on a parsed nlohmann tree, and have to give the same answer. The routes
 * differ where a tree cannot show what the text held, such as repeated keys, and in how surplus
 * array elements are reported.
 */
#include "orvane/domain/recurrence.hpp"

#include <gtest/gtest.h>

#include "json_test_support.hpp"

using namespace orvane::domain;
using namespace orvane::domain::test;
namespace json = orvane::base::json;
using P = SchedulePattern;

namespace {

// The one place where a pattern becomes text; both round-trip helpers below end here, so their
// results can be compared with the same literals.
std::string pattern_text(const SchedulePattern& p) { return written(p, write_schedule_pattern); }

// Reads a pattern from text and gives it back written, or the error message.
std::string pattern_round_trip(std::string_view text) {
    auto p = json::read_text(text, read_schedule_pattern);
    return p ? pattern_text(*p) : p.error().message;
}

// Takes the same input through a parsed tree. The text has to be valid JSON, since parse() throws
// on a syntax error before the reader sees anything.
std::string pattern_from_value(std::string_view text) {
    auto p = json::read_value(parse(text), read_schedule_pattern);
    return p ? pattern_text(*p) : p.error().message;
}

TEST(SchedulePatternJson, WritesEachVariantCompactly) {
    struct Case { P::Variant pattern; const char* text; };
    // An empty also_nth leaves its key out, while an empty days_of_week is still written as [].
    // The days -1, 15, 15 come back in the same order and with the repeat, so neither writer nor
    // reader sorts or removes duplicates.
    const Case cases[] = {
        {P::Daily{3}, R"({"cadence":"daily","interval":3})"},
        {P::Weekly{2, {1, 3, 5}}, R"({"cadence":"weekly","interval":2,"days_of_week":[1,3,5]})"},
        {P::Weekly{1, {}}, R"({"cadence":"weekly","interval":1,"days_of_week":[]})"},
        {P::Monthly{1, 31}, R"({"cadence":"monthly","interval":1,"day_of_month":31})"},
        {P::MonthlyNth{1, -1, 5, {}}, R"({"cadence":"monthly_nth","interval":1,"nth":-1,"weekday":5})"},
        {P::MonthlyNth{1, 2, 2, {4}}, R"({"cadence":"monthly_nth","interval":1,"nth":2,"weekday":2,"also_nth":[4]})"},
        {P::MonthlyDays{1, {-1, 15, 15}}, R"({"cadence":"monthly_days","interval":1,"days":[-1,15,15]})"},
        {P::MonthlyWorkday{6, -1}, R"({"cadence":"monthly_workday","interval":6,"nth":-1})"},
        {P::Yearly{1, 12, 24}, R"({"cadence":"yearly","interval":1,"month":12,"day":24})"},
    };
    for (const auto& c : cases) {
        SchedulePattern p{c.pattern};
        EXPECT_EQ(pattern_text(p), c.text);
        // The literal has to survive reading and writing unchanged, which ties the reader to the
        // same field names and order-independent content as the writer.
        EXPECT_EQ(pattern_round_trip(c.text), c.text);
        auto back = json::read_value(schedule_pattern_to_value(p), read_schedule_pattern);
        // Stops the test on a failed read, because the next line dereferences the result.
        ASSERT_TRUE(back) << back.error().message;
        EXPECT_EQ(*back, p);
    }
    // In a tree the keys are sorted, so also_nth stands ahead of the cadence tag. Reading such a
    // pattern back relies on the tag being found at any position.
    EXPECT_EQ(printed(schedule_pattern_to_value({P::MonthlyNth{1, 2, 2, {4}}})),
              R"({"also_nth":[4],"cadence":"monthly_nth","interval":1,"nth":2,"weekday":2})");
}

TEST(SchedulePatternJson, ReadsTagAnywhereAndArrays) {
    struct Case { const char* in; const char* out; };
    // The reader checks types and not calendar sense: interval 0 and day_of_month 40 pass through
    // unchanged. Integers must fit the field without wrapping, so an nth of 255 is an error and is
    // not read as -1. Array lengths in the messages leave out the tag: ["weekly",1] has length 1
    // of the 2 needed. also_nth may be missing, so ["monthly_nth",1,-1,5] is complete. Unknown
    // members are skipped even when repeated, but a repeated known field is an error.
    const Case cases[] = {
        {R"({"interval":1,"days_of_week":[2],"cadence":"weekly"})", R"({"cadence":"weekly","interval":1,"days_of_week":[2]})"},
        {R"({"cadence":"daily","interval":1,"days_of_week":[2],"x":1,"x":2})", R"({"cadence":"daily","interval":1})"},
        {R"({"cadence":"monthly_nth","interval":1,"nth":1,"weekday":1,"also_nth":[]})",
         R"({"cadence":"monthly_nth","interval":1,"nth":1,"weekday":1})"},
        {R"({"cadence":"monthly","interval":0,"day_of_month":40})", R"({"cadence":"monthly","interval":0,"day_of_month":40})"},
        {R"(["yearly",1,12,24])", R"({"cadence":"yearly","interval":1,"month":12,"day":24})"},
        {R"(["monthly_nth",1,-1,5])", R"({"cadence":"monthly_nth","interval":1,"nth":-1,"weekday":5})"},
        {R"({"cadence":"monthly_nth","interval":1,"nth":255,"weekday":1})", "invalid value: integer `255`, expected i8"},
        {R"({"cadence":"monthly","interval":1,"day_of_month":-1})", "invalid value: integer `-1`, expected u8"},
        {R"({"cadence":"daily","interval":1.5})", "invalid type: floating point `1.5`, expected u32"},
        {R"({"cadence":"weekly","interval":1,"days_of_week":3})", "invalid type: integer `3`, expected a sequence"},
        {R"({"cadence":"monthly_nth"})", "missing field `interval`"},
        {R"({"cadence":"monthly_nth","interval":1})", "missing field `nth`"},
        {R"({"Cadence":"daily","interval":1})", "missing field `cadence`"},
        {R"({"cadence":"daily","cadence":"daily","interval":1})", "duplicate field `cadence`"},
        {R"({"cadence":"daily","interval":1,"interval":2})", "duplicate field `interval`"},
        {R"({"cadence":"Daily","interval":1})",
         "unknown variant `Daily`, expected one of `daily`, `weekly`, `monthly`, `monthly_nth`, `monthly_days`, "
         "`monthly_workday`, `yearly`"},
        {R"({"cadence":1,"interval":1})", "invalid type: integer `1`, expected variant identifier"},
        {R"(["daily"])", "invalid length 0, expected struct variant SchedulePattern::Daily with 1 element"},
        {R"(["weekly",1])", "invalid length 1, expected struct variant SchedulePattern::Weekly with 2 elements"},
        {R"(["daily",1,2])", "invalid length 2, expected 1 element in sequence"},
        {R"(["yearly",1,2,3,4])", "invalid length 4, expected 3 elements in sequence"},
        {R"([])", "missing field `cadence`"},
        {R"(null)", "invalid type: null, expected internally tagged enum SchedulePattern"},
        {R"("daily")", "invalid type: string \"daily\", expected internally tagged enum SchedulePattern"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pattern_round_trip(c.in), c.out) << c.in;
        // A value tree keeps one of two equal keys, so only texts can show duplicates.
        if (std::string_view(c.out).starts_with("duplicate") || std::string_view(c.in).find("\"x\"") != std::string_view::npos)
            continue;
        // The expected string is the same as for the text route, so a message that differs between
        // the two readers shows up here.
        EXPECT_EQ(pattern_from_value(c.in), c.out) << c.in;
    }
}

// A fixed weekly schedule with day 1, interval 1 and no end date, used as the plain rule in the
// writing test.
RecurrenceRule weekly_monday() {
    return RecurrenceRule{RecurrenceMode{FixedScheduleMode{SchedulePattern{P::Weekly{1, {1}}}}}, std::nullopt,
                          "every Monday"};
}

std::string rule_round_trip(std::string_view text) {
    auto r = recurrence_rule_from_json(text);
    return r ? recurrence_rule_to_json(*r) : r.error().message;
}

// The value reader returns a result that holds an optional, so there are two steps: the first
// check is for an error, the second for a rule. A successful read without a rule gives "none",
// which keeps it apart from both rules and messages.
std::string rule_from_value(std::string_view text) {
    auto r = recurrence_rule_from_json_value(parse(text));
    if (!r) return r.error().message;
    return *r ? recurrence_rule_to_json(**r) : "none";
}

TEST(RecurrenceRuleJson, WritesTheFixedForm) {
    // mode appears twice by design of the format: the outer key holds the object, and the inner
    // one is the tag that says how to read rule. An empty until_date is written as null and not
    // left out.
    constexpr const char* kWeekly =
        R"({"mode":{"mode":"fixed_schedule","rule":{"cadence":"weekly","interval":1,"days_of_week":[1]}},"until_date":null,"display_text":"every Monday"})";
    EXPECT_EQ(recurrence_rule_to_json(weekly_monday()), kWeekly);
    EXPECT_EQ(rule_round_trip(kWeekly), kWeekly);

    // new_civil_date's result is passed whole, without value(), because until_date is itself
    // optional. The display text holds real quotes and a real newline, while the raw literal below
    // holds their JSON escapes, so the comparison covers escaping.
    RecurrenceRule after{RecurrenceMode{AfterCompletionMode{3}}, new_civil_date(2024, 12, 31), "3 days \"after\"\n"};
    constexpr const char* kAfter =
        R"({"mode":{"mode":"after_completion","rule":{"interval_days":3}},"until_date":"2024-12-31","display_text":"3 days \"after\"\n"})";
    EXPECT_EQ(recurrence_rule_to_json(after), kAfter);
    EXPECT_EQ(rule_from_value(kAfter), kAfter);
    EXPECT_EQ(printed(recurrence_rule_to_json_value(after)),
              R"({"display_text":"3 days \"after\"\n","mode":{"mode":"after_completion","rule":{"interval_days":3}},"until_date":"2024-12-31"})");
}

TEST(RecurrenceRuleJson, ReadsEveryShapeWithItsMessages) {
    // A valid mode object that the cases splice in, so that what each of them tests lies outside
    // the mode. out3 is the written rule expected when the display text is "d" and there is no end
    // date.
    const std::string after3 = R"({"mode":"after_completion","rule":{"interval_days":3}})";
    const std::string out3 =
        R"({"mode":{"mode":"after_completion","rule":{"interval_days":3}},"until_date":null,"display_text":"d"})";
    // text_only marks inputs with a repeated key. A parsed tree has already dropped one of the
    // two, so the value route could not report the duplicate.
    struct Case { std::string in; std::string out; bool text_only = false; };
    // The tag may be a string or a map with one key whose value is null; {"fixed_schedule":1}
    // fails because of the 1. The rule of after_completion has to be an object, so [3] is refused.
    // 4294967295 is the largest u32 and passes, one more fails. An array holding just the mode
    // gives "invalid length 2": until_date at position 1 may be absent, and display_text at
    // position 2 is the first required element missing.
    const Case cases[] = {
        // Member order and unknown members do not matter.
        {R"({"display_text":"d","x":[1],"mode":{"rule":{"interval_days":3,"y":0},"z":1,"mode":"after_completion"}})", out3},
        {R"({"mode":{"rule":{"interval":1,"cadence":"daily"},"mode":"fixed_schedule"},"display_text":"d"})",
         R"({"mode":{"mode":"fixed_schedule","rule":{"cadence":"daily","interval":1}},"until_date":null,"display_text":"d"})"},
        {R"({"mode":{"mode":{"after_completion":null},"rule":{"interval_days":3}},"display_text":"d"})", out3},
        {R"({"mode":["after_completion",{"interval_days":3}],"until_date":null,"display_text":"d"})", out3},
        {R"([)" + after3 + R"(,null,"d"])", out3},
        {R"({"mode":)" + after3 + R"(,"display_text":""})",
         R"({"mode":{"mode":"after_completion","rule":{"interval_days":3}},"until_date":null,"display_text":""})"},
        {R"({"mode":)" + after3 + R"(,"display_text":"d","until_date":"2024-02-29"})",
         R"({"mode":{"mode":"after_completion","rule":{"interval_days":3}},"until_date":"2024-02-29","display_text":"d"})"},
        {R"({"mode":{"mode":"after_completion","rule":{"interval_days":4294967295}},"display_text":"d"})",
         R"({"mode":{"mode":"after_completion","rule":{"interval_days":4294967295}},"until_date":null,"display_text":"d"})"},
        // Rule errors.
        {R"(5)", "invalid type: integer `5`, expected struct RecurrenceRule"},
        {R"({"display_text":"d"})", "missing field `mode`"},
        {R"({})", "missing field `mode`"},
        {R"({"mode":)" + after3 + "}", "missing field `display_text`"},
        {R"({"mode":)" + after3 + R"(,"display_text":null})", "invalid type: null, expected a string"},
        {R"({"mode":)" + after3 + R"(,"display_text":"d","until_date":5})",
         "invalid type: integer `5`, expected a formatted date string"},
        {R"({"mode":)" + after3 + R"(,"display_text":"d","display_text":"e"})", "duplicate field `display_text`", true},
        {R"([])", "invalid length 0, expected struct RecurrenceRule with 3 elements"},
        {R"([)" + after3 + "]", "invalid length 2, expected struct RecurrenceRule with 3 elements"},
        {R"([)" + after3 + R"(,null])", "invalid length 2, expected struct RecurrenceRule with 3 elements"},
        // Mode errors.
        {R"({"mode":"after_completion","display_text":"d"})",
         "invalid type: string \"after_completion\", expected adjacently tagged enum RecurrenceMode"},
        {R"({"mode":{"rule":{"interval_days":3}},"display_text":"d"})", "missing field `mode`"},
        {R"({"mode":{"mode":"after_completion"},"display_text":"d"})", "missing field `rule`"},
        {R"({"mode":{"mode":"fixed_schedule"},"display_text":"d"})", "missing field `rule`"},
        {R"({"mode":{"mode":"weekly","rule":{}},"display_text":"d"})",
         "unknown variant `weekly`, expected `fixed_schedule` or `after_completion`"},
        {R"({"mode":{"mode":{"fixed_schedule":1},"rule":{}},"display_text":"d"})", "invalid type: integer `1`, expected unit"},
        {R"({"mode":{"mode":"after_completion","rule":[3]},"display_text":"d"})",
         "invalid type: sequence, expected struct variant RecurrenceMode::AfterCompletion"},
        {R"({"mode":{"mode":"after_completion","rule":{}},"display_text":"d"})", "missing field `interval_days`"},
        {R"({"mode":{"mode":"after_completion","rule":{"interval_days":4294967296}},"display_text":"d"})",
         "invalid value: integer `4294967296`, expected u32"},
        {R"({"mode":{"mode":"after_completion","rule":{"interval_days":2.5}},"display_text":"d"})",
         "invalid type: floating point `2.5`, expected u32"},
        {R"({"mode":[],"display_text":"d"})", "invalid length 0, expected adjacently tagged enum RecurrenceMode"},
        {R"({"mode":["after_completion"],"display_text":"d"})", "invalid length 1, expected adjacently tagged enum RecurrenceMode"},
        {R"({"mode":[1,{}],"display_text":"d"})", "invalid type: integer `1`, expected variant identifier"},
        {R"({"mode":{"mode":"after_completion","mode":"after_completion","rule":{"interval_days":1}},"display_text":"d"})",
         "duplicate field `mode`", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rule_round_trip(c.in), c.out) << c.in;
        if (!c.text_only) {
            EXPECT_EQ(rule_from_value(c.in), c.out) << c.in;
        }
    }
    // A null tree counts as no rule and not as an error, unlike other wrong types such as 5, which
    // give a message.
    EXPECT_EQ(rule_from_value("null"), "none");
    // A pattern held back until its mode is known may name its variant by index.
    EXPECT_EQ(rule_round_trip(R"({"mode":{"rule":[3,1,-1,5],"mode":"fixed_schedule"},"display_text":"d"})"),
              R"({"mode":{"mode":"fixed_schedule","rule":{"cadence":"monthly_nth","interval":1,"nth":-1,"weekday":5}},"until_date":null,"display_text":"d"})");
    // Variants are numbered from 0, so the seven of them end at 6 and 7 is the first index out of
    // range. In the input above, index 3 picked monthly_nth, the fourth name in the list of
    // cadences.
    EXPECT_EQ(rule_round_trip(R"({"mode":{"rule":[7,1],"mode":"fixed_schedule"},"display_text":"d"})"),
              "invalid value: integer `7`, expected variant index 0 <= i < 7");
    // Too many elements: the value reader counts them, the text reader stops at the fourth.
    const std::string four = R"([)" + after3 + R"(,null,"d",1])";
    EXPECT_EQ(rule_from_value(four), "invalid length 4, expected fewer elements in array");
    EXPECT_EQ(rule_round_trip(four), "trailing characters");
    // Text after a complete rule is an error even though the rule itself could be read.
    EXPECT_EQ(rule_round_trip(R"({"mode":)" + after3 + R"(,"display_text":"d"} x)"), "trailing characters");
}

TEST(RecurrenceMetadataJson, FormsAndMessages) {
    // The values are missed_occurrence_date, base_schedule_date and roll_forward_count, and the
    // array form uses the same order. The printed tree starts with base_schedule_date because its
    // keys are sorted. An empty date is written as null.
    RecurrenceMetadata meta{new_civil_date(2024, 3, 4), std::nullopt, 2};
    EXPECT_EQ(printed(recurrence_metadata_to_json_value(meta)),
              R"({"base_schedule_date":null,"missed_occurrence_date":"2024-03-04","roll_forward_count":2})");

    struct Case { const char* in; const char* want; };
    // Both dates may be absent but the count may not. An empty array therefore gives "invalid
    // length 2": the reader passes over positions 0 and 1 and fails at roll_forward_count,
    // position 2. [null,null] fails at the same place with the same message. With four elements
    // the value reader reports the real size, 4.
    const Case cases[] = {
        {R"({"roll_forward_count":0})", "ok"},
        {R"([null,"2024-01-01",7])", "ok"},
        {R"({"missed_occurrence_date":null})", "missing field `roll_forward_count`"},
        {R"({"roll_forward_count":-1})", "invalid value: integer `-1`, expected u32"},
        {R"({"roll_forward_count":0,"base_schedule_date":true})", "invalid type: boolean `true`, expected a formatted date string"},
        {R"(null)", "invalid type: null, expected struct RecurrenceMetadata"},
        {R"([])", "invalid length 2, expected struct RecurrenceMetadata with 3 elements"},
        {R"([null,null])", "invalid length 2, expected struct RecurrenceMetadata with 3 elements"},
        {R"([null,null,1,2])", "invalid length 4, expected fewer elements in array"},
    };
    for (const auto& c : cases) EXPECT_EQ(outcome(json::read_value(parse(c.in), read_recurrence_metadata)), c.want) << c.in;
    auto empty = json::read_value(parse(R"({"roll_forward_count":0})"), read_recurrence_metadata);
    // A count of 0 with both dates left out equals a default-constructed record, so absent dates
    // read as empty ones.
    EXPECT_EQ(*empty, RecurrenceMetadata{});
}

}  // namespace
