/*
 * Answers small questions about words and tokens for the capture parser, and does the calendar
 * steps that go with them. Word tests reduce a token to its letters, look these up in the active
 * lexicons and inspect the kinds found, since one word may have several. Number readers try the
 * lexicon or strip an ordinal suffix before they fall back on parse_digits. Date helpers take
 * today as an argument instead of reading a clock, and those that can leave the calendar's range
 * return an empty optional.
 */
#include "word_readers.hpp"

#include <algorithm>

#include "lexicon/word_keys.hpp"
#include "lexicon/word_lookup.hpp"
#include "text.hpp"

namespace orvane::nlp {

using domain::add_days;
using domain::add_months;
using domain::new_civil_date;

// The callback returns true to end the search, so the first number kind found supplies the value.
std::optional<std::uint32_t> number_word_value(Lexicons lexicons, std::string_view word) {
    std::optional<std::uint32_t> value;
    detail::any_kind(lexicons, word, false, [&](const LexKind& k) {
        if (k.tag != LexTag::NumberWord) return false;
        value = k.value;
        return true;
    });
    return value;
}

// Accepts one leading plus sign and then digits only; an empty word or a lone "+" gives nothing.
std::optional<std::uint32_t> parse_digits(std::string_view w) {
    if (!w.empty() && w[0] == '+') w.remove_prefix(1);
    if (w.empty()) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : w) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
        // Testing after each digit keeps v within 32 bits before the next multiplication, so even
        // a very long run cannot wrap the 64-bit value. 4294967295 passes, 4294967296 is refused.
        if (v > 0xFFFFFFFFull) return std::nullopt;
    }
    return static_cast<std::uint32_t>(v);
}

std::optional<std::uint32_t> parse_count(Lexicons lexicons, std::string_view word) {
    if (auto v = number_word_value(lexicons, word)) return v;
    return parse_digits(word);
}

namespace {

// With a lexicon that lists "rd", "23rd" is cut to "23" and read as 23; "32" fails the range
// check. need_suffix decides whether a bare "23" is accepted.
std::optional<std::uint32_t> day_number(Lexicons lexicons, std::string_view text, bool need_suffix) {
    // The number comes first, whatever suffix follows it.
    if (text.empty() || !((text[0] >= '0' && text[0] <= '9') || text[0] == '+')) return std::nullopt;
    const detail::MemoText lower = detail::lower_of(lexicons, text);
    // A view into `lower`, which must therefore live until the digits are read.
    std::string_view rest = lower;
    bool cut = false;
    for (const Lexicon* lex : lexicons) {
        for (std::string_view suffix : lex->data().ordinal_suffixes) {
            if (rest.size() >= suffix.size() && rest.ends_with(suffix)) {
                rest.remove_suffix(suffix.size());
                cut = true;
                break;
            }
        }
        // At most one suffix is removed in total, so a second lexicon cannot cut the remainder
        // again. Lexicon order, then suffix order, decides which one matches.
        if (cut) break;
    }
    if (need_suffix && !cut) return std::nullopt;
    auto v = parse_digits(rest);
    if (!v || *v < 1 || *v > 31) return std::nullopt;
    return v;
}

bool has_kind_in(Lexicons lexicons, std::string_view word, bool non_english, auto test) {
    return detail::any_kind(lexicons, word, non_english, test);
}

bool tag_is(const LexKind& k, std::initializer_list<LexTag> tags) {
    return std::find(tags.begin(), tags.end(), k.tag) != tags.end();
}

}  // namespace

std::optional<std::uint32_t> day_of_month_number(Lexicons lexicons, std::string_view text) {
    return day_number(lexicons, text, false);
}

std::optional<std::uint32_t> suffixed_day_number(Lexicons lexicons, std::string_view text) {
    return day_number(lexicons, text, true);
}

bool is_quantity_word(Lexicons lexicons, std::string_view word) {
    return has_kind_in(lexicons, word, false, [](const LexKind& k) {
        return tag_is(k, {LexTag::Unit, LexTag::MeasureUnit, LexTag::CountNoun, LexTag::Times});
    });
}

bool is_remind_connector(Lexicons lexicons, const CaptureToken& token) {
    return word_has_tag(lexicons, detail::letters_of(lexicons, token.text), LexTag::RemindConnector);
}

// A word that can also be a time unit is refused, as it may belong to a duration. Consumed tokens
// never count.
bool is_oclock_at(Lexicons lexicons, TokenView tokens, std::size_t i) {
    const CaptureToken* t = tokens.get(i);
    if (!t || t->consumed) return false;
    const detail::MemoText w = detail::letters_of(lexicons, t->text);
    return has_kind_in(lexicons, w, true, [](const LexKind& k) { return k.tag == LexTag::OClock; }) &&
           !word_has_tag(lexicons, w, LexTag::Unit);
}

