/*
 * Reads a date expression that starts exactly at the first token of a view and reports the date
 * and how many tokens it used. The rules run in a fixed order, from fixed words through counted
 * and relative phrases to numeric and month-name dates, and the first that settles the matter
 * returns. A rule that recognises its words but gets no valid date may end the scan with nothing
 * instead of trying the rest. Words before the view are passed in as a prefix, because some forms
 * count as dates only after another word. A weekday that falls on today carries a question with
 * both readings.
 */
#include "dates/date_expressions.hpp"

#include <algorithm>

#include "capture/format.hpp"
#include "dates/times_of_day.hpp"
#include "lexicon/word_keys.hpp"
#include "lexicon/word_lookup.hpp"
#include "text.hpp"

namespace orvane::nlp {

namespace {

using domain::add_days;
using domain::add_months;
using domain::new_civil_date;

// These lists set how loosely a unit may be written. Counted units after "in" take any form,
// "before" phrases take singular or plural, and "next", "this" and "end of" take the singular
// alone.
const UnitForm kAllForms[] = {UnitForm::singular, UnitForm::plural, UnitForm::abbreviation, UnitForm::letter};
const UnitForm kSingular[] = {UnitForm::singular};
const UnitForm kSingularPlural[] = {UnitForm::singular, UnitForm::plural};

// `lower` cut of everything but letters, numbers, "-" and "/".
std::string_view scan_word(std::string_view lower) {
    // The hyphen and slash stay because the ISO date test later looks for them in this text.
    return text::trim_view(lower, [](char32_t c) { return c == '-' || c == '/' || text::is_alphanumeric(c); });
}

// A missing token gives empty text, so rules can look past the end of the view without testing
// first.
detail::MemoText letters(Lexicons lexicons, const CaptureToken* t) { return t ? detail::letters_of(lexicons, t->text) : detail::MemoText(); }

std::optional<std::uint32_t> count_of(Lexicons lexicons, const CaptureToken* t) {
    if (!t) return std::nullopt;
    return parse_count(lexicons, detail::alphanumeric_of(lexicons, t->text));
}

using detail::has;

std::optional<CivilDate> end_of_year(CivilDate today) { return new_civil_date(today.year(), 12, 31); }

// An absent date turns into no match, so a rule that returns this directly stops the scan even
// when the date could not be made.
std::optional<DateMatch> match(std::optional<CivilDate> d, std::uint64_t consumed) {
    if (!d) return std::nullopt;
    return DateMatch{consumed, *d, std::nullopt};
}

// The % operator keeps the sign of a negative number. From Friday to Monday, 1 - 5 is -4, which
// this turns into 3 days ahead.
int mod7(int v) { return ((v % 7) + 7) % 7; }

// The flag remembers whether the number was written as an ordinal, as in "5th", since such a
// number needs less support from the words around it.
struct Day {
    std::uint32_t day;
    bool suffixed;
};

std::optional<Day> day_number(Lexicons lexicons, const CaptureToken* t) {
    if (!t) return std::nullopt;
    // The ordinal form is tried first so that its flag is not lost to the plain reading.
    if (auto d = suffixed_day_number(lexicons, t->text)) return Day{*d, true};
    if (auto d = day_of_month_number(lexicons, t->text)) return Day{*d, false};
    return std::nullopt;
}

// A token that reads as a clause: what the prefix and the weekday say.
std::string clause_text(std::span<const CaptureToken> prefix, const CaptureToken& t0) {
    std::string out;
    for (const auto& p : prefix) out += p.text + " ";
    return out + t0.text;
}

}  // namespace

// Each unit resolves to the first day of the next period. An unknown word gives nothing, and the
// callers then go on to later rules.
std::optional<CivilDate> resolve_next_phrase(Lexicons lexicons, std::string_view word, CivilDate today) {
    int wd = iso_weekday(today);
    std::uint8_t unit = unit_of_word(lexicons, word, kSingular);
    // For weekdays 1 to 7, the expression equals 8 minus the weekday, which leads to the coming
    // Monday: 7 days from a Monday, 5 from a Wednesday, 1 from a Sunday.
    if (unit == static_cast<std::uint8_t>(UnitCode::week)) return add_days(today, (wd - 1) ^ 7);
    if (unit == static_cast<std::uint8_t>(UnitCode::month)) {
        // Counting from the first of this month makes the result the first of the next one,
        // whatever day today is.
        auto first = new_civil_date(today.year(), static_cast<std::int32_t>(today.month()), 1);
        return first ? add_months(*first, 1) : std::nullopt;
    }
    if (unit == static_cast<std::uint8_t>(UnitCode::year)) return new_civil_date(today.year() + 1, 1, 1);
    if (has(lexicons, word, LexTag::Weekend)) {
        auto sat = saturday_of_week(today);
        return sat ? add_days(*sat, 7) : std::nullopt;
    }
    if (std::uint8_t w = weekday_of_word(lexicons, word)) {
        int f = mod7(w - wd);
        // A weekday today or tomorrow is pushed a week on. On a Monday, "next Tuesday" is 8 days
        // ahead, while "next Wednesday" is 2.
        return add_days(today, f >= 2 ? f : f + 7);
    }
    return std::nullopt;
}

// A weekday other than today's is simply the coming one, with no question. When it is today's, a
// deadline defaults to today and anything else to a week later, and both dates are offered as
// options whichever default is used.
DateMatch resolve_bare_weekday(std::uint8_t w, CivilDate today, bool deadline, std::string clause) {
    int f = mod7(w - iso_weekday(today));
    // If the calendar cannot hold the shifted date, today is used, so this function always returns
    // a date.
    if (f > 0) return DateMatch{1, add_days(today, f).value_or(today), std::nullopt};
    CivilDate week = add_days(today, 7).value_or(today);
    DateMatch m{1, deadline ? today : week, std::nullopt};
    CaptureAmbiguity q;
    q.kind = "date";
    q.raw_text = std::move(clause);
    std::string name(weekday_name(w));
    q.prompt_code = CaptureNote::make(NoteKind::ask_today_or_next_week, {name});
    q.prompt = render_capture_note(q.prompt_code);
    q.confidence = 0.7f;
    // The options write to the same field the expression was read for, so the answer replaces the
    // right date.
    const char* field = deadline ? "due_date" : "do_date";
    q.options.push_back(make_option(CaptureNote::make(NoteKind::today_on, {ymd_text(today)}), field, ymd_text(today)));
    q.options.push_back(
        make_option(CaptureNote::make(NoteKind::next_weekday, {name, ymd_text(week)}), field, ymd_text(week)));
    m.ambiguity = std::move(q);
    return m;
}

// Consumed counts are relative to the view's first token. The prefix holds the tokens before it
// and is never part of the count.
std::optional<DateMatch> scan_date_at(TokenView tokens, std::span<const CaptureToken> prefix, CivilDate today,
                                      bool deadline, const DateOrderContext& order, Lexicons lexicons) {
    const CaptureToken* t0 = tokens.get(0);
    if (!t0 || t0->punctuation) return std::nullopt;
    const CaptureToken* t1 = tokens.get(1);
    const CaptureToken* previous = prefix.empty() ? nullptr : &prefix.back();
    const CaptureTokens& all = *tokens.all();
    // The phrase matcher works on the whole token list, so it needs this absolute position along
    // with the view's limit.
    const std::size_t at = tokens.offset();
    // The lower-cased token from the line's memo, shared with other readers.
    const detail::MemoText lower0 = detail::lower_of(lexicons, t0->text);
    // This is a view into the text held by lower0, which therefore has to stay alive as long as w0
    // is used.
    const std::string_view w0 = scan_word(lower0.str());
    const detail::MemoText l0 = letters(lexicons, t0);
    const detail::MemoText l1 = letters(lexicons, t1);
    // The first two words are asked about many times: looked up once.
    const detail::KindsOf k0(lexicons, l0), k1(lexicons, l1);

    // 1. Relative day words, read from the line's memo in lexicon order.
    std::optional<DateMatch> relative;
    const bool relative_word = detail::KindsOf(lexicons, w0).any(false, [&](const LexKind& k) {
        switch (k.tag) {
            case LexTag::Today: relative = match(today, 1); return true;
            case LexTag::Tomorrow: relative = match(add_days(today, 1), 1); return true;
            case LexTag::Yesterday: relative = match(add_days(today, -1), 1); return true;
            case LexTag::EndOfWeek: relative = match(end_of_work_week(today), 1); return true;
            case LexTag::EndOfMonth: relative = match(end_of_month(today), 1); return true;
            case LexTag::EndOfYear: relative = match(end_of_year(today), 1); return true;
            default: return false;
        }
    });
    // Whether the word was recognised is tracked apart from its date, so a relative word whose
    // date cannot be made still ends the scan.
    if (relative_word) return relative;
    // 2. Later today.
    // The phrase searches below start at the first word, whose kinds tell
    // which phrases it begins.
    auto phrase = [&](LexTag tag) -> std::optional<std::size_t> {
        // This cheap test on the first word's kinds avoids a full phrase search for words that
        // begin no such phrase.
        if (!k0.may_begin_phrase(tag)) return std::nullopt;
        return match_phrase_within(lexicons, tag, all, at, tokens.limit());
    };
    if (auto n = phrase(LexTag::LaterToday)) return match(today, *n);
    // 3. Middle of a month.
    {
        std::optional<std::uint32_t> month;
        std::uint64_t consumed = 0;
        // Only a hyphenated word can lead with a "mid-" word.
        for (const Lexicon* lex : l0.find('-') == std::string::npos ? Lexicons{} : lexicons) {
            for (const LexiconEntry& e : lex->data().entries) {
                if (e.kind.tag != LexTag::MidOf) continue;
                for (std::string_view mid : e.words) {
                    std::string lead = std::string(mid) + "-";
                    // Something must follow the hyphen. With "mid" listed, "mid-june" leaves
                    // "june" to be read as the month and uses one token; the spaced form below
                    // uses two.
                    if (l0.size() > lead.size() && l0.starts_with(lead)) {
                        if (auto m = month_of_word(lexicons, std::string_view(l0).substr(lead.size()))) {
                            month = m;
                            consumed = 1;
                        }
                    }
                    if (month) break;
                }
                if (month) break;
            }
            if (month) break;
        }
        if (!month && k0.has(LexTag::MidOf)) {
            if (auto m = month_of_word(lexicons, l1)) {
                month = m;
                consumed = 2;
            }
        }
        if (month) {
            // The middle of a month is taken as its 15th, first placed in this year and then
            // handed on to be rolled forward if needed.
            auto d = new_civil_date(today.year(), static_cast<std::int32_t>(*month), 15);
            if (!d) return std::nullopt;
            return match(roll_to_coming_year(*d, today), consumed);
        }
    }
    // 4. N days or weeks before a date.
    if (auto n = count_of(lexicons, t0); n && has(lexicons, letters(lexicons, tokens.get(2)), LexTag::Before)) {
        std::uint8_t unit = unit_of_word(lexicons, l1, kSingularPlural);
        if (unit == static_cast<std::uint8_t>(UnitCode::day) || unit == static_cast<std::uint8_t>(UnitCode::week)) {
            // The "before" word becomes the inner scan's prefix, so forms that need a preceding
            // word, such as a day number alone, can match there.
            std::span<const CaptureToken> inner_prefix(&tokens[2], 1);
            // The call recurses on the tokens after the first three, so a chain of such phrases
            // shortens each time and must end. If no inner date is found, the later rules still
            // get their turn.
            if (auto inner = scan_date_at(tokens.drop(3), inner_prefix, today, deadline, order, lexicons)) {
                std::int64_t days = static_cast<std::int64_t>(*n) * (unit == 3 ? 7 : 1);
                auto d = add_days(inner->date, -days);
                if (!d) return std::nullopt;
                // The three tokens for count, unit and "before" are added to what the inner date
                // used.
                return DateMatch{3 + inner->consumed, *d, std::move(inner->ambiguity)};
            }
        }
    }
    // 5. Day after tomorrow.
    if (auto n = phrase(LexTag::DayAfterTomorrow)) return match(add_days(today, 2), *n);
    // 6. In N units.
    {
        std::optional<std::size_t> start;
        // Either the first token is the "in" word and the count follows it, or a non-English "in"
        // word was already passed as the prefix and the count is the first token itself.
        if (k0.has(LexTag::In)) start = 1;
        else if (previous && lexicon_contains_non_english(lexicons, letters(lexicons, previous), LexTag::In)) start = 0;
        if (start && tokens.size() >= *start + 2) {
            auto n = count_of(lexicons, tokens.get(*start));
            std::uint8_t unit = unit_of_word(lexicons, letters(lexicons, tokens.get(*start + 1)), kAllForms);
            std::optional<CivilDate> d;
            if (n) {
                switch (static_cast<UnitCode>(unit)) {
                    case UnitCode::day: d = add_days(today, *n); break;
                    case UnitCode::week: d = add_days(today, static_cast<std::int64_t>(*n) * 7); break;
                    case UnitCode::month: d = add_months(today, *n); break;
                    case UnitCode::year: {
                        // The product is computed in 64 bits and capped at the largest 32-bit
                        // value, so a huge count cannot wrap round to a small one.
                        std::uint64_t months = std::min<std::uint64_t>(static_cast<std::uint64_t>(*n) * 12, 4294967295u);
                        d = add_months(today, static_cast<std::int64_t>(months));
                        break;
                    }
                    default: break;
                }
            }
            // "in 3 weeks" gives today plus 21 days and uses three tokens, or two when "in" lies
            // in the prefix. With an unknown unit or no valid date, the scan goes on.
            if (d) return match(d, *start + 2);
        }
    }
    // 7. This.
    if (tokens.size() >= 2 && k0.has(LexTag::This)) {
        std::optional<CivilDate> d;
        // Set to false only when the second word is no weekend, week or weekday. A recognised word
        // ends the scan here even if its date is missing.
        bool applies = true;
        if (k1.has(LexTag::Weekend)) d = this_weekend(today);
        else if (unit_of_word(lexicons, l1, kSingular) == static_cast<std::uint8_t>(UnitCode::week))
            d = end_of_work_week(today);
        else if (std::uint8_t w = weekday_of_word(lexicons, l1))
            d = add_days(today, mod7(w - iso_weekday(today)));
        else
            applies = false;
        if (applies) return match(d, 2);
    }
    // 8. Next.
    if (tokens.size() >= 2 && k0.has(LexTag::Next))
        if (auto d = resolve_next_phrase(lexicons, l1, today)) return match(d, 2);
    // 9. Noun before "next".
    if (tokens.size() >= 2 && k1.has(LexTag::NextAfter))
        if (auto d = resolve_next_phrase(lexicons, l0, today)) return match(d, 2);
    // 10. The weekend, after a word.
    if (previous) {
        // The article is optional and counted when present: after "on", the words "the weekend"
        // use two tokens and "weekend" uses one.
        std::size_t a = k0.has(LexTag::Article) ? 1 : 0;
        if (has(lexicons, letters(lexicons, tokens.get(a)), LexTag::Weekend)) {
            auto d = this_weekend(today);
            if (!d) return std::nullopt;
            return match(d, a + 1);
        }
    }
    // 11. End of a period.
    if (auto len = phrase(LexTag::EndOf)) {
        // If the phrase itself takes two tokens, "end of the month" has its article at 2 and its
        // unit at 3, and uses four in all. Other words after the phrase leave it to later rules.
        std::size_t a = has(lexicons, letters(lexicons, tokens.get(*len)), LexTag::Article) ? 1 : 0;
        std::uint8_t unit = unit_of_word(lexicons, letters(lexicons, tokens.get(*len + a)), kSingular);
        std::optional<CivilDate> d;
        bool applies = true;
        if (unit == static_cast<std::uint8_t>(UnitCode::week)) d = end_of_work_week(today);
        else if (unit == static_cast<std::uint8_t>(UnitCode::month)) d = end_of_month(today);
        else if (unit == static_cast<std::uint8_t>(UnitCode::year)) d = end_of_year(today);
        else applies = false;
        if (applies) return match(d, *len + a + 1);
    }
    // 12. ISO date.
    if (w0.find('-') == 4)
        if (auto d = fmt::read_ymd(w0)) return match(d, 1);
    // 13. Numeric date.
    if (auto m = read_numeric_date(tokens, today, deadline, !prefix.empty(), order, lexicons)) return m;
    // 14. Day of month alone, after a word.
    if (previous) {
        // A number alone is weak evidence, so a preceding word is required. A plain number also
        // needs that word to be a day lead and no quantity word after it, which keeps amounts from
        // reading as days.
        std::size_t a = k0.has(LexTag::Article) ? 1 : 0;
        auto d = day_number(lexicons, tokens.get(a));
        const detail::MemoText next = letters(lexicons, tokens.get(a + 1));
        if (d && (d->suffixed || (has(lexicons, letters(lexicons, previous), LexTag::DayNumberLead) &&
                                  !is_quantity_word(lexicons, next)))) {
            // With a month after it, the number belongs to a fuller date, so this rule steps
            // aside. "5 june" is then read by rule 17.
            bool month_follows = month_of_word(lexicons, next).has_value() ||
                                 (has(lexicons, next, LexTag::Of) &&
                                  month_of_word(lexicons, letters(lexicons, tokens.get(a + 2))).has_value());
            // An ordinal can also describe a noun, as in "the 3rd floor", so it must be followed
            // by a date boundary.
            if (!month_follows && (!d->suffixed || is_date_boundary(lexicons, tokens.get(a + 1))))
                if (auto date = next_day_of_month(today, d->day)) return match(date, a + 1);
        }
    }
    // 15. Weekday.
    if (std::uint8_t w = weekday_of_word(lexicons, l0)) {
        // A comma or period after the weekday is stepped over, as in "fri. 5/6", and counted in
        // the tokens used.
        std::size_t skip = (t1 && (t1->text == "," || t1->text == ".")) ? 2 : 1;
        TokenView rest = tokens.drop(skip);
        const CaptureToken* first = rest.get(0);
        if (first) {
            // The weekday counts as a preceding word for the numeric reader, except when the next
            // token is written with a slash.
            bool word_before = first->text.find('/') == std::string::npos;
            if (auto m = read_numeric_date(rest, today, deadline, word_before, order, lexicons);
                m && iso_weekday(m->date) == w) {
                if (m->ambiguity) {
                    // The numeric date was accepted because it falls on the named weekday. The
                    // question survives only if every option falls on that weekday too; otherwise
                    // the weekday has settled which reading is meant.
                    bool all_w = std::all_of(m->ambiguity->options.begin(), m->ambiguity->options.end(),
                                             [&](const AmbiguityOption& o) {
                                                 auto d = fmt::read_ymd(o.value);
                                                 return d && iso_weekday(*d) == w;
                                             });
                    if (!all_w) m->ambiguity.reset();
                }
                m->consumed += skip;
                return m;
            }
        }
        // A full weekday name stands by itself, while an abbreviation must first be supported by
        // the words around it. If it is not, the month rules below still run.
        if (k0.has(LexTag::WeekdayFull) || weekday_abbreviation_stands(previous, tokens, lexicons))
            return resolve_bare_weekday(w, today, deadline, clause_text(prefix, *t0));
    }
    // 16. Month name first.
    if (tokens.size() >= 2) {
        // A quantity word in third place shows that the number counts something and is not a day
        // of the month.
        if (auto m = month_of_word(lexicons, l0); m && !is_quantity_word(lexicons, letters(lexicons, tokens.get(2)))) {
            if (auto d = day_number(lexicons, t1)) {
                // With a year the date is fixed and the year's tokens are added. Without one, the
                // date is left to next_month_day, relative to today.
                if (auto y = read_year_after(tokens.drop(2))) {
                    if (auto date = new_civil_date(y->year, static_cast<std::int32_t>(*m), static_cast<std::int32_t>(d->day)))
                        return match(date, 2 + y->consumed);
                }
                if (auto date = next_month_day(*m, d->day, today)) return match(date, 2);
            }
        }
    }
    // 17. Day first.
    {
        std::optional<std::uint32_t> day;
        if (auto d = day_of_month_number(lexicons, t0->text)) day = d;
        else if (k0.has(LexTag::DayOrdinal)) day = 1;
        if (day) {
            std::size_t o = k1.has(LexTag::Of) ? 1 : 0;
            if (auto m = month_of_word(lexicons, letters(lexicons, tokens.get(o + 1)))) {
                // A second day number after the month makes it unclear which one belongs to it, as
                // in "2 june 5", so neither is chosen.
                if (day_number(lexicons, tokens.get(o + 2))) return std::nullopt;
                // For "5 de junio de 2030" the offset o is 1, the second "of" word is at 3 and the
                // year at 4, so five tokens are used. A year outside 2000 to 2100 is not taken,
                // and the day and month are read without it.
                if (has(lexicons, letters(lexicons, tokens.get(o + 2)), LexTag::Of)) {
                    if (const CaptureToken* yt = tokens.get(o + 3)) {
                        std::string_view ys = yt->text;
                        // A leading plus sign is accepted and removed before parsing, while a
                        // minus sign rules the year out.
                        bool neg = !ys.empty() && (ys[0] == '-' || ys[0] == '+') && ys[0] == '-';
                        if (!ys.empty() && (ys[0] == '-' || ys[0] == '+')) ys.remove_prefix(1);
                        auto y = parse_digits(ys);
                        if (y && !neg && *y >= 2000 && *y <= 2100)
                            if (auto date = new_civil_date(static_cast<std::int32_t>(*y), static_cast<std::int32_t>(*m),
                                                           static_cast<std::int32_t>(*day)))
                                return match(date, o + 4);
                    }
                }
                if (auto date = next_month_day(*m, *day, today)) return match(date, o + 2);
                // Day and month were both recognised but form no date, so the scan ends here.
                return std::nullopt;
            }
        }
    }
    return std::nullopt;
}

}  // namespace orvane::nlp
