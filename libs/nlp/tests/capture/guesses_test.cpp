/*
 * Checks the guesses made for a capture's fields: matching a typed list name, finding a list from
 * the words of a text, guessing an energy from those words, and scoring what the user accepted
 * before. extract_features supplies the words and word pairs that the energy guess reads, and the
 * learned guess looks up the same kind of features in its signal rows. Scores are compared
 * exactly, so a change in the arithmetic or in its order can fail a case.
 */
#include <gtest/gtest.h>

#include "capture_support.hpp"
#include "orvane/testing/json_floats.hpp"

using namespace orvane::nlp;

TEST(CaptureGuesses, ResolveListName) {
    const std::vector<CaptureListEntry> lists = {
        {"w", "Work", {}},       {"h", "Home", {}},          {"e", "\xC3\x89picerie", {}}, {"t", "To-Do", {}},
        {"g", "Groceries", {}},  {"g2", "Groceries 2", {}},   {"c", "Costco", {"weekly costco run"}},
    };
    // Expected results read "exact:" or "fuzzy:" followed by the list id, or "none".
    struct Case {
        const char* text;
        const char* expect;  // kind:id
    };
    const Case cases[] = {
        {"work", "exact:w"},        {"  HOME ", "exact:h"},      {"EPICERIE", "none"},  {"todo", "none"},
        {"ToDo", "exact:t"},        {"Grocerie", "fuzzy:g"},     {"grocerie", "none"},  {"!!", "none"},
        {"costco", "exact:c"},      {"Wrk", "none"},             {"Costko", "fuzzy:c"},
    };
    for (const auto& c : cases) {
        ListMatch m = resolve_list_name(c.text, lists);
        // The entry is read only when there is a match.
        std::string got = m.kind == ListMatch::Kind::none ? "none"
                          : std::string(m.kind == ListMatch::Kind::exact ? "exact:" : "fuzzy:") + m.entry->id;
        EXPECT_EQ(got, c.expect) << c.text;
    }
    // Here the accented word is also an alias, and the unaccented "epicerie" matches exactly; in
    // the table above, where the list has only its name, "EPICERIE" finds nothing.
    const std::vector<CaptureListEntry> aliased = {{"e", "\xC3\x89picerie", {"\xC3\xA9picerie"}}};
    EXPECT_EQ(resolve_list_name("epicerie", aliased).kind, ListMatch::Kind::exact);
}

TEST(CaptureGuesses, KeywordListGuess) {
    // The Inbox comes first and is named "Milk" so that the test shows it is passed over: the word
    // "milk" must not lead to it.
    const std::vector<CaptureListEntry> lists = {{std::string(kInboxListId), "Milk", {}},
                                                 {"g", "Groceries", {}},
                                                 {"m", "Milk", {}},
                                                 {"e", "Errands", {}}};
    // The words fit both Groceries and the second Milk list. The earlier one is returned, at 0.6;
    // "errand" below fits a single list and gets 0.85.
    auto g = guess_capture_list({"milk", "grocery", "buy milk"}, lists);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->value, "g");
    // The f suffix matters: the confidence is a 32-bit float, and the double 0.6 would not compare
    // equal to it.
    EXPECT_EQ(g->confidence, 0.6f);
    EXPECT_EQ(g->reason, "Mentions your \xE2\x80\x9CGroceries\xE2\x80\x9D list");
    g = guess_capture_list({"errand"}, lists);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->value, "e");
    EXPECT_EQ(g->confidence, 0.85f);
    EXPECT_FALSE(guess_capture_list({}, lists));
}

TEST(CaptureGuesses, FeaturesAndEnergy) {
    auto en = nlp_test::lexicons({kLanguageEn});
    auto f = extract_features("Call the dentist's office about the refund", en);
    // Single words come first, then pairs. Pairs are built after the filler words are dropped,
    // which is why "office refund" appears although "about the" stands between them in the text.
    EXPECT_EQ(f, (std::vector<std::string>{"call", "dentist", "office", "refund", "call dentist", "dentist office",
                                           "office refund"}));
    // "call" alone suggests quick_win, but "refund" suggests heavy_admin with the higher
    // confidence of 0.65 and wins.
    auto g = guess_emotional_weight(f, en);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->value, "heavy_admin");
    EXPECT_EQ(g->confidence, 0.65f);
    g = guess_emotional_weight(extract_features("Call mom", en), en);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->value, "quick_win");
    // "call" counts towards the energy at the start of the text, not after "Mom".
    EXPECT_FALSE(guess_emotional_weight(extract_features("Mom call", en), en));
    // A bare number is no feature and forms no pair.
    EXPECT_EQ(extract_features("2024 budget review", en),
              (std::vector<std::string>{"budget", "review", "budget review"}));
}

