/*
 * Reads dates and times as people write them in several languages, with month names, ordinals,
 * weekdays and suffixes such as pm or Uhr. parse_date_with_month_name takes the text before a
 * given position as the date and passes the rest to with_trailing_time, which drops filler words
 * until parse_time_of_day accepts what follows. Words are folded before they are looked up, so
 * both word tables hold folded spellings. Purely numeric dates arrive already split into three
 * groups, and date_from_year_first and date_from_day_month give the two competing readings of
 * them.
 */
#include "orvane/archive/import/dates.hpp"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "orvane/archive/import/labels.hpp"
#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::archive {
namespace {

using domain::CivilDate;
using domain::CivilTime;

// Words that may stand beside a date or time without changing it. The short weekday mar is absent
// because month_names has it as March; parse_date_with_month_name sorts out that clash. The set is
// built on first use, and its views point at literals, which last for the whole run.
const std::unordered_set<std::string_view>& filler_words() {
    static const std::unordered_set<std::string_view> words{
        "of", "the", "on", "at", "de", "del", "el", "a", "las", "le", "am", "den", "der", "um", "as", "em", "kl",
        "klo", "godz",
        "monday", "mon", "tuesday", "tue", "tues", "wednesday", "wed", "thursday", "thu", "thur", "thurs",
        "friday", "fri", "saturday", "sat", "sunday", "sun",
        "lunes", "lun", "martes", "miercoles", "mie", "jueves", "jue", "viernes", "vie", "sabado", "sab",
        "domingo", "dom",
        "lundi", "mardi", "mercredi", "mer", "jeudi", "jeu", "vendredi", "ven", "samedi", "sam", "dimanche", "dim",
        "montag", "mo", "dienstag", "di", "mittwoch", "mi", "donnerstag", "do", "freitag", "fr", "samstag",
        "sonnabend", "sa", "sonntag", "so",
        "segunda", "terca", "quarta", "quinta", "sexta", "feira", "seg", "ter", "qua", "qui", "sex"};
    return words;
}

// The position of a row gives the month, so the rows must stay in calendar order. The keys view
// literals and therefore outlive the local vector they are copied from.
const std::unordered_map<std::string_view, int>& month_names() {
    static const std::unordered_map<std::string_view, int> months = [] {
        const std::vector<std::vector<std::string_view>> names{
            {"jan", "ene", "janv", "enero", "januar", "janner", "january", "janvier", "janeiro"},
            {"feb", "fev", "fevr", "febrero", "fevrier", "februar", "february", "fevereiro"},
            {"mar", "mrz", "mars", "marz", "march", "marzo", "marco"},
            {"apr", "abr", "avr", "april", "abril", "avril"},
            {"may", "mai", "mayo", "maio"},
            {"jun", "june", "juin", "juni", "junio", "junho"},
            {"jul", "july", "juil", "juli", "julio", "julho", "juillet"},
            {"aug", "ago", "aout", "august", "agosto"},
            {"sep", "set", "sept", "setembro", "september", "setiembre", "septembre", "septiembre"},
            {"oct", "okt", "out", "october", "octubre", "octobre", "oktober", "outubro"},
            {"nov", "november", "novembre", "novembro", "noviembre"},
            {"dec", "dic", "dez", "december", "decembre", "dezember", "dezembro", "diciembre"},
        };
        std::unordered_map<std::string_view, int> m;
        // emplace keeps the first entry for a word, so one listed in two rows would stay with the
        // earlier month.
        for (std::size_t i = 0; i < names.size(); ++i)
            for (auto n : names[i]) m.emplace(n, static_cast<int>(i + 1));
        return m;
    }();
    return months;
}

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
// The empty text is refused separately, because all_of alone would accept it.
bool all_digits(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), is_ascii_digit); }

