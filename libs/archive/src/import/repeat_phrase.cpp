/*
 * Turns a free-text schedule phrase into a repeat rule or a single date, plus a time of day where
 * one is found. The phrase is tried in one language after another, first those of the two tags and
 * then a fixed list, and the first reading that passes wins. A reading passes only when the
 * capture parser has used up the whole phrase, so ordinary text with a date inside it is refused
 * rather than half understood.
 */
#include "orvane/archive/import/repeat_phrase.hpp"

#include <algorithm>
#include <array>

#include "orvane/archive/import/dates.hpp"
#include "orvane/archive/import/labels.hpp"
#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"
#include "orvane/nlp/capture/parse.hpp"

namespace orvane::archive {
namespace {

// Compared byte for byte with words of the text that fold_label returns, so a new entry has to be
// spelled in that folded form.
constexpr std::array<std::string_view, 81> kMonthWords{
    "jan",      "ene",       "feb",       "fev",      "mar",       "mrz",       "apr",      "abr",      "avr",
    "may",      "mai",       "jun",       "jul",      "aug",       "ago",       "sep",      "set",      "oct",
    "okt",      "out",       "nov",       "dec",      "dic",       "dez",       "janv",     "fevr",     "mars",
    "marz",     "mayo",      "maio",      "june",     "juin",      "juni",      "july",     "juil",     "juli",
    "aout",     "sept",      "enero",     "march",    "marzo",     "marco",     "april",    "abril",    "avril",
    "junio",    "junho",     "julio",     "julho",    "januar",    "janner",    "august",   "agosto",   "january",
    "janvier",  "janeiro",   "febrero",   "fevrier",  "februar",   "juillet",   "october",  "octubre",  "octobre",
    "oktober",  "outubro",   "february",  "setembro", "november",  "novembre",  "novembro", "december", "decembre",
    "dezember", "dezembro",  "fevereiro", "september", "setiembre", "septembre", "noviembre", "diciembre",
    "septiembre",
};

bool is_word_scalar(char32_t c) { return base::is_alphabetic(c) || base::is_numeric(c); }

// Words of two or more characters lose a dot after a letter ("Mo." reads
// as "Mo"); the words are joined by single blanks.
std::string normalised(std::string_view phrase) {
    std::string out;
    for (std::string_view word : base::split_white_space(phrase)) {
        std::size_t chars = 0;
        char32_t before_dot = 0;
        for (std::size_t i = 0; i < word.size();) {
            auto d = base::decode_utf8_at(word, i);
            if (i + d.length < word.size()) before_dot = d.scalar;
            ++chars;
            i += d.length;
        }
        // "Mo." has three characters with "o" before the dot and becomes "Mo"; "3." keeps its dot
        // because "3" is not alphabetic, and a lone "." is too short to change.
        if (chars >= 2 && word.ends_with('.') && base::is_alphabetic(before_dot)) word.remove_suffix(1);
        if (!out.empty()) out += ' ';
        out += word;
    }
    return out;
}

// The digit may stand anywhere in the phrase, but the month must be a whole word. Digits count as
// word characters, so "3-mar" splits into "3" and "mar" and passes, while "3mar" stays one word
// and fails.
bool names_a_month_with_a_digit(std::string_view phrase) {
    const std::string folded = fold_label(phrase);
    if (std::none_of(folded.begin(), folded.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    std::string_view text = folded;
    std::size_t start = 0;
    bool in_word = false;
    // Runs one step past the last byte, so that the end of the text closes a word still open
    // there.
    for (std::size_t i = 0; i <= text.size();) {
        bool cut = i == text.size();
        std::size_t len = 1;
        if (!cut) {
            auto d = base::decode_utf8_at(text, i);
            cut = !is_word_scalar(d.scalar);
            len = d.length;
        }
        if (cut && in_word) {
            auto word = text.substr(start, i - start);
            if (std::find(kMonthWords.begin(), kMonthWords.end(), word) != kMonthWords.end()) return true;
            in_word = false;
        } else if (!cut && !in_word) {
            in_word = true;
            start = i;
        }
        i += len;
    }
    return false;
}

}  // namespace

std::optional<std::uint8_t> phrase_language_index(std::string_view tag) {
    std::string t(trim_text(tag));
    for (char& c : t) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if (c == '_') c = '-';
    }
    std::string_view head = std::string_view(t).substr(0, t.find('-'));
    // The position in this list is the language number handed to the capture parser, and it shares
    // one list with the nlp constants in phrase_languages, so the order must agree with them.
    // "pt_BR" becomes "pt-br", its head is "pt", and the result is 4.
    static constexpr std::array<std::string_view, 5> kTags{"en", "es", "fr", "de", "pt"};
    for (std::uint8_t i = 0; i < kTags.size(); ++i)
        if (head == kTags[i]) return i;
    return std::nullopt;
}

// Order is priority here, since the caller stops at the first success. A language named by a tag
// appears again in the fixed tail, so the list can hold duplicates.
std::vector<std::uint8_t> phrase_languages(std::string_view source_tag, std::string_view app_tag) {
    std::vector<std::uint8_t> out;
    if (auto i = phrase_language_index(source_tag)) out.push_back(*i);
    if (auto i = phrase_language_index(app_tag)) out.push_back(*i);
    for (std::uint8_t i : {nlp::kLanguageEn, nlp::kLanguageDe, nlp::kLanguageEs, nlp::kLanguageFr, nlp::kLanguagePt})
        out.push_back(i);
    return out;
}

std::optional<PhraseReading> read_phrase_in_language(std::string_view phrase, std::uint8_t language,
                                                     domain::CivilDate reference) {
    const std::string line = normalised(phrase);
    const nlp::ParsedCapture parse = nlp::extract_capture(line, nlp::CaptureOptions{language, reference});
    // One token of another kind rejects the whole phrase in this language, as does leftover title
    // text or a due date below.
    for (const auto& token : parse.tokens)
        if (token.kind != nlp::EntryKind::recurrence && token.kind != nlp::EntryKind::date) return std::nullopt;
    if (!trim_text(parse.title).empty() || parse.due_date) return std::nullopt;

    PhraseReading reading;
    // The search runs on the phrase as given, not on the normalised line; the parser's own time is
    // the fallback.
    reading.time_of_day = find_time_of_day(phrase);
    if (!reading.time_of_day) reading.time_of_day = parse.scheduled_time;
    if (parse.recurrence) {
        reading.repeat = parse.recurrence;
        return reading;
    }
    // Without a recurrence, a date counts only if it was written out, as in "12 march"; a relative
    // word that the parser resolves to a date has no month name and digit, and is refused.
    if (!parse.do_date || !names_a_month_with_a_digit(phrase)) return std::nullopt;
    // Two date tokens that disagree make the phrase ambiguous, so no date is picked.
    for (const auto& token : parse.tokens)
        if (token.kind == nlp::EntryKind::date && token.date != *parse.do_date) return std::nullopt;
    // Zero, the reference day itself, still passes.
    if (domain::days_between(reference, *parse.do_date) < 0) return std::nullopt;
    reading.date = parse.do_date;
    return reading;
}

std::optional<PhraseReading> read_repeat_phrase(std::string_view phrase, std::string_view source_tag,
                                                std::string_view app_tag, domain::CivilDate reference) {
    // The limit counts bytes, not characters, and is checked before the up to seven parsing
    // attempts.
    if (phrase.size() > kPhraseByteLimit) return std::nullopt;
    for (std::uint8_t language : phrase_languages(source_tag, app_tag))
        if (auto reading = read_phrase_in_language(phrase, language, reference)) return reading;
    return std::nullopt;
}

}  // namespace orvane::archive