bool is_at_word(Lexicons lexicons, const CaptureToken& token) {
    return token.text == "@" || word_has_tag(lexicons, detail::letters_of(lexicons, token.text), LexTag::At);
}

// Both tokens must be present and adjacent, the "after" word first.
bool is_after_completion_at(Lexicons lexicons, TokenView tokens, std::size_t i) {
    const CaptureToken* a = tokens.get(i);
    const CaptureToken* b = tokens.get(i + 1);
    return a && b && word_has_tag(lexicons, detail::letters_of(lexicons, a->text), LexTag::After) &&
           word_has_tag(lexicons, detail::letters_of(lexicons, b->text), LexTag::Completion);
}

// Tells whether a date may end before this token. The end of the line, punctuation, a leading
// marker character or a token without letters all count as a boundary. Otherwise the word needs at
// least one kind outside the ignored list and no quantity kind, so a word no lexicon knows is not
// a boundary.
bool is_date_boundary(Lexicons lexicons, const CaptureToken* token) {
    if (!token || token->punctuation) return true;
    if (!token->text.empty()) {
        char c = token->text[0];
        if (c == '!' || c == '#' || c == '@' || c == '~') return true;
    }
    const detail::MemoText w = detail::letters_of(lexicons, token->text);
    if (w.empty()) return true;
    bool quantity = false, other = false;
    // The callback always returns false so that every kind is seen: one quantity kind outweighs
    // all others, wherever it comes in the order.
    detail::any_kind(lexicons, w, false, [&](const LexKind& k) {
        if (tag_is(k, {LexTag::MeasureUnit, LexTag::CountNoun, LexTag::Times, LexTag::ReferenceNoun,
                       LexTag::RatioNoun}))
            quantity = true;
        if (!tag_is(k, {LexTag::NumberSign, LexTag::MoneyWord, LexTag::NotInfinitive, LexTag::AlarmWord,
                        LexTag::LunchCue}))
            other = true;
        return false;
    });
    return !quantity && other;
}

// Accepts unit and counting words as well as signs. The sign tests compare the raw text, because
// reducing a token to letters may leave nothing of them.
bool is_quantity_token(Lexicons lexicons, const CaptureToken* token) {
    if (!token) return false;
    const std::string& s = token->text;
    const detail::MemoText w = detail::letters_of(lexicons, s);
    if (word_has_tag(lexicons, w, LexTag::MeasureUnit)) return true;
    // text::next moves `i` past the first character, so `i == s.size()` further down means the
    // token is exactly one character. For "€" that is 3 bytes, and i becomes 3.
    std::size_t i = 0;
    char32_t first = s.empty() ? 0 : text::next(s, i);
    // Only tokens that start with a letter are tried here, and a unit in its letter form does not
    // qualify.
    if (!s.empty() && text::is_alphabetic(first)) {
        if (has_kind_in(lexicons, w, false, [](const LexKind& k) {
                return tag_is(k, {LexTag::CountNoun, LexTag::Times}) ||
                       (k.tag == LexTag::Unit && k.form != static_cast<std::uint8_t>(UnitForm::letter));
            }))
            return true;
    }
    if (!s.empty() && i == s.size() && is_currency_sign(first)) return true;
    return s == "%" || s == "\u2030" || s == "\u00B0" || s == "\u00D7";
}

// The first unit kind found settles the answer; later unit kinds of the same word are not
// consulted.
bool is_minute_unit(Lexicons lexicons, std::string_view word) {
    bool minute = false;
    detail::any_kind(lexicons, word, false, [&](const LexKind& k) {
        if (k.tag != LexTag::Unit) return false;
        minute = k.value == static_cast<std::uint32_t>(UnitCode::minute);
        return true;
    });
    return minute;
}

// True when the lookup yields an "at" word although no "at" entry lists that exact spelling,
// meaning that the match came from the lookup's own leniency.
bool is_folded_at_word(Lexicons lexicons, const CaptureToken& token) {
    const detail::MemoText w = detail::letters_of(lexicons, token.text);
    if (!word_has_tag(lexicons, w, LexTag::At)) return false;
    for (const Lexicon* lex : lexicons)
        for (const LexiconEntry& e : lex->data().entries)
            if (e.kind.tag == LexTag::At && std::find(e.words.begin(), e.words.end(), w) != e.words.end())
                return false;
    return true;
}

