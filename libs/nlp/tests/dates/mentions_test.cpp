/*
 * Checks how a date, clock time, day part and deadline word are gathered into one DateMention. The
 * parse helper prints a mention as short text, so a row pins the date, time and flags together
 * with the token where it ends. Later tests run combine_mentions and merge_mentions on hand-built
 * mentions, which are changed in place, and the last one reads compact durations.
 */
#include <gtest/gtest.h>

#include "test_support.hpp"

using namespace orvane::nlp;
using nlp_test::ymd;
using nlp_test::lexicons;
using nlp_test::time;

namespace {

// The odd minute brings out the rounding: 30 minutes from 10:07 is 10:37, which is reported as
// 10:40.
const CivilDateTime kNow{ymd(2026, 3, 5), time(10, 7)};  // Thursday

// "date time flags end": date "-" when none, time "HH:MM", bare "~H:MM", "due", "ampm", "part N".
std::string parse(CaptureLanguage lang, std::string_view text, CivilDateTime now = kNow) {
    auto lex = lang == kLanguageEn ? lexicons({kLanguageEn}) : lexicons({lang, kLanguageEn});
    auto t = preprocess_tokens(lex, tokenize_capture(text));
    auto m = parse_date_mention(t, now, DateOrderContext{true, false, DottedOrder::none}, lex);
    if (!m) return "none";
    std::string s = m->date ? ymd_text(*m->date) : "-";
    if (m->time) s += " " + hhmm_text(*m->time);
    // An hour whose half of the day is still open is kept apart from a settled time and printed
    // with "~"; the minute is padded by hand, so five past seven reads "~7:05".
    if (m->bare_time) s += std::string(" ~").append(std::to_string(m->bare_time->hour)) + ":" + (m->bare_time->minute < 10 ? "0" : "") +
                           std::to_string(m->bare_time->minute);
    if (m->is_deadline) s += " due";
    if (m->asks_am_pm) s += " ampm";
    // 255 means no day part, since 0 is a valid one.
    if (m->day_part != 255) s += std::string(" part").append(std::to_string(m->day_part));
    if (m->alternative) s += " alt";
    return s + std::string(" ").append(std::to_string(m->end));
}

}  // namespace

