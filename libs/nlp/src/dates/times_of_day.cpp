/*
 * Reads clock times from the front of a token view and places ambiguous hours with the help of day
 * parts. Each reader returns a ClockReading that says how certain the hour is and how many tokens
 * it used, and an empty one means no match, so callers can try the readers in turn. read_time_at
 * handles a time standing alone and read_time_phrase one after an "at" word, the latter accepting
 * looser forms. apply_day_part then turns a reading into a time and, where needed, a date or a
 * second candidate. The last functions judge whether a short weekday word is really meant as a
 * day.
 */
#include "dates/times_of_day.hpp"

#include <algorithm>

#include "lexicon/word_keys.hpp"
#include "lexicon/word_lookup.hpp"
#include "text.hpp"

namespace orvane::nlp {

namespace {

using domain::new_civil_time;

// These match the payloads of DayPart words. Their order carries meaning: the code tests ranges
// such as <= kNight and uses the values as an index into day_part_time's table.
constexpr std::uint8_t kMorning = 0, kAfternoon = 1, kEvening = 2, kNight = 3, kTonight = 4, kNoon = 5,
                       kMidday = 6, kLunch = 7, kMidnight = 8;

// Empty text is refused, which the callers rely on before converting.
bool all_digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Does no checking of its own. Callers pass only digits, at most two of them, so the sum cannot
// overflow.
std::uint32_t digits_value(std::string_view s) {
    std::uint32_t v = 0;
    for (char c : s) v = v * 10 + static_cast<std::uint32_t>(c - '0');
    return v;
}

ClockReading reading(ClockKind kind, std::uint32_t h, std::uint32_t m, std::uint64_t consumed) {
    return {kind, h, m, consumed};
}

ClockReading timed(ClockKind kind, CivilTime t, std::uint64_t consumed) {
    return {kind, t.hour(), t.minute(), consumed};
}

// A missing token yields an empty word, so callers can look up a neighbour past the end of the
// view without a test of their own.
detail::MemoText letters_of(Lexicons lexicons, const CaptureToken* t) { return t ? detail::letters_of(lexicons, t->text) : detail::MemoText(); }

// Tests that a payload exists, not its value, so a payload of 0 such as kMorning still counts.
bool has_tag(Lexicons lexicons, std::string_view word, LexTag tag, bool non_english = false) {
    return first_payload(lexicons, word, tag, non_english).has_value();
}

// One lexicon that uses the h-form turns it on for the whole line.
bool hour_letters_active(Lexicons lexicons) {
    return std::any_of(lexicons.begin(), lexicons.end(), [](const Lexicon* l) { return l->data().hour_letter_times; });
}

// The hour named by the token after a "halb"/"viertel" word: a non-English
// number word or digits, 1..12.
std::optional<std::uint32_t> hour_word_after(const CaptureToken* t, Lexicons lexicons) {
    if (!t || t->consumed) return std::nullopt;
    if (auto n = first_payload(lexicons, detail::letters_of(lexicons, t->text), LexTag::NumberWord, true)) {
        // A number word outside 1 to 12 ends the reading at once.
        if (*n >= 1 && *n <= 12) return n;
        return std::nullopt;
    }
    if (all_digits(t->text) && t->text.size() <= 2) {
        auto v = digits_value(t->text);
        if (v >= 1 && v <= 12) return v;
    }
    return std::nullopt;
}

bool is_oclock_word(Lexicons lexicons, const CaptureToken* t) {
    return t && !t->consumed && has_tag(lexicons, detail::letters_of(lexicons, t->text), LexTag::OClock, true);
}

// The h-form without range checks: hour digits, "h" (optionally "hs"), and
// nothing or two minute digits.
std::optional<HourLetterTime> hour_letter_raw(std::string_view text, Lexicons lexicons) {
    if (!hour_letters_active(lexicons)) return std::nullopt;
    const detail::MemoText s = detail::alphanumeric_of(lexicons, text);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // "9h30" gives 9 and 30, "14hs" gives 14 and 0, and "09h" also sets the leading-zero flag.
        // Whatever follows the letters must be nothing or exactly two digits, so "9h5" is no time.
        if (s[i] != 'h') continue;
        std::string_view before = std::string_view(s).substr(0, i);
        if (before.empty() || before.size() > 2 || !all_digits(before)) continue;
        std::size_t j = i + 1;
        if (j < s.size() && s[j] == 's') ++j;
        std::string_view after = std::string_view(s).substr(j);
        if (!after.empty() && (after.size() != 2 || !all_digits(after))) continue;
        return HourLetterTime{digits_value(before), after.empty() ? 0 : digits_value(after),
                              before.size() == 2 && before[0] == '0'};
    }
    return std::nullopt;
}

// Adds one to the consumed count when an o'clock word follows the time, so that the word does not
// stay behind in the text.
std::uint64_t plus_oclock(TokenView tokens, Lexicons lexicons) { return is_oclock_at(lexicons, tokens, 1) ? 1 : 0; }

// The parts that can run past midnight, where a small hour belongs to the next day.
bool is_late(std::uint8_t d) { return d == kEvening || d == kNight || d == kTonight; }

}  // namespace

