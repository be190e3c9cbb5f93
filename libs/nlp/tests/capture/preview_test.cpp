/*
 * Checks the step after the parse: a parsed line, its context and the page's edits are rendered
 * into a preview with applied defaults, offered suggestions, confirmed values and open questions.
 * Most tests build the Berlin context, change one part of it, and run parse and render together.
 * The spelling tests swap in small word lists, so that which word is known and which correction is
 * offered is decided by the test itself. The last ones cover the preview's JSON, small text
 * helpers and odd input that must still give valid JSON.
 */
#include <gtest/gtest.h>

#include <memory>

#include "capture_support.hpp"
#include "orvane/testing/word_list_speller.hpp"

#include <nlohmann/json.hpp>

using namespace orvane::nlp;
using nlp_test::ymd;

namespace {

// The ids differ from the names so that an expectation shows which of the two a preview carries:
// "l-home" in an edit becomes "Home" in the list and stays "l-home" among the confirmed values.
const std::vector<CaptureListEntry> kLists = {{"l-work", "Work", {}}, {"l-home", "Home", {}}};

// Returns a fresh context each time, so a test may add lists, a speller or view settings without
// touching another test.
CaptureContext berlin() {
    auto c = nlp_test::context_of("e", ymd(2026, 3, 5), nlp_test::time(10, 30));
    c.lists = kLists;
    return c;
}

// Parsing and rendering get the same line and the same context. They must match, because the spans
// in the parse refer to that line and the renderer may have to parse it again.
CapturePreview preview_of(std::string_view line, const CaptureContext& c, const CaptureOverrides& o = {}) {
    return parse_and_render_capture(line, extract_capture(line, {}, c), c, o);
}

}  // namespace

// Estimates settle on a fixed set of lengths. 12 goes down to 10 and 13 up to 15, the nearer one
// in both cases; 25 goes down to 20 and 75 to 60; zero is raised to 5.
TEST(CapturePreview, EstimateBuckets) {
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {{0, 5}, {25, 20}, {75, 60}, {300, 240}, {12, 10}, {13, 15}, {150, 120}};
    for (auto [in, out] : cases) EXPECT_EQ(snap_estimate_minutes(in), out) << in;
}