// Learned guesses: score (shortest 32-bit form), whether the render applies,
// offers or drops it, and the explanation.
TEST(CaptureGuesses, LearnedScores) {
    const std::vector<CaptureListEntry> lists = {{"a", "Alpha", {}}, {"b", "Beta", {}}};
    struct Case {
        std::string field;
        std::vector<CaptureSignal> rows;
        std::optional<std::string> prior;
        std::string expect;
    };
    auto row = [](std::string feature, std::string field, std::string value, float acc, float rej = 0) {
        return CaptureSignal{std::move(feature), std::move(field), std::move(value), acc, rej};
    };
    // With no rejections the score is n / (n + 1), so 4 accepted give 0.8; one rejection beside
    // them lowers it to 0.579. A row for the pair "buy milk" beats a stronger one for "milk"
    // alone. Rows for "milk" and "buy" that disagree share one total, hence "2 of 4" and 0.276. A
    // prior counts as one more vote: 3 for quick_win against a low_energy prior score as 3 of 4,
    // which is 0.5, while the reason still says "3 of 3". Rows for an unknown list, another field
    // or an absent feature give nothing.
    const std::vector<Case> cases = {
        {"list", {row("milk", "list", "a", 2)}, {}, "a 0.6666667 You gave 2 of 2 \xE2\x80\x9Cmilk\xE2\x80\x9D tasks the Alpha list"},
        {"list", {row("milk", "list", "a", 4)}, {}, "a 0.8 You gave 4 of 4 \xE2\x80\x9Cmilk\xE2\x80\x9D tasks the Alpha list"},
        {"list", {row("milk", "list", "a", 5)}, {}, "a 0.8333333 You gave 5 of 5 \xE2\x80\x9Cmilk\xE2\x80\x9D tasks the Alpha list"},
        {"list", {row("milk", "list", "a", 4, 1)}, {}, "a 0.5792175 You gave 4 of 4 \xE2\x80\x9Cmilk\xE2\x80\x9D tasks the Alpha list"},
        {"list", {row("milk", "list", "a", 20, 1)}, {}, "a 0.8819758 You gave 20 of 20 \xE2\x80\x9Cmilk\xE2\x80\x9D tasks the Alpha list"},
        {"list", {row("milk", "list", "a", 1)}, {}, "none"},
        {"list", {row("milk", "list", "a", 3), row("buy milk", "list", "b", 2)}, {},
         "b 0.6666667 You gave 2 of 2 \xE2\x80\x9C" "buy milk\xE2\x80\x9D tasks the Beta list"},
        {"list", {row("milk", "list", "b", 2), row("buy", "list", "a", 2)}, {},
         "a 0.2763932 You gave 2 of 4 \xE2\x80\x9C" "buy\xE2\x80\x9D tasks the Alpha list"},
        {"list", {row("milk", "list", "gone", 9)}, {}, "none"},
        {"list", {row("milk", "emotional_weight", "a", 9), row("other", "list", "a", 9)}, {}, "none"},
        {"emotional_weight", {}, "low_energy", "low_energy 0.6 prior"},
        {"emotional_weight", {row("milk", "emotional_weight", "quick_win", 3)}, "low_energy",
         "quick_win 0.5 You gave 3 of 3 \xE2\x80\x9Cmilk\xE2\x80\x9D tasks Quick win"},
        {"estimate_minutes", {row("milk", "estimate_minutes", "+30", 4)}, {}, "+30 0.8 You gave 4 of 4 \xE2\x80\x9Cmilk\xE2\x80\x9D tasks about 30 min"},
        {"estimate_minutes", {row("milk", "estimate_minutes", "30 min", 4)}, {}, "none"},
    };
    for (const auto& c : cases) {
        std::optional<CaptureSuggestion> prior;
        // The prior stands in for a lexicon guess. With no rows to learn from it comes back
        // unchanged, reason included.
        if (c.prior)
            prior = make_field_note(c.field, *c.prior, CaptureEdit::make(NoteKind::weight, {*c.prior}), 0.6f,
                                    NoteSource::lexicon, CaptureEdit::make(NoteKind::text, {"prior"}));
        auto g = guess_from_learning(c.field, {"milk", "buy", "buy milk"}, c.rows, lists, prior);
        std::string got = g ? g->value + " " + orvane::base::json::format_f32(g->confidence) + " " + g->reason : "none";
        EXPECT_EQ(got, c.expect) << c.field << " " << c.rows.size();
    }
    EXPECT_EQ(wilson_lower_bound(4.0f, 4.0f), 0.8f);
}

TEST(CaptureGuesses, LearnedReasonJson) {
    const std::vector<CaptureListEntry> lists = {{"a", "Alpha", {}}};
    // Counts can be fractional. The score uses 4.4 / 5.4 = 0.8148148, while the reason and its
    // arguments show the whole number 4.
    auto g = guess_from_learning("list", {"milk"}, {{"milk", "list", "a", 4.4f, 0}}, lists, std::nullopt);
    ASSERT_TRUE(g);
    std::string out;
    orvane::base::json::Writer w(out);
    write_capture_suggestion(w, *g);
    EXPECT_EQ(out, R"({"field":"list","value":"a","label":"Alpha","source":"learned","confidence":0.8148148,)"
                   R"("reason":"You gave 4 of 4 “milk” tasks the Alpha list","label_code":{"code":"text","args":{"text":"Alpha"}},)"
                   R"("reason_code":{"code":"learned_habit","args":{"accepted":4,"total":4,"feature":"milk","field":"list",)"
                   R"("value":{"code":"text","args":{"text":"Alpha"}}}}})");
}