// The remainders keep both values in range, so hour 24 reads as 0. An open AM or PM is not visible
// in the result; that needs kind.
CivilTime ClockReading::time() const { return new_civil_time(hour % 24, minute % 60, 0).value_or(CivilTime{}); }

std::optional<std::uint32_t> first_payload(Lexicons lexicons, std::string_view word, LexTag tag, bool non_english) {
    // A word held in the memo is answered from there even when it lacks the tag, without a second
    // search through the lexicons.
    if (detail::WordMemo* memo = lexicons.memo())
        if (const detail::WordKinds* kept = memo->kinds(word)) return kept->first_payload(tag, non_english);
    if (auto k = first_kind_with_tag(lexicons, word, tag, non_english)) return k->value;
    return std::nullopt;
}

CivilTime day_part_time(std::uint8_t part) {
    // Indexed by the day part codes, so the entries must keep their order: morning 9, afternoon
    // 14, evening 19, night and tonight 20, the three midday parts 12, midnight 0. Unknown codes
    // fall back to 9.
    static constexpr std::uint8_t hours[] = {9, 14, 19, 20, 20, 12, 12, 12, 0};
    return *new_civil_time(part < 9 ? hours[part] : 9, 0, 0);
}

// Reads spoken quarter and half forms, then digits. Without after_at the digits need an o'clock
// word behind them; after_at relaxes this for dotted times, and german_um relaxes it further.
ClockReading read_clock_phrase(TokenView tokens, bool after_at, bool german_um, Lexicons lexicons) {
    const CaptureToken* t0 = tokens.get(0);
    if (!t0 || t0->consumed || t0->punctuation) return {};
    const CaptureToken* t1 = tokens.get(1);
    const detail::KindsOf k0(lexicons, detail::letters_of(lexicons, t0->text));
    for (LexTag tag : {LexTag::HalfBefore, LexTag::QuarterPast, LexTag::QuarterTo}) {
        if (!k0.first_payload(tag, true)) continue;
        auto n = hour_word_after(t1, lexicons);
        if (!n) return {};
        // Half and quarter-to count back from the named hour: "halb acht" gives 7:30, and a
        // quarter to one gives 12:45 because 1 wraps to 12.
        std::uint32_t before = *n == 1 ? 12 : *n - 1;
        if (tag == LexTag::HalfBefore) return reading(ClockKind::as_said, before, 30, 2);
        if (tag == LexTag::QuarterPast) return reading(ClockKind::as_said, *n, 15, 2);
        return reading(ClockKind::as_said, before, 45, 2);
    }
    const std::string& s = t0->text;
    // Every clock written in digits begins with its hour's first digit.
    if (s.empty() || s[0] < '0' || s[0] > '9') return {};
    auto sep = s.find_first_of(".:");
    std::string_view hour_text = s, minute_text = "00";
    bool dotted = s.find('.') != std::string::npos;
    if (sep != std::string::npos) {
        hour_text = std::string_view(s).substr(0, sep);
        minute_text = std::string_view(s).substr(sep + 1);
        if (minute_text.size() != 2) {
            // A single minute digit passes only after the German "um", with a dot, and where no
            // quantity follows and the phrase ends.
            bool one_ok = minute_text.size() == 1 && german_um && dotted && !is_quantity_token(lexicons, t1) &&
                          is_date_boundary(lexicons, t1);
            if (!one_ok) return {};
        }
    }
    if (hour_text.empty() || hour_text.size() > 2 || !all_digits(hour_text) || !all_digits(minute_text)) return {};
    std::uint32_t h = digits_value(hour_text), m = digits_value(minute_text);
    if (h > 23 || m > 59) return {};
    bool hour_word = is_oclock_word(lexicons, t1);
    std::uint64_t consumed = 1;
    if (!after_at) {
        // "8.30" alone could be many things, so without an "at" word nothing is read unless
        // o'clock follows.
        if (!is_oclock_at(lexicons, tokens, 1)) return {};
        consumed = 2;
    } else {
        bool ok;
        // A dotted pair may also be a day and month. "8.30" passes since 30 cannot be a month,
        // while "8.10" needs an o'clock word or, after "um", a next word that does not make it a
        // quantity. Colon times and plain hours need the o'clock word here and are otherwise left
        // to the other readers.
        if (dotted) ok = m > 12 || (german_um ? (!is_quantity_token(lexicons, t1) || hour_word) : hour_word);
        else ok = hour_word;
        if (!ok) return {};
        consumed = hour_word ? 2 : 1;
    }
    ClockKind kind;
    // The spelling decides how open the hour is: "08" and "15" are exact, "11" may be AM or PM,
    // "0" is exact, "5" is kept as said and "8" may be AM or PM.
    if (hour_text.size() == 2) kind = (hour_text[0] == '0' || h >= 13) ? ClockKind::exact : ClockKind::am_or_pm;
    else kind = h == 0 ? ClockKind::exact : (h <= 6 ? ClockKind::as_said : ClockKind::am_or_pm);
    return reading(kind, h, m, consumed);
}