// A whole number of plain digits (a leading "+" allowed); none otherwise.
std::optional<std::int32_t> whole_number(std::string_view s) {
    if (s.starts_with('+')) s.remove_prefix(1);
    // from_chars would take a minus sign, so this test is what keeps negative numbers out.
    if (!all_digits(s)) return std::nullopt;
    std::int32_t n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // A number too large for 32 bits, such as 3000000000, fails here.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}

// Beyond the hyphen and the tilde these are the en dash, the em dash, the wave dash and the
// full-width tilde.
bool is_range_dash(char32_t c) {
    return c == U'-' || c == U'~' || c == U'\u2013' || c == U'\u2014' || c == U'\u301C' || c == U'\uFF5E';
}

// The text up to the first range dash after its first character.
std::string_view time_candidate(std::string_view rest) {
    // Of 9:00-10:30 this keeps 9:00, the start of the range. It steps by decoded length so that
    // dashes of several bytes are seen whole.
    for (std::size_t i = 0; i < rest.size();) {
        auto d = base::decode_utf8_at(rest, i);
        if (is_range_dash(d.scalar)) return rest.substr(0, i);
        i += d.length;
    }
    return rest;
}

// The first word and the text after it (up to and after the first white space).
std::pair<std::string_view, std::string_view> first_word(std::string_view rest) {
    for (std::size_t i = 0; i < rest.size();) {
        auto d = base::decode_utf8_at(rest, i);
        if (is_text_white_space(d.scalar)) return {rest.substr(0, i), rest.substr(i)};
        i += d.length;
    }
    // Without white space the whole text is the word and nothing is left.
    return {rest, {}};
}

bool in_parentheses(std::string_view word) {
    bool opens = word.starts_with("(") || word.starts_with("\uFF08");
    bool closes = word.ends_with(")") || word.ends_with("\uFF09");
    // Counted in bytes: a full-width parenthesis takes three in UTF-8, so a pair needs 2, 4 or 6.
    std::size_t need = (word.starts_with("(") ? 1 : 3) + (word.ends_with(")") ? 1 : 3);
    return opens && closes && word.size() >= need;
}

// Works on code points, so an accented letter at the edge is kept whole. Marks inside the word
// stay; (Mon.) gives Mon, and a word of marks alone gives an empty text.
std::string strip_to_letters_and_digits(std::string_view word) {
    std::u32string s = base::decode_utf8(word);
    std::size_t b = 0, e = s.size();
    while (b < e && !base::is_alphanumeric(s[b])) ++b;
    while (e > b && !base::is_alphanumeric(s[e - 1])) --e;
    return base::encode_utf8(std::u32string_view(s).substr(b, e - b));
}

// Without white space and "(" at either end.
std::string_view trim_number_part(std::string_view s) {
    // Repeats until nothing more comes off, since removing a parenthesis can bare white space: "(
    // 9" becomes " 9", then "9", and the third round sees no change.
    while (true) {
        std::string_view t = trim_text(s);
        while (!t.empty() && t.front() == '(') t.remove_prefix(1);
        while (!t.empty() && t.back() == '(') t.remove_suffix(1);
        if (t.size() == s.size()) return t;
        s = t;
    }
}

}  // namespace

