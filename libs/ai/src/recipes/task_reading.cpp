/*
 * Turns a task title into concrete steps by choosing a recipe and filling its step templates.
 * read_task_for_recipe drives this: it gets the recipe from choose_recipe, finds the object of the
 * task, drops steps that do not suit the level or the wording, and renders the rest. For English
 * titles read_english_object takes the object from the title; other languages, and titles it
 * cannot read, use the recipe's fallback phrase. The word lists below steer that English reading
 * and are compared with words in normal form.
 */
#include "orvane/ai/recipes/task_reading.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "orvane/base/fatal.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::ai::recipes {

namespace {

constexpr std::string_view kFillers[] = {"i",     "to",    "go",     "has",    "try",     "need",
                                         "must",  "have",  "needs",  "gotta",  "maybe",   "still",
                                         "please", "should", "finally", "quickly", "remember"};
// Skipped straight after the verb, as "out" in "clean out garage". "to" is also an object stop
// word: right after the verb it is passed over, later on it ends the object.
constexpr std::string_view kVerbParticles[] = {"with", "back", "out", "off", "up", "in", "to"};
// The object ends before the first of these, so "call mom about rent" leaves "mom".
constexpr std::string_view kObjectStopWords[] = {
    "about", "regarding", "re", "before", "by", "on", "at", "for", "to", "tomorrow", "today", "tonight", "this",
    "next", "asap", "and", "so", "tmrw", "tmr", "tonite", "tues", "weds", "thurs", "fri", "monday", "tuesday",
    "wednesday", "thursday", "friday", "saturday", "sunday", "w", "pls", "please", "when", "after", "until"};
// A bare word from this list gets "your" in front, so "mom" becomes "your mom" and not "the mom".
constexpr std::string_view kPeopleWords[] = {
    "mom",    "mum",    "dad",     "nan",     "wife",    "boss",     "team",    "kids",
    "mother", "father", "sister",  "friend",  "family",  "doctor",   "parents", "grandma",
    "grandpa", "brother", "husband", "partner", "manager", "friends", "dentist", "landlord"};
// An object that already opens with one of these gets no added "the".
constexpr std::string_view kDeterminers[] = {"a",    "an",   "the",   "his",   "her",     "our",
                                             "all",  "new",  "any",   "your",  "this",    "that",
                                             "some", "more", "their", "these", "those",   "every",
                                             "extra", "spare", "another", "replacement"};

template <std::size_t N>
bool listed(const std::string_view (&list)[N], std::string_view word) {
    return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

// Joins the recipe words of one token with single spaces. A token that breaks into several words
// therefore matches no entry in the lists above, which hold single words.
std::string normal_form(std::string_view word) {
    std::string out;
    for (const auto& w : recipe_words(word)) {
        if (!out.empty()) out += ' ';
        out += w;
    }
    return out;
}

// The returned views point into text, which must outlive them. Offsets are counted in bytes by
// encoding each scalar again, because white space is tested on scalars while the views need byte
// positions.
std::vector<std::string_view> split_white(std::string_view text) {
    std::vector<std::string_view> words;
    const std::u32string scalars = base::decode_utf8(text);
    std::size_t byte = 0, start = std::string_view::npos;
    for (char32_t c : scalars) {
        std::string one;
        base::append_utf8(one, c);
        if (base::is_white_space(c)) {
            if (start != std::string_view::npos) words.push_back(text.substr(start, byte - start));
            start = std::string_view::npos;
        } else if (start == std::string_view::npos) {
            start = byte;
        }
        byte += one.size();
    }
    if (start != std::string_view::npos) words.push_back(text.substr(start));
    return words;
}

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// Both ends cut of everything but letters, digits and the apostrophe.
std::string trim_object_word(std::string_view word) {
    std::u32string s = base::decode_utf8(word);
    const auto keep = [](char32_t c) { return base::is_alphanumeric(c) || c == U'\''; };
    auto first = std::find_if(s.begin(), s.end(), keep);
    auto last = std::find_if(s.rbegin(), s.rend(), keep).base();
    // With nothing to keep, first is at the end and last at the beginning; this check comes before
    // first is dereferenced.
    if (first >= last) return {};
    return base::encode_utf8(std::u32string_view(&*first, static_cast<std::size_t>(last - first)));
}

// One lowercase letter is enough to say no, and at least three letters are needed, so a title such
// as "TV" does not count as shouted.
bool all_capitals(std::string_view title) {
    std::size_t letters = 0;
    for (char32_t c : base::decode_utf8(title)) {
        if (base::is_lowercase(c)) return false;
        if (base::is_alphabetic(c)) ++letters;
    }
    return letters >= 3;
}

// Looks for the phrase as a run of neighbouring words. All words but the last must be equal; the
// last may also match through word_matches for the language. An empty phrase never occurs.
bool phrase_occurs(std::string_view tag, const std::vector<std::string>& words, const std::vector<std::string>& phrase) {
    const auto n = phrase.size();
    if (n == 0 || n > words.size()) return false;
    for (std::size_t at = 0; at + n <= words.size(); ++at) {
        bool same = true;
        for (std::size_t i = 0; i + 1 < n && same; ++i) same = words[at + i] == phrase[i];
        if (same && (words[at + n - 1] == phrase[n - 1] || word_matches(tag, words[at + n - 1], phrase[n - 1])))
            return true;
    }
    return false;
}

// The search goes on after the inserted text, so a replacement that itself contains the
// placeholder is not expanded again and the loop ends.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// Accepts one or two digits followed by am or pm, or by a colon or dot and two digits with an
// optional am or pm. "9am" and "(10:30pm)," pass, since outer punctuation is cut first; a bare
// "45" does not, because nothing follows the digits.
bool is_clock_word(std::string_view word) {
    std::u32string s = base::decode_utf8(word);
    auto first = std::find_if(s.begin(), s.end(), [](char32_t c) { return base::is_alphanumeric(c); });
    auto last = std::find_if(s.rbegin(), s.rend(), [](char32_t c) { return base::is_alphanumeric(c); }).base();
    if (first >= last) return false;
    std::string w = base::encode_utf8(std::u32string_view(&*first, static_cast<std::size_t>(last - first)));
    for (auto& c : w)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Counting runs up to three so that a longer number such as "2026" can be told from a
    // two-digit hour and refused.
    std::size_t digits = 0;
    while (digits < w.size() && digits < 3 && is_ascii_digit(w[digits])) ++digits;
    if (digits == 0 || digits > 2 || digits == w.size()) return false;
    std::string_view rest = std::string_view(w).substr(digits);
    if (rest == "am" || rest == "pm") return true;
    if (rest.size() < 3 || (rest[0] != ':' && rest[0] != '.') || !is_ascii_digit(rest[1]) || !is_ascii_digit(rest[2]))
        return false;
    rest = rest.substr(3);
    return rest.empty() || rest == "am" || rest == "pm";
}

// Works on the first scalar and not the first byte, so an accented first letter is raised whole.
// Blank text gives an empty string.
std::string capitalize_first(std::string_view text) {
    const auto trimmed = base::trim_white_space(text);
    if (trimmed.empty()) return {};
    const std::u32string scalars = base::decode_utf8(trimmed);
    std::string first;
    base::append_utf8(first, scalars.front());
    return base::to_upper(first) + base::encode_utf8(std::u32string_view(scalars).substr(1));
}

// Reads filler words, a verb, particles and then the object, and gives nullopt as soon as that
// pattern fails, which makes the caller use the recipe's fallback. With a recipe that knows
// "clean", "clean out garage tomorrow" drops "out", stops at "tomorrow" and gives "the garage".
std::optional<std::string> read_english_object(std::string_view title, const Recipe& recipe) {
    const auto words = split_white(title);
    std::size_t at = 0;
    while (at < words.size() && listed(kFillers, normal_form(words[at]))) ++at;
    if (at >= words.size()) return std::nullopt;
    const auto verb = normal_form(words[at]);
    const auto fits = [&](const std::vector<std::string>& forms) {
        return std::any_of(forms.begin(), forms.end(), [&](const auto& f) { return english_word_matches(verb, f); });
    };
    // The verb must belong to the chosen recipe; otherwise the words after it may not be what the
    // recipe's steps act on.
    if (!fits(recipe.lead_verbs) && !fits(recipe.triggers)) return std::nullopt;
    ++at;
    while (at < words.size() && listed(kVerbParticles, normal_form(words[at]))) ++at;
    if (at >= words.size()) return std::nullopt;
    std::size_t end = at;
    while (end < words.size() && !listed(kObjectStopWords, normal_form(words[end])) && !is_clock_word(words[end])) ++end;
    // More than six words is taken as too long to drop into a step, so the fallback is used.
    if (end == at || end - at > 6) return std::nullopt;
    // In a title all in capitals a capital says nothing about names, so the words are lowered
    // before the check for "the" below.
    const bool capitals = all_capitals(title);
    std::vector<std::string> kept;
    for (std::size_t i = at; i < end; ++i) {
        auto w = trim_object_word(words[i]);
        if (capitals) w = base::to_lower(w);
        if (!w.empty()) kept.push_back(std::move(w));
    }
    if (kept.empty()) return std::nullopt;
    const auto first_lower = base::to_lower(kept.front());
    // The steps speak to the user, so "my dentist" becomes "your dentist".
    if (first_lower == "my") {
        kept.front() = "your";
    } else if (listed(kPeopleWords, first_lower)) {
        kept.insert(kept.begin(), "your");
    } else if (!listed(kDeterminers, first_lower)) {
        const char32_t c = base::decode_utf8(kept.front()).front();
        // Only a lowercase start gets an article: "garage" becomes "the garage", while "Anna" or
        // "3" stays as it is. The front word is never empty here, since empty words were left out.
        if (base::is_lowercase(c)) kept.insert(kept.begin(), "the");
    }
    std::string phrase;
    for (const auto& w : kept) {
        if (!phrase.empty()) phrase += ' ';
        phrase += w;
    }
    return phrase;
}

// The recipe's step order is kept. An atomic recipe ignores the level, and a step with if_any is
// used only when one of its phrases occurs in the title or the context.
TaskReading read_task_for_recipe(const RecipeBook& book, std::string_view title, std::uint8_t level,
                                 const RecipeRequest& request) {
    const auto choice = choose_recipe(book, title, request);
    const Recipe* recipe = find_recipe(book, choice.recipe.id);
    // The choice was made from this same book, so an id that cannot be found there breaks an
    // invariant and is fatal.
    if (!recipe) {
        base::fatal_fault("the reading names a recipe");
    }
    const std::string_view tag = book.locale;
    const auto context = recipe_context_text(request);
    std::optional<std::string> object;
    if (tag == "en") object = read_english_object(title, *recipe);
    if (!object) object = recipe->object_fallback;
    const auto task = capitalize_first(title);
    std::vector<std::string> title_words, context_words;
    const bool conditional = std::any_of(recipe->steps.begin(), recipe->steps.end(),
                                         [](const RecipeStep& s) { return s.if_any.has_value(); });
    // Splitting into book words is skipped when no step has a condition; each text is cut to 4000
    // scalars to bound the search.
    if (conditional) {
        title_words = book_words(tag, base::truncate_scalars(title, 4000));
        if (context) context_words = book_words(tag, base::truncate_scalars(*context, 4000));
    }
    TaskReading reading;
    for (const auto& step : recipe->steps) {
        if (!recipe->atomic && step.level > level) continue;
        if (step.if_any) {
            const bool occurs = std::any_of(step.if_any->begin(), step.if_any->end(), [&](const std::string& p) {
                const auto phrase = book_words(tag, p);
                return phrase_occurs(tag, title_words, phrase) || phrase_occurs(tag, context_words, phrase);
            });
            if (!occurs) continue;
        }
        RenderedStep rendered;
        rendered.text = capitalize_first(replace_all(replace_all(step.text, "{object}", *object), "{task}", task));
        rendered.minutes = step.min;
        // Tests the steps kept so far, not the recipe's index, so the first step that survives the
        // filters gets the tip and the two-minute cap. A step of 5 minutes becomes 2 here, and one
        // of 1 stays 1.
        if (reading.steps.empty()) {
            rendered.minutes = std::min<std::uint32_t>(step.min, 2);
            rendered.is_first = true;
            rendered.tip = recipe->tip;
        }
        reading.steps.push_back(std::move(rendered));
    }
    reading.candidates = choice.candidates;
    reading.recipe_id = std::string(choice.recipe.id);
    if (choice.title_recipe_id) reading.title_recipe_id = std::string(*choice.title_recipe_id);
    reading.atomic = recipe->atomic;
    reading.matched = choice.matched;
    reading.kind_source = choice.kind_source;
    return reading;
}

}  // namespace orvane::ai::recipes