std::optional<CivilTime> read_meridiem_time(std::string_view text, Lexicons lexicons) {
    // The suffixes of all the lexicons, in their order, read in place.
    using Suffixes = std::vector<std::string_view> LexiconData::*;
    // Takes a pointer to member so that the same search serves the AM and the PM list.
    auto ends_with_one = [&](Suffixes list) {
        for (const Lexicon* l : lexicons)
            for (std::string_view x : l->data().*list)
                if (text.ends_with(x)) return true;
        return false;
    };
    bool is_pm = ends_with_one(&LexiconData::pm_suffixes);
    bool is_am = ends_with_one(&LexiconData::am_suffixes);
    if (!is_pm && !is_am) return std::nullopt;
    std::string_view rest = text;
    for (Suffixes list : {&LexiconData::am_suffixes, &LexiconData::pm_suffixes})
        for (const Lexicon* l : lexicons)
            for (std::string_view x : l->data().*list)
                while (!x.empty() && rest.ends_with(x)) rest.remove_suffix(x.size());
    auto colon = rest.find(':');
    std::string_view hs = rest.substr(0, colon);
    std::string_view ms = colon == std::string_view::npos ? std::string_view("0") : rest.substr(colon + 1);
    // What is left must be pure digits, so a word that merely ends like a suffix fails here.
    if (!all_digits(hs) || !all_digits(ms) || hs.size() > 2 || ms.size() > 2) return std::nullopt;
    std::uint32_t h = digits_value(hs), m = digits_value(ms);
    if (h < 1 || h > 12 || m > 59) return std::nullopt;
    // "7:30pm" becomes 19:30. Twelve is the exception both ways: "12pm" stays 12 and "12am"
    // becomes 0.
    if (is_pm && h < 12) h += 12;
    if (!is_pm && h == 12) h = 0;
    return new_civil_time(h, m, 0);
}

std::optional<CivilTime> read_number_then_meridiem(std::string_view text, const CaptureToken* next,
                                                   Lexicons lexicons) {
    if (!next) return std::nullopt;
    // The joined text must begin with the hour's digits.
    if (!text.empty() && (text[0] < '0' || text[0] > '9')) return std::nullopt;
    std::string n;
    // Dots are dropped so that "7" followed by "p.m." joins to "7pm" and goes through the same
    // checks as the one-word form.
    for (char c : next->text)
        if (c != '.') n.push_back(c);
    n = detail::lower_of(lexicons, n);
    if (!has_tag(lexicons, n, LexTag::Am) && !has_tag(lexicons, n, LexTag::Pm)) return std::nullopt;
    return read_meridiem_time(std::string(text) + n, lexicons);
}

std::optional<CivilTime> read_24_hour_time(std::string_view text) {
    auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view hs = text.substr(0, colon), ms = text.substr(colon + 1);
    if (hs.empty() || hs.size() > 2 || !all_digits(hs) || ms.size() != 2 || !all_digits(ms)) return std::nullopt;
    std::uint32_t h = digits_value(hs), m = digits_value(ms);
    if (h > 23 || m > 59) return std::nullopt;
    bool leading_zero = hs.size() == 2 && hs[0] == '0';
    // Accepts only spellings that point to a 24-hour clock: "0:15", "07:30" and "12:30" pass,
    // "7:30" does not and falls to read_bare_hour. The open question about 12 is raised by
    // flag_am_pm_question.
    if (!(h == 0 || leading_zero || h >= 12)) return std::nullopt;
    return new_civil_time(h, m, 0);
}