// Splits the text at its first letter into a number and a suffix, reads hour, minutes and seconds
// from the number, then lets the suffix adjust them. 9:30 P.M. splits into 9:30 and pm and gives
// 21:30.
std::optional<CivilTime> parse_time_of_day(std::string_view token) {
    std::string lower = base::to_lower(trim_text(token));
    std::string_view text = lower;
    std::size_t letter = text.size();
    for (std::size_t i = 0; i < text.size();) {
        auto d = base::decode_utf8_at(text, i);
        if (base::is_alphabetic(d.scalar)) {
            letter = i;
            break;
        }
        i += d.length;
    }
    std::string_view number = trim_number_part(text.substr(0, letter));
    std::string suffix;
    // Dots and spaces drop out of the suffix, so p.m. and p m both read as pm.
    for (std::size_t i = letter; i < text.size();) {
        auto d = base::decode_utf8_at(text, i);
        if (base::is_alphanumeric(d.scalar)) suffix.append(text.substr(i, d.length));
        i += d.length;
    }

    // The colon wins when both occur, so in 10:15:30.5 the dot is left for the fraction of a
    // second, while 9.30 is split at its dot.
    const char sep = number.find(':') != std::string_view::npos ? ':' : '.';
    const bool has_sep = number.find(sep) != std::string_view::npos;
    auto first = number.find(sep);
    std::string_view hour_text = number.substr(0, first);
    // This also guards the dereference below: one or two plain digits always make a number.
    if (hour_text.empty() || hour_text.size() > 2 || !all_digits(hour_text)) return std::nullopt;
    std::uint32_t hour = static_cast<std::uint32_t>(*whole_number(hour_text));
    std::uint32_t minute = 0, second = 0;
    if (has_sep) {
        std::string_view after = number.substr(first + 1);
        auto second_sep = after.find(sep);
        std::string_view minute_text = after.substr(0, second_sep);
        // Minutes need exactly two digits, so 9:5 is refused and 2.5 is not taken for a time.
        if (minute_text.size() != 2 || !all_digits(minute_text)) return std::nullopt;
        minute = static_cast<std::uint32_t>(*whole_number(minute_text));
        if (second_sep != std::string_view::npos) {
            std::string_view sec = after.substr(second_sep + 1);
            auto frac = sec.find('.');
            std::string_view sec_digits = sec.substr(0, frac);
            if (sec_digits.empty() || sec_digits.size() > 2 || !all_digits(sec_digits)) return std::nullopt;
            // The fraction must be digits but is then dropped, so 30.5 seconds become 30.
            if (frac != std::string_view::npos && !all_digits(sec.substr(frac + 1))) return std::nullopt;
            second = static_cast<std::uint32_t>(*whole_number(sec_digits));
        }
    }

    if (suffix.empty()) {
        // A bare number such as 9 could mean anything, so without a suffix it needs a separator.
        if (!has_sep) return std::nullopt;
    } else if (suffix == "a" || suffix == "am") {
        if (hour < 1 || hour > 12) return std::nullopt;
        // 12 am is midnight, hour 0, whereas 12 pm keeps its 12 below.
        if (hour == 12) hour = 0;
    } else if (suffix == "p" || (suffix == "pm" && hour >= 1 && hour <= 12)) {
        // Only a single p can fail here, as pm enters this branch with an hour from 1 to 12.
        if (hour < 1 || hour > 12) return std::nullopt;
        if (hour < 12) hour += 12;
    } else if (suffix == "pm") {
        // Any other hour below 24 stands as written ("14pm").
    } else if (suffix == "h" || suffix == "hs" || suffix == "uhr" || suffix == "hrs") {
    } else if (suffix.size() == 3 && suffix[0] == 'h' && is_ascii_digit(suffix[1]) && is_ascii_digit(suffix[2]) &&
               !has_sep) {
        // Takes forms like 14h30, where the number is 14 and the suffix h30. A number that already
        // has minutes is kept out by the separator test.
        minute = static_cast<std::uint32_t>((suffix[1] - '0') * 10 + (suffix[2] - '0'));
    } else {
        return std::nullopt;
    }
    // One range check serves all forms, so 24:00 and 14h75 are both refused.
    if (hour >= 24 || minute >= 60 || second >= 60) return std::nullopt;
    return domain::new_civil_time(hour, minute, second);
}

// Gives the first time found in the phrase as HH:MM, with seconds dropped.
std::optional<std::string> find_time_of_day(std::string_view phrase) {
    std::vector<std::string_view> words;
    for (std::string_view rest = trim_text(phrase); !rest.empty();) {
        auto [word, tail] = first_word(rest);
        words.push_back(word);
        rest = trim_text_start(tail);
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::optional<CivilTime> t;
        // The pair goes first, because the 9:30 of "9:30 pm" would be accepted alone and lose the
        // afternoon. Where the next word is no suffix, as in "9:30 tomorrow", the single word is
        // tried.
        if (i + 1 < words.size()) t = parse_time_of_day(std::string(words[i]) + " " + std::string(words[i + 1]));
        if (!t) t = parse_time_of_day(words[i]);
        if (t) {
            // parse_time_of_day lets no hour above 23 and no minute above 59 through, so two
            // digits each are enough.
            char text[6] = {static_cast<char>('0' + t->hour() / 10), static_cast<char>('0' + t->hour() % 10), ':',
                            static_cast<char>('0' + t->minute() / 10), static_cast<char>('0' + t->minute() % 10), 0};
            return std::string(text, 5);
        }
    }
    return std::nullopt;
}