// The page's edits, each applied to the preview of one line; the line and
// the expected preview after the edits.
TEST(CapturePreview, Overrides) {
    // The first list in `overrides` sets fields, and the second names values the user turned down.
    // Turning down high_energy removes the suggestion drawn from the word "write", but it does not
    // undo "~high" typed in the line, which stays confirmed.
    struct Case {
        std::string line;
        CaptureOverrides overrides;
        std::string expect;
        std::uint8_t remind_at_time = 0;
    };
    // Values that cannot be used leave the field as it was: a blank title or list, 30 February,
    // "30 min", or 4294967296, one more than 32 bits can hold. In the "wrk" row "+25" sets 25 and
    // "-5" changes nothing; the confirmed value is 20 because 25 is snapped to its bucket, while
    // the preview keeps the exact 25. An unknown list name becomes a new list and is not
    // confirmed.
    const std::vector<Case> cases = {
        {"write report ~high", {{}, {{"emotional_weight", "high_energy"}}},
         "\"write report\" h=inbox est=90 energy=high_energy | spans energy[13,18) | applied estimate_minutes=90 (default 1.0: 1 h 30 min / Typical for High energy) | confirmed emotional_weight=high_energy"},
        {"write report", {{}, {{"emotional_weight", "high_energy"}}}, "\"write report\" h=inbox | spans"},
        {"write report", {{{"emotional_weight", "heavy"}}, {}},
         "\"write report\" h=inbox est=30 energy=heavy_admin | spans | applied estimate_minutes=30 (default 1.0: 30 min / Typical for Heavy) | confirmed emotional_weight=heavy_admin"},
        {"write report", {{{"title", "   "}}, {}},
         "\"write report\" h=inbox | spans | offered emotional_weight=high_energy (lexicon 0.6: High energy / \xE2\x80\x9Cwrite\xE2\x80\x9D "
         "tasks are often High energy)"},
        {"write report", {{{"list", " "}}, {}},
         "\"write report\" h=inbox | spans | offered emotional_weight=high_energy (lexicon 0.6: High energy / \xE2\x80\x9Cwrite\xE2\x80\x9D "
         "tasks are often High energy)"},
        {"write report", {{{"list", "l-home"}, {"title", "Write the report"}}, {}},
         "\"Write the report\" list=Home h=inbox | spans | offered emotional_weight=high_energy (lexicon 0.6: High energy / "
         "\xE2\x80\x9Cwrite\xE2\x80\x9D tasks are often High energy) | confirmed list=l-home"},
        {"report", {{{"list", "wrk"}, {"estimate_minutes", "+25"}, {"estimate_minutes", "-5"}}, {}},
         "\"report\" list=new:wrk h=inbox est=25 | spans | offered emotional_weight=high_energy (lexicon 0.6: High energy / \xE2\x80\x9Creport\xE2\x80\x9D tasks are often High energy) | confirmed estimate_minutes=20"},
        {"report", {{{"estimate_minutes", "4294967296"}, {"estimate_minutes", "30 min"}}, {}}, "\"report\" h=inbox | spans | offered emotional_weight=high_energy (lexicon 0.6: High energy / \xE2\x80\x9Creport\xE2\x80\x9D tasks are often High energy)"},
        {"report", {{{"due_date", "2026-03-10"}}, {}}, "\"report\" due=2026-03-10T22:59:59+00:00 h=upcoming | spans | offered emotional_weight=high_energy (lexicon 0.6: High energy / \xE2\x80\x9Creport\xE2\x80\x9D tasks are often High energy)"},
        {"report due friday 5pm", {{{"due_date", "2026-03-10"}}, {}},
         "\"report\" due=2026-03-10T16:00:00+00:00 h=upcoming | spans date[7,21) | offered emotional_weight=high_energy (lexicon 0.6: High energy / \xE2\x80\x9Creport\xE2\x80\x9D tasks are often High energy)"},
        {"report due friday", {{{"due_time", "08:15"}}, {}},
         "\"report\" due=2026-03-06T07:15:00+00:00 h=upcoming | spans date[7,17) | offered emotional_weight=high_energy (lexicon 0.6: High energy / \xE2\x80\x9Creport\xE2\x80\x9D tasks are often High energy)"},
        {"report", {{{"do_date", "2026-03-05"}}, {}}, "\"report\" do=2026-03-05 h=today | spans | offered emotional_weight=high_energy (lexicon 0.6: High energy / \xE2\x80\x9Creport\xE2\x80\x9D tasks are often High energy)"},
        {"report", {{{"do_date", "2026-03-09"}, {"do_date", "2026-02-30"}}, {}}, "\"report\" do=2026-03-09 h=upcoming | spans | offered emotional_weight=high_energy (lexicon 0.6: High energy / \xE2\x80\x9Creport\xE2\x80\x9D tasks are often High energy)"},
        {"report", {{{"scheduled_time", "14:00"}}, {}}, "\"report\" do=2026-03-05 at=14:00 h=today | spans | offered emotional_weight=high_energy (lexicon 0.6: High energy / \xE2\x80\x9Creport\xE2\x80\x9D tasks are often High energy)"},
        {"report", {{{"scheduled_time", "14:00"}}, {}},
         "\"report\" do=2026-03-05 at=14:00 h=today rem=2026-03-05T13:00:00+00:00 lead=0 | spans | applied reminder_at=2026-03-05T13:00:00+00:00 (default 1.0: Remind at 2:00 PM / Reminds you at the time you set) | offered emotional_weight=high_energy (lexicon 0.6: High energy / \xE2\x80\x9Creport\xE2\x80\x9D tasks are often High energy)",
         1},
        {"report tomorrow 9am remind me 1 hour before", {{{"scheduled_time", "2026-03-07T07:30"}}, {}},
         "\"report\" do=2026-03-07 at=07:30 h=upcoming rem=2026-03-07T05:30:00+00:00 lead=60 | spans date[7,19) remind[20,43) | offered emotional_weight=high_energy (lexicon 0.6: High energy / \xE2\x80\x9Creport\xE2\x80\x9D tasks are often High energy)"},
        {"report tomorrow 9am remind me 1 hour before", {{}, {}},
         "\"report\" do=2026-03-06 at=09:00 h=upcoming rem=2026-03-06T07:00:00+00:00 lead=60 | spans date[7,19) remind[20,43) | offered emotional_weight=high_energy (lexicon 0.6: High energy / \xE2\x80\x9Creport\xE2\x80\x9D tasks are often High energy)"},
        {"report tomorrow 9am remind me 1 hour before", {{{"reminder_at", "2026-03-06T06:00:00Z"}}, {}},
         "\"report\" do=2026-03-06 at=09:00 h=upcoming rem=2026-03-06T06:00:00+00:00 | spans date[7,19) remind[20,43) | offered emotional_weight=high_energy (lexicon 0.6: High energy / \xE2\x80\x9Creport\xE2\x80\x9D tasks are often High energy)"},
        {"report today 11am remind me 2 hours before", {{}, {}},
         "\"report\" do=2026-03-05 at=11:00 h=today | spans date[7,17) remind[18,42) | offered emotional_weight=high_energy (lexicon 0.6: High energy / \xE2\x80\x9Creport\xE2\x80\x9D tasks are often High energy) | ?reminder When should it remind you? [In 1 hour=2026-03-05T10:30:00+00:00; This evening, 7 PM=2026-03-05T18:00:00+00:00; Tomorrow, 9 AM=2026-03-06T08:00:00+00:00]"},
        // The default reminder turned down, then another time chosen: no reminder comes back.
        {"report tomorrow 9am", {{{"scheduled_time", "20:00"}}, {{"reminder_at", "2026-03-06T08:00:00+00:00"}}},
         "\"report\" do=2026-03-06 at=20:00 h=upcoming | spans date[7,19) | offered emotional_weight=high_energy (lexicon 0.6: High energy / \xE2\x80\x9Creport\xE2\x80\x9D tasks are often High energy)",
         1},
        {"report tomorrow at 7", {{{"scheduled_time", "19:00"}}, {}},
         "\"report\" do=2026-03-06 at=19:00 h=upcoming | spans date[7,20) | offered emotional_weight=high_energy (lexicon 0.6: High energy / \xE2\x80\x9Creport\xE2\x80\x9D tasks are often High energy)"},
        {"report tomorrow at 7", {{{"horizon", "later"}, {"horizon", "Later"}}, {}},
         "\"report\" do=2026-03-06 at=07:00 h=later | spans date[7,20) | offered emotional_weight=high_energy (lexicon 0.6: High energy / \xE2\x80\x9Creport\xE2\x80\x9D tasks are often High energy) | ?time Did you mean 7:00 AM or PM? [7:00 AM=07:00; 7:00 PM=19:00]"},
    };
    // Date and time edits keep the part they do not mention. Moving "friday 5pm" to 10 March keeps
    // 17:00, which is 16:00 UTC, and a bare 14:00 falls on today. A relative reminder follows its
    // task: at 07:30 on 7 March with a lead of 60 minutes it comes at 06:30, or 05:30 UTC. A
    // reminder set by hand drops the lead. Two hours before 11:00 is already past at 10:30, so
    // that row ends in a question.
    for (const auto& c : cases) {
        auto ctx = berlin();
        // With 1 here, a task with a time gets a reminder at that very time: 14:00 in Berlin is
        // 13:00 UTC with a lead of 0. It is listed as applied, so the user can turn it down.
        ctx.remind_at_time = c.remind_at_time;
        EXPECT_EQ(nlp_test::show_preview(preview_of(c.line, ctx, c.overrides)), c.expect) << c.line;
    }
}