std::optional<HourLetterTime> read_hour_letter_time(std::string_view text, Lexicons lexicons) {
    auto r = hour_letter_raw(text, lexicons);
    if (!r || r->hour > 23 || r->minute > 59) return std::nullopt;
    return r;
}

ClockReading read_in_the_day_part(TokenView tokens, Lexicons lexicons) {
    if (tokens.empty()) return {};
    auto n = match_phrase_within(lexicons, LexTag::InThe, *tokens.all(), tokens.offset(), tokens.limit());
    if (!n) return {};
    auto part = first_payload(lexicons, letters_of(lexicons, tokens.get(*n)), LexTag::DayPart);
    // Only morning, afternoon and evening fit this phrase. The match length n is also the index of
    // the day part word, so n + 1 tokens are used.
    if (!part || *part > kEvening) return {};
    return timed(ClockKind::exact, day_part_time(static_cast<std::uint8_t>(*part)), *n + 1);
}

// Tries day parts first, then AM and PM forms, then 24-hour and h-form times. The order lets
// "12:30 pm" be read together with its second token before "12:30" alone could match.
ClockReading read_clock_time(TokenView tokens, Lexicons lexicons) {
    const CaptureToken* t0 = tokens.get(0);
    if (!t0) return {};
    if (auto r = read_in_the_day_part(tokens, lexicons)) return r;
    const detail::MemoText w = detail::alphanumeric_of(lexicons, t0->text);
    if (auto part = first_payload(lexicons, w, LexTag::DayPart)) {
        bool tomorrow_too = has_tag(lexicons, w, LexTag::Tomorrow);
        std::size_t i = 0;
        bool capital = !t0->text.empty() && text::is_upper(text::next(t0->text, i));
        // A word that can mean both a day part and tomorrow, as in German "Morgen" and "morgen",
        // is read as a day part only with a capital first letter.
        if (!tomorrow_too || capital)
            return timed(ClockKind::exact, day_part_time(static_cast<std::uint8_t>(*part)), 1);
    }
    if (auto t = read_meridiem_time(w, lexicons)) return timed(ClockKind::exact, *t, 1);
    if (auto t = read_number_then_meridiem(w, tokens.get(1), lexicons)) return timed(ClockKind::exact, *t, 2);
    if (auto t = read_24_hour_time(w)) return timed(ClockKind::exact, *t, 1 + plus_oclock(tokens, lexicons));
    if (auto h = read_hour_letter_time(w, lexicons)) {
        // "3h" yields nothing here, while "0h", "03h" and "15h" are exact. After an "at" word,
        // read_time_phrase accepts "3h" by going to hour_letter_raw directly.
        if (h->hour == 0 || h->hour >= 7 || h->leading_zero)
            return reading(ClockKind::exact, h->hour, h->minute, 1 + plus_oclock(tokens, lexicons));
    }
    return {};
}

// Stricter than read_clock_time about day parts: a lone "morning" or "evening" is not enough and
// needs "this", "in the" or a token that holds a whole phrase.
ClockReading read_explicit_time(TokenView tokens, Lexicons lexicons) {
    const CaptureToken* t0 = tokens.get(0);
    if (!t0) return {};
    const detail::MemoText w = detail::alphanumeric_of(lexicons, t0->text);
    if (auto part = first_payload(lexicons, w, LexTag::DayPart)) {
        switch (*part) {
            case kTonight: return reading(ClockKind::exact, 20, 0, 1);
            case kNoon:
            case kMidday: return reading(ClockKind::exact, 12, 0, 1);
            case kMidnight: return reading(ClockKind::exact, 0, 0, 1);
            default:
                // A space inside the token means that several words were joined into one phrase,
                // which is explicit enough.
                if (t0->text.find(' ') != std::string::npos)
                    return timed(ClockKind::exact, day_part_time(static_cast<std::uint8_t>(*part)), 1);
        }
    }
    if (auto r = read_in_the_day_part(tokens, lexicons)) return r;
    if (has_tag(lexicons, w, LexTag::This)) {
        auto part = first_payload(lexicons, letters_of(lexicons, tokens.get(1)), LexTag::DayPart);
        // Codes above kNight are left out, so only morning, afternoon, evening and night combine
        // with "this".
        if (part && *part <= kNight) return timed(ClockKind::exact, day_part_time(static_cast<std::uint8_t>(*part)), 2);
    }
    bool meridiem_word = false;
    for (const Lexicon* l : lexicons)
        for (std::string_view s : l->index().meridiem_words)
            if (w.ends_with(s)) meridiem_word = true;
    // The suffix reader runs only if the word ends in a known AM or PM word.
    if (meridiem_word)
        if (auto t = read_meridiem_time(w, lexicons)) return timed(ClockKind::exact, *t, 1);
    if (tokens.get(1))
        if (auto t = read_number_then_meridiem(w, tokens.get(1), lexicons)) return timed(ClockKind::exact, *t, 2);
    if (auto t = read_24_hour_time(w)) return timed(ClockKind::exact, *t, 1 + plus_oclock(tokens, lexicons));
    if (auto h = read_hour_letter_time(w, lexicons)) {
        if (h->hour == 0 || h->hour >= 7 || h->leading_zero)
            return reading(ClockKind::exact, h->hour, h->minute, 1 + plus_oclock(tokens, lexicons));
    }
    return {};
}