// One moment can fall on different calendar days in different zones, so the task's own zone goes
// before the one passed in. A zone name that is not found leaves the passed zone in place.
std::optional<CivilDate> local_due_date(const domain::Task& task, const date::time_zone* zone) {
    if (!task.due_date) return std::nullopt;
    if (task.time_zone)
        if (const auto* own = base::find_time_zone(*task.time_zone)) zone = own;
    return domain::civil_in_zone(*task.due_date, zone).date;
}

// Each round tries the start of rest as a time and then drops one leading filler or parenthesised
// word: "um 14 Uhr" fails, loses um, and gives 14:00. With four rounds, at most three words can
// stand before the time.
TrailingTime with_trailing_time(std::string_view whole, CivilDate date, std::string_view rest) {
    if (rest.starts_with('T')) rest.remove_prefix(1);
    rest = trim_spaces_and_commas(rest);
    // Kept now, because dropping filler words may empty rest later; a lone Monday still counts as
    // text after the date.
    const bool empty_from_start = rest.empty();

    std::optional<CivilTime> found;
    std::string_view after_time;
    for (int pass = 0; pass < 4 && !found; ++pass) {
        std::string_view candidate = time_candidate(rest);
        // Each white space ends a possible time, and so does the end of the candidate.
        std::vector<std::size_t> ends;
        for (std::size_t i = 0; i < candidate.size();) {
            auto d = base::decode_utf8_at(candidate, i);
            if (is_text_white_space(d.scalar)) ends.push_back(i);
            i += d.length;
        }
        ends.push_back(candidate.size());
        int tries = 0;
        for (std::size_t end : ends) {
            // At most three prefixes are parsed; a range skipped below does not use up a try.
            if (tries == 3) break;
            std::string_view prefix = candidate.substr(0, end);
            // Cut from rest and not from candidate, so the second half of a range shows up as text
            // after the time.
            std::string_view after = trim_spaces_and_commas(rest.substr(end));
            // "9 a 10" is a Spanish range (nine to ten), not nine in the morning.
            if (end < candidate.size() && prefix.ends_with(" a") && !after.empty() && is_ascii_digit(after.front()))
                continue;
            ++tries;
            if (auto t = parse_time_of_day(prefix)) {
                // The loop goes on after a match, and a longer prefix that parses replaces a
                // shorter one, so 9:30 pm ends as 21:30 and not 9:30.
                found = t;
                after_time = after;
            }
        }
        if (found) break;
        auto [word, tail] = first_word(rest);
        if (word.empty()) break;
        // Any other word ends the search, so a time further on in ordinary text is not picked up.
        if (!in_parentheses(word) && !filler_words().contains(fold_label(strip_to_letters_and_digits(word))))
            break;
        rest = trim_spaces_and_commas(tail);
    }

    TrailingTime out;
    out.date = date;
    // Midnight written as 12:00:00 AM counts as a date without a time, while one written as 00:00
    // is kept.
    if (found && !(*found == CivilTime{} && whole.find(" 12:00:00") != std::string_view::npos)) out.time = found;
    out.nothing_after = found ? after_time.empty() : empty_from_start;
    return out;
}