TEST(CapturePreview, RenderFallbacks) {
    auto ctx = berlin();
    // Taking the date out leaves no title at all, so the preview falls back to the typed text
    // without its note.
    auto p = preview_of("tomorrow // bring the slides", ctx);
    EXPECT_EQ(p.title, "tomorrow");
    EXPECT_EQ(p.description, "bring the slides");

    // The view the user is in fills what the line leaves open: here an undated line gets
    // tomorrow's date. A line with a date of its own takes nothing from the view.
    ctx.view_horizon = 2;
    p = preview_of("report", ctx);
    EXPECT_EQ(p.do_date, ymd(2026, 3, 6));
    p = preview_of("report tomorrow", ctx);
    EXPECT_TRUE(p.applied.empty());
    // With 0 the view adds nothing, even to a line without a date.
    ctx.view_horizon = 0;
    p = preview_of("report", ctx);
    EXPECT_TRUE(p.applied.empty());

    ctx.view_horizon = 255;
    // No list has this id, so the view's new list name is used instead. Nothing is confirmed,
    // because the user typed no list.
    ctx.view_list_id = "gone";
    ctx.view_new_list = "Side project";
    p = preview_of("report", ctx);
    EXPECT_EQ(p.list.kind, PreviewList::Kind::new_list);
    EXPECT_EQ(p.list.name, "Side project");
    EXPECT_TRUE(p.confirmed.empty());
}