ClockReading read_bare_hour(TokenView tokens, Lexicons lexicons) {
    const CaptureToken* t0 = tokens.get(0);
    if (!t0) return {};
    // The next word can show that the number is an amount, as in "5 minutes" or "3 days", or that
    // it belongs to an AM or PM form; then it is no bare hour. Single-letter minute and hour units
    // do not block it.
    if (const CaptureToken* next = tokens.get(1)) {
        const detail::MemoText w = detail::letters_of(lexicons, next->text);
        for (const Lexicon* lex : lexicons_for_word(lexicons, w)) {
            for (const LexKind& k : lexicon_lookup(*lex, w)) {
                if (k.tag == LexTag::Am || k.tag == LexTag::Pm || k.tag == LexTag::CountNoun) return {};
                if (k.tag != LexTag::Unit) continue;
                auto u = static_cast<UnitCode>(k.value);
                auto f = static_cast<UnitForm>(k.form);
                if ((u == UnitCode::minute || u == UnitCode::hour) && f != UnitForm::letter) return {};
                if ((u == UnitCode::day || u == UnitCode::week || u == UnitCode::month) &&
                    (f == UnitForm::singular || f == UnitForm::plural))
                    return {};
            }
        }
    }
    const detail::MemoText s = detail::alphanumeric_of(lexicons, t0->text);
    auto colon = s.find(':');
    std::string_view hs = s, ms = "00";
    if (colon != std::string::npos) {
        hs = std::string_view(s).substr(0, colon);
        ms = std::string_view(s).substr(colon + 1);
        // "07:30" is refused because its leading zero already settles the hour in
        // read_24_hour_time.
        if (ms.size() != 2 || (hs.size() == 2 && hs[0] == '0')) return {};
    }
    if (hs.empty() || hs.size() > 2 || !all_digits(hs) || !all_digits(ms)) return {};
    std::uint32_t h = digits_value(hs), m = digits_value(ms);
    if (h < 1 || h > 12 || m > 59) return {};
    return reading(ClockKind::as_said, h, m, 1);
}

bool flag_am_pm_question(CivilTime t, TokenView tokens, Lexicons lexicons) {
    const CaptureToken* t0 = tokens.get(0);
    if (!t0) return false;
    const detail::MemoText w = detail::alphanumeric_of(lexicons, t0->text);
    // Comparing with t makes sure that the h-form really is where the time came from. "9h30" is
    // still open between morning and evening, "09h30" is not.
    if (auto h = read_hour_letter_time(w, lexicons);
        h && h->hour == t.hour() && h->minute == t.minute() && h->hour >= 1 && h->hour <= 12 && !h->leading_zero)
        return true;
    if (t.hour() == 12) {
        auto r = read_24_hour_time(w);
        // "12:30" alone is open, but an AM or PM word right after it settles the question.
        if (r && *r == t && !read_number_then_meridiem(w, tokens.get(1), lexicons)) return true;
    }
    return false;
}

ClockReading read_time_at(TokenView tokens, Lexicons lexicons) {
    const CaptureToken* t0 = tokens.get(0);
    if (!t0 || t0->consumed || t0->punctuation) return {};
    // Neither an "at" word nor a German "um" is assumed here, so digits need an o'clock word in
    // this first step.
    if (auto r = read_clock_phrase(tokens, false, false, lexicons)) return r;
    if (t0->text.empty() || t0->text[0] < '0' || t0->text[0] > '9') return {};
    if (auto r = read_clock_time(tokens, lexicons)) {
        if (flag_am_pm_question(r.time(), tokens, lexicons)) r.kind = ClockKind::am_or_pm;
        return r;
    }
    // "7:30" passes the earlier readers unread and is taken here as said. A plain "7" has no colon
    // and gives nothing, so loose numbers in a task do not turn into times.
    if (t0->text.find(':') != std::string::npos) return read_bare_hour(tokens, lexicons);
    return {};
}