// The two conditions are independent: the lexicon with dotted ordinals need not be the one that
// supplies the "at" word.
bool at_word_of_dot_language(Lexicons lexicons, const CaptureToken& token) {
    bool dot = std::any_of(lexicons.begin(), lexicons.end(), [](const Lexicon* l) { return l->data().ordinal_dot; });
    return dot && has_kind_in(lexicons, detail::letters_of(lexicons, token.text), true,
                              [](const LexKind& k) { return k.tag == LexTag::At; });
}

// Shifts a count from 0 to one from 1, Monday being 1 and Sunday 7, as the weekday lists in
// patterns use it.
std::uint8_t iso_weekday(CivilDate d) { return static_cast<std::uint8_t>(domain::weekday_of(d) + 1); }

std::optional<CivilDate> end_of_month(CivilDate d) {
    return new_civil_date(d.year(), static_cast<std::int32_t>(d.month()),
                          static_cast<std::int32_t>(domain::days_in_month(d.year(), d.month())));
}

// Weeks start on Monday, so a Sunday belongs with the day before it: 7 gives -1, while Wednesday
// (3) gives +3.
std::optional<CivilDate> saturday_of_week(CivilDate d) {
    int wd = iso_weekday(d);
    return add_days(d, wd == 7 ? -1 : 6 - wd);
}

// On a Sunday the week's Saturday has passed, so today is returned and the result never lies in
// the past.
std::optional<CivilDate> this_weekend(CivilDate today) {
    auto sat = saturday_of_week(today);
    if (!sat) return std::nullopt;
    return *sat > today ? *sat : today;
}

// Friday of the current week, for example three days on from a Tuesday. On Saturday and Sunday it
// is today.
std::optional<CivilDate> end_of_work_week(CivilDate today) {
    int wd = iso_weekday(today);
    if (wd >= 6) return today;
    return add_days(today, 5 - wd);
}

// Moves forward by one year at most, so the date passed in should be no more than a year old.
// Today itself is not moved.
CivilDate roll_to_coming_year(CivilDate date, CivilDate today) {
    if (date >= today) return date;
    return add_months(date, 12).value_or(date);
}

namespace {

// Limits the day only from above: 31 in April becomes 30. The month must already be valid, as its
// length is looked up first.
std::optional<CivilDate> clamped(std::int32_t y, std::uint32_t m, std::uint32_t day) {
    return new_civil_date(y, static_cast<std::int32_t>(m),
                          static_cast<std::int32_t>(std::min(day, domain::days_in_month(y, m))));
}

}  // namespace

// Today counts as a match. On 31 January with day 30, the 30th has passed, so February is tried
// and gives its last day.
std::optional<CivilDate> next_day_of_month(CivilDate today, std::uint32_t day) {
    auto d = clamped(today.year(), today.month(), day);
    if (!d) return std::nullopt;
    if (*d >= today) return d;
    auto first = new_civil_date(today.year(), static_cast<std::int32_t>(today.month()), 1);
    auto next = first ? add_months(*first, 1) : std::nullopt;
    if (!next) return std::nullopt;
    // Clamps the requested day afresh, so a short current month does not shorten the result in the
    // next one.
    return clamped(next->year(), next->month(), day);
}

// Does not clamp, but tries later years until the date exists: 29 February asked for on 1 March
// 2024 is found at k = 4, in 2028. A date no year has, such as 31 April, ends empty.
std::optional<CivilDate> next_month_day(std::uint32_t month, std::uint32_t day, CivilDate today) {
    for (int k = 0; k <= 7; ++k) {
        auto d = new_civil_date(today.year() + k, static_cast<std::int32_t>(month), static_cast<std::int32_t>(day));
        if (d && *d >= today) return d;
    }
    return std::nullopt;
}

// Expects the tokens that follow a date. The second field of the result is how many were used: 1
// for "2026", 2 when a separate comma comes first.
std::optional<YearAfter> read_year_after(TokenView tokens) {
    std::size_t i = 0;
    if (tokens.get(0) && tokens[0].text == ",") i = 1;
    const CaptureToken* t = tokens.get(i);
    if (!t) return std::nullopt;
    std::string_view s = t->text;
    bool neg = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        neg = s[0] == '-';
        s.remove_prefix(1);
    }
    // Six digits at most keep the sum well within an int.
    if (s.empty() || s.size() > 6) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (neg) v = -v;
    // Also turns away every negative number, so a minus sign never yields a year.
    if (v < 2000 || v > 2100) return std::nullopt;
    return YearAfter{v, i + 1};
}

}  // namespace orvane::nlp
