/*
 * Runs captured lines through extract_capture and then parse_and_render_capture, and compares the
 * text that show_preview makes of the result with an expected string. Each case gets a new context
 * at the same fixed moment, filled with the shared lists and speller and with its own signals,
 * view and overrides, so nothing learned in one case reaches the next. Because the whole preview
 * is compared as one string, a change to a label, a confidence or a span shows up here even when
 * the title and dates stay the same.
 */
#include <gtest/gtest.h>

#include <memory>

#include "capture_support.hpp"
#include "orvane/testing/word_list_speller.hpp"

using namespace orvane::nlp;
using nlp_test::ymd;

namespace {

// Builds a speller from small fixed word lists, so the corrections don't depend on dictionaries
// installed on the machine. Each list holds a language tag, its known words and a map from a typo
// to its suggestions in order.
std::shared_ptr<orvane::platform::SpellService> golden_speller() {
    using orvane::platform::WordList;
    // "recieve" has two suggestions, and the golden line expects the first, "receive"; swapping
    // them can change that result.
    WordList en{"en", {"call", "mom", "buy", "milk", "the", "receive", "parcel", "need", "to", "pay", "rent", "meeting",
                       "report", "write", "Paris", "milk", "groceries", "dentist", "office", "refund"},
                {{"recieve", {"receive", "relieve"}}, {"tomorow", {"tomorrow"}}, {"reprot", {"report", "repot"}}}};
    WordList de{"de", {"Mama", "anrufen", "Bericht", "schreiben"}, {{"Berciht", {"Bericht"}}}};
    // The Spanish, French and Portuguese lists carry no suggestions, only known words, so the
    // cases in those languages expect no spelling note.
    WordList es{"es", {"llamar", "mamá", "comprar", "pan"}, {}};
    WordList fr{"fr", {"appeler", "maman", "acheter", "du", "pain"}, {}};
    WordList pt{"pt-BR", {"ligar", "para", "mãe", "comprar", "pão"}, {}};
    return std::make_shared<orvane::platform::WordListSpeller>(std::vector<WordList>{en, de, es, fr, pt});
}

// The alias "Casa" is what lets "@casa" in the Spanish case resolve to Home. The ids appear in the
// expected strings as values, as in "list=l-home", while the preview fields show the names.
const std::vector<CaptureListEntry> kLists = {
    {"l-groceries", "Groceries", {}},
    {"l-work", "Work", {}},
    {"l-home", "Home", {"Casa"}},
    {"00000000-0000-4000-8000-000000000001", "Inbox", {}},
};

}  // namespace