// Strictness governs only the last resort, a bare hour: 0 takes it, 1 takes it only where the
// phrase ends after it, and 2 or more demands a colon.
ClockReading read_time_phrase(TokenView tokens, int strictness, bool german_at, Lexicons lexicons) {
    const CaptureToken* t0 = tokens.get(0);
    if (!t0) return {};
    ClockReading r = read_clock_phrase(tokens, true, german_at, lexicons);
    if (!r) {
        if (auto h = hour_letter_raw(t0->text, lexicons)) {
            // An h-form out of range such as "25h" ends the reading; no looser reader gets to try
            // it.
            if (h->hour > 23 || h->minute > 59) return {};
            bool twelve = h->hour >= 1 && h->hour <= 12 && !h->leading_zero;
            r = reading(twelve ? ClockKind::am_or_pm : ClockKind::exact, h->hour, h->minute, 1);
        }
    }
    if (!r) {
        r = read_clock_time(tokens, lexicons);
        // read_clock_time marks its results exact, so the open cases have to be marked again here.
        if (r) r.kind = flag_am_pm_question(r.time(), tokens, lexicons) ? ClockKind::am_or_pm : ClockKind::exact;
    }
    if (!r) {
        ClockReading b = read_bare_hour(tokens, lexicons);
        if (b) {
            bool ok = true;
            if (strictness >= 2) ok = t0->text.find(':') != std::string::npos;
            else if (strictness == 1) ok = is_date_boundary(lexicons, tokens.get(1));
            // "5 de mayo" is a date.
            if (ok && has_tag(lexicons, letters_of(lexicons, tokens.get(1)), LexTag::Of, true) &&
                has_tag(lexicons, letters_of(lexicons, tokens.get(2)), LexTag::Month))
                ok = false;
            if (ok) r = b;
        }
    }
    if (!r) return {};
    // Up to two words may follow the hour, each starting where the last one stopped. An 8 with a
    // half word becomes 8:30, and a PM phrase then makes it 20:30.
    for (int k = 0; k < 2; ++k) {
        std::size_t i = r.consumed;
        const CaptureToken* t = tokens.get(i);
        if (!t || t->punctuation) break;
        const detail::MemoText w = detail::alphanumeric_of(lexicons, t->text);
        bool used = false;
        // A quarter or half is added only to a full hour, so a written or already added minute is
        // not overwritten.
        if (r.minute == 0) {
            if (has_tag(lexicons, w, LexTag::AndHalf)) {
                r.minute = 30;
                used = true;
            } else if (has_tag(lexicons, w, LexTag::QuarterPast)) {
                r.minute = 15;
                used = true;
            } else if (has_tag(lexicons, w, LexTag::QuarterTo)) {
                r.minute = 45;
                // Counts back one hour and wraps by kind: an as-said 1 becomes 12:45, an exact 0
                // becomes 23:45.
                if (r.kind == ClockKind::as_said) r.hour = r.hour <= 1 ? 12 : r.hour - 1;
                else r.hour = r.hour == 0 ? 23 : r.hour - 1;
                used = true;
            }
        }
        if (!used && is_oclock_at(lexicons, tokens, i)) used = true;
        if (!used && r.hour >= 1 && r.hour <= 12) {
            bool am = has_tag(lexicons, w, LexTag::AmPhrase), pm = has_tag(lexicons, w, LexTag::PmPhrase);
            if (am || pm) {
                if (r.minute >= 60) return {};
                // The remainder handles twelve: 12 with an AM phrase gives 0, with a PM phrase 12.
                // A word tagged as both counts as AM.
                r.hour = r.hour % 12 + (pm && !am ? 12 : 0);
                r.kind = ClockKind::exact;
                used = true;
            }
        }
        if (!used) break;
        ++r.consumed;
    }
    return r;
}

std::optional<CivilDateTime> next_day_for_time(std::optional<CivilDate> date, CivilDateTime now,
                                               std::uint8_t day_part, CivilTime time) {
    // Before 05:00 "tonight" can still mean the running night: at 01:00, a time of 03:00 stays on
    // today. Otherwise the time goes to the day after the given date, or after today.
    if (!date && now.time.hour() < 5 && time > now.time && day_part == kTonight) return CivilDateTime{now.date, time};
    auto d = domain::add_days(date.value_or(now.date), 1);
    if (!d) return std::nullopt;
    return CivilDateTime{*d, time};
}