// The plain path is given settings in place of a full context, and no lists are set here. "@Work"
// therefore cannot be matched to an id; its name is carried along as deferred. A locked preview
// also has no confirmed values and no suggestions.
TEST(CapturePreview, PlainPreviewIsLocked) {
    PlainSettings s;
    s.languages = {kLanguageEn};
    s.day_first = 1;
    ReferenceTime ref{"Europe/Berlin", ymd(2026, 3, 5), nlp_test::time(10, 30)};
    auto p = parse_capture_plain("buy milk @Work tomorrow", {}, ref, s, {});
    EXPECT_TRUE(p.locked);
    EXPECT_EQ(p.list.kind, PreviewList::Kind::deferred);
    EXPECT_EQ(p.list.name, "Work");
    EXPECT_TRUE(p.confirmed.empty());
    EXPECT_TRUE(p.suggestions.empty());
}

TEST(CapturePreview, KeptRepairIsParsedAgainAsTyped) {
    using orvane::platform::WordList;
    // This speller knows "call" and "mom" and offers no corrections, so the repair of "tomorow"
    // below comes from the date grammar.
    auto speller = std::make_shared<orvane::platform::WordListSpeller>(std::vector<WordList>{{"en", {"call", "mom"}, {}}});
    auto ctx = berlin();
    ctx.speller = CaptureSpeller{{}, speller};
    auto first = extract_capture("tomorow call mom", {}, ctx);
    // Makes sure there is a repair to undo; without it the checks on the second parse would prove
    // nothing.
    ASSERT_EQ(first.typo_fixes.size(), 1u);
    // The kept word is written with a capital although the line has none: the match ignores case.
    CaptureOverrides keep{{}, {{"spelling", "Tomorow"}}};
    // `first` still holds the repaired date, so the renderer cannot simply reuse it. It parses the
    // line again with the word as typed, which leaves no date and puts the whole line in the
    // title.
    auto p = parse_and_render_capture("tomorow call mom", first, ctx, keep);
    EXPECT_EQ(p.title, "tomorow call mom");
    EXPECT_FALSE(p.do_date);
    EXPECT_TRUE(p.applied.empty());

    // A stored signal for the word counts as well as an edit made on this page, again without
    // regard to case. That is why the overrides can be null here.
    ctx.signals = {{"x", "spelling", "TOMOROW", 0, 1}};
    EXPECT_TRUE(is_spelling_kept("tomorow", ctx, nullptr));
    ctx.speller->words = {"tomorow"};
    EXPECT_TRUE(is_spelling_kept("tomorow", ctx, nullptr));
}

