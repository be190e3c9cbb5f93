// The English word lists of the brain dump's line splitter: fillers,
// subordinators and the abbreviations a full stop does not end.
#include "offline/line_splitting_words.hpp"

namespace orvane::ai::offline {

namespace {

// Entries in these lists are lowercase, because they are compared exactly.
constexpr std::string_view fillers[] = {"ok",   "so",    "oh",    "um",     "hi",     "ugh",    "hmm",    "yes",
                                        "hey",  "and",   "okay",  "well",   "next",   "then",   "also",   "first",
                                        "third", "right", "hello", "second", "anyway", "alright"};
// Only the first word of a clause before a weak break is looked up here.
constexpr std::string_view subordinators[] = {"if",    "as",     "at",     "in",      "on",       "by",
                                              "for",   "when",   "once",   "from",    "with",     "after",
                                              "while", "since",  "until",  "before",  "unless",   "though",
                                              "during", "because", "whenever", "although"};
// Entries have no final stop, since find_breaks looks up the word before it: "e.g." arrives as
// "e.g".
constexpr std::string_view abbreviations[] = {"dr",  "dra", "mr",  "mrs", "ms",  "mx",   "prof",   "rev",
                                              "gen", "col", "capt", "sen", "sgt", "st",   "mt",     "ft",
                                              "fr",  "sr",  "sra", "srta", "jr",  "vs",   "e.g",    "eg",
                                              "i.e", "ie",  "cf",  "approx", "dept"};
// "may" is not listed, so a stop after it gets kind 0 even before a digit.
constexpr std::string_view months[] = {"jan", "feb", "mar", "apr", "jun", "jul",
                                       "aug", "sep", "oct", "nov", "dec", "sept"};
// Some entries, such as "no", are also ordinary words that can end a sentence, so a cut stays
// possible.
constexpr std::string_view soft_abbreviations[] = {"etc", "inc", "ltd", "ave", "hwy", "apt", "ste",
                                                   "corp", "blvd", "co", "rd", "no", "lb", "oz"};

}  // namespace

const LineSplittingWords& line_splitting_words() {
    // The order must follow the fields of the struct. All five share one type, so a swapped pair
    // would still compile.
    static constexpr LineSplittingWords words{fillers, subordinators, abbreviations, months, soft_abbreviations};
    return words;
}

}  // namespace orvane::ai::offline