// Here d is the day part, and s tells how loosely it is tied to the time: 0 accepts the most, and
// higher values refuse more hours. A status of none means the two do not fit and the caller should
// keep what it had. Only the codes up to kTonight can place an hour.
PlacedTime apply_day_part(const ClockReading& r, std::uint8_t d, int s, std::optional<CivilDate> date,
                          CivilDateTime now) {
    PlacedTime none;
    if (d > kTonight || !r) return none;
    auto place = [&](std::uint32_t h, std::uint32_t m, bool next_day) -> PlacedTime {
        auto t = new_civil_time(h, m, 0);
        if (!t) return none;
        PlacedTime p;
        p.status = PlacedTime::Status::placed;
        p.time = *t;
        // Without next_day the date is passed through and may be empty, which leaves the day to
        // the caller.
        p.date = date;
        if (next_day) {
            auto nd = next_day_for_time(date, now, d, *t);
            if (!nd) return none;
            p.date = nd->date;
        }
        return p;
    };
    if (r.kind == ClockKind::exact) {
        std::uint32_t h = r.hour;
        // An exact hour is not moved to the other half of the day; it is only checked. 14:00 fits
        // the evening by this test, and 02:00 at night falls on the next day.
        bool agrees = d == kMorning ? h <= 11 : h >= 12;
        if (agrees) return place(h, r.minute, false);
        if (is_late(d) && h <= 4) return place(h, r.minute, true);
        // The hour contradicts the day part. It stands as written only with a known date, and then
        // only for s of 0 or a morning.
        if (date && (s == 0 || d == kMorning)) return place(h, r.minute, false);
        return none;
    }
    const bool am_or_pm = r.kind == ClockKind::am_or_pm;
    const std::uint32_t h = r.hour, m = r.minute;
    if (m >= 60) return none;
    PlacedTime out;
    bool decided = false;
    // Small hours that could be AM or PM stay after midnight for the late parts. With a loose tie
    // and no date they are refused.
    if (am_or_pm && h <= 4 && is_late(d)) {
        if (!date && s != 0) return none;
        out = place(h, m, true);
        // Twelve is noon for a morning or afternoon here, without the remainder step used below.
        decided = true;
    } else if (am_or_pm && h == 12 && (d == kMorning || d == kAfternoon)) {
        out = place(12, m, false);
        decided = true;
    } else if (am_or_pm && h == 12 && s != 0) {
        return none;
    }
    if (!decided) {
        // At the loosest tie only a known date or a morning is enough to place the hour.
        if (s == 2 && !date && d != kMorning) return none;
        if (d == kMorning) {
            // A loosely tied morning takes only 5 to 11; at s of 0 any hour goes through, and 12
            // becomes 0.
            if (s != 0 && (h < 5 || h > 11)) return none;
            out = place(h % 12, m, false);
        } else if (d == kAfternoon) {
            // The remainder keeps 12 at noon, while 3 becomes 15.
            out = place(h % 12 + 12, m, false);
        } else if ((d == kEvening && h >= 3 && h <= 11) || (d != kEvening && h >= 5 && h <= 11)) {
            out = place(h + 12, m, false);
        } else if (h == 12) {
            // Twelve is midnight at the start of the next day. A loose tie without a date is
            // believed only from noon onwards.
            if (!(s == 0 || date || now.time.hour() >= 12)) return none;
            out = place(0, m, true);
        } else if ((d == kEvening && h >= 1 && h <= 2) || (d != kEvening && h >= 1 && h <= 4)) {
            if (s != 0) return none;
            out = place(h, m, true);
            // Four at night is a close call, so 04:00 on the next day is offered along with 16:00
            // on the day itself.
            if (h == 4 && out.status == PlacedTime::Status::placed) {
                out.status = PlacedTime::Status::with_alternative;
                out.alt_time = *new_civil_time(16, m, 0);
                out.alt_date = date.value_or(now.date);
            }
        } else {
            return none;
        }
    }
    // The hour as read stays on offer, the next day, when placing changed it.
    if (am_or_pm && d != kMorning && s != 0 && out.status == PlacedTime::Status::placed && out.time.hour() != h) {
        // An open 8 loosely tied to an evening becomes 20:00, with 08:00 on the following day as
        // the alternative. If that day cannot be formed, the placed time stands alone.
        auto alt = new_civil_time(h, m, 0);
        auto alt_day = domain::add_days(date.value_or(now.date), 1);
        if (alt && alt_day) {
            out.status = PlacedTime::Status::with_alternative;
            out.alt_time = *alt;
            out.alt_date = *alt_day;
        }
    }
    return out;
}