TEST(CapturePreview, SpellingPass) {
    using orvane::platform::WordList;
    // Each list holds the known words and then the corrections offered for unknown ones. "silnet"
    // has two, with the wanted one second, so simply taking the first would fail its row.
    auto speller = std::make_shared<orvane::platform::WordListSpeller>(std::vector<WordList>{
        {"en",
         {"I", "need", "to", "the", "parcel", "call", "run", "launch", "buy", "batteries", "mail", "please"},
         {{"recieve", {"receive"}},
          {"Recieve", {"Receive"}},
          {"tomorow", {"tomorrow"}},
          {"mial", {"mail"}},
          {"costco", {"costing"}},
          {"silnet", {"listen", "silent"}},
          {"plaese", {"please"}}}}});
    auto ctx = berlin();
    // The speller would offer "costing" for "costco"; a list of that name makes it one of the
    // user's own words, so it is left alone.
    ctx.lists.push_back({"l-c", "Costco", {}});
    ctx.speller = CaptureSpeller{{}, speller};
    struct Case {
        const char* text;
        const char* expect;
    };
    // Words that are not ordinary prose stay as typed: capitals, file names, times, tags, mail
    // addresses and quoted text. Only the wrong half of "e-mial" is corrected, and the comma after
    // "recieve" survives. "tomorow" is not touched in this pass although the speller offers
    // "tomorrow".
    const Case cases[] = {
        {"I need to recieve the parcel", "I need to receive the parcel"},
        {"recieve parcel", "receive parcel"},
        {"call Anna tomorow", "call Anna tomorow"},
        {"NASA launch, buy AA batteries", "NASA launch, buy AA batteries"},
        {"doc.pdf 5pm #tag a@b.c", "doc.pdf 5pm #tag a@b.c"},
        {"\"recieve\" the parcel", "\"recieve\" the parcel"},
        {"e-mial", "e-mail"},
        {"recieve, please", "receive, please"},
        {"costco run", "costco run"},
        {"silnet", "silent"},
        {"plaese", "please"},
    };
    for (const auto& c : cases) {
        auto r = correct_spelling(c.text, {}, ctx, nullptr);
        // The result can be empty, so it is checked before it is read through the arrow.
        ASSERT_TRUE(r) << c.text;
        EXPECT_EQ(r->text, c.expect) << c.text;
    }
    // Two ways to protect a word: the user turned the correction down, or the caller passes it in
    // the list of words to leave alone.
    CaptureOverrides undo{{}, {{"spelling", "recieve"}}};
    EXPECT_EQ(correct_spelling("recieve parcel", {}, ctx, &undo)->text, "recieve parcel");
    EXPECT_EQ(correct_spelling("recieve parcel", {"recieve"}, ctx, nullptr)->text, "recieve parcel");
    // The order matters. With no languages but a speller still present, the text comes back
    // unchanged; once the speller is gone as well, there is no result at all. Callers have to tell
    // the two apart.
    ctx.languages.clear();
    EXPECT_EQ(correct_spelling("recieve parcel", {}, ctx, nullptr)->text, "recieve parcel");
    ctx.speller.reset();
    EXPECT_FALSE(correct_spelling("recieve parcel", {}, ctx, nullptr));

    // How large a change is tolerated depends on the second number: 2 is refused with 5 but
    // accepted with 8, while 1 already passes with 4.
    EXPECT_TRUE(accept_suggestion(1, 4));
    EXPECT_FALSE(accept_suggestion(2, 5));
    EXPECT_TRUE(accept_suggestion(2, 8));
    // A capital typed by the user is carried over to the correction, and a capital in the
    // suggestion is kept even when the user typed none, as names need it.
    EXPECT_EQ(match_suggestion_case("Recieve", "receive"), "Receive");
    EXPECT_EQ(match_suggestion_case("paris", "Paris"), "Paris");
}

// English, the second capture language, knows none of the user's words: its
// suggestions count only when the user's own checker also calls the word wrong.
TEST(CapturePreview, SpellingTrustsOnlyTheUsersOwnChecker) {
    using orvane::platform::WordList;
    // Each English suggestion is a single letter away from its word ("ligar" to "liar"), so
    // closeness alone would let it through. Only the rule about the user's own checker can stop
    // it.
    const WordList english{"en", {"to", "the"}, {{"ligar", {"liar"}}, {"banco", {"banc"}}, {"regar", {"rear"}},
                                                 {"plantas", {"plants"}}, {"ligr", {"liar"}}, {"rufen", {"ruffen"}}}};
    // "ligr" is offered "ligar" here and "liar" by the English list, so the row that uses both
    // shows whose answer wins.
    const WordList portuguese{"pt-BR", {"ligar", "para", "banco", "regar", "plantas"}, {{"ligr", {"ligar"}}}};
    const WordList german{"de-DE", {"rufen"}, {}};
    // It knows no words but has one correction, enough to show that a fix from the user's own
    // checker goes through.
    const WordList spanish{"es-ES", {}, {{"plnatas", {"plantas"}}}};
    struct Case {
        const char* name;
        std::vector<CaptureLanguage> languages;
        std::vector<WordList> lists;
        const char* text;
        const char* expect;
    };
    // The user's own language comes first in `languages`. If its checker is missing, even words
    // that English calls wrong stay as typed; if it is present and knows the word, English has no
    // say. In the last row English is the user's own language, so the same "ligr" becomes "liar".
    const Case cases[] = {
        {"own checker missing", {kLanguagePt, kLanguageEn}, {english}, "ligar para o banco", "ligar para o banco"},
        {"own checker missing, more words", {kLanguagePt, kLanguageEn}, {english}, "regar plantas", "regar plantas"},
        {"own checker knows the words", {kLanguagePt, kLanguageEn}, {english, portuguese}, "ligar para o banco",
         "ligar para o banco"},
        {"own checker fixes its own word", {kLanguagePt, kLanguageEn}, {english, portuguese}, "ligr para o banco",
         "ligar para o banco"},
        {"german word English does not know", {kLanguageDe, kLanguageEn}, {english, german}, "rufen", "rufen"},
        {"spanish fix from its own checker", {kLanguageEs, kLanguageEn}, {english, spanish}, "plnatas", "plantas"},
        {"english alone still fixes", {kLanguageEn}, {english}, "ligr to the", "liar to the"},
    };
    for (const auto& c : cases) {
        auto ctx = berlin();
        ctx.languages = c.languages;
        // The set of lists is what each row varies, so the speller is built per row.
        ctx.speller = CaptureSpeller{{}, std::make_shared<orvane::platform::WordListSpeller>(c.lists)};
        auto r = correct_spelling(c.text, {}, ctx, nullptr);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->text, c.expect) << c.name;
    }
}