// Lines captured on Thursday 5 March 2026 at 10:30 in Berlin (09:30 UTC),
// day-first dates, the user's lists Groceries, Work, Home and Inbox, and a
// word-list speller. Each line shows the preview the page receives.
TEST(CaptureGolden, Previews) {
    struct Case {
        // One letter for the language, handed to context_of; each case here reads its line in a
        // single language.
        std::string langs;
        std::string text;
        std::string expect;
        // Learned rows of feature, field, value, accepted and rejected counts. For "milk" and
        // Groceries, 4 accepted scores 0.8 and the list is applied, 3 scores 0.74999994 and it is
        // only offered, and 1 leaves no note.
        std::vector<CaptureSignal> signals = {};
        // Cases that keep 255 get no suggestion from the horizon in view. With 2, "write the
        // report" is placed in Upcoming and dated tomorrow, 2026-03-06.
        std::uint8_t view_horizon = 255;
        // The id of the list in view. With "l-work" the list is applied at 0.9 from context and is
        // also reported as confirmed.
        std::optional<std::string> view_list = std::nullopt;
        // The first part sets field values, the second turns suggestions down. "+30" wins over the
        // typed "~25m" and gives est=30. Turning down the fix of "tomorow" also loses the date,
        // because the day is read from the corrected word.
        CaptureOverrides overrides = {};
    };
    // Spans are half-open and count code points, not bytes: "mañana a las 9" is [14,28) although
    // "mamá" before it has a two-byte letter. Where UTF-16 offsets differ, they follow a slash:
    // the party emoji is one code point but two UTF-16 units, hence [8,18/9,19). Deadlines and
    // reminders are in UTC, so the end of Friday in Berlin reads 22:59:59. A literal is split
    // after a hex escape when the next character is a hex digit, as in "\x9C" "call"; joined, the
    // escape would swallow the "ca".
    const std::vector<Case> cases = {
        {"e", "buy milk // the organic one",
         "\"buy milk\" note=the organic one h=inbox | spans"},
        {"e", "tomorow call mom",
         "\"call mom\" do=2026-03-06 h=upcoming | spans date[0,7) | applied spelling=tomorow (lexicon 0.9: tomorow \xE2\x86\x92 Tomorrow / \xE2\x80\x9Ctomorow\xE2\x80\x9D looked like a typo of \xE2\x80\x9CTomorrow\xE2\x80\x9D) | offered emotional_weight=quick_win (lexicon 0.6: Quick win / \xE2\x80\x9C" "call\xE2\x80\x9D tasks are often Quick win)"},
        {"e", "call mom tomorrow at 7 after dinner #family @Hmoe",
         "\"call mom after dinner\" #family list=Home do=2026-03-06 at=19:00 h=upcoming | spans date[9,22) tag[36,43) list[44,49) | applied list=l-home (lexicon 0.9: Home / \xE2\x80\x9C@Hmoe\xE2\x80\x9D matched your Home list) | offered emotional_weight=quick_win (lexicon 0.6: Quick win / \xE2\x80\x9C" "call\xE2\x80\x9D tasks are often Quick win) | ?time Did you mean 7:00 AM or PM? [7:00 AM=07:00; 7:00 PM=19:00] | confirmed list=l-home"},
        {"e", "remind me 30 minutes before to call Ana tomorrow at 3pm",
         "\"call Ana\" do=2026-03-06 at=15:00 h=upcoming rem=2026-03-06T13:30:00+00:00 lead=30 | spans remind[0,30) date[40,55) | offered emotional_weight=quick_win (lexicon 0.6: Quick win / \xE2\x80\x9C" "call\xE2\x80\x9D tasks are often Quick win)"},
        {"e", "remind me to call Ana",
         "\"call Ana\" h=inbox | spans remind[0,12) | offered emotional_weight=quick_win (lexicon 0.6: Quick win / \xE2\x80\x9C" "call\xE2\x80\x9D tasks are often Quick win) | ?reminder When should it remind you? [In 1 hour=2026-03-05T10:30:00+00:00; This evening, 7 PM=2026-03-05T18:00:00+00:00; Tomorrow, 9 AM=2026-03-06T08:00:00+00:00]"},
        {"e", "I need to recieve the parcel",
         "\"I need to receive the parcel\" h=inbox | spans | applied spelling=recieve (lexicon 0.9: recieve \xE2\x86\x92 receive / \xE2\x80\x9Crecieve\xE2\x80\x9D looked like a typo of \xE2\x80\x9Creceive\xE2\x80\x9D)"},
        {"e", "call the bank soon",
         "\"call the bank\" h=later | spans literal[14,18) | offered emotional_weight=quick_win (lexicon 0.6: Quick win / \xE2\x80\x9C" "call\xE2\x80\x9D tasks are often Quick win) | ?horizon 'soon' is open-ended \xE2\x80\x94 which horizon fits best? [Today=today; Later=later; Someday=someday]"},
        {"e", "file taxes by friday ~2h !heavy",
         "\"file taxes\" due=2026-03-06T22:59:59+00:00 h=upcoming est=120 energy=heavy_admin | spans date[11,20) est[21,24) energy[25,31) | confirmed emotional_weight=heavy_admin estimate_minutes=120"},
        {"e", "pay rent on the 1st of every month",
         "\"pay rent\" do=2026-04-01 repeat=Every month on the 1st h=upcoming | spans repeat[9,34)"},
        {"e", "\xF0\x9F\x8E\x89 party friday 8pm",
         "\"\xF0\x9F\x8E\x89 party\" do=2026-03-06 at=20:00 h=upcoming | spans date[8,18/9,19)"},
        {"e", "buy milk",
         "\"buy milk\" list=Groceries h=inbox | spans | applied list=l-groceries (learned 0.8: Groceries / You gave 4 of 4 \xE2\x80\x9Cmilk\xE2\x80\x9D tasks the Groceries list)", {{"milk", "list", "l-groceries", 4, 0}}},
        {"e", "buy milk",
         "\"buy milk\" h=inbox | spans | offered list=l-groceries (learned 0.74999994: Groceries / You gave 3 of 3 \xE2\x80\x9Cmilk\xE2\x80\x9D tasks the Groceries list)", {{"milk", "list", "l-groceries", 3, 0}}},
        {"e", "buy milk",
         "\"buy milk\" h=inbox | spans", {{"milk", "list", "l-groceries", 1, 0}}},
        {"e", "write the report",
         "\"write the report\" do=2026-03-06 h=upcoming | spans | applied horizon=upcoming (context 0.9: Tomorrow / You're in Upcoming) | offered emotional_weight=high_energy (lexicon 0.6: High energy / \xE2\x80\x9Cwrite\xE2\x80\x9D tasks are often High energy)", {}, 2},
        {"e", "write the report",
         "\"write the report\" list=Work h=inbox | spans | applied list=l-work (context 0.9: Work / You're in your Work list) | offered emotional_weight=high_energy (lexicon 0.6: High energy / \xE2\x80\x9Cwrite\xE2\x80\x9D tasks are often High energy) | confirmed list=l-work", {}, 255, std::string("l-work")},
        {"e", "Call the dentist's office about the refund",
         "\"Call the dentist's office about the refund\" h=inbox | spans | offered emotional_weight=heavy_admin (lexicon 0.65: Heavy / \xE2\x80\x9Crefund\xE2\x80\x9D tasks are often Heavy)"},
        {"s", "llamar a mamá mañana a las 9",
         "\"llamar a mam\xC3\xA1\" do=2026-03-06 at=09:00 h=upcoming | spans date[14,28) | offered emotional_weight=quick_win (lexicon 0.6: Quick win / \xE2\x80\x9Cllamar\xE2\x80\x9D tasks are often Quick win) | ?time Did you mean 9:00 AM or PM? [9:00 AM=09:00; 9:00 PM=21:00]"},
        {"s", "comprar pan el viernes @casa",
         "\"comprar pan\" list=Home do=2026-03-06 h=upcoming | spans date[12,22) list[23,28) | confirmed list=l-home"},
        {"f", "appeler maman demain à 18h",
         "\"appeler maman\" do=2026-03-06 at=18:00 h=upcoming | spans date[14,26) | offered emotional_weight=quick_win (lexicon 0.6: Quick win / \xE2\x80\x9C" "appeler\xE2\x80\x9D tasks are often Quick win)"},
        {"f", "d'acheter du pain lundi",
         "\"acheter du pain\" do=2026-03-09 h=upcoming | spans date[18,23)"},
        {"d", "Mama anrufen morgen um 9 Uhr",
         "\"Mama anrufen\" do=2026-03-06 at=09:00 h=upcoming | spans date[13,28) | ?time Did you mean 9:00 AM or PM? [9:00 AM=09:00; 9:00 PM=21:00]"},
        {"d", "Berciht schreiben bis Freitag",
         "\"Bericht schreiben\" due=2026-03-06T22:59:59+00:00 h=upcoming | spans date[18,29) | applied spelling=Berciht (lexicon 0.9: Berciht \xE2\x86\x92 Bericht / \xE2\x80\x9C" "Berciht\xE2\x80\x9D looked like a typo of \xE2\x80\x9C" "Bericht\xE2\x80\x9D) | offered emotional_weight=high_energy (lexicon 0.6: High energy / \xE2\x80\x9C" "bericht\xE2\x80\x9D tasks are often High energy)"},
        {"p", "ligar para mãe amanhã às 10h",
         "\"ligar para m\xC3\xA3" "e\" do=2026-03-06 at=10:00 h=upcoming | spans date[15,28) | offered emotional_weight=quick_win (lexicon 0.6: Quick win / \xE2\x80\x9Cligar\xE2\x80\x9D tasks are often Quick win) | ?time Did you mean 10:00 AM or PM? [10:00 AM=10:00; 10:00 PM=22:00]"},
        {"p", "comprar pão sexta-feira @Work",
         "\"comprar p\xC3\xA3o\" list=Work do=2026-03-06 h=upcoming | spans date[12,23) list[24,29) | confirmed list=l-work"},
        {"e", "tomorow call mom",
         "\"tomorow call mom\" h=inbox | spans", {}, 255, std::nullopt, {{}, {{"spelling", "tomorow"}}}},
        {"e", "buy milk @groceries ~25m",
         "\"buy milk\" list=Groceries h=inbox est=30 | spans list[9,19) est[20,24) | confirmed list=l-groceries estimate_minutes=30", {}, 255, std::nullopt, {{{"estimate_minutes", "+30"}}, {}}},
        {"e", "\"friday\" party at 8pm",
         "\"\"friday\" party\" do=2026-03-05 at=20:00 h=today | spans date[15,21)"},
        {"e", "buy eggs",
         "\"buy eggs\" h=inbox est=20 energy=low_energy | spans | applied emotional_weight=low_energy (learned 0.8333333: Low energy / You gave 5 of 5 \xE2\x80\x9C" "egg\xE2\x80\x9D tasks Low energy) | applied estimate_minutes=20 (default 1.0: 20 min / Typical for Low energy) | offered estimate_minutes=15 (learned 0.6666667: 15 min / You gave 2 of 2 \xE2\x80\x9C" "egg\xE2\x80\x9D tasks about 15 min)", {{"egg", "emotional_weight", "low_energy", 5, 0}, {"egg", "estimate_minutes", "15", 2, 0}}},
    };
    // One speller serves all cases; each context holds a shared pointer to it.
    auto speller = golden_speller();
    for (const Case& c : cases) {
        // Thursday 10:30 is the base of every relative value below: "In 1 hour" becomes 10:30 UTC,
        // which is 11:30 in Berlin, and "friday" is the next day.
        CaptureContext ctx = nlp_test::context_of(c.langs, ymd(2026, 3, 5), nlp_test::time(10, 30));
        ctx.lists = kLists;
        ctx.signals = c.signals;
        ctx.view_horizon = c.view_horizon;
        ctx.view_list_id = c.view_list;
        ctx.speller = CaptureSpeller{{}, speller};
        // Parsing and rendering get the same text and context. The parse result is moved into the
        // renderer, so it must not be read afterwards.
        auto parsed = extract_capture(c.text, {}, ctx);
        auto preview = parse_and_render_capture(c.text, std::move(parsed), ctx, c.overrides);
        // A mismatch doesn't end the loop, so one run reports every case that changed, each with
        // its language letter and text.
        EXPECT_EQ(nlp_test::show_preview(preview), c.expect) << c.langs << " | " << c.text;
    }
}
