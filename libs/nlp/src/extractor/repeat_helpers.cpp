/*
 * Reads the parts of repeat phrases from a token run: weekday lists, month intervals and lists of
 * ordinals or month days. parse_day_list gathers the items first and then lets the word after them
 * choose the kind of rule, using the month helpers to tell "every 3rd day" from "3rd day of the
 * month". Positions are indexes into the run. On success the results carry an end or a token
 * count, so a caller can go on from there; the optional results are empty when the phrase does not
 * fit.
 */
#include <algorithm>

#include "extractor/repeat_helpers.hpp"
#include "dates/times_of_day.hpp"
#include "lexicon/word_keys.hpp"
#include "lexicon/word_lookup.hpp"

namespace orvane::nlp {

namespace {

// An index past the run gives an empty text. The parsers below depend on this when they look one
// or two words ahead without checking the size.
detail::MemoText letters(Lexicons lexicons, TokenView run, std::size_t i) {
    const CaptureToken* t = run.get(i);
    return t ? detail::letters_of(lexicons, t->text) : detail::MemoText();
}

using detail::has;

// Plural forms are not requested, so a word listed only as a plural does not count as the unit.
std::uint8_t singular_unit(Lexicons lexicons, std::string_view w) {
    const UnitForm f[] = {UnitForm::singular};
    return unit_of_word(lexicons, w, f);
}

bool is_separator(const CaptureToken* t, Lexicons lexicons) {
    return t && (t->text == "," || t->text == "&" || has(lexicons, detail::alphanumeric_of(lexicons, t->text), LexTag::And));
}

// Any singular day-unit word of the lexicons begins `w` ("day" in "days").
bool begins_with_day_unit(Lexicons lexicons, std::string_view w) {
    // Empty lexicon words are skipped, since an empty text is a prefix of every word.
    for (const Lexicon* lex : lexicons)
        for (const LexiconEntry& e : lex->data().entries)
            if (e.kind == LexKind::unit(UnitCode::day, UnitForm::singular))
                for (std::string_view u : e.words)
                    if (!u.empty() && w.starts_with(u)) return true;
    return false;
}

// Both readings can be set for one token. nth has meaning only with is_ordinal, and day only with
// has_day.
struct Item {
    bool is_ordinal = false;
    std::uint8_t nth = 0;
    bool has_day = false;
    std::uint32_t day = 0;
};

Item item_of(TokenView run, std::size_t b, bool plain, Lexicons lexicons) {
    Item it;
    const CaptureToken* t = run.get(b);
    if (!t) return it;
    if (auto n = first_payload(lexicons, detail::alphanumeric_of(lexicons, t->text), LexTag::Ordinal)) {
        it.is_ordinal = true;
        it.nth = static_cast<std::uint8_t>(*n);
    }
    // plain selects which reader is used: day_of_month_number when it is set, suffixed_day_number
    // when it is not.
    auto d = plain ? day_of_month_number(lexicons, t->text) : suffixed_day_number(lexicons, t->text);
    if (d) {
        it.has_day = true;
        it.day = *d;
    }
    return it;
}

}  // namespace

namespace detail {
bool repeat_day_unit_prefix(Lexicons lexicons, std::string_view w) { return begins_with_day_unit(lexicons, w); }
}  // namespace detail

// Returns the days sorted and without duplicates. If nothing matches, the list is empty and end
// equals from.
WeekdayList collect_weekdays(TokenView run, std::size_t from, Lexicons lexicons) {
    WeekdayList out;
    out.end = from;
    for (std::size_t k = from; k < run.size(); ++k) {
        const detail::MemoText w = letters(lexicons, run, k);
        std::string stem = w;
        bool cut = false;
        // The first lexicon with a matching plural suffix decides the stem, and only one suffix is
        // cut. A word that is nothing but the suffix is left alone.
        for (const Lexicon* lex : lexicons) {
            for (std::string_view suf : lex->data().plural_suffixes)
                if (w.size() > suf.size() && w.ends_with(suf)) {
                    stem = w.substr(0, w.size() - suf.size());
                    cut = true;
                    break;
                }
            if (cut) break;
        }
        // The whole word is tried before the stem, so a weekday name that happens to end like a
        // plural is still found.
        std::uint8_t day = weekday_of_word(lexicons, w);
        if (!day) day = weekday_of_word(lexicons, stem);
        if (day) {
            if (std::find(out.days.begin(), out.days.end(), day) == out.days.end()) out.days.push_back(day);
            // The end moves only on a weekday. In "monday, tuesday and lunch" it stays right after
            // "tuesday", leaving the "and" to the caller.
            out.end = k + 1;
            continue;
        }
        if (is_separator(run.get(k), lexicons) && !out.days.empty()) continue;
        break;
    }
    std::sort(out.days.begin(), out.days.end());
    return out;
}

std::optional<MonthInterval> month_interval_at(TokenView run, std::size_t b, Lexicons lexicons) {
    // A leading "of" is optional but is included in the returned count.
    std::size_t i = b + (has(lexicons, letters(lexicons, run, b), LexTag::Of) ? 1 : 0);
    if (!has(lexicons, letters(lexicons, run, i), LexTag::Every)) return std::nullopt;
    const CaptureToken* n1 = run.get(i + 1);
    std::optional<std::uint32_t> n;
    if (n1) {
        n = parse_digits(n1->text);
        if (!n) n = number_word_value(lexicons, letters(lexicons, run, i + 1));
    }
    std::uint32_t interval = 1;
    std::size_t unit_at = i + 1;
    // "every other month" means an interval of 2. A number of zero is not taken, so the unit is
    // then expected in the place of the zero and the phrase fails.
    if (has(lexicons, letters(lexicons, run, i + 1), LexTag::Other)) {
        interval = 2;
        unit_at = i + 2;
    } else if (n && *n != 0) {
        interval = *n;
        unit_at = i + 2;
    }
    const UnitForm forms[] = {UnitForm::singular, UnitForm::plural};
    if (unit_of_word(lexicons, letters(lexicons, run, unit_at), forms) != static_cast<std::uint8_t>(UnitCode::month))
        return std::nullopt;
    // The count starts at b: "of every 3 months" has its unit at b + 3, which gives 4 tokens.
    return MonthInterval{interval, unit_at - b + 1};
}

// Returns the number of tokens in a plain month phrase, or 0 if there is none. An interval above 1
// does not count, so "of every 3 months" gives 0 and must be asked for through month_interval_at.
std::size_t month_phrase_len(TokenView run, std::size_t a, Lexicons lexicons) {
    if (auto m = month_interval_at(run, a, lexicons); m && m->interval == 1) return m->count;
    if (!has(lexicons, letters(lexicons, run, a), LexTag::Of)) return 0;
    const auto month = static_cast<std::uint8_t>(UnitCode::month);
    if (has(lexicons, letters(lexicons, run, a + 1), LexTag::Article) && singular_unit(lexicons, letters(lexicons, run, a + 2)) == month)
        return 3;
    if (singular_unit(lexicons, letters(lexicons, run, a + 1)) == month) return 2;
    return 0;
}

std::optional<DayListRule> parse_day_list(TokenView run, std::size_t start, std::uint32_t interval,
                                          bool plain_allowed, Lexicons lexicons) {
    std::vector<Item> items;
    std::size_t b = start;
    while (b < run.size()) {
        Item it = item_of(run, b, plain_allowed, lexicons);
        if (it.is_ordinal || it.has_day) {
            items.push_back(it);
            ++b;
            continue;
        }
        if (!items.empty() && is_separator(run.get(b), lexicons)) {
            const CaptureToken* next = run.get(b + 1);
            // After a separator the next item is read in the strict form even if plain numbers are
            // allowed. "1st, 2" therefore ends before the comma, while "1st, 2nd" goes on.
            Item after = item_of(run, b + 1, false, lexicons);
            if (next && (after.is_ordinal || after.has_day)) {
                ++b;
                continue;
            }
        }
        break;
    }
    if (items.empty()) return std::nullopt;
    const detail::MemoText w = letters(lexicons, run, b);
    DayListRule out;
    out.rule.interval = interval;
    // Interval form: "every 3rd day".
    std::uint8_t unit = singular_unit(lexicons, w);
    bool unit_day = unit == static_cast<std::uint8_t>(UnitCode::day);
    // Only a single item other than "last", with no month phrase after the unit, is an interval.
    // "3rd day of the month" fails that test and becomes a day of the month below.
    if ((unit_day || unit == static_cast<std::uint8_t>(UnitCode::week) || unit == static_cast<std::uint8_t>(UnitCode::month) ||
         unit == static_cast<std::uint8_t>(UnitCode::year)) &&
        items.size() == 1 && !(items[0].is_ordinal && items[0].nth == kOrdinalLast) &&
        month_phrase_len(run, b + 1, lexicons) == 0 && !month_interval_at(run, b + 1, lexicons)) {
        std::uint32_t n;
        if (items[0].is_ordinal && items[0].nth < 128) n = items[0].nth;
        else if (items[0].has_day) n = items[0].day;
        else return std::nullopt;
        switch (static_cast<UnitCode>(unit)) {
            case UnitCode::day: out.rule.cadence = 0; break;
            case UnitCode::week: out.rule.cadence = 1; break;
            case UnitCode::month: out.rule.cadence = 2; break;
            default: out.rule.cadence = 6; break;
        }
        // The ordinal replaces the interval passed in: "3rd day" gives cadence 0 with interval 3.
        out.rule.interval = n;
        out.end = b + 1;
        return out;
    }
    // Weekday: "first and third monday".
    if (std::uint8_t d = weekday_of_word(lexicons, w)) {
        // Numbers that are not ordinals cannot select a weekday, so one such item refuses the
        // whole phrase. The first ordinal goes to value_a, the weekday to value_b and further
        // ordinals to days.
        if (!std::all_of(items.begin(), items.end(), [](const Item& i) { return i.is_ordinal; })) return std::nullopt;
        out.rule.cadence = 3;
        out.rule.value_a = items[0].nth;
        out.rule.value_b = d;
        for (std::size_t i = 1; i < items.size(); ++i) out.rule.days.push_back(items[i].nth);
        out.end = b + 1;
        return out;
    }
    // Working day: "last business day".
    bool business = has(lexicons, w, LexTag::Business) && begins_with_day_unit(lexicons, letters(lexicons, run, b + 1));
    if (has(lexicons, w, LexTag::Workday) || has(lexicons, w, LexTag::Workdays) || has(lexicons, w, LexTag::WorkingDay) ||
        business) {
        if (!items[0].is_ordinal) return std::nullopt;
        out.rule.cadence = 5;
        out.rule.value_a = items[0].nth;
        out.end = b + (business ? 2 : 1);
        return out;
    }
    // Days of the month.
    std::vector<std::uint32_t> days;
    if (unit_day) {
        // 255 stands for the last day. Where a token has both readings, the day number is
        // preferred to the ordinal.
        for (const Item& i : items)
            days.push_back(i.is_ordinal && i.nth == kOrdinalLast ? 255 : i.has_day ? i.day : i.nth);
        out.end = b + 1;
        out.rule.cadence = 4;
    } else {
        // With no day word, a bare ordinal such as "last" is too vague and needs a month phrase or
        // interval after it. A day number such as "15th" stands by itself.
        bool month_phrase = month_phrase_len(run, b, lexicons) != 0;
        bool every_month = month_interval_at(run, b, lexicons).has_value();
        for (const Item& i : items) {
            if (i.is_ordinal && i.nth == kOrdinalLast) {
                if (!month_phrase && !every_month) return std::nullopt;
                days.push_back(255);
            } else if (i.has_day) {
                days.push_back(i.day);
            } else {
                if (!month_phrase && !every_month) return std::nullopt;
                days.push_back(i.nth);
            }
        }
        out.end = b;
        // One ordinary day becomes cadence 2 with the day in value_a; several days, or the last
        // day, become cadence 4 with a list. "15th" gives value_a 15, and "1st and 15th" gives
        // days 1 and 15.
        out.rule.cadence = days.size() == 1 && days[0] >= 1 && days[0] != 255 ? 2 : 4;
    }
    // Values from 128 up are refused apart from the 255 marker, so the casts to eight bits below
    // lose nothing.
    for (std::uint32_t d : days)
        if (d > 127 && d != 255) return std::nullopt;
    if (out.rule.cadence == 2) {
        out.rule.value_a = static_cast<std::uint8_t>(days[0]);
    } else {
        for (std::uint32_t d : days) out.rule.days.push_back(static_cast<std::uint8_t>(d));
    }
    return out;
}

}  // namespace orvane::nlp
