/*
 * Strips wording such as "should take about" from the end of a title once the estimate it
 * introduced has been taken out. The title and the text that stood before the estimate are
 * shortened in step, and a phrase is cut only while both end with it, so title words that didn't
 * lead into the estimate stay. If nothing matches, or nothing would be left, the title comes back
 * unchanged.
 */
#include "offline/estimate_lead_in.hpp"

#include <algorithm>
#include <vector>

#include "orvane/base/unicode.hpp"

namespace orvane::ai::offline {

namespace {

using Phrases = std::span<const std::string_view>;

// Lower case, longer phrases first where one ends another.
constexpr std::string_view english[] = {
    "it will take", "it'll take", "it takes", "that takes", "which takes", "will take", "should take",
    "would take", "might take", "may take", "takes about", "takes around", "takes roughly", "takes maybe",
    "takes", "take", "for about", "for around", "about", "around", "roughly", "approximately", "approx",
    "maybe", "for"};
constexpr std::string_view spanish[] = {"tarda unos", "tarda unas", "tarda", "lleva unos", "lleva unas", "lleva",
                                        "toma unos", "toma", "dura unos", "dura", "unos", "unas",
                                        "aproximadamente", "cerca de", "durante"};
constexpr std::string_view french[] = {"ça prend environ", "ça prend", "cela prend", "prend environ", "prend",
                                       "prendra", "dure environ", "dure", "pour environ", "environ", "pendant"};
constexpr std::string_view german[] = {"dauert etwa", "dauert ca.", "dauert circa", "dauert ungefähr",
                                       "dauert rund", "dauert", "braucht etwa", "braucht", "für etwa", "etwa",
                                       "ca.", "circa", "ungefähr", "rund", "für"};
constexpr std::string_view portuguese[] = {"leva uns", "leva umas", "leva cerca de", "leva", "demora uns",
                                           "demora cerca de", "demora", "dura", "cerca de", "uns", "umas",
                                           "aproximadamente", "mais ou menos", "durante"};

// English serves as the default for every language without a list of its own.
Phrases phrases_of(nlp::CaptureLanguage language) {
    switch (language) {
        case nlp::kLanguageEs: return spanish;
        case nlp::kLanguageFr: return french;
        case nlp::kLanguageDe: return german;
        case nlp::kLanguagePt: return portuguese;
        default: return english;
    }
}

// Changes only A to Z and leaves the bytes of accented letters alone, so the result has the same
// length as the input. The caller relies on this when it applies a length found in the lowered
// copy to the original text.
std::string ascii_lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view trim_end(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// `text` ends with `phrase` as whole words.
bool ends_with_words(std::string_view text, std::string_view phrase) {
    // The size test must come first, or the subtraction would wrap around.
    if (text.size() < phrase.size() || text.substr(text.size() - phrase.size()) != phrase) return false;
    if (text.size() == phrase.size()) return true;
    // The character before the phrase must be a separator, so "roundabout" doesn't count as ending
    // in "about".
    const char before = text[text.size() - phrase.size() - 1];
    return before == ' ' || before == '\t' || before == ',' || before == ';' || before == '(';
}

}  // namespace

std::string drop_estimate_lead_in(std::string_view title, std::string_view before_estimate,
                                  std::span<const nlp::CaptureLanguage> languages) {
    std::vector<nlp::CaptureLanguage> asked(languages.begin(), languages.end());
    // English phrases are tried whatever languages were asked for.
    if (std::find(asked.begin(), asked.end(), nlp::kLanguageEn) == asked.end()) asked.push_back(nlp::kLanguageEn);
    std::string_view kept = trim_end(title);
    std::string_view rest = trim_end(before_estimate);
    // A few phrases in a row: "should take" then "around".
    for (int round = 0; round < 3; ++round) {
        // Lowered afresh each round because both views shrink. "Call mom, should take around"
        // loses "around", then "should take", and the third round finds nothing in "Call mom,".
        const std::string shown = ascii_lower(kept);
        const std::string said = ascii_lower(rest);
        // Holds the longest match over all languages, so "should take" beats "take" and the order
        // of languages doesn't matter.
        std::size_t cut = 0;
        for (auto language : asked)
            for (std::string_view phrase : phrases_of(language))
                if (phrase.size() > cut && ends_with_words(shown, phrase) && ends_with_words(said, phrase))
                    cut = phrase.size();
        if (cut == 0) break;
        kept = trim_end(kept.substr(0, kept.size() - cut));
        rest = trim_end(rest.substr(0, rest.size() - cut));
    }
    // No phrase was cut, so the title is returned as given, with any trailing blanks and
    // punctuation intact.
    if (kept.size() == trim_end(title).size()) return std::string(title);
    // The comma or dash that set the lead-in apart goes with it.
    static constexpr std::string_view marks[] = {",", ";", ":", "-", "\u2013", "\u2014"};
    // Repeats until a pass removes nothing, because marks and blanks can alternate: "Call mom - ,"
    // ends as "Call mom". The last two dashes take several bytes each, hence the removal by mark
    // size.
    for (bool more = true; more;) {
        more = false;
        kept = trim_end(kept);
        for (auto mark : marks)
            if (kept.ends_with(mark)) {
                kept.remove_suffix(mark.size());
                more = true;
            }
    }
    // A title that was nothing but lead-in, such as "about", is kept whole instead of becoming
    // empty.
    if (base::trim_white_space(kept).empty()) return std::string(title);
    return std::string(kept);
}

}  // namespace orvane::ai::offline