TEST(CapturePreview, LearningKeys) {
    using orvane::platform::WordList;
    auto speller = std::make_shared<orvane::platform::WordListSpeller>(
        std::vector<WordList>{{"en", {"pick", "up", "groceries", "call", "mom"}, {{"grocerys", {"groceries"}}}}});
    auto ctx = berlin();
    ctx.speller = CaptureSpeller{{}, speller};
    // The misspelled date word is repaired by the parse, while "grocerys" is left to the spelling
    // step whose keys are checked next.
    auto p = extract_capture("pick up grocerys tomorow", {}, ctx);
    // The keys are built from corrected words brought to a base form: "grocerys" becomes
    // "groceries" and then "grocery". "up" is left out, which makes "pick" and "grocery"
    // neighbours and so a pair. The date word comes last, in the spelling the user typed.
    EXPECT_EQ(spell_check_capture(p, ctx),
              (std::vector<std::string>{"pick", "grocery", "pick grocery", "tomorow"}));
}

TEST(CapturePreview, Json) {
    auto ctx = berlin();
    auto p = preview_of("call mom @work tomorrow 9am ~15m #family", ctx);
    // The comparison is on the exact string, so key order counts as well as content. Fields
    // without a value are written as null rather than left out. "@work" matches the list "Work"
    // regardless of case and is confirmed by id, and a confirmed estimate is the text "15"
    // although the field itself is a number.
    EXPECT_EQ(capture_preview_json(p),
              R"({"raw":"call mom @work tomorrow 9am ~15m #family","title":"call mom","description":null,)"
              R"("horizon":"upcoming","do_date":"2026-03-06","scheduled_time":"09:00","due_date":null,"reminder_at":null,)"
              R"("reminder_lead_minutes":null,"time_zone":null,"is_urgent_alarm":false,"recurrence":null,)"
              R"("list":{"kind":"existing","id":"l-work","name":"Work"},"tags":["family"],"estimate_minutes":15,)"
              R"("emotional_weight":null,"tokens":[)"
              R"({"kind":{"type":"list","value":"work"},"span":{"start":9,"end":14,"byte_start":9,"byte_end":14,"u16_start":9,"u16_end":14},"raw":"@work"},)"
              R"({"kind":{"type":"date","value":{"role":"do_date","date":"2026-03-06","time":"09:00:00"}},"span":{"start":15,"end":27,"byte_start":15,"byte_end":27,"u16_start":15,"u16_end":27},"raw":"tomorrow 9am"},)"
              R"({"kind":{"type":"estimate","value":15},"span":{"start":28,"end":32,"byte_start":28,"byte_end":32,"u16_start":28,"u16_end":32},"raw":"~15m"},)"
              R"({"kind":{"type":"tag","value":"family"},"span":{"start":33,"end":40,"byte_start":33,"byte_end":40,"u16_start":33,"u16_end":40},"raw":"#family"}],)"
              R"("applied":[],"suggestions":[{"field":"emotional_weight","value":"quick_win","label":"Quick win","source":"lexicon",)"
              R"("confidence":0.6,"reason":"“call” tasks are often Quick win","label_code":{"code":"weight","args":{"weight":"quick_win"}},)"
              R"("reason_code":{"code":"word_suggests_weight","args":{"word":"call","weight":"quick_win"}}}],)"
              R"("ambiguities":[],"features":["call","mom","call mom"],"confirmed":[{"field":"list","value":"l-work"},)"
              R"({"field":"estimate_minutes","value":"15"}],"locked":false,"reference_now":"2026-03-05T10:30:00"})");
}