// Each word before position must be a number, a month or a filler, and one unknown word refuses
// the whole text. "Monday, 13th May 2024" passes with the numbers 13 and 2024 and the month 5.
std::optional<TrailingTime> parse_date_with_month_name(std::string_view text, std::size_t position) {
    // substr throws when asked to start past the end, so the position is held within the text.
    position = std::min(position, text.size());
    std::string folded = fold_label(text.substr(0, position));
    std::vector<std::string> numbers;
    std::vector<int> months;
    std::vector<std::string_view> month_words;
    std::size_t i = 0;
    auto is_cut = [](char32_t c) { return is_text_white_space(c) || c == U'(' || c == U')' || c == U',' || c == U'/'; };
    while (i < folded.size()) {
        std::size_t start = i;
        while (i < folded.size()) {
            auto d = base::decode_utf8_at(folded, i);
            if (is_cut(d.scalar)) break;
            i += d.length;
        }
        std::string_view word = std::string_view(folded).substr(start, i - start);
        // Steps over the cut character. Two in a row, such as a comma and a space, give an empty
        // word, which is skipped.
        if (i < folded.size()) i += base::decode_utf8_at(folded, i).length;
        if (word.empty()) continue;

        std::size_t digits = 0;
        while (digits < word.size() && is_ascii_digit(word[digits])) ++digits;
        if (digits > 0) {
            // Only ordinal endings may follow the digits: 13th passes, 13x refuses the text.
            std::string_view ending = word.substr(digits);
            static constexpr std::string_view kOrdinals[] = {"", "st", "nd", "rd", "th", "er", "\u00BA", "\u00B0"};
            if (std::find(std::begin(kOrdinals), std::end(kOrdinals), ending) == std::end(kOrdinals))
                return std::nullopt;
            numbers.emplace_back(word.substr(0, digits));
        } else if (auto m = month_names().find(word); m != month_names().end()) {
            months.push_back(m->second);
            month_words.push_back(word);
        } else if (!filler_words().contains(word)) {
            return std::nullopt;
        }
    }
    if (numbers.size() != 2) return std::nullopt;
    // mar is March but also short for Tuesday in Spanish and French. In "mar 5 mai 2024" the
    // months found are 3 and 5, the first word is mar, and so 5 is taken.
    int month = 0;
    if (months.size() == 1) month = months[0];
    else if (months.size() == 2 && month_words[0] == "mar") month = months[1];
    else return std::nullopt;

    // Four digits in front mean that the year leads, as in 2024 May 13. Otherwise the day leads,
    // so 24 May 13 is 24 May 2013.
    const std::string& day_text = numbers[0].size() == 4 ? numbers[1] : numbers[0];
    const std::string& year_text = numbers[0].size() == 4 ? numbers[0] : numbers[1];
    if (day_text.empty() || day_text.size() > 2) return std::nullopt;
    std::int32_t year = 0;
    if (year_text.size() == 2) year = 2000 + *whole_number(year_text);
    else if (year_text.size() == 4) year = *whole_number(year_text);
    else return std::nullopt;
    auto date = domain::new_civil_date(year, month, *whole_number(day_text));
    if (!date) return std::nullopt;
    return with_trailing_time(text, *date, text.substr(position));
}

// Reads 24-05-13 as 13 May 2024, with the century fixed at 2000.
std::optional<CivilDate> date_from_year_first(const NumericDateGroups& g) {
    // The digit test is needed besides the length, since whole_number would accept +5.
    if (g.groups[0].size() != 2 || !all_digits(g.groups[0])) return std::nullopt;
    if (g.groups[2].size() != 2 || !all_digits(g.groups[2])) return std::nullopt;
    auto month = whole_number(g.groups[1]);
    if (!month) return std::nullopt;
    return domain::new_civil_date(2000 + *whole_number(g.groups[0]), *month, *whole_number(g.groups[2]));
}

// Builds both orders and falls back on the other when the preferred one is no date: 13/05 with
// month first has no month 13 and becomes 13 May, while 04/05 is 4 May or 5 April depending on
// day_first. Dots prefer the day first regardless.
std::optional<CivilDate> date_from_day_month(const NumericDateGroups& g, std::int32_t year, bool day_first) {
    if (year < 0) return std::nullopt;
    // A group that is not a number becomes 0, which is neither a day nor a month.
    std::int32_t a = whole_number(g.groups[0]).value_or(0);
    std::int32_t b = whole_number(g.groups[1]).value_or(0);
    auto day_month = domain::new_civil_date(year, b, a);
    auto month_day = domain::new_civil_date(year, a, b);
    if (day_first || g.separator == U'.') return day_month ? day_month : month_day;
    return month_day ? month_day : day_month;
}

}  // namespace orvane::archive
