/*
 * Reads a repeat phrase from the start of a token run and turns it into a recurrence rule with an
 * end position, an optional time, limit and deadline. read_repeat picks every_forms when the first
 * word means "every" and other_starts otherwise; both try their forms in a fixed order, and the
 * first that fits gives a Draft. The draft then passes through the tail readers for monthly day,
 * day part, until date and occurrence limit, each starting at the draft's end and moving it on
 * when it reads something. Last, the compact ExtractorRule becomes a domain rule, is rendered and
 * validated, and its run positions are shifted to absolute ones.
 */
#include "extractor/repeat_rules.hpp"

#include <algorithm>

#include "orvane/domain/schedule.hpp"
#include "orvane/nlp/repeat_render.hpp"
#include "lexicon/word_keys.hpp"
#include "lexicon/word_lookup.hpp"
#include "word_readers.hpp"
#include "dates/times_of_day.hpp"
#include "dates/date_expressions.hpp"

namespace orvane::nlp {

// The cadence number selects the pattern and decides what value_a, value_b and days mean: value_a
// is a day of the month for 2, a month for 6, and for 3 and 5 a number that may mean "last".
domain::RecurrenceRule ExtractorRule::to_rule() const {
    using P = domain::SchedulePattern;
    using Mode = domain::RecurrenceMode;
    // The unsigned fields can't hold a negative, so 255 stands for "last" and becomes -1 here,
    // while 15 stays 15. Cadences 3, 4 and 5 need this mapping; weekdays and plain monthly days
    // are passed on as they are.
    auto last = [](std::uint8_t v) { return v == 255 ? std::int8_t{-1} : static_cast<std::int8_t>(v); };
    auto fixed = [](P::Variant v) { return Mode{Mode::Variant{Mode::FixedSchedule{P{std::move(v)}}}}; };
    auto mode = [&]() -> Mode {
        switch (cadence) {
            case kAfterCompletion: return Mode{Mode::Variant{Mode::AfterCompletion{interval}}};
            case 0: return fixed(P::Daily{interval});
            case 1: return fixed(P::Weekly{interval, days});
            case 2: return fixed(P::Monthly{interval, value_a});
            case 3: {
                std::vector<std::int8_t> also;
                for (auto d : days) also.push_back(last(d));
                return fixed(P::MonthlyNth{interval, last(value_a), value_b, also});
            }
            case 4: {
                std::vector<std::int8_t> ds;
                for (auto d : days) ds.push_back(last(d));
                return fixed(P::MonthlyDays{interval, ds});
            }
            case 5: return fixed(P::MonthlyWorkday{interval, last(value_a)});
            // Cadence 6 lands here, as would any other number without a case above.
            default: return fixed(P::Yearly{interval, value_a, value_b});
        }
    };
    return domain::RecurrenceRule{mode(), until_date, {}};
}

namespace detail {

namespace {

constexpr std::uint32_t kSaturated = 4294967295u;

// The product is formed in 64 bits so it can't wrap before the comparison: 20000000 * 365 is
// 7300000000, which is clamped to 4294967295. The factors passed here are at most 365, so the
// 64-bit product itself can't overflow.
std::uint32_t saturating_mul(std::uint32_t a, std::uint64_t b) {
    std::uint64_t v = static_cast<std::uint64_t>(a) * b;
    return v > kSaturated ? kSaturated : static_cast<std::uint32_t>(v);
}


// A position past the run gives an empty text, so the form readers can ask about the next word or
// two without checking bounds first.
detail::MemoText letters(Lexicons lexicons, TokenView run, std::size_t i) {
    const CaptureToken* t = run.get(i);
    return t ? detail::letters_of(lexicons, t->text) : detail::MemoText();
}

detail::MemoText lower_text(Lexicons lexicons, TokenView run, std::size_t i) {
    const CaptureToken* t = run.get(i);
    return t ? detail::lower_of(lexicons, t->text) : detail::MemoText();
}

// An empty day list is allowed and means the phrase named no weekday, as with a bare "weekly".
ExtractorRule weekly(std::vector<std::uint8_t> days, std::uint32_t interval = 1) {
    ExtractorRule r;
    r.cadence = 1;
    r.interval = interval;
    r.days = std::move(days);
    return r;
}

// A reading in progress. e is the number of run tokens taken so far, counted from the start of the
// run, so it is also the index of the next token to look at; read_repeat adds p to make it
// absolute.
struct Draft {
    Draft(ExtractorRule r = {}, std::size_t end = 0) : rule(std::move(r)), e(end) {}
    ExtractorRule rule;
    std::size_t e = 0;
    std::optional<CivilTime> time;
    std::uint8_t day_part = 255;
    bool time_done = false;     // the day part was read by the form itself
    bool monthly_open = false;  // a monthly rule that may still take its day
    // Run index just past the day itself, before the month phrase. It is set when the phrase
    // opened with a due word, and tells read_repeat where to split deadline from repeat.
    std::optional<std::size_t> deadline_end;  // rule 4.3 with a deadline lead
};

bool day_number_at(TokenView run, std::size_t i, Lexicons lexicons) {
    const CaptureToken* t = run.get(i);
    return t && day_of_month_number(lexicons, t->text).has_value();
}

// The word must be longer than the ending, so an ending standing alone doesn't count, and empty
// list entries are skipped because they would match every word.
bool ends_with_any(std::string_view w, std::span<const std::string_view> list) {
    return std::any_of(list.begin(), list.end(),
                       [&](std::string_view s) { return !s.empty() && w.size() > s.size() && w.ends_with(s); });
}

bool ends_with_infinitive(Lexicons lexicons, std::string_view w) {
    return std::any_of(lexicons.begin(), lexicons.end(),
                       [&](const Lexicon* l) { return ends_with_any(w, l->data().infinitive_endings); });
}

// Form 3.7: day numbers after "every" (every 15 of the month, todos los días 15).
std::optional<Draft> every_day_numbers(TokenView run, Lexicons lexicons) {
    // The lead is the index of the first day number: 1 when it directly follows "every", 2 when a
    // day word stands between them. Both the month check and the fallbacks below depend on which
    // it was.
    const detail::MemoText w1 = letters(lexicons, run, 1);
    std::size_t lead = 1;
    if (has(lexicons, w1, LexTag::DayNumberLead)) {
        lead = 2;
    } else if (lexicon_contains_non_english(lexicons, w1, LexKind::unit(UnitCode::day, UnitForm::plural))) {
        bool lead_is_day = false;
        for (const Lexicon* lex : lexicons)
            for (const LexiconEntry& e : lex->data().entries)
                if (e.kind.tag == LexTag::DayNumberLead)
                    for (std::string_view w : e.words) {
                        // The check uses a list of this one lexicon, so a word is compared with
                        // the day unit of its own language and not with that of another active
                        // one.
                        const Lexicon* one[] = {lex};
                        if (lex->language() != kLanguageEn &&
                            lexicon_contains(one, w, LexKind::unit(UnitCode::day, UnitForm::singular)))
                            lead_is_day = true;
                    }
        if (lead_is_day) lead = 2;
    }
    if (!day_number_at(run, lead, lexicons)) return std::nullopt;
    std::vector<std::uint32_t> days{*day_of_month_number(lexicons, run[lead].text)};
    std::size_t j = lead + 1;
    // A separator is taken only together with a day number after it. In "1, 15, call" the loop
    // takes 1 and 15 and leaves j on the second comma, which stays outside the repeat.
    while (true) {
        const CaptureToken* sep = run.get(j);
        if (!sep) break;
        bool is_sep = sep->text == "," || sep->text == "&" || has(lexicons, detail::alphanumeric_of(lexicons, sep->text), LexTag::And);
        if (!is_sep || !day_number_at(run, j + 1, lexicons)) break;
        days.push_back(*day_of_month_number(lexicons, run[j + 1].text));
        j += 2;
    }
    // One number becomes a plain monthly rule with its day in value_a; several become cadence 4
    // with the days in the order written.
    auto accept = [&](std::vector<std::uint32_t> ds, std::size_t e) {
        Draft d;
        if (ds.size() == 1) {
            d.rule.cadence = 2;
            d.rule.value_a = static_cast<std::uint8_t>(ds[0]);
        } else {
            d.rule.cadence = 4;
            for (auto x : ds) d.rule.days.push_back(static_cast<std::uint8_t>(x));
        }
        d.e = e;
        return d;
    };
    if (std::size_t m = month_phrase_len(run, j, lexicons)) return accept(days, j + m);
    // Without a day word or a month phrase, the number may be an interval, as in "every 15 days".
    // Giving up here lets every_forms go on to its number and unit step.
    if (lead == 1) return std::nullopt;
    // A single day followed by a month name is a yearly date. With "every" at 0, a day word at 1,
    // 15 at 2, "of" at 3 and the month at 4, j is 3 and the end becomes 5; without "of" it is one
    // less.
    if (days.size() == 1) {
        bool of = has(lexicons, letters(lexicons, run, j), LexTag::Of);
        if (auto month = month_of_word(lexicons, letters(lexicons, run, of ? j + 1 : j))) {
            Draft d;
            d.rule.cadence = 6;
            d.rule.value_a = static_cast<std::uint8_t>(*month);
            d.rule.value_b = static_cast<std::uint8_t>(days[0]);
            d.e = j + 1 + (of ? 1 : 0);
            return d;
        }
    }
    // With no month phrase to confirm it, the number is accepted if the run ends here or the next
    // word shows that it isn't counting something. The tests below loosen step by step and stop
    // mattering once one succeeds.
    const CaptureToken* tj = run.get(j);
    bool ok = !tj;
    if (!ok) {
        const detail::MemoText wj = letters(lexicons, run, j);
        ok = (!is_quantity_word(lexicons, wj) && is_date_boundary(lexicons, tj));
        // An infinitive after the number starts the task itself, so the number is a day. When the
        // last day is 1, words tagged as not being infinitives despite their ending are refused.
        if (!ok && ends_with_infinitive(lexicons, wj))
            ok = days.back() != 1 || !has(lexicons, wj, LexTag::NotInfinitive);
        if (!ok && days.back() != 1) {
            // An infinitive may carry an attached pronoun, which hides its ending. Each known
            // pronoun is cut off and the rest tested again, so "pagarlo" is tried as "pagar" where
            // "lo" is listed.
            for (const Lexicon* lex : lexicons)
                for (std::string_view c : lex->data().clitic_pronouns)
                    if (wj.size() > c.size() && wj.ends_with(c) &&
                        ends_with_infinitive(lexicons, std::string_view(wj).substr(0, wj.size() - c.size())))
                        ok = true;
        }
        // The token at j - 1 is the last day number taken. If it is written with a day suffix,
        // that alone is enough.
        if (!ok) ok = suffixed_day_number(lexicons, run[j - 1].text).has_value();
    }
    if (ok) return accept(days, j);
    // When a comma list isn't accepted as a whole, only its first number is kept and the end falls
    // back to lead + 1, leaving the comma and the rest to the text.
    if (days.size() > 1 && run.get(lead + 1) && run[lead + 1].text == ",") return accept({days[0]}, lead + 1);
    return std::nullopt;
}

// Form 3.11 and its "other" variant: every [N] unit [after completion].
std::optional<Draft> every_unit(TokenView run, std::uint32_t interval, std::size_t unit_at, Lexicons lexicons) {
    // interval is the count already read and unit_at the index where the unit word must stand. An
    // unknown unit ends the attempt; factor is the unit's length in days and is used only for the
    // after-completion form.
    const UnitForm forms[] = {UnitForm::singular, UnitForm::plural};
    std::uint8_t unit = unit_of_word(lexicons, letters(lexicons, run, unit_at), forms);
    bool after = is_after_completion_at(lexicons, run, unit_at + 1);
    Draft d;
    std::uint32_t factor = 1;
    switch (static_cast<UnitCode>(unit)) {
        case UnitCode::day: d.rule.cadence = 0; factor = 1; break;
        case UnitCode::week: d.rule.cadence = 1; factor = 7; break;
        case UnitCode::month: d.rule.cadence = 2; factor = 30; break;
        case UnitCode::year: d.rule.cadence = 6; factor = 365; break;
        case UnitCode::quarter: d.rule.cadence = 2; factor = 90; break;
        default: return std::nullopt;
    }
    d.rule.interval = interval;
    // After-completion rules have one interval in days, so the unit is folded into it: 2 weeks
    // give 14, 3 months give 90. The end covers the unit and the two tokens after it.
    if (after) {
        d.rule.cadence = ExtractorRule::kAfterCompletion;
        d.rule.interval = saturating_mul(interval, factor);
        d.e = unit_at + 3;
        return d;
    }
    // A quarter has no cadence of its own. It is written as a monthly rule with three times the
    // interval, so every 2 quarters becomes every 6 months.
    if (static_cast<UnitCode>(unit) == UnitCode::quarter) d.rule.interval = saturating_mul(interval, 3);
    d.e = unit_at + 1;
    // Months and quarters name no day yet, so complete_monthly_day may still add one from the
    // words that follow.
    d.monthly_open = d.rule.cadence == 2;
    return d;
}

// Token 0 is the "every" word, so forms start at token 1. The order matters: narrow forms come
// before wide ones, and the number and unit reading is last because day lists and day numbers can
// also begin with a number.
std::optional<Draft> every_forms(TokenView run, Lexicons lexicons) {
    const std::size_t n = run.size();
    if (n <= 1) return std::nullopt;
    const detail::MemoText w1 = letters(lexicons, run, 1), w2 = letters(lexicons, run, 2);
    // 1. Day part.
    if (auto part = first_payload(lexicons, w1, LexTag::DayPart); part && *part <= 3) {
        Draft d;
        d.rule.cadence = 0;
        d.time = day_part_time(static_cast<std::uint8_t>(*part));
        d.day_part = static_cast<std::uint8_t>(*part);
        // The day part is the repeat itself here, so read_repeat must not look for a second one
        // after it.
        d.time_done = true;
        d.e = 2;
        return d;
    }
    // 2.-4. Working days and weekends.
    if (has(lexicons, w1, LexTag::WorkingDay) || has(lexicons, w1, LexTag::WorkingDays) ||
        has(lexicons, w1, LexTag::Workday) || has(lexicons, w1, LexTag::Workdays))
        return Draft{weekly({1, 2, 3, 4, 5}), 2};
    if (has(lexicons, w1, LexTag::Weekend) || has(lexicons, w1, LexTag::Weekends)) return Draft{weekly({6, 7}), 2};
    if (has(lexicons, w1, LexTag::Work) && repeat_day_unit_prefix(lexicons, w2)) return Draft{weekly({1, 2, 3, 4, 5}), 3};
    // 5. Every second weekday.
    {
        const detail::MemoText a1 = detail::alphanumeric_of(lexicons, run[1].text);
        auto ord = first_payload(lexicons, a1, LexTag::Ordinal);
        // Digits are refused, so only a spelled-out ordinal gets the every-two-weeks reading; a
        // form such as "2nd" is left to the later steps.
        if (ord && *ord == 2 && std::none_of(a1.begin(), a1.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            WeekdayList days = collect_weekdays(run, 2, lexicons);
            // A month phrase after the weekdays changes the meaning: "every second friday" is
            // weekly with interval 2, while "every second friday of the month" is left to the day
            // list step.
            if (!days.days.empty() && month_phrase_len(run, days.end, lexicons) == 0)
                return Draft{weekly(days.days, 2), days.end};
        }
    }
    // 6. Day list.
    if (auto list = parse_day_list(run, 1, 1, false, lexicons))
        return Draft{list->rule, list->end + month_phrase_len(run, list->end, lexicons)};
    // 7. Day numbers.
    if (auto d = every_day_numbers(run, lexicons)) return d;
    // 8. Weekday range.
    if (auto dash = w1.find('-'); dash != std::string::npos) {
        std::uint8_t a = weekday_of_word(lexicons, w1.substr(0, dash));
        std::uint8_t b = weekday_of_word(lexicons, w1.substr(dash + 1));
        if (a && b) {
            // A range that runs backwards, such as friday to monday, rejects the whole phrase
            // instead of trying the later forms. In order, monday to thursday gives 1, 2, 3, 4,
            // and equal ends give one day.
            if (b < a) return std::nullopt;
            std::vector<std::uint8_t> days;
            for (std::uint8_t k = a; k <= b; ++k) days.push_back(k);
            return Draft{weekly(days), 2};
        }
    }
    // 9. Weekday list.
    if (weekday_of_word(lexicons, w1)) {
        WeekdayList days = collect_weekdays(run, 1, lexicons);
        return Draft{weekly(days.days), days.end};
    }
    // 10. Other.
    if (has(lexicons, w1, LexTag::Other)) {
        // "Every other" is an interval of 2, either on the weekday that follows or, failing that,
        // on a unit word at token 2.
        if (std::uint8_t day = weekday_of_word(lexicons, w2)) return Draft{weekly({day}, 2), 3};
        return every_unit(run, 2, 2, lexicons);
    }
    // 11. Number and unit.
    std::optional<std::uint32_t> num = parse_digits(run[1].text);
    if (!num) num = number_word_value(lexicons, w1);
    // A count of 0 isn't used as an interval. It falls to the last line, which needs the unit at
    // token 1 and reads it with interval 1.
    if (num && *num != 0) return every_unit(run, *num, 2, lexicons);
    return every_unit(run, 1, 1, lexicons);
}

std::optional<Draft> other_starts(TokenView run, std::size_t p, const CaptureTokens& tokens, Lexicons lexicons) {
    const std::size_t n = run.size();
    const detail::MemoText w0 = letters(lexicons, run, 0), w1 = letters(lexicons, run, 1);
    const KindsOf k0(lexicons, w0);  // the lead word is asked about many times
    // 1. Weekday adverbs.
    if (auto day = k0.first_payload(LexTag::WeekdayEvery)) {
        std::vector<std::uint8_t> days{static_cast<std::uint8_t>(*day)};
        std::size_t e = 1;
        // The end moves only when another adverb is found, so a comma or "and" that leads to
        // something else is passed over but not taken. Repeated days are dropped, and the list is
        // sorted afterwards.
        for (std::size_t k = 1; k < n; ++k) {
            const detail::MemoText wk = letters(lexicons, run, k);
            if (auto d = first_payload(lexicons, wk, LexTag::WeekdayEvery)) {
                if (std::find(days.begin(), days.end(), *d) == days.end()) days.push_back(static_cast<std::uint8_t>(*d));
                e = k + 1;
            } else if (run[k].text == "," || has(lexicons, wk, LexTag::And)) {
                continue;
            } else {
                break;
            }
        }
        std::sort(days.begin(), days.end());
        return Draft{weekly(days), e};
    }
    // 2. Plural article before weekdays.
    if (n > 1 && k0.has(LexTag::PluralArticle)) {
        if (has(lexicons, w1, LexTag::Weekend) || has(lexicons, w1, LexTag::Weekends)) return Draft{weekly({6, 7}), 2};
        WeekdayList days = collect_weekdays(run, 1, lexicons);
        if (!days.days.empty()) return Draft{weekly(days.days), days.end};
    }
    // 3. Lead word and day of every month.
    {
        // The lead word is optional: "15th of every month" starts at token 0, "on the 15th of
        // every month" at token 2. From here on s is the index of the next token to read.
        bool lead_kind = k0.has(LexTag::On) || k0.has(LexTag::DoLead) ||
                         k0.has(LexTag::DueLead) || k0.has(LexTag::DayArticle) ||
                         k0.has(LexTag::DayNumberLead) || k0.has(LexTag::At);
        std::size_t lead = lead_kind ? 1 : 0;
        std::size_t article = has(lexicons, letters(lexicons, run, lead), LexTag::Article) ? 1 : 0;
        std::size_t s = lead + article;
        std::optional<ExtractorRule> rule;
        bool failed = false;
        // The phrase matcher works on the whole token list, so s is shifted by the run's offset
        // and the match is bounded by the run's limit. A match means the last day of the month,
        // stored as 255.
        if (auto len = match_phrase_within(lexicons, LexTag::EndOf, *run.all(), run.offset() + s, run.limit())) {
            ExtractorRule r;
            r.cadence = 4;
            r.days = {255};
            rule = r;
            s += *len;
        } else if (k0.has(LexTag::At)) {
            // After an "at" word only an end-of phrase counts; a day list isn't tried.
            failed = true;
        } else {
            // A day word as lead does the work of an article, which lets parse_day_list accept a
            // plain number after it.
            if (article == 0 && lead == 1 && k0.has(LexTag::DayNumberLead)) article = 1;
            if (auto list = parse_day_list(run, s, 1, article == 1, lexicons)) {
                rule = list->rule;
                s = list->end;
            } else {
                failed = true;
            }
        }
        if (!failed && rule) {
            // The month phrase is required: "on the 15th" alone is a date and not a repeat. Its
            // interval replaces the 1 that the list was parsed with.
            if (auto m = month_interval_at(run, s, lexicons)) {
                // Only rules that name a day within the month can take a month interval. A cadence
                // of 2 with value_a 0 has no day and is refused.
                bool monthly_kind = (rule->cadence == 2 && rule->value_a != 0) || rule->cadence == 3 ||
                                    rule->cadence == 4 || rule->cadence == 5;
                if (monthly_kind) {
                    rule->interval = m->interval;
                    Draft d{*rule, s + m->count};
                    if (k0.has(LexTag::DueLead)) d.deadline_end = s;
                    return d;
                }
            }
        }
    }
    // 4. Frequency adverb.
    {
        bool prev_day_article = p > 0 && has(lexicons, detail::letters_of(lexicons, tokens[p - 1].text), LexTag::DayArticle);
        const CaptureToken* t1 = run.get(1);
        const detail::MemoText l1 = lower_text(lexicons, run, 1);
        // An adverb counts only when nothing it could describe follows: it is the last token, or
        // punctuation, a marker or a date lead comes next. So "weekly report" isn't a repeat,
        // while "weekly #home" is.
        bool stands = n == 1 || (t1 && t1->punctuation) ||
                      (!l1.empty() && (l1[0] == '!' || l1[0] == '#' || l1[0] == '@' || l1[0] == '~')) ||
                      has(lexicons, l1, LexTag::DateLead);
        if (!prev_day_article && stands) {
            std::optional<Draft> found;
            k0.any(false, [&](const LexKind& k) {
                ExtractorRule r;
                switch (k.tag) {
                    case LexTag::WorkingDays: found = Draft{weekly({1, 2, 3, 4, 5}), 1}; return true;
                    case LexTag::Daily: r.cadence = 0; found = Draft{r, 1}; return true;
                    case LexTag::Weekly: found = Draft{weekly({}), 1}; return true;
                    case LexTag::Biweekly: found = Draft{weekly({}, 2), 1}; return true;
                    case LexTag::Monthly: {
                        r.cadence = 2;
                        Draft d{r, 1};
                        d.monthly_open = true;
                        found = d;
                        return true;
                    }
                    case LexTag::Quarterly: {
                        r.cadence = 2;
                        // Quarterly is stored as monthly with interval 3, matching what every_unit
                        // makes of "every quarter".
                        r.interval = 3;
                        Draft d{r, 1};
                        d.monthly_open = true;
                        found = d;
                        return true;
                    }
                    case LexTag::Yearly: r.cadence = 6; found = Draft{r, 1}; return true;
                    default: return false;
                }
            });
            if (found) return found;
        }
    }
    return std::nullopt;
}

// Rule 5: "monthly on the 15th", "every 2 months on the last friday".
void complete_monthly_day(Draft& d, TokenView run, Lexicons lexicons) {
    // A value_a other than 0 means the day is already known, and a second one must not replace it.
    if (!d.monthly_open || d.rule.value_a != 0) return;
    if (!has(lexicons, letters(lexicons, run, d.e), LexTag::On)) return;
    std::size_t a = has(lexicons, letters(lexicons, run, d.e + 1), LexTag::Article) ? 1 : 0;
    if (auto list = parse_day_list(run, d.e + 1 + a, d.rule.interval, true, lexicons)) {
        // The list's rule replaces the whole draft rule, so the interval is kept aside and put
        // back: "every 2 months on the last friday" stays at 2. The until date is read later, so
        // it can't be lost here.
        std::uint32_t interval = d.rule.interval;
        d.rule = list->rule;
        d.rule.interval = interval;
        d.e = list->end + month_phrase_len(run, list->end, lexicons);
    }
}

}  // namespace

std::optional<RepeatFound> read_repeat(TokenView run, std::size_t p, const CaptureTokens& tokens, CivilDateTime now,
                                       const DateOrderContext& order, Lexicons lexicons) {
    const detail::MemoText w0 = letters(lexicons, run, 0);
    std::optional<Draft> draft =
        has(lexicons, w0, LexTag::Every) ? every_forms(run, lexicons) : other_starts(run, p, tokens, lexicons);
    if (!draft) return std::nullopt;
    Draft& d = *draft;
    complete_monthly_day(d, run, lexicons);
    // 6.1 Time of day.
    if (!d.time_done) {
        // Only day part payloads up to 3 are accepted as a time here, the same range as in
        // every_forms. Other payloads leave the word untaken.
        if (auto part = first_payload(lexicons, letters(lexicons, run, d.e), LexTag::DayPart); part && *part <= 3) {
            d.time = day_part_time(static_cast<std::uint8_t>(*part));
            d.day_part = static_cast<std::uint8_t>(*part);
            ++d.e;
        }
    }
    // 6.2 Until date.
    if (has(lexicons, letters(lexicons, run, d.e), LexTag::Until)) {
        // The until word is handed over as the context before the date, and scanning starts at the
        // token after it. If no date is read, the end stays put and the word remains in the text.
        std::span<const CaptureToken> prefix(&run[d.e], 1);
        if (auto m = scan_date_at(run.drop(d.e + 1), prefix, now.date, false, order, lexicons)) {
            d.rule.until_date = m->date;
            d.e += 1 + m->consumed;
        }
    }
    // 6.3 Occurrence limit.
    struct {
        LimitKind limit_kind = LimitKind::none;
        std::uint32_t limit_count = 0;
    } mention;
    // A limit is read only when no until date was found, so a mention doesn't carry both.
    if (!d.rule.until_date && has(lexicons, letters(lexicons, run, d.e), LexTag::For) && run.get(d.e + 1)) {
        if (auto count = parse_count(lexicons, lower_text(lexicons, run, d.e + 1))) {
            const UnitForm forms[] = {UnitForm::singular, UnitForm::plural};
            const detail::MemoText wu = letters(lexicons, run, d.e + 2);
            std::uint8_t unit = unit_of_word(lexicons, wu, forms);
            bool found = true;
            if (unit == static_cast<std::uint8_t>(UnitCode::week)) {
                mention.limit_kind = LimitKind::days;
                // 613566756 is the largest count whose product with 7 still fits in 32 bits;
                // beyond it the limit saturates. "For 3 weeks" gives 21 days.
                mention.limit_count = *count > 613566756u ? kSaturated : *count * 7;
            } else if (unit == static_cast<std::uint8_t>(UnitCode::day)) {
                mention.limit_kind = LimitKind::days;
                mention.limit_count = *count;
            } else if (unit == static_cast<std::uint8_t>(UnitCode::year)) {
                mention.limit_kind = LimitKind::months;
                // Same guard for months: 357913941 * 12 is 4294967292, and one more would wrap.
                // "For 2 years" gives 24 months.
                mention.limit_count = *count > 357913941u ? kSaturated : *count * 12;
            } else if (unit == static_cast<std::uint8_t>(UnitCode::month)) {
                mention.limit_kind = LimitKind::months;
                mention.limit_count = *count;
            } else if (has(lexicons, wu, LexTag::Times)) {
                mention.limit_kind = LimitKind::occurrences;
                // Occurrence counts are capped at 1000, unlike day and month limits, which only
                // saturate.
                mention.limit_count = std::min<std::uint32_t>(*count, 1000);
            } else {
                found = false;
            }
            // The three tokens are the "for" word, the count and the unit. With an unknown unit
            // nothing is taken and the limit stays none.
            if (found) d.e += 3;
        }
    }
    // 7. Rendering and validation.
    domain::RecurrenceRule rule = d.rule.to_rule();
    // The copy must be taken before render_repeat gets the rule, so that written keeps the rule as
    // the phrase stated it.
    domain::RecurrenceRule written = rule;
    render_repeat(rule, now.date);
    if (!domain::schedule_pattern_is_valid(rule)) return std::nullopt;
    // The end is held to the run's size before p is added, so the mention can't reach past the
    // tokens that were given.
    RepeatFound found{RepeatMention{std::move(rule), mention.limit_kind, mention.limit_count, p,
                                    p + std::min(d.e, run.size()), d.time, d.day_part, std::move(written)},
                      std::nullopt};
    // One phrase yields two mentions that share a border. In "due the 1st of every month" the
    // deadline takes the first three tokens and the repeat starts at p + 3; the due date is the
    // first date of the repeat.
    if (d.deadline_end) {
        DateMention due;
        due.date = first_capture_repeat_date(found.mention.rule.mode, now, found.mention.time);
        due.is_deadline = true;
        due.start = p;
        due.end = p + *d.deadline_end;
        found.deadline = std::move(due);
        found.mention.start = p + *d.deadline_end;
    }
    return found;
}

}  // namespace detail

}  // namespace orvane::nlp
