// The English capture lexicon. Generated from the word tables; entry order matters
// (it decides lookup order and the first word of a kind).
#include "lexicon/lexicon_data.hpp"

namespace orvane::nlp::detail {
namespace {

// Supplies the English vocabulary as constant data and publishes it through one object,
// kEnglishLexicon. Each numbered array holds spellings that share a meaning, and kEntries pairs
// the array with a LexKind whose tag, plus numbers where needed, states that meaning. Suffixes,
// separators and spoken phrases bypass kEntries and fill their own slots in the final object. No
// matching happens here, so an edit takes effect through a spelling, the order of a list or the
// slot a list is put in. The same word may stand under several tags, which leaves the choice to
// the code that reads the data.
constexpr std::string_view k0_0[] = {"today"};
constexpr std::string_view k1_0[] = {"tomorrow", "tmrw", "tmw", "tmr"};
constexpr std::string_view k2_0[] = {"yesterday"};
constexpr std::string_view k3_0[] = {"day after tomorrow", "the day after tomorrow"};
constexpr std::string_view k4_0[] = {"later today"};
constexpr std::string_view k5_0[] = {"eow"};
constexpr std::string_view k6_0[] = {"eom"};
constexpr std::string_view k7_0[] = {"eoy"};
// The spelled-out "close of business" carries EndOfDay, while the short "cob" in the next array
// has a tag of its own. Both "end of day" and "end of the day" are listed because the phrases are
// stored literally, article included.
constexpr std::string_view k8_0[] = {"eod", "end of day", "end of business", "close of day", "close of business", "end of the day", "close of the day"};
constexpr std::string_view k9_0[] = {"cob"};
// This is also the opening of "end of day" and "end of business" in k8_0. A reader that settled
// for the shorter phrase would be left with a loose "day" or "business".
constexpr std::string_view k10_0[] = {"end of"};
constexpr std::string_view k11_0[] = {"mid"};
// Short and full weekday names share one entry per day, numbered in kEntries from 1 for Monday to
// 7 for Sunday. For example, "tues" sits in the second array and so becomes Weekday 2.
constexpr std::string_view k12_0[] = {"mon", "monday"};
constexpr std::string_view k12_1[] = {"tue", "tues", "tuesday"};
constexpr std::string_view k12_2[] = {"wed", "weds", "wednesday"};
constexpr std::string_view k12_3[] = {"thu", "thur", "thurs", "thursday"};
constexpr std::string_view k12_4[] = {"fri", "friday"};
constexpr std::string_view k12_5[] = {"sat", "saturday"};
constexpr std::string_view k12_6[] = {"sun", "sunday"};
// Repeats the weekdays with full names alone, under the separate tag WeekdayFull and the same 1 to
// 7 numbering. This lets a rule accept "saturday" but refuse "sat", which is also an ordinary
// verb. A new abbreviation therefore belongs in the k12 arrays and not here.
constexpr std::string_view k13_0[] = {"monday"};
constexpr std::string_view k13_1[] = {"tuesday"};
constexpr std::string_view k13_2[] = {"wednesday"};
constexpr std::string_view k13_3[] = {"thursday"};
constexpr std::string_view k13_4[] = {"friday"};
constexpr std::string_view k13_5[] = {"saturday"};
constexpr std::string_view k13_6[] = {"sunday"};
constexpr std::string_view k14_0[] = {"jan", "january"};
constexpr std::string_view k14_1[] = {"feb", "february"};
constexpr std::string_view k14_2[] = {"mar", "march"};
constexpr std::string_view k14_3[] = {"apr", "april"};
// "may" is both the month and a common verb, much as "march", "sun" and "sat" have second
// meanings. A hit in these arrays is therefore not proof of a date without the words around it.
constexpr std::string_view k14_4[] = {"may"};
constexpr std::string_view k14_5[] = {"jun", "june"};
constexpr std::string_view k14_6[] = {"jul", "july"};
constexpr std::string_view k14_7[] = {"aug", "august"};
constexpr std::string_view k14_8[] = {"sep", "sept", "september"};
constexpr std::string_view k14_9[] = {"oct", "october"};
constexpr std::string_view k14_10[] = {"nov", "november"};
constexpr std::string_view k14_11[] = {"dec", "december"};
// Units are split by form as well as by length, because kEntries gives each form its own second
// number: 0 for the singular, 1 for the plural, 2 for abbreviations and 3 for a single letter.
// "hours" thus becomes Unit 1, 1 and "hrs" becomes Unit 1, 2. Merging two arrays would lose that
// distinction.
constexpr std::string_view k15_0[] = {"minute"};
constexpr std::string_view k15_1[] = {"minutes"};
constexpr std::string_view k15_2[] = {"min", "mins"};
// A lone "m" means minutes here, and months use "mo" instead, so the two units do not collide. The
// same letter is also listed in k59_0 among the measures, so "5 m" matches two kinds.
constexpr std::string_view k15_3[] = {"m"};
constexpr std::string_view k15_4[] = {"hour"};
constexpr std::string_view k15_5[] = {"hours"};
constexpr std::string_view k15_6[] = {"hr", "hrs"};
constexpr std::string_view k15_7[] = {"h"};
constexpr std::string_view k15_8[] = {"day"};
constexpr std::string_view k15_9[] = {"days"};
// Days have a single letter but no longer abbreviation, so kEntries jumps from form 1 to form 3
// for this unit. The gap is part of the numbering and must not be closed up.
constexpr std::string_view k15_10[] = {"d"};
constexpr std::string_view k15_11[] = {"week"};
constexpr std::string_view k15_12[] = {"weeks"};
constexpr std::string_view k15_13[] = {"wk", "wks"};
constexpr std::string_view k15_14[] = {"w"};
constexpr std::string_view k15_15[] = {"month"};
constexpr std::string_view k15_16[] = {"months"};
constexpr std::string_view k15_17[] = {"mo"};
constexpr std::string_view k15_18[] = {"quarter"};
constexpr std::string_view k15_19[] = {"quarters"};
constexpr std::string_view k15_20[] = {"year"};
constexpr std::string_view k15_21[] = {"years"};
constexpr std::string_view k15_22[] = {"yr", "yrs"};
constexpr std::string_view k16_0[] = {"weekend"};
constexpr std::string_view k17_0[] = {"weekends"};
// "weekday" maps to WorkingDay and "workday" to Workday, so the two spellings stay
// distinguishable. "work" and "business" are entries of their own, and no array holds "business
// day" as a phrase.
constexpr std::string_view k18_0[] = {"weekday"};
constexpr std::string_view k19_0[] = {"weekdays"};
constexpr std::string_view k20_0[] = {"workday"};
constexpr std::string_view k21_0[] = {"workdays"};
constexpr std::string_view k22_0[] = {"work"};
constexpr std::string_view k23_0[] = {"business"};
// The articles count as 1, so "a week" and "one week" give the same number. They also appear in
// k46_0 under IndefiniteArticle, for rules that must tell an article from a counted "one".
constexpr std::string_view k24_0[] = {"a", "an", "one"};
constexpr std::string_view k24_1[] = {"two"};
constexpr std::string_view k24_2[] = {"three"};
constexpr std::string_view k24_3[] = {"four"};
constexpr std::string_view k24_4[] = {"five"};
constexpr std::string_view k24_5[] = {"six"};
constexpr std::string_view k24_6[] = {"seven"};
constexpr std::string_view k24_7[] = {"eight"};
constexpr std::string_view k24_8[] = {"nine"};
constexpr std::string_view k24_9[] = {"ten"};
constexpr std::string_view k24_10[] = {"eleven"};
constexpr std::string_view k24_11[] = {"twelve"};
constexpr std::string_view k24_12[] = {"thirteen"};
constexpr std::string_view k24_13[] = {"fourteen"};
constexpr std::string_view k24_14[] = {"fifteen"};
constexpr std::string_view k24_15[] = {"sixteen"};
constexpr std::string_view k24_16[] = {"seventeen"};
constexpr std::string_view k24_17[] = {"eighteen"};
constexpr std::string_view k24_18[] = {"nineteen"};
constexpr std::string_view k24_19[] = {"twenty"};
// Compound numbers are stored whole with their hyphen, so "twenty-one" is one entry worth 21. A
// spelling with a space, "twenty one", is not in the table as a unit. The list ends at 31, the
// highest day number in a month.
constexpr std::string_view k24_20[] = {"twenty-one"};
constexpr std::string_view k24_21[] = {"twenty-two"};
constexpr std::string_view k24_22[] = {"twenty-three"};
constexpr std::string_view k24_23[] = {"twenty-four"};
constexpr std::string_view k24_24[] = {"twenty-five"};
constexpr std::string_view k24_25[] = {"twenty-six"};
constexpr std::string_view k24_26[] = {"twenty-seven"};
constexpr std::string_view k24_27[] = {"twenty-eight"};
constexpr std::string_view k24_28[] = {"twenty-nine"};
constexpr std::string_view k24_29[] = {"thirty"};
constexpr std::string_view k24_30[] = {"thirty-one"};
constexpr std::string_view k25_0[] = {"first", "1st"};
constexpr std::string_view k25_1[] = {"second", "2nd"};
constexpr std::string_view k25_2[] = {"third", "3rd"};
constexpr std::string_view k25_3[] = {"fourth", "4th"};
constexpr std::string_view k25_4[] = {"fifth", "5th"};
// "last" has no fixed position, since a month may hold four or five of a given weekday. kEntries
// gives it 255, far outside the real ordinals 1 to 5, and code that does arithmetic on the ordinal
// has to handle that value first.
constexpr std::string_view k25_5[] = {"last"};
constexpr std::string_view k26_0[] = {"morning"};
constexpr std::string_view k26_1[] = {"afternoon"};
constexpr std::string_view k26_2[] = {"evening"};
constexpr std::string_view k26_3[] = {"night"};
// "tonight" is kept apart from "night" because it names the day as well as the part of the day. In
// kEntries they are DayPart 4 and DayPart 3.
constexpr std::string_view k26_4[] = {"tonight"};
constexpr std::string_view k26_5[] = {"noon"};
constexpr std::string_view k26_6[] = {"midday"};
constexpr std::string_view k26_7[] = {"lunch", "lunchtime"};
constexpr std::string_view k26_8[] = {"midnight"};
constexpr std::string_view k27_0[] = {"am"};
constexpr std::string_view k28_0[] = {"pm"};
constexpr std::string_view k29_0[] = {"at"};
constexpr std::string_view k30_0[] = {"on"};
constexpr std::string_view k31_0[] = {"by"};
constexpr std::string_view k32_0[] = {"in"};
// The two-word form has its own tag, so "in the morning" can be told from "in 3 days", where "in"
// introduces a length of time.
constexpr std::string_view k33_0[] = {"in the"};
constexpr std::string_view k34_0[] = {"the"};
constexpr std::string_view k35_0[] = {"of"};
constexpr std::string_view k36_0[] = {"this"};
constexpr std::string_view k37_0[] = {"next"};
constexpr std::string_view k38_0[] = {"before"};
constexpr std::string_view k39_0[] = {"after"};
constexpr std::string_view k40_0[] = {"other"};
constexpr std::string_view k41_0[] = {"and"};
constexpr std::string_view k42_0[] = {"for"};
constexpr std::string_view k43_0[] = {"until", "till", "til"};
constexpr std::string_view k44_0[] = {"time", "times"};
constexpr std::string_view k45_0[] = {"half"};
// "an" comes before "a" here but after it in k24_0. As the first word of a kind is significant,
// the two lists should not be brought into line with each other.
constexpr std::string_view k46_0[] = {"an", "a"};
// "before" appears in five kinds: Before, DueLead, DateLead, ScheduleLead and Early. Removing it
// from one list changes that one reading and leaves the other four, so each role has to be edited
// separately.
constexpr std::string_view k47_0[] = {"due", "by", "before", "deadline"};
constexpr std::string_view k48_0[] = {"do", "on", "for"};
constexpr std::string_view k49_0[] = {"plan for"};
constexpr std::string_view k50_0[] = {"at", "by", "due", "on", "in", "before", "until", "till", "starting", "from"};
constexpr std::string_view k51_0[] = {"every", "each"};
constexpr std::string_view k52_0[] = {"daily"};
constexpr std::string_view k53_0[] = {"weekly"};
constexpr std::string_view k54_0[] = {"biweekly", "fortnightly"};
constexpr std::string_view k55_0[] = {"monthly"};
constexpr std::string_view k56_0[] = {"quarterly"};
constexpr std::string_view k57_0[] = {"yearly", "annually"};
constexpr std::string_view k58_0[] = {"done", "completion", "complete", "completed", "completing", "finishing", "finished"};
// These words mark the number in front of them as an amount, so that "2 cups" need not be taken
// for a time or a date. "of" and "percent" are included although neither is a unit, which covers
// wording such as "3 of 5" and "20 percent".
constexpr std::string_view k59_0[] = {"cup", "cups", "yard", "yards", "yd", "inch", "inches", "ft", "foot", "feet", "lb", "lbs", "pound", "pounds", "kg", "g", "gram", "grams", "oz", "ounce", "ounces", "tsp", "tbsp", "teaspoon", "teaspoons", "tablespoon", "tablespoons", "mile", "miles", "km", "m", "cm", "mm", "gallon", "gallons", "liter", "liters", "litre", "litres", "l", "ml", "pint", "pints", "quart", "quarts", "dozen", "of", "percent", "pc", "pcs", "piece", "pieces", "slice", "slices"};
constexpr std::string_view k60_0[] = {"percent", "people"};
// Words here give a following number the role of a label, as in "room 12" or "chapter 3", where 12
// and 3 are neither hours nor days. The product names near the end do the same for release
// numbers.
constexpr std::string_view k61_0[] = {"version", "versions", "v", "chapter", "section", "exercise", "figure", "room", "page", "pages", "pg", "article", "clause", "item", "question", "gate", "platform", "ubuntu", "android", "node", "python"};
constexpr std::string_view k62_0[] = {"ratio", "score", "odds"};
// The cue list repeats words that already have precise tags, such as "today" and "by". It answers
// the broader question of whether scheduling language is present, so a word added to a precise
// list is not picked up here by itself.
constexpr std::string_view k66_0[] = {"today", "tomorrow", "tmrw", "tonight", "due", "by", "on", "every", "next", "this", "daily", "weekly"};
constexpr std::string_view k67_0[] = {"do", "plan", "on", "for", "by", "due", "before", "deadline"};
constexpr std::string_view k68_0[] = {"remind me"};
constexpr std::string_view k69_0[] = {"before", "early", "earlier", "ahead"};
constexpr std::string_view k71_0[] = {"to"};
constexpr std::string_view k72_0[] = {"in", "every", "at", "by"};
constexpr std::string_view k73_0[] = {"for", "est"};
constexpr std::string_view k74_0[] = {"someday", "eventually"};
constexpr std::string_view k75_0[] = {"later"};
constexpr std::string_view k76_0[] = {"soon", "sometime", "nextish"};
// Tag keywords are single words without spaces, numbered 0 to 5 by kEntries. "someday", "later"
// and "today" occur elsewhere as date words too, so the same text can be a tag or a time depending
// on where it is found.
constexpr std::string_view k77_0[] = {"remind", "reminder"};
constexpr std::string_view k77_1[] = {"urgent", "alarm"};
constexpr std::string_view k77_2[] = {"someday"};
constexpr std::string_view k77_3[] = {"later"};
constexpr std::string_view k77_4[] = {"today"};
constexpr std::string_view k77_5[] = {"inbox"};
// The five energy arrays run from the most demanding to the least, and kEntries numbers them
// downwards: "dread" is 4, "deep" 3, "med" 2, "chore" 1 and "easy" 0. The array suffix is
// therefore not the level.
constexpr std::string_view k78_0[] = {"heavy", "deepwork", "drain", "admin", "dread"};
constexpr std::string_view k78_1[] = {"high", "deep", "focus"};
constexpr std::string_view k78_2[] = {"medium", "med"};
constexpr std::string_view k78_3[] = {"low", "routine", "chore"};
constexpr std::string_view k78_4[] = {"quick", "easy", "micro", "win"};
// "evening" and "night" are listed both here and as DayPart words. The other words, such as
// "dinner", name no hour themselves but hint at the later half of the day, which can help to
// settle an hour written without am or pm.
constexpr std::string_view k79_0[] = {"dinner", "supper", "drinks", "party", "movie", "concert", "bar", "pub", "gig", "evening", "night"};
constexpr std::string_view k80_0[] = {"breakfast", "brunch", "wake", "sunrise", "morning"};
constexpr std::string_view k81_0[] = {"standup", "stand-up"};
// Three look-alike signs are spelled out because they are different characters: n with a degree
// sign, n with a masculine ordinal sign, and the single numero character. Dropping one would leave
// that typed form unmatched.
constexpr std::string_view k63_0[] = {"no", "nr", "num", "number", "n°", "nº", "№"};
constexpr std::string_view k64_0[] = {"pay", "pays", "paid", "cost", "costs", "price", "owe", "owes", "spend", "spent", "tip", "total", "worth"};
constexpr std::string_view k82_0[] = {"alarm", "alarms"};
constexpr std::string_view k83_0[] = {"lunch"};
// Abbreviations are stored without their closing full stop but keep inner ones, so "e.g." is
// represented as "e.g". A new entry should follow the same form.
constexpr std::string_view k84_0[] = {"etc", "e.g", "i.e", "vs", "mr", "mrs", "ms", "dr", "st", "jr", "sr", "inc", "ltd", "co", "approx"};
// Complete phrases are needed because the pieces mean other things by themselves: "half" has its
// own tag, "an" counts as 1 and "hour" is a unit. Read piecemeal, "half an hour" could yield one
// hour instead of 30 minutes.
constexpr std::string_view k99_0[] = {"half an hour", "a half hour", "half hour"};
constexpr std::string_view k100_0[] = {"an hour", "one hour"};
constexpr std::string_view k101_0[] = {"the", "and", "for", "with", "from", "about", "into", "onto", "this", "that", "then", "than", "some", "our", "your", "their", "out", "off", "over", "get", "got", "make", "new", "all", "any", "can", "will", "just", "need", "needs", "remember", "really", "more", "also", "again"};
// "taxe" and "dishe" are not typing errors to tidy up. They are what remains of "taxes" and
// "dishes" when the plural "s" from k_plural_suffixes is taken off, and without them those plurals
// would not reduce to a listed word.
constexpr std::string_view k102_0[] = {"tax", "taxe", "insurance", "dispute", "appeal", "claim", "refund", "complaint", "irs", "mortgage", "lawyer", "visa", "passport", "debt", "court", "fine", "penalty", "overdue", "landlord", "cancel"};
// The topic arrays do not follow the order of their levels: kEntries assigns 4, 0, 3 and 1 in
// turn. "call" is therefore 0, although its array comes second, and no topic array has level 2.
constexpr std::string_view k102_1[] = {"call", "text", "reply", "email", "ring", "phone", "message", "rsvp", "confirm", "ping", "thank"};
constexpr std::string_view k102_2[] = {"draft", "design", "write", "research", "architecture", "strategy", "prepare", "presentation", "slide", "study", "outline", "analyze", "analyse", "refactor", "proposal", "essay", "report"};
constexpr std::string_view k102_3[] = {"clean", "laundry", "dishe", "dish", "vacuum", "tidy", "water", "grocery", "trash", "fold", "sweep", "iron", "wash", "mop", "recycling"};

// The link between spelling and meaning lives here and not in the array names. Numbering depends
// on the tag: weekdays and months start at 1, while units, day parts, tag keywords and energy
// levels start at 0. For example, "sept" is in k14_8 but becomes Month 9. Pairing an array with
// the wrong LexKind still compiles, because every word array has the same element type.
constexpr LexiconEntry kEntries[] = {
    {LexKind(LexTag::Today), k0_0},
    {LexKind(LexTag::Tomorrow), k1_0},
    {LexKind(LexTag::Yesterday), k2_0},
    {LexKind(LexTag::DayAfterTomorrow), k3_0},
    {LexKind(LexTag::LaterToday), k4_0},
    {LexKind(LexTag::EndOfWeek), k5_0},
    {LexKind(LexTag::EndOfMonth), k6_0},
    {LexKind(LexTag::EndOfYear), k7_0},
    {LexKind(LexTag::EndOfDay), k8_0},
    {LexKind(LexTag::CloseOfBusiness), k9_0},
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
    {LexKind(LexTag::Unit, 0, 3), k15_3},
    {LexKind(LexTag::Unit, 1, 0), k15_4},
    {LexKind(LexTag::Unit, 1, 1), k15_5},
    {LexKind(LexTag::Unit, 1, 2), k15_6},
    {LexKind(LexTag::Unit, 1, 3), k15_7},
    {LexKind(LexTag::Unit, 2, 0), k15_8},
    {LexKind(LexTag::Unit, 2, 1), k15_9},
    {LexKind(LexTag::Unit, 2, 3), k15_10},
    {LexKind(LexTag::Unit, 3, 0), k15_11},
    {LexKind(LexTag::Unit, 3, 1), k15_12},
    {LexKind(LexTag::Unit, 3, 2), k15_13},
    {LexKind(LexTag::Unit, 3, 3), k15_14},
    {LexKind(LexTag::Unit, 4, 0), k15_15},
    {LexKind(LexTag::Unit, 4, 1), k15_16},
    {LexKind(LexTag::Unit, 4, 2), k15_17},
    {LexKind(LexTag::Unit, 5, 0), k15_18},
    {LexKind(LexTag::Unit, 5, 1), k15_19},
    {LexKind(LexTag::Unit, 6, 0), k15_20},
    {LexKind(LexTag::Unit, 6, 1), k15_21},
    {LexKind(LexTag::Unit, 6, 2), k15_22},
    {LexKind(LexTag::Weekend), k16_0},
    {LexKind(LexTag::Weekends), k17_0},
    {LexKind(LexTag::WorkingDay), k18_0},
    {LexKind(LexTag::WorkingDays), k19_0},
    {LexKind(LexTag::Workday), k20_0},
    {LexKind(LexTag::Workdays), k21_0},
    {LexKind(LexTag::Work), k22_0},
    {LexKind(LexTag::Business), k23_0},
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
    {LexKind(LexTag::NumberWord, 13, 0), k24_12},
    {LexKind(LexTag::NumberWord, 14, 0), k24_13},
    {LexKind(LexTag::NumberWord, 15, 0), k24_14},
    {LexKind(LexTag::NumberWord, 16, 0), k24_15},
    {LexKind(LexTag::NumberWord, 17, 0), k24_16},
    {LexKind(LexTag::NumberWord, 18, 0), k24_17},
    {LexKind(LexTag::NumberWord, 19, 0), k24_18},
    {LexKind(LexTag::NumberWord, 20, 0), k24_19},
    {LexKind(LexTag::NumberWord, 21, 0), k24_20},
    {LexKind(LexTag::NumberWord, 22, 0), k24_21},
    {LexKind(LexTag::NumberWord, 23, 0), k24_22},
    {LexKind(LexTag::NumberWord, 24, 0), k24_23},
    {LexKind(LexTag::NumberWord, 25, 0), k24_24},
    {LexKind(LexTag::NumberWord, 26, 0), k24_25},
    {LexKind(LexTag::NumberWord, 27, 0), k24_26},
    {LexKind(LexTag::NumberWord, 28, 0), k24_27},
    {LexKind(LexTag::NumberWord, 29, 0), k24_28},
    {LexKind(LexTag::NumberWord, 30, 0), k24_29},
    {LexKind(LexTag::NumberWord, 31, 0), k24_30},
    {LexKind(LexTag::Ordinal, 1, 0), k25_0},
    {LexKind(LexTag::Ordinal, 2, 0), k25_1},
    {LexKind(LexTag::Ordinal, 3, 0), k25_2},
    {LexKind(LexTag::Ordinal, 4, 0), k25_3},
    {LexKind(LexTag::Ordinal, 5, 0), k25_4},
    {LexKind(LexTag::Ordinal, 255, 0), k25_5},
    {LexKind(LexTag::DayPart, 0, 0), k26_0},
    {LexKind(LexTag::DayPart, 1, 0), k26_1},
    {LexKind(LexTag::DayPart, 2, 0), k26_2},
    {LexKind(LexTag::DayPart, 3, 0), k26_3},
    {LexKind(LexTag::DayPart, 4, 0), k26_4},
    {LexKind(LexTag::DayPart, 5, 0), k26_5},
    {LexKind(LexTag::DayPart, 6, 0), k26_6},
    {LexKind(LexTag::DayPart, 7, 0), k26_7},
    {LexKind(LexTag::DayPart, 8, 0), k26_8},
    {LexKind(LexTag::Am), k27_0},
    {LexKind(LexTag::Pm), k28_0},
    {LexKind(LexTag::At), k29_0},
    {LexKind(LexTag::On), k30_0},
    {LexKind(LexTag::By), k31_0},
    {LexKind(LexTag::In), k32_0},
    {LexKind(LexTag::InThe), k33_0},
    {LexKind(LexTag::Article), k34_0},
    {LexKind(LexTag::Of), k35_0},
    {LexKind(LexTag::This), k36_0},
    {LexKind(LexTag::Next), k37_0},
    {LexKind(LexTag::Before), k38_0},
    {LexKind(LexTag::After), k39_0},
    {LexKind(LexTag::Other), k40_0},
    {LexKind(LexTag::And), k41_0},
    {LexKind(LexTag::For), k42_0},
    {LexKind(LexTag::Until), k43_0},
    {LexKind(LexTag::Times), k44_0},
    {LexKind(LexTag::Half), k45_0},
    {LexKind(LexTag::IndefiniteArticle), k46_0},
    {LexKind(LexTag::DueLead), k47_0},
    {LexKind(LexTag::DoLead), k48_0},
    {LexKind(LexTag::PlanFor), k49_0},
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
    {LexKind(LexTag::StandupCue), k81_0},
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
// Guards against an entry being lost or added unnoticed: one extra line makes the size 188 and
// stops the build until the number is changed too. It checks the count alone, so a swapped tag or
// a missing word passes.
static_assert(std::size(kEntries) == 187);

// k25 spells out numeric ordinals up to "5th" only. These endings cover the rest by shape, so
// "21st" can be read as 21 plus "st" without an entry for each day.
constexpr std::string_view k_ordinal_suffixes[] = {"st", "nd", "rd", "th"};
constexpr std::string_view k_plural_suffixes[] = {"s"};
// Longer endings come before the shorter ones they contain. Trying "h" first on "2hrs" would be no
// match at the end of the text, or would leave "rs" behind when read from the digits, so the order
// should be kept.
constexpr std::string_view k_hour_suffixes[] = {"hrs", "hr", "h"};
constexpr std::string_view k_minute_suffixes[] = {"mins", "min", "m"};
// The one-letter forms allow compact times such as "7a" and "7p". They are suffixes and not
// entries, which keeps a free-standing "a" available as the article.
constexpr std::string_view k_am_suffixes[] = {"am", "a"};
constexpr std::string_view k_pm_suffixes[] = {"pm", "p"};
// Each separator has a space at both ends, so it matches between whole words and takes the
// surrounding blanks with it. Cutting "buy milk and then add call the bank" at the first one gives
// "buy milk" and "call the bank". A plain " and " is left out, so "bread and butter" stays in one
// piece.
constexpr std::string_view k_inline_separators[] = {" and then add ", " another task ", " and add ", " also add ", " plus add "};
// These are the same markers for the start of a text, hence no space in front. "another task:" has
// a form with a colon here that the inline list lacks.
constexpr std::string_view k_leading_separators[] = {"and then add ", "another task:", "another task ", "and add ", "also add ", "plus add "};
// Cancel phrases end without a space, unlike the corrections below, because nothing has to follow
// them.
constexpr std::string_view k_cancel_phrases[] = {"never mind that", "nevermind that", "scratch that"};
// Longer phrases precede the shorter ones that begin them. For "actually, make that 5pm" the full
// phrase leaves "5pm", whereas an earlier "actually, " would leave "make that 5pm". The trailing
// space keeps a phrase from matching inside a longer word. A bare "wait " without a comma is
// absent, so "wait for delivery" is not a correction.
constexpr std::string_view k_correction_phrases[] = {"no, wait, make that ", "no wait make that ", "actually, make that ", "actually make that ", "actually, change that to ", "actually change that to ", "wait, make that ", "wait make that ", "i mean, make that ", "i mean make that ", "change that to ", "make that ", "no, wait, ", "no wait, ", "no wait ", "actually, ", "actually ", "i mean, ", "i mean ", "wait, "};

}  // namespace

// Slots are filled by position, so this order must agree with the declaration of LexiconData. The
// compiler cannot catch every slip: the hour and minute lists are both arrays of three, and the am
// and pm lists both arrays of two, so swapping either pair still compiles. The empty braces stand
// where Spanish supplies exclusive words, infinitive endings and clitic pronouns, and they must
// stay to keep later values in place.
const LexiconData kEnglishLexicon = {
    kEntries,
    {},
    k_ordinal_suffixes,
    k_plural_suffixes,
    {},
    {},
    k_hour_suffixes,
    k_minute_suffixes,
    k_am_suffixes,
    k_pm_suffixes,
    k_inline_separators,
    k_leading_separators,
    k_cancel_phrases,
    k_correction_phrases,
    0,
    false,  // split_compounds
    false,  // fold_accents
    false,  // merge_phrases
    false,  // hour_letter_times
    false,  // decimal_comma
    false,  // ordinal_dot
};

}  // namespace orvane::nlp::detail
