// The German capture lexicon. Generated from the word tables; entry order matters
// (it decides lookup order and the first word of a kind).
#include "lexicon/lexicon_data.hpp"

namespace orvane::nlp::detail {
namespace {

// Each list is named k, a group number, then an index from 0 within that group, and feeds exactly
// one row of kEntries, which gives it its tag. k12_0 is bound to Weekday 1, for example, so the
// index is not always the value. Group numbers need not rise: k98 sits between k13 and k14. Words
// are stored in lower case, although German capitalises nouns, and new ones should follow suit.
// The first word in a list can be the first word of its kind, so do not sort lists alphabetically.
constexpr std::string_view k0_0[] = {"heute"};
// "morgen" means both tomorrow and morning. It stands here and again in k26_0 and k66_0, and the
// Tomorrow row comes before the DayPart row in kEntries. "mrgn" is a typed short form and stays
// behind the full word.
constexpr std::string_view k1_0[] = {"morgen", "mrgn"};
constexpr std::string_view k2_0[] = {"gestern"};
constexpr std::string_view k3_0[] = {"übermorgen"};
constexpr std::string_view k4_0[] = {"heute später", "später heute", "im laufe des tages"};
// The phrases that name a fixed period (month here, then year and day) have their own tags and
// precede the open-ended "ende" of k10_0 in entry order.
constexpr std::string_view k6_0[] = {"monatsende", "ende des monats", "zum monatsende"};
constexpr std::string_view k7_0[] = {"jahresende", "ende des jahres", "zum jahresende"};
constexpr std::string_view k8_0[] = {"feierabend", "dienstschluss", "ende des tages", "tagesende", "zum feierabend"};
// None of these phrases says which period ends; the next word has to supply it, as "woche" does in
// "ende der woche". "ende des monats" is not built this way, as it is a whole phrase in k6_0.
constexpr std::string_view k10_0[] = {"ende", "ende der", "am ende der", "zum ende der", "bis ende der"};
constexpr std::string_view k11_0[] = {"mitte"};
// Weekday values run from Monday = 1 to Sunday = 7, one above the list index: k12_0 is 1 and k12_6
// is 7. The short form comes first where there is one, so the first word for Monday is "mo", not
// "montag".
constexpr std::string_view k12_0[] = {"mo", "montag"};
constexpr std::string_view k12_1[] = {"di", "dienstag"};
constexpr std::string_view k12_2[] = {"mi", "mittwoch"};
constexpr std::string_view k12_3[] = {"do", "donnerstag"};
// Friday has no two-letter form here, and neither does Sunday in k12_6. "fr" is listed as an
// Abbreviation in k84_0 and "so" is an everyday word found in k_exclusive_words, so adding either
// one here would give it a second meaning.
constexpr std::string_view k12_4[] = {"freitag"};
constexpr std::string_view k12_5[] = {"sa", "samstag", "sonnabend"};
constexpr std::string_view k12_6[] = {"sonntag"};
// The same seven days without short forms, for rules that need the written-out name. A new full
// name or regional variant such as "sonnabend" has to go into both k12 and k13, or the two tags
// will disagree.
constexpr std::string_view k13_0[] = {"montag"};
constexpr std::string_view k13_1[] = {"dienstag"};
constexpr std::string_view k13_2[] = {"mittwoch"};
constexpr std::string_view k13_3[] = {"donnerstag"};
constexpr std::string_view k13_4[] = {"freitag"};
constexpr std::string_view k13_5[] = {"samstag", "sonnabend"};
constexpr std::string_view k13_6[] = {"sonntag"};
// The final "s" turns a day into a repeating one: "montag" is a single Monday, "montags" is every
// Monday. These forms are kept apart from k12 and k13 so that repetition is not lost.
constexpr std::string_view k98_0[] = {"montags"};
constexpr std::string_view k98_1[] = {"dienstags"};
constexpr std::string_view k98_2[] = {"mittwochs"};
constexpr std::string_view k98_3[] = {"donnerstags"};
constexpr std::string_view k98_4[] = {"freitags"};
constexpr std::string_view k98_5[] = {"samstags", "sonnabends"};
constexpr std::string_view k98_6[] = {"sonntags"};
// Month values are the list index plus one, so k14_0 is 1 and k14_11 is 12. The short form leads
// and is therefore the first word for the month; "jänner" is the Austrian form of "januar".
constexpr std::string_view k14_0[] = {"jan", "januar", "jänner"};
constexpr std::string_view k14_1[] = {"feb", "februar"};
// Umlauts take two bytes each in UTF-8, so "mär" has a size() of 4, not 3. Code that measures or
// cuts these views counts bytes, not letters.
constexpr std::string_view k14_2[] = {"mär", "märz", "mrz"};
constexpr std::string_view k14_3[] = {"apr", "april"};
constexpr std::string_view k14_4[] = {"mai"};
constexpr std::string_view k14_5[] = {"jun", "juni"};
constexpr std::string_view k14_6[] = {"jul", "juli"};
constexpr std::string_view k14_7[] = {"aug", "august"};
constexpr std::string_view k14_8[] = {"sep", "sept", "september"};
constexpr std::string_view k14_9[] = {"okt", "oktober"};
constexpr std::string_view k14_10[] = {"nov", "november"};
constexpr std::string_view k14_11[] = {"dez", "dezember"};
// Unit rows carry two numbers: the unit (0 minute, 1 hour, 2 day, 3 week, 4 month, 5 quarter, 6
// year) and the form (0 singular, 1 plural, 2 abbreviation). k15_4, "stunden", is thus Unit 1,
// form 1. Only minutes and hours have form 2, so the list index cannot be turned into a unit by a
// fixed division.
constexpr std::string_view k15_0[] = {"minute"};
constexpr std::string_view k15_1[] = {"minuten"};
constexpr std::string_view k15_2[] = {"min", "mins"};
constexpr std::string_view k15_3[] = {"stunde"};
constexpr std::string_view k15_4[] = {"stunden"};
constexpr std::string_view k15_5[] = {"std", "h"};
// Case endings are listed as separate words: "tages" belongs with the singular, and the dative
// "tagen" in k15_7 with the plural, as in "in drei tagen".
constexpr std::string_view k15_6[] = {"tag", "tages"};
constexpr std::string_view k15_7[] = {"tage", "tagen"};
constexpr std::string_view k15_8[] = {"woche"};
constexpr std::string_view k15_9[] = {"wochen"};
constexpr std::string_view k15_10[] = {"monat", "monats"};
constexpr std::string_view k15_11[] = {"monate", "monaten"};
constexpr std::string_view k15_12[] = {"quartal", "quartals"};
constexpr std::string_view k15_13[] = {"quartale", "quartalen"};
constexpr std::string_view k15_14[] = {"jahr", "jahres"};
constexpr std::string_view k15_15[] = {"jahre", "jahren"};
constexpr std::string_view k16_0[] = {"wochenende"};
constexpr std::string_view k17_0[] = {"wochenenden", "wochenends"};
// "wochentag" shares the WorkingDay tag with "werktag", while "arbeitstag" in k20_0 has the
// separate Workday tag. Moving a word between the two changes its kind, not just its spelling.
constexpr std::string_view k18_0[] = {"werktag", "wochentag"};
// Besides plurals this holds adverbs such as "werktags" and the phrase "unter der woche", which
// express repetition without any word for "every".
constexpr std::string_view k19_0[] = {"werktage", "wochentage", "werktags", "wochentags", "unter der woche"};
constexpr std::string_view k20_0[] = {"arbeitstag"};
constexpr std::string_view k21_0[] = {"arbeitstage"};
// The inflected forms of "ein" are both the number 1 and the indefinite article. "eine" and
// "einer" therefore appear again in k46_0, and all but "eins" are also stop words in k101_0.
constexpr std::string_view k24_0[] = {"ein", "eine", "einen", "einem", "einer", "eins"};
constexpr std::string_view k24_1[] = {"zwei"};
constexpr std::string_view k24_2[] = {"drei"};
constexpr std::string_view k24_3[] = {"vier"};
constexpr std::string_view k24_4[] = {"fünf"};
constexpr std::string_view k24_5[] = {"sechs"};
constexpr std::string_view k24_6[] = {"sieben"};
constexpr std::string_view k24_7[] = {"acht"};
constexpr std::string_view k24_8[] = {"neun"};
constexpr std::string_view k24_9[] = {"zehn"};
// "elf" is the number 11 here and is also listed in k_exclusive_words.
constexpr std::string_view k24_10[] = {"elf"};
constexpr std::string_view k24_11[] = {"zwölf"};
// Ordinal values 1 to 5 follow the list index plus one. All four endings are needed because the
// ending changes with gender and case: "erster montag", "erste woche", "am ersten".
constexpr std::string_view k25_0[] = {"erste", "ersten", "erster", "erstes"};
constexpr std::string_view k25_1[] = {"zweite", "zweiten", "zweiter", "zweites"};
constexpr std::string_view k25_2[] = {"dritte", "dritten", "dritter", "drittes"};
constexpr std::string_view k25_3[] = {"vierte", "vierten", "vierter", "viertes"};
constexpr std::string_view k25_4[] = {"fünfte", "fünften", "fünfter", "fünftes"};
// "Last" cannot be counted from the front, so its row uses 255 instead of the 6 that the index
// pattern would give. Code that reads an Ordinal value must handle 255 before using it as a count.
constexpr std::string_view k25_5[] = {"letzte", "letzten", "letzter", "letztes"};
// The ordinal used as a day of the month, as in "am ersten". "ersten" comes first, the reverse of
// k25_0, which makes it the first word of DayOrdinal.
constexpr std::string_view k92_0[] = {"ersten", "erste"};
// The DayPart code matches the list index for k26_0 to k26_5 only; k26_6 is bound to 7 and k26_7
// to 8. Take the code from the kEntries row, not from the name. "heute morgen" is listed whole, so
// that the phrase can be read as this morning although its parts also mean today and tomorrow.
constexpr std::string_view k26_0[] = {"morgen", "morgens", "am morgen", "heute morgen", "früh", "frühmorgens", "in der früh", "vormittag", "vormittags", "am vormittag", "heute vormittag"};
constexpr std::string_view k26_1[] = {"nachmittag", "nachmittags", "am nachmittag", "heute nachmittag"};
constexpr std::string_view k26_2[] = {"abend", "abends", "am abend"};
constexpr std::string_view k26_3[] = {"nacht", "nachts", "in der nacht"};
// "heute abend" and "heute nacht" have their own code, 4, apart from the general evening (2) and
// night (3), whereas "heute nachmittag" and "heute mittag" share the code of their plain forms.
constexpr std::string_view k26_4[] = {"heute abend", "heute nacht"};
constexpr std::string_view k26_5[] = {"mittag", "mittags", "am mittag", "zu mittag", "heute mittag"};
constexpr std::string_view k26_6[] = {"mittagspause"};
constexpr std::string_view k26_7[] = {"mitternacht"};
// These words settle which half of the day a clock time falls in: "acht uhr morgens" is 08:00,
// while "acht uhr abends", through k90_0, is 20:00. They also occur in the k26 lists, where they
// name a part of the day on their own.
constexpr std::string_view k89_0[] = {"morgens", "früh", "vormittags", "nachts", "in der früh"};
constexpr std::string_view k90_0[] = {"nachmittags", "abends", "mittags"};
constexpr std::string_view k93_0[] = {"uhr"};
// German counts the half hour towards the coming hour: "halb acht" is 07:30, not 08:30. This is a
// different word from "halbe" in k45_0, which halves an amount, as in "halbe stunde".
constexpr std::string_view k94_0[] = {"halb"};
constexpr std::string_view k95_0[] = {"viertel nach"};
// Both forms point back from the hour that follows: "viertel vor acht" and "dreiviertel acht" are
// each 07:45. "viertel nach sieben" in k95_0 counts forward and gives 07:15.
constexpr std::string_view k96_0[] = {"viertel vor", "dreiviertel"};
constexpr std::string_view k29_0[] = {"um", "gegen"};
constexpr std::string_view k30_0[] = {"am"};
// "bis" is listed under seven tags: By, Until, DueLead, DateLead, DateCue, ScheduleLead and
// ReminderLead. The word alone does not settle its role, so a change to one list leaves the other
// readings in place.
constexpr std::string_view k31_0[] = {"bis"};
constexpr std::string_view k32_0[] = {"in", "innerhalb von", "binnen"};
constexpr std::string_view k34_0[] = {"der", "die", "das", "den", "dem"};
// These words link a part to its whole, as in "erster montag im mai". "der" is also an Article in
// k34_0 and a stop word in k101_0.
constexpr std::string_view k35_0[] = {"im", "des", "der"};
// "heute" is included because German says "heute abend" where the sense is "this evening". It
// keeps its own meaning through the earlier Today row.
constexpr std::string_view k36_0[] = {"diese", "diesen", "dieser", "dieses", "diesem", "heute"};
constexpr std::string_view k37_0[] = {"nächste", "nächsten", "nächster", "nächstes", "kommende", "kommenden", "kommender", "kommendes"};
constexpr std::string_view k38_0[] = {"vor"};
constexpr std::string_view k39_0[] = {"nach"};
constexpr std::string_view k41_0[] = {"und"};
constexpr std::string_view k42_0[] = {"für"};
constexpr std::string_view k43_0[] = {"bis", "bis zum", "bis zur", "bis einschließlich"};
constexpr std::string_view k44_0[] = {"mal"};
constexpr std::string_view k45_0[] = {"halbe", "halben"};
constexpr std::string_view k46_0[] = {"eine", "einer"};
// Deadline openers range from single words to phrases that contain them, such as "bis", "bis
// spätestens" and "bis spätestens zum". Matching just the short one would leave the rest of the
// phrase in the remaining text.
constexpr std::string_view k47_0[] = {"bis", "bis zum", "bis zur", "bis spätestens", "bis spätestens zum", "spätestens", "spätestens am", "spätestens bis", "vor dem", "vor", "frist", "frist am", "fällig", "fällig am", "deadline"};
constexpr std::string_view k97_0[] = {"spätestens"};
constexpr std::string_view k85_0[] = {"am"};
// Openers that can stand before a bare day number, as in "am 15." or "bis zum 3.". k85_0 holds
// only "am", so the two lists differ in reach although they share that word.
constexpr std::string_view k86_0[] = {"am", "zum", "bis zum", "vor dem", "spätestens am", "bis spätestens zum", "frist am", "fällig am"};
constexpr std::string_view k50_0[] = {"um", "am", "ab", "bis", "im", "in", "vor", "für", "gegen", "zum", "spätestens"};
constexpr std::string_view k51_0[] = {"jeden", "jede", "jedes", "jeder", "alle"};
constexpr std::string_view k52_0[] = {"täglich"};
constexpr std::string_view k53_0[] = {"wöchentlich"};
constexpr std::string_view k54_0[] = {"zweiwöchentlich", "vierzehntägig"};
constexpr std::string_view k55_0[] = {"monatlich"};
constexpr std::string_view k56_0[] = {"vierteljährlich", "quartalsweise"};
constexpr std::string_view k57_0[] = {"jährlich"};
constexpr std::string_view k58_0[] = {"erledigung", "abschluss", "erledigt", "fertig"};
// "m" is metres here. Minutes are written "min" or "mins" in k15_2, so "5 m" is a length and "5
// min" a duration. "h" goes the other way and is an hour unit in k15_5.
constexpr std::string_view k59_0[] = {"kg", "g", "gramm", "kilo", "liter", "l", "ml", "stück", "packung", "packungen", "flasche", "flaschen", "dose", "dosen", "tasse", "tassen", "esslöffel", "teelöffel", "m", "meter", "cm", "mm", "km", "dutzend"};
constexpr std::string_view k60_0[] = {"personen", "leute", "mal", "euro", "prozent", "stück", "gäste", "grad"};
// After these nouns a number is a label, not a time or an amount: "raum 12", "kapitel 3".
constexpr std::string_view k61_0[] = {"version", "versionen", "kapitel", "abschnitt", "aufgabe", "übung", "abbildung", "raum", "punkt", "note", "schnitt", "seite", "artikel"};
// A ratio such as "maßstab 1:25" has the same shape as a clock time; the noun before it tells them
// apart.
constexpr std::string_view k62_0[] = {"verhältnis", "maßstab"};
constexpr std::string_view k66_0[] = {"heute", "morgen", "übermorgen", "am", "bis", "bis zum", "vor", "spätestens", "jeden", "jede", "alle", "nächste", "nächsten", "nächster", "nächstes", "kommenden", "diese", "diesen", "dieses", "täglich", "wöchentlich", "in", "um"};
constexpr std::string_view k67_0[] = {"machen", "planen", "erledigen", "bis", "vor"};
constexpr std::string_view k68_0[] = {"erinnere mich", "erinner mich", "erinnere mich daran", "erinner mich daran"};
// Words that place something ahead of an event, as in "eine stunde vorher". "vor" is also Before,
// DueLead, DateLead, DateCue, ScheduleLead and a stop word.
constexpr std::string_view k69_0[] = {"vorher", "früher", "davor", "vor", "vor dem", "vor der"};
constexpr std::string_view k70_0[] = {"am vortag", "tags zuvor"};
constexpr std::string_view k71_0[] = {"an", "dass", "daran"};
constexpr std::string_view k72_0[] = {"in", "jeden", "jede", "jedes", "alle", "um", "bis", "gegen"};
constexpr std::string_view k73_0[] = {"für", "ca", "circa", "etwa", "dauer"};
constexpr std::string_view k74_0[] = {"irgendwann", "eines tages", "irgendwann mal"};
constexpr std::string_view k75_0[] = {"später", "nachher"};
constexpr std::string_view k76_0[] = {"bald", "demnächst", "zeitnah"};
// TagKeyword values equal the list index, 0 to 5. Several of these words have another job
// elsewhere: "alarm" is also AlarmWord, "irgendwann" Someday, "später" Later and "heute" Today.
constexpr std::string_view k77_0[] = {"erinnern", "erinnerung", "erinnere"};
constexpr std::string_view k77_1[] = {"dringend", "alarm"};
constexpr std::string_view k77_2[] = {"irgendwann"};
constexpr std::string_view k77_3[] = {"später"};
constexpr std::string_view k77_4[] = {"heute"};
constexpr std::string_view k77_5[] = {"eingang"};
// EnergyWord levels run against the list index: k78_0 is bound to 4 and k78_4 to 0. Put a new word
// in the list whose row has the wanted level; "routine", for example, is in k78_3 and so has level
// 1.
constexpr std::string_view k78_0[] = {"zäh", "brocken", "schwer", "lästig", "papierkram", "admin"};
constexpr std::string_view k78_1[] = {"hoch", "tief", "fokus", "flow", "konzentriert"};
constexpr std::string_view k78_2[] = {"mittel", "mittlerer"};
constexpr std::string_view k78_3[] = {"wenig", "niedrig", "routine", "leise"};
constexpr std::string_view k78_4[] = {"schnell", "leicht", "erfolg", "sieg", "fix"};
constexpr std::string_view k79_0[] = {"abendessen", "party", "kino", "film", "konzert", "bar", "kneipe", "drinks", "feier", "abend"};
constexpr std::string_view k80_0[] = {"frühstück", "frühstücken", "aufwachen", "aufstehen", "wecker"};
constexpr std::string_view k63_0[] = {"nr", "nummer", "n°", "№"};
constexpr std::string_view k64_0[] = {"zahlen", "bezahlen", "kostet", "kosten", "preis", "betrag"};
constexpr std::string_view k82_0[] = {"alarm"};
constexpr std::string_view k83_0[] = {"mittagessen"};
// Entries omit the final full stop but keep inner ones, so "z.B." is stored as "z.b". "min",
// "std", "ca" and "nr" also have entries under other tags.
constexpr std::string_view k84_0[] = {"usw", "bzw", "ca", "dr", "hr", "fr", "nr", "str", "evtl", "inkl", "ggf", "z.b", "u.a", "d.h", "min", "std"};
// The whole phrase is one entry because its parts have readings of their own: "eine" is the number
// 1, "halbe" is Half and "stunde" is an hour unit. Read separately, they could suggest one hour
// instead of thirty minutes.
constexpr std::string_view k99_0[] = {"eine halbe stunde", "einer halben stunde", "halbe stunde"};
constexpr std::string_view k100_0[] = {"eine stunde", "einer stunde"};
// The greeting is listed whole because "morgen" alone carries a date or time of day. Adding bare
// "morgen" here would mark a meaningful word as filler. Many others, such as "am", "vor" and
// "alle", also have a tag of their own.
constexpr std::string_view k101_0[] = {"guten morgen", "der", "die", "das", "den", "dem", "des", "ein", "eine", "einen", "einem", "einer", "und", "oder", "mit", "für", "von", "zu", "im", "am", "an", "auf", "aus", "bei", "nach", "über", "unter", "vor", "mein", "meine", "dein", "deine", "sein", "seine", "ihr", "ihre", "unser", "es", "ist", "sind", "noch", "mal", "auch", "nur", "schon", "neu", "neue", "neuen", "alle", "machen"};
// EnergyTopic uses the same 0 to 4 scale as EnergyWord but is not in index order: k102_0 is 4,
// k102_1 is 0, k102_2 is 3 and k102_3 is 1. No topic list has level 2.
constexpr std::string_view k102_0[] = {"steuer", "steuern", "steuererklärung", "finanzamt", "versicherung", "krankenkasse", "reklamation", "erstattung", "beschwerde", "bußgeld", "anwalt", "hypothek", "schulden", "gericht", "visum", "reisepass", "kündigen", "kündigung", "vermieter", "behörde", "antrag", "formular"};
constexpr std::string_view k102_1[] = {"anrufen", "nachricht", "antworten", "email", "mail", "bestätigen", "zusagen", "bedanken", "sms"};
constexpr std::string_view k102_2[] = {"entwerfen", "schreiben", "recherchieren", "strategie", "vorbereiten", "präsentation", "lernen", "analysieren", "angebot", "bericht", "aufsatz", "konzept", "entwurf"};
constexpr std::string_view k102_3[] = {"putzen", "waschen", "wäsche", "abwasch", "spülen", "staubsaugen", "aufräumen", "gießen", "einkaufen", "einkauf", "müll", "fegen", "bügeln"};

// Joins each word list to its meaning. LexKind takes a tag and, where needed, a value and a form:
// Weekday 3 is "mi" or "mittwoch", and Unit 1, form 2 is "std" or "h". A word may occur in several
// rows, and the earlier row comes first in lookup, so "morgen" meets Tomorrow before DayPart.
// Moving a row can therefore change results even when no word changes.
constexpr LexiconEntry kEntries[] = {
    {LexKind(LexTag::Today), k0_0},
    {LexKind(LexTag::Tomorrow), k1_0},
    {LexKind(LexTag::Yesterday), k2_0},
    {LexKind(LexTag::DayAfterTomorrow), k3_0},
    {LexKind(LexTag::LaterToday), k4_0},
    {LexKind(LexTag::EndOfMonth), k6_0},
    {LexKind(LexTag::EndOfYear), k7_0},
    {LexKind(LexTag::EndOfDay), k8_0},
    {LexKind(LexTag::EndOf), k10_0},
    {LexKind(LexTag::MidOf), k11_0},
    {LexKind(LexTag::Weekday, 1, 0), k12_0},
    {LexKind(LexTag::Weekday, 2, 0), k12_1},
    {LexKind(LexTag::Weekday, 3, 0), k12_2},
    {LexKind(LexTag::Weekday, 4, 0), k12_3},
    {LexKind(LexTag::Weekday, 5, 0), k12_4},
    {LexKind(LexTag::Weekday, 6, 0), k12_5},
    {LexKind(LexTag::Weekday, 7, 0), k12_6},
    {LexKind(LexTag::WeekdayFull, 1, 0), k13_0},
    {LexKind(LexTag::WeekdayFull, 2, 0), k13_1},
    {LexKind(LexTag::WeekdayFull, 3, 0), k13_2},
    {LexKind(LexTag::WeekdayFull, 4, 0), k13_3},
    {LexKind(LexTag::WeekdayFull, 5, 0), k13_4},
    {LexKind(LexTag::WeekdayFull, 6, 0), k13_5},
    {LexKind(LexTag::WeekdayFull, 7, 0), k13_6},
    {LexKind(LexTag::WeekdayEvery, 1, 0), k98_0},
    {LexKind(LexTag::WeekdayEvery, 2, 0), k98_1},
    {LexKind(LexTag::WeekdayEvery, 3, 0), k98_2},
    {LexKind(LexTag::WeekdayEvery, 4, 0), k98_3},
    {LexKind(LexTag::WeekdayEvery, 5, 0), k98_4},
    {LexKind(LexTag::WeekdayEvery, 6, 0), k98_5},
    {LexKind(LexTag::WeekdayEvery, 7, 0), k98_6},
    {LexKind(LexTag::Month, 1, 0), k14_0},
    {LexKind(LexTag::Month, 2, 0), k14_1},
    {LexKind(LexTag::Month, 3, 0), k14_2},
    {LexKind(LexTag::Month, 4, 0), k14_3},
    {LexKind(LexTag::Month, 5, 0), k14_4},
    {LexKind(LexTag::Month, 6, 0), k14_5},
    {LexKind(LexTag::Month, 7, 0), k14_6},
    {LexKind(LexTag::Month, 8, 0), k14_7},
    {LexKind(LexTag::Month, 9, 0), k14_8},
    {LexKind(LexTag::Month, 10, 0), k14_9},
    {LexKind(LexTag::Month, 11, 0), k14_10},
    {LexKind(LexTag::Month, 12, 0), k14_11},
    {LexKind(LexTag::Unit, 0, 0), k15_0},
    {LexKind(LexTag::Unit, 0, 1), k15_1},
    {LexKind(LexTag::Unit, 0, 2), k15_2},
    {LexKind(LexTag::Unit, 1, 0), k15_3},
    {LexKind(LexTag::Unit, 1, 1), k15_4},
    {LexKind(LexTag::Unit, 1, 2), k15_5},
    {LexKind(LexTag::Unit, 2, 0), k15_6},
    {LexKind(LexTag::Unit, 2, 1), k15_7},
    {LexKind(LexTag::Unit, 3, 0), k15_8},
    {LexKind(LexTag::Unit, 3, 1), k15_9},
    {LexKind(LexTag::Unit, 4, 0), k15_10},
    {LexKind(LexTag::Unit, 4, 1), k15_11},
    {LexKind(LexTag::Unit, 5, 0), k15_12},
    {LexKind(LexTag::Unit, 5, 1), k15_13},
    {LexKind(LexTag::Unit, 6, 0), k15_14},
    {LexKind(LexTag::Unit, 6, 1), k15_15},
    {LexKind(LexTag::Weekend), k16_0},
    {LexKind(LexTag::Weekends), k17_0},
    {LexKind(LexTag::WorkingDay), k18_0},
    {LexKind(LexTag::WorkingDays), k19_0},
    {LexKind(LexTag::Workday), k20_0},
    {LexKind(LexTag::Workdays), k21_0},
    {LexKind(LexTag::NumberWord, 1, 0), k24_0},
    {LexKind(LexTag::NumberWord, 2, 0), k24_1},
    {LexKind(LexTag::NumberWord, 3, 0), k24_2},
    {LexKind(LexTag::NumberWord, 4, 0), k24_3},
    {LexKind(LexTag::NumberWord, 5, 0), k24_4},
    {LexKind(LexTag::NumberWord, 6, 0), k24_5},
    {LexKind(LexTag::NumberWord, 7, 0), k24_6},
    {LexKind(LexTag::NumberWord, 8, 0), k24_7},
    {LexKind(LexTag::NumberWord, 9, 0), k24_8},
    {LexKind(LexTag::NumberWord, 10, 0), k24_9},
    {LexKind(LexTag::NumberWord, 11, 0), k24_10},
    {LexKind(LexTag::NumberWord, 12, 0), k24_11},
    {LexKind(LexTag::Ordinal, 1, 0), k25_0},
    {LexKind(LexTag::Ordinal, 2, 0), k25_1},
    {LexKind(LexTag::Ordinal, 3, 0), k25_2},
    {LexKind(LexTag::Ordinal, 4, 0), k25_3},
    {LexKind(LexTag::Ordinal, 5, 0), k25_4},
    {LexKind(LexTag::Ordinal, 255, 0), k25_5},
    {LexKind(LexTag::DayOrdinal, 1, 0), k92_0},
    {LexKind(LexTag::DayPart, 0, 0), k26_0},
    {LexKind(LexTag::DayPart, 1, 0), k26_1},
    {LexKind(LexTag::DayPart, 2, 0), k26_2},
    {LexKind(LexTag::DayPart, 3, 0), k26_3},
    {LexKind(LexTag::DayPart, 4, 0), k26_4},
    {LexKind(LexTag::DayPart, 5, 0), k26_5},
    {LexKind(LexTag::DayPart, 7, 0), k26_6},
    {LexKind(LexTag::DayPart, 8, 0), k26_7},
    {LexKind(LexTag::AmPhrase), k89_0},
    {LexKind(LexTag::PmPhrase), k90_0},
    {LexKind(LexTag::OClock), k93_0},
    {LexKind(LexTag::HalfBefore), k94_0},
    {LexKind(LexTag::QuarterPast), k95_0},
    {LexKind(LexTag::QuarterTo), k96_0},
    {LexKind(LexTag::At), k29_0},
    {LexKind(LexTag::On), k30_0},
    {LexKind(LexTag::By), k31_0},
    {LexKind(LexTag::In), k32_0},
    {LexKind(LexTag::Article), k34_0},
    {LexKind(LexTag::Of), k35_0},
    {LexKind(LexTag::This), k36_0},
    {LexKind(LexTag::Next), k37_0},
    {LexKind(LexTag::Before), k38_0},
    {LexKind(LexTag::After), k39_0},
    {LexKind(LexTag::And), k41_0},
    {LexKind(LexTag::For), k42_0},
    {LexKind(LexTag::Until), k43_0},
    {LexKind(LexTag::Times), k44_0},
    {LexKind(LexTag::Half), k45_0},
    {LexKind(LexTag::IndefiniteArticle), k46_0},
    {LexKind(LexTag::DueLead), k47_0},
    {LexKind(LexTag::AtTheLatest), k97_0},
    {LexKind(LexTag::DayArticle), k85_0},
    {LexKind(LexTag::DayNumberLead), k86_0},
    {LexKind(LexTag::DateLead), k50_0},
    {LexKind(LexTag::Every), k51_0},
    {LexKind(LexTag::Daily), k52_0},
    {LexKind(LexTag::Weekly), k53_0},
    {LexKind(LexTag::Biweekly), k54_0},
    {LexKind(LexTag::Monthly), k55_0},
    {LexKind(LexTag::Quarterly), k56_0},
    {LexKind(LexTag::Yearly), k57_0},
    {LexKind(LexTag::Completion), k58_0},
    {LexKind(LexTag::MeasureUnit), k59_0},
    {LexKind(LexTag::CountNoun), k60_0},
    {LexKind(LexTag::ReferenceNoun), k61_0},
    {LexKind(LexTag::RatioNoun), k62_0},
    {LexKind(LexTag::DateCue), k66_0},
    {LexKind(LexTag::ScheduleLead), k67_0},
    {LexKind(LexTag::RemindMe), k68_0},
    {LexKind(LexTag::Early), k69_0},
    {LexKind(LexTag::DayBefore), k70_0},
    {LexKind(LexTag::RemindConnector), k71_0},
    {LexKind(LexTag::ReminderLead), k72_0},
    {LexKind(LexTag::EstimateLead), k73_0},
    {LexKind(LexTag::Someday), k74_0},
    {LexKind(LexTag::Later), k75_0},
    {LexKind(LexTag::Soon), k76_0},
    {LexKind(LexTag::TagKeyword, 0, 0), k77_0},
    {LexKind(LexTag::TagKeyword, 1, 0), k77_1},
    {LexKind(LexTag::TagKeyword, 2, 0), k77_2},
    {LexKind(LexTag::TagKeyword, 3, 0), k77_3},
    {LexKind(LexTag::TagKeyword, 4, 0), k77_4},
    {LexKind(LexTag::TagKeyword, 5, 0), k77_5},
    {LexKind(LexTag::EnergyWord, 4, 0), k78_0},
    {LexKind(LexTag::EnergyWord, 3, 0), k78_1},
    {LexKind(LexTag::EnergyWord, 2, 0), k78_2},
    {LexKind(LexTag::EnergyWord, 1, 0), k78_3},
    {LexKind(LexTag::EnergyWord, 0, 0), k78_4},
    {LexKind(LexTag::EveningCue), k79_0},
    {LexKind(LexTag::MorningCue), k80_0},
    {LexKind(LexTag::NumberSign), k63_0},
    {LexKind(LexTag::MoneyWord), k64_0},
    {LexKind(LexTag::AlarmWord), k82_0},
    {LexKind(LexTag::LunchCue), k83_0},
    {LexKind(LexTag::Abbreviation), k84_0},
    {LexKind(LexTag::HalfHour), k99_0},
    {LexKind(LexTag::OneHour), k100_0},
    {LexKind(LexTag::StopWord), k101_0},
    {LexKind(LexTag::EnergyTopic, 4, 0), k102_0},
    {LexKind(LexTag::EnergyTopic, 0, 0), k102_1},
    {LexKind(LexTag::EnergyTopic, 3, 0), k102_2},
    {LexKind(LexTag::EnergyTopic, 1, 0), k102_3},
};
// Stops the build if a row is added or dropped without updating the count. It does not notice
// swapped rows, a wrong value or a row bound to the wrong list.
static_assert(std::size(kEntries) == 167);

// Short German words, many of which are also English words with another sense, such as "gift",
// "bad", "hat" and "also". Some have tags in kEntries too: "do" and "mo" are weekdays and "um" is
// At.
constexpr std::string_view k_exclusive_words[] = {"die", "der", "das", "an", "am", "um", "will", "also", "man", "see", "rot", "hat", "war", "do", "mo", "tod", "so", "was", "wo", "bin", "fast", "art", "kind", "gift", "bad", "arm", "rat", "elf", "hut", "mist", "ring", "text", "fine"};
constexpr std::string_view k_ordinal_suffixes[] = {"."};
// The blanks at both ends are part of the match, so a separator is found only between whole words.
// " und dann noch " stands before its own prefix " und dann "; with the order reversed, a
// first-match scan would leave "noch" at the start of the next item.
constexpr std::string_view k_inline_separators[] = {" und dann noch ", " und danach ", " und außerdem ", " und dann ", " noch eine aufgabe ", " und noch "};
// These open a text, so they have no blank in front, but all except the form ending in a colon
// keep the one behind: "auch " cannot match inside a longer word. Longer forms again precede their
// prefixes.
constexpr std::string_view k_leading_separators[] = {"und dann noch ", "und dann ", "und danach ", "und außerdem ", "außerdem ", "noch eine aufgabe:", "noch eine aufgabe ", "und noch ", "auch "};
// Complete phrases with no blank at the end, since nothing has to follow them. The correction
// phrases below do end in a blank, because the replacement text comes next.
constexpr std::string_view k_cancel_phrases[] = {"vergiss das", "vergiss es", "streich das", "lösch das", "doch nicht"};
// Commas are matched literally, so "ich meine, " and "ich meine " are both needed. Taking "nein,
// lieber " off "nein, lieber freitag" leaves just "freitag" to be read as the new value.
constexpr std::string_view k_correction_phrases[] = {"nein, lieber ", "nein lieber ", "nein, doch ", "nein, warte, ", "nein warte ", "ändere das auf ", "mach daraus ", "ich meine, ", "ich meine ", "eigentlich, ", "eigentlich ", "warte, ", "lieber "};

}  // namespace

// Fields are filled by position, so the seven empty braces hold places and must stay. The six
// flags at the end are all bool; swapping two still compiles, and only the trailing comments tell
// them apart. decimal_comma fits the German "1,5", and ordinal_dot goes with the "." suffix, as in
// "3." for third. A const object at namespace scope has internal linkage unless an earlier
// declaration makes it extern, so other sources can only link to it if such a declaration is
// visible here.
const LexiconData kGermanLexicon = {
    kEntries,
    k_exclusive_words,
    k_ordinal_suffixes,
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    k_inline_separators,
    k_leading_separators,
    k_cancel_phrases,
    k_correction_phrases,
    3,
    false,  // split_compounds
    true,  // fold_accents
    true,  // merge_phrases
    false,  // hour_letter_times
    true,  // decimal_comma
    true,  // ordinal_dot
};

}  // namespace orvane::nlp::detail