TimeAfterDayPart read_time_after_day_part(TokenView tokens, std::uint64_t c, CivilTime time,
                                          std::optional<CivilDate> date, CivilDateTime now, Lexicons lexicons) {
    TimeAfterDayPart out;
    // Starts from the time the caller already has, so every early return leaves it in force.
    out.placed.status = PlacedTime::Status::placed;
    out.placed.time = time;
    out.placed.date = date;
    if (c == 0) return out;
    // c is the index just past the phrase read so far, so the day part word is at c - 1.
    auto part = first_payload(lexicons, letters_of(lexicons, tokens.get(c - 1)), LexTag::DayPart);
    if (!part || *part > kTonight) return out;
    auto dp = static_cast<std::uint8_t>(*part);
    const CaptureToken* at = tokens.get(c);
    bool has_at = at && is_at_word(lexicons, *at);
    ClockReading r = has_at ? read_time_phrase(tokens.drop(c + 1), 0, at_word_of_dot_language(lexicons, *at), lexicons)
                            : read_time_at(tokens.drop(c), lexicons);
    if (r) {
        PlacedTime p = apply_day_part(r, dp, 0, date, now);
        if (p.status != PlacedTime::Status::none) {
            out.placed = p;
            // In "evening at 8" the 8 becomes 20:00, and two more tokens are used, one of them the
            // "at" word. The 255 says that the day part is spent.
            out.extra_consumed = (has_at ? 1 : 0) + r.consumed;
            out.day_part = 255;
            return out;
        }
    }
    // No usable clock followed, so the day part is handed back for a time written elsewhere in the
    // line.
    out.day_part = dp;
    return out;
}

bool time_context_follows(TokenView tokens, Lexicons lexicons) {
    // The end of the line counts as context, as does punctuation: nothing follows that could turn
    // the word into part of a noun phrase.
    if (tokens.size() < 2) return true;
    const CaptureToken& t1 = tokens[1];
    if (t1.punctuation) return true;
    // A word starting with one of these marks also ends the phrase.
    if (!t1.text.empty() && (t1.text[0] == '!' || t1.text[0] == '#' || t1.text[0] == '@' || t1.text[0] == '~'))
        return true;
    const detail::MemoText w = detail::letters_of(lexicons, t1.text);
    if (has_tag(lexicons, w, LexTag::At) || has_tag(lexicons, w, LexTag::By)) return true;
    if (auto p = first_payload(lexicons, w, LexTag::DayPart); p && (*p <= kNight || *p == kNoon)) return true;
    return static_cast<bool>(read_clock_time(tokens.drop(1), lexicons));
}

bool english_noun_lead(const CaptureToken* previous, TokenView tokens, Lexicons lexicons) {
    if (!previous) return false;
    const detail::MemoText p = detail::letters_of(lexicons, previous->text);
    if (!has_tag(lexicons, p, LexTag::For) && !has_tag(lexicons, p, LexTag::Article)) return false;
    // A word that also has the same role in another language proves nothing, so only purely
    // English leads count.
    if (has_tag(lexicons, p, LexTag::For, true) || has_tag(lexicons, p, LexTag::Article, true)) return false;
    // This has to come before the context test, which would answer true at the end of the line.
    // After "for" or "the", a closing word is taken as a noun.
    if (tokens.size() < 2 || tokens[1].punctuation) return true;
    return !time_context_follows(tokens, lexicons);
}

bool weekday_abbreviation_stands(const CaptureToken* previous, TokenView tokens, Lexicons lexicons) {
    const CaptureToken* t0 = tokens.get(0);
    if (!t0) return false;
    std::size_t letters = 0, lower = 0, i = 0;
    while (i < t0->text.size()) {
        char32_t c = text::next(t0->text, i);
        bool letter = (c < 0x80 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) ||
                      (c >= 0xAA && text::is_alphabetic(c));
        // Only letters are counted, so a trailing dot or digits do not affect the capitals test.
        if (!letter) continue;
        ++letters;
        // Letters without case count as lower here, so the test below rejects only words written
        // wholly in capitals.
        if (!text::is_upper(c)) ++lower;
    }
    // "SAT" is refused and "Sat" goes on; a single capital letter is not enough to refuse.
    if (letters > 1 && lower == 0) return false;
    // In the middle of a line the word stands unless an English noun lead comes before it. At the
    // start there is no such clue, so a time context must follow: "Sun at 9" stands, "Sun
    // protection" does not.
    if (previous) return !english_noun_lead(previous, tokens, lexicons);
    return time_context_follows(tokens, lexicons);
}

}  // namespace orvane::nlp