TEST(CapturePreview, SmallTextHelpers) {
    using orvane::domain::CivilDate;
    // A value may be a date with a time or a time alone, in which case the date stays empty for
    // the caller to fill.
    EXPECT_EQ(parse_time_value("2025-03-01T09:30"), (TimeValue{ymd(2025, 3, 1), nlp_test::time(9, 30)}));
    EXPECT_EQ(parse_time_value("09:30"), (TimeValue{std::nullopt, nlp_test::time(9, 30)}));
    // Refused are a date without a time, a day that does not exist, hour 24, an empty string and
    // trailing letters.
    for (const char* bad : {"2025-03-01", "2025-02-30T09:30", "24:00", "", "9:30pm"})
        EXPECT_FALSE(parse_time_value(bad)) << bad;

    // Case matters for short names: "ET" and "Z" are zones but "et" and "z" are not, whereas "est"
    // is accepted in any of the three spellings here. Brackets and a comma around the name are
    // ignored. An empty string in a row means that no zone was found.
    const std::pair<const char*, const char*> zones[] = {
        {"est", "America/New_York"}, {"Est", "America/New_York"}, {"EST", "America/New_York"}, {"et", ""},
        {"ET", "America/New_York"},  {"(PST)", "America/Los_Angeles"}, {"PST,", "America/Los_Angeles"},
        {"Europe/Berlin", "Europe/Berlin"}, {"Mars/Base", ""}, {"CEST", "Europe/Paris"}, {"BST", "Europe/London"},
        {"IST", "Asia/Kolkata"}, {"z", ""}, {"Z", "Etc/UTC"},
    };
    for (auto [word, zone] : zones) EXPECT_EQ(zone_of_word(word).value_or(""), zone) << word;

    // Turns UTF-16 offsets into character offsets. The emoji takes units 1 and 2, so "b" starts at
    // unit 3 and the text ends at 4. Offset 2 lies inside the emoji and goes back to character 1;
    // 9 is past the end and becomes 3; a reversed span stays reversed. The literal is split before
    // "b" because "b" is a hex digit and would otherwise be read as part of the escape.
    EXPECT_EQ(char_offset_table("a\xF0\x9F\x98\x80" "b", {{0, 1}, {2, 3}, {4, 9}, {3, 1}}),
              (std::vector<TextSpan>{{0, 1}, {1, 2}, {3, 3}, {2, 1}}));
    EXPECT_EQ(char_offset_table("", {{0, 5}}), (std::vector<TextSpan>{{0, 0}}));
}

// Lines that once tripped parsers: each yields a preview and valid JSON.
TEST(CapturePreview, OddLinesNeverFail) {
    // Mixes empty and blank lines, lone markers, numbers too large for their fields, bytes that
    // are not valid UTF-8, joined emoji, impossible dates and the last day of the calendar.
    const std::string lines[] = {
        "", " ", "//", " // ", "\\", "\"", "\xE2\x80\x9C", "!!!", "#", "@", "~", "~99999999999m", "for 99999999999 hours",
        "remind me 99999999999 days before", "\xFF\xFE broken \xC3", "1/1/1 1:1", "every 0 days", "every 99999 months",
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 family tomorrow",
        std::string(300, 'a') + " tomorrow", "on the 31st of february", "at 25:61", "9999-12-31 remind me 1 day before",
    };
    auto ctx = berlin();
    for (const auto& l : lines) {
        // The same edits go on every line, including the empty one, so the renderer has to combine
        // the first and last minute of a day with whatever the parse made of it. The list turned
        // down does not exist.
        auto p = preview_of(l, ctx, {{{"due_time", "23:59"}, {"scheduled_time", "00:00"}}, {{"list", "x"}}});
        auto json = capture_preview_json(p);
        EXPECT_FALSE(json.empty()) << l;
        // A separate JSON library judges the output. Its accept returns false on bad syntax, and
        // on invalid UTF-8 in a string, instead of throwing, so the loop goes on and names each
        // failing line.
        EXPECT_TRUE(nlohmann::json::accept(json)) << l;
    }
}