TEST(DateParser, Mentions) {
    const auto en = kLanguageEn, es = kLanguageEs, fr = kLanguageFr, de = kLanguageDe, pt = kLanguagePt;
    struct Case {
        CaptureLanguage lang;
        std::string text;
        std::string expect;
    };
    // "at 5" leaves the hour open, while "tomorrow evening at 7" settles on 19:00. "tomorrow
    // evening 7" stops after two tokens, because there a lone number needs "at" or minutes to be a
    // time. "cob" needs a deadline word in front, whereas "eod" counts as a deadline by itself.
    // Delays of 0 minutes and 25 hours are refused, and "am 3. März" is already past, so it lands
    // in 2027.
    const Case cases[] = {
        {en, "{friday}", "2026-03-06 due 1"},
        {en, "{next tuesday}", "2026-03-10 due 2"},
        {en, "{5pm}", "- 17:00 due 1"},
        {en, "{friday and more words here now", "none"},
        {en, "due: friday", "2026-03-06 due 2"},
        {en, "due friday at 5pm", "2026-03-06 17:00 due 4"},
        {en, "eod", "- 17:00 due 1"},
        {en, "end of day", "- 17:00 due 3"},
        {en, "cob", "none"},
        {en, "due cob", "- 17:00 due 2"},
        {de, "bis Feierabend", "- 17:00 due 2"},
        {es, "fin del día", "- 17:00 due 1"},
        {en, "in 30 minutes", "2026-03-05 10:40 3"},
        {en, "in 0 minutes", "none"},
        {en, "in 25 hours", "none"},
        {en, "in half an hour", "2026-03-05 10:40 4"},
        {en, "in 2h", "2026-03-05 12:10 2"},
        {en, "in 1.5 hours", "2026-03-05 11:40 3"},
        {fr, "d'ici 30 minutes", "2026-03-05 10:40 due 3"},  // "d'ici" is also a deadline lead
        {en, "at 5", "- ~5:00 2"},
        {en, "at 5 friends", "- ~5:00 2"},
        {en, "due 5 friends", "none"},
        {en, "for 5", "none"},
        {en, "for 5:30", "- ~5:30 2"},
        {es, "para el 5 de mayo", "2026-05-05 due 4"},
        {es, "para 5 de mayo", "2026-05-05 4"},
        {en, "at 7pm", "- 19:00 2"},
        {en, "at 12:30", "- 12:30 ampm 2"},
        {en, "tonight", "- 20:00 part4 1"},
        {en, "tomorrow evening", "2026-03-06 19:00 part2 2"},
        {en, "tomorrow evening at 7", "2026-03-06 19:00 4"},
        {en, "tomorrow evening 7:30", "2026-03-06 19:30 3"},
        {en, "tomorrow evening 7", "2026-03-06 19:00 part2 2"},
        {en, "tomorrow at 9", "2026-03-06 ~9:00 3"},
        {en, "friday 14:00", "2026-03-06 14:00 2"},
        {en, "next week", "2026-03-09 2"},
        {de, "am 3. März um halb acht", "2027-03-03 ~7:30 6"},
        {de, "am 6. März um halb acht", "2026-03-06 ~7:30 6"},
        {de, "bis Freitag spätestens", "2026-03-06 due 3"},
        {de, "morgen um 17 Uhr", "2026-03-06 17:00 4"},
        {fr, "à 14h30", "- 14:30 2"},
        {fr, "le 15", "2026-03-15 2"},
        {pt, "às 9", "- ~9:00 2"},
        {es, "el viernes a las 5", "2026-03-06 ~5:00 4"},
        {en, "buy milk", "none"},
        {en, "due", "none"},
        {en, "due !", "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(parse(c.lang, c.text), c.expect) << c.text;
}

TEST(DateParser, CombineAndMerge) {
    DateMention evening;
    evening.day_part = 2;
    evening.time = time(19, 0);
    evening.date = ymd(2026, 3, 6);
    DateMention at7;
    at7.bare_time = BareTime{7, 0};
    at7.zone_name = "Europe/Paris";
    // The evening settles the bare 7:00 as 19:00, so the day part is used up and reset to 255.
    // Filling in runs both ways: at7 gains the date, and evening gains the zone.
    EXPECT_TRUE(combine_mentions(evening, at7, 0, kNow));
    EXPECT_EQ(evening.time, time(19, 0));
    EXPECT_EQ(at7.date, ymd(2026, 3, 6));
    EXPECT_FALSE(at7.bare_time);
    EXPECT_EQ(evening.zone_name, "Europe/Paris");
    EXPECT_EQ(evening.day_part, 255);

    DateMention a, b;
    a.date = ymd(2026, 3, 6);
    b.date = ymd(2026, 3, 7);
    // Two different dates can't form one mention.
    EXPECT_FALSE(combine_mentions(a, b, 0, kNow));
    DateMention no_time, part;
    part.day_part = 0;
    // A day part with no time or hour on either side gives nothing to combine.
    EXPECT_FALSE(combine_mentions(no_time, part, 0, kNow));

    DateMention kept, absorbed;
    kept.start = 3;
    kept.end = 5;
    kept.date = ymd(2026, 3, 6);
    absorbed.start = 1;
    absorbed.end = 2;
    absorbed.is_deadline = true;
    absorbed.time = time(17, 0);
    absorbed.asks_am_pm = true;
    CaptureAmbiguity q;
    q.options.push_back(make_option(CaptureNote::make(NoteKind::date, {"2026-03-06"}), "do_date", "2026-03-06"));
    kept.ambiguities.push_back(q);
    // The kept date stays and the missing time is filled from the absorbed mention. The deadline
    // flag also turns the option's field from do_date to due_date, and the range grows to cover
    // both: 3 to 5 with 1 to 2 becomes 1 to 5.
    merge_mentions(kept, absorbed);
    EXPECT_TRUE(kept.is_deadline);
    EXPECT_EQ(kept.time, time(17, 0));
    EXPECT_EQ(kept.date, ymd(2026, 3, 6));
    EXPECT_TRUE(kept.asks_am_pm);
    EXPECT_EQ(kept.start, 1u);
    EXPECT_EQ(kept.end, 5u);
    EXPECT_EQ(kept.ambiguities[0].options[0].field, "due_date");
}

TEST(DateParser, CompactDurations) {
    auto en = lexicons({kLanguageEn});
    // A number and a unit are both required and zero is refused; 1h30m adds up to 60 + 30 = 90.
    // The lexicons passed in decide which units count, so "2h" gives none with German alone.
    EXPECT_EQ(read_compact_duration("30min", en), 30u);
    EXPECT_EQ(read_compact_duration("~45m", en), 45u);
    EXPECT_EQ(read_compact_duration("2h", en), 120u);
    EXPECT_EQ(read_compact_duration("1h30m", en), 90u);
    EXPECT_EQ(read_compact_duration("2HRS", en), 120u);
    EXPECT_EQ(read_compact_duration("2", en), std::nullopt);
    EXPECT_EQ(read_compact_duration("0m", en), std::nullopt);
    EXPECT_EQ(read_compact_duration("h", en), std::nullopt);
    EXPECT_EQ(read_compact_duration("2hx", en), std::nullopt);
    EXPECT_EQ(read_compact_duration("2h", lexicons({kLanguageDe})), std::nullopt);
}
