/*
 * Finds the dates, times and repeats in a tokenized line. Two passes run first and may claim
 * tokens; the main scan then walks the tokens left to right, trying a repeat before a date at each
 * position and stepping past whatever was read. Claimed tokens are marked consumed, which ends the
 * run of tokens a reader may look at. The dates found are put in order of position, and neighbours
 * that complete each other, such as a date and a time, are merged into one mention.
 */
#include "orvane/nlp/extractor.hpp"

#include <algorithm>
#include <memory>

#include "extractor/repeat_rules.hpp"
#include "dates/zone_words.hpp"
#include "lexicon/word_keys.hpp"
#include "lexicon/word_lookup.hpp"
#include "text.hpp"
#include "word_readers.hpp"
#include "extractor/passes.hpp"
#include "dates/numeric_dates.hpp"
#include "dates/mentions.hpp"

namespace orvane::nlp {

namespace {

// True only for a non-empty run of ASCII digits, so an empty text does not count as a number.
bool digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

using detail::has;

// Positions where digits continue a number, a decimal, a reference or an
// amount of money, or where an abbreviated weekday is used as a word.
bool skip_date_at(const CaptureTokens& tokens, std::size_t p, TokenView run, const DateOrderContext& order,
                  Lexicons lexicons) {
    const std::string& T = tokens[p].text;
    const CaptureToken* prev = p > 0 ? &tokens[p - 1] : nullptr;
    // 1. Number runs.
    if (prev && !prev->consumed && digits(prev->text)) {
        // With a number before it, "1/2" in "1 1/2" is the rest of a mixed number, not a date.
        // Plain digits are refused only with unconsumed digits on both sides, as for "34" in "12
        // 34 56".
        if (T.find('/') != std::string::npos) return true;
        const CaptureToken* next = run.get(1);
        if (digits(T) && next && !next->consumed && digits(next->text)) return true;
    }
    // 2. Continued numbers.
    {
        const CaptureToken* b = prev;
        // Looks past a lone point, so in "7 . 12" the number tested for "12" is "7". A point
        // attached to the number, as in "7.", is cut off below to the same effect.
        if (prev && prev->text == ".") b = p >= 2 ? &tokens[p - 2] : nullptr;
        if (b && !b->consumed) {
            std::string_view t = b->text;
            if (t.ends_with('.')) t.remove_suffix(1);
            if (digits(t)) {
                auto split = split_numeric_date(run);
                if (split && split->spread) return true;
            }
        }
    }
    // 3. Decimals and references.
    if (!T.empty() && T[0] >= '0' && T[0] <= '9' && T.find_first_of("./") != std::string::npos &&
        !is_oclock_at(lexicons, run, 1)) {
        // A piece of four characters between separators is taken for a year and lifts the tests
        // below: "12.05.2024" gives lengths 2, 2 and 4, while "3.14" gives 1 and 2 and stays under
        // suspicion.
        bool year_part = false;
        std::size_t from = 0;
        while (from <= T.size()) {
            auto at = T.find_first_of("./", from);
            std::size_t len = (at == std::string::npos ? T.size() : at) - from;
            if (len == 4) year_part = true;
            if (at == std::string::npos) break;
            from = at + 1;
        }
        if (!year_part && prev) {
            const CaptureToken* d = prev;
            bool glued = false;
            // An abbreviation may be split from its point: for "No", ".", "3.4" the word to judge
            // is "No", provided the point touches it.
            if (prev->text == "." && p >= 2 && prev->start == tokens[p - 2].end) {
                d = &tokens[p - 2];
                glued = true;
            }
            if (!d->punctuation) {
                const bool dotted = T.find('.') != std::string::npos;
                const detail::MemoText dl = detail::letters_of(lexicons, d->text);
                const detail::MemoText lower = detail::lower_of(lexicons, d->text);
                bool money_test = false;
                if (has(lexicons, dl, LexTag::NumberSign) || has(lexicons, lower, LexTag::NumberSign)) {
                    if (dotted) return true;
                    if (!glued) {
                        if (has(lexicons, dl, LexTag::RatioNoun)) return true;
                        money_test = true;
                    }
                } else if (glued) {
                    // After an abbreviation's point only a dotted number following a reference
                    // noun is refused; the ratio and money tests are not applied.
                    if (dotted && has(lexicons, dl, LexTag::ReferenceNoun)) return true;
                } else {
                    if (has(lexicons, dl, LexTag::RatioNoun) || (dotted && has(lexicons, dl, LexTag::ReferenceNoun)))
                        return true;
                    money_test = true;
                }
                if (money_test && dotted) {
                    auto split = split_numeric_date(run);
                    bool split_dot = split && split->ends_with_dot;
                    if (!split_dot) {
                        bool connector = run.size() > 1 && is_remind_connector(lexicons, run[1]);
                        // A money word before a dotted number refuses the date at once only when
                        // no dotted order is set and no lexicon has ordinal_dot. Otherwise dotted
                        // dates are plausible, and a remind connector must also follow the number.
                        // The currency symbol and code tests below do not depend on this.
                        bool money_needs;
                        if (order.dotted_order != DottedOrder::none) money_needs = connector;
                        else if (std::any_of(lexicons.begin(), lexicons.end(),
                                             [](const Lexicon* l) { return l->data().ordinal_dot; }))
                            money_needs = connector;
                        else money_needs = true;
                        if (money_needs && has(lexicons, dl, LexTag::MoneyWord)) return true;
                        if (ends_with_currency_symbol(d->text)) return true;
                        // Catches currency codes that no lexicon lists: "EUR" has three characters
                        // and three capitals, so "EUR 12.50" is not read as a date.
                        if (count_text_chars(d->text) <= 6 && uppercase_count(d->text) >= 2) return true;
                    }
                }
            }
        }
    }
    // 4. Abbreviated weekday used as a word ("the sun").
    const detail::MemoText w = detail::letters_of(lexicons, T);
    if (weekday_of_word(lexicons, w) && !has(lexicons, w, LexTag::WeekdayFull) &&
        english_noun_lead(prev, run, lexicons))
        return true;
    return false;
}

// The scan skips plain words without one of these tags before calling either reader, so a tag
// missing from the union would keep the phrases it starts from being found.
constexpr LexTagSet kRepeatOrMentionStartTags = detail::tag_union(detail::kRepeatStartTags, kMentionStartTags);

// True when the tokens from `from` up to, but not including, `to` are only punctuation, at-words
// or on-words. An empty gap joins; a consumed token never does.
bool gap_joins(const CaptureTokens& tokens, std::size_t from, std::size_t to, Lexicons lexicons) {
    for (std::size_t i = from; i < to; ++i) {
        const CaptureToken& t = tokens[i];
        if (t.consumed) return false;
        if (t.punctuation || is_at_word(lexicons, t) || has(lexicons, detail::lower_of(lexicons, t.text), LexTag::On)) continue;
        return false;
    }
    return true;
}

// Expects the mentions sorted by start, since each one is compared only with the last entry kept.
std::vector<DateMention> merge_dates(std::vector<DateMention> found, const CaptureTokens& tokens, CivilDateTime now,
                                     Lexicons lexicons) {
    std::vector<DateMention> dates;
    for (DateMention& c : found) {
        if (dates.empty()) {
            dates.push_back(std::move(c));
            continue;
        }
        // This reference dies when `dates` grows, so each path that appends must not use it
        // afterwards.
        DateMention& prev = dates.back();
        // The order test comes first so that overlapping mentions are ruled out before the
        // distance is taken. With an end of 3, a start of 5 is still near and 6 is not.
        bool near = prev.end <= c.start && c.start - prev.end <= 2 && gap_joins(tokens, prev.end, c.start, lexicons);
        if (!near) {
            dates.push_back(std::move(c));
            continue;
        }
        bool prev_timed = prev.time || prev.bare_time;
        bool c_timed = c.time || c.bare_time;
        // One side has only a date and the other only a time, in either order, so they complete
        // each other and need no check by combine_mentions.
        if ((prev.date && !prev_timed && !c.date && c_timed) || (!prev.date && prev_timed && c.date && !c_timed)) {
            merge_mentions(prev, c);
            continue;
        }
        // Here combine_mentions decides whether the two become one. When prev.day_part is not 255
        // and the deadline flags differ, both mentions are kept.
        if (prev.day_part == 255 || prev.is_deadline == c.is_deadline) {
            if (combine_mentions(prev, c, 0, now)) {
                merge_mentions(prev, c);
                continue;
            }
            dates.push_back(std::move(c));
            continue;
        }
        DateMention copy = prev;
        combine_mentions(copy, c, 0, now);
        dates.push_back(std::move(c));
    }
    return dates;
}

}  // namespace

ExtractorOutput run_extractor(const CaptureTokens& tokens, CivilDateTime now, const DateOrderContext& order,
                              Lexicons lexicons) {
    ExtractorOutput out;
    std::vector<DateMention> found;
    std::size_t p = 0;
    while (p < tokens.size()) {
        if (tokens[p].consumed || tokens[p].punctuation) {
            ++p;
            continue;
        }
        // Most words of a line are plain words that begin neither a repeat
        // nor a mention: both readers would find nothing there.
        if (detail::plain_word_without(lexicons, tokens[p], kRepeatOrMentionStartTags)) {
            ++p;
            continue;
        }
        std::size_t run_end = p;
        while (run_end < tokens.size() && !tokens[run_end].consumed) ++run_end;
        TokenView run(tokens, p, run_end);
        // Repeats go first, so a phrase read as a repeat is not also offered to the date reader.
        // Their positions already count from the start of the line.
        if (auto rep = detail::read_repeat(run, p, tokens, now, order, lexicons)) {
            std::size_t next = rep->mention.end;
            if (rep->deadline) found.push_back(std::move(*rep->deadline));
            out.repeats.push_back(std::move(rep->mention));
            // Moves on by at least one token even if the mention ends at or before p, which keeps
            // the loop finite.
            p = std::max(next, p + 1);
            continue;
        }
        // Guards only the date reader; a repeat may still start at such a position.
        if (skip_date_at(tokens, p, run, order, lexicons)) {
            ++p;
            continue;
        }
        auto m = parse_date_mention(run, now, order, lexicons);
        if (!m || m->end == 0) {
            ++p;
            continue;
        }
        std::size_t e = m->end;
        if ((m->time || m->bare_time) && e < run.size()) {
            const CaptureToken& z = run[e];
            const CaptureToken* after = run.get(e + 1);
            bool word_follows = false;
            if (after && !after->punctuation && !after->text.empty()) {
                std::size_t i = 0;
                word_follows = text::is_alphabetic(text::next(after->text, i));
            }
            // A short code is taken as a zone only if no word follows it: "5pm ET" gets the zone,
            // while in "5pm PT session" the letters are left alone. Longer codes and zone paths
            // count either way.
            if (auto zone = zone_of_word(z.text); zone && (!is_short_zone_code(z.text) || !word_follows)) {
                m->zone_name = *zone;
                ++e;
            }
        }
        // The date reader counts from the start of the run, so p is added. With p = 4, an end of 2
        // and one zone token, e is 3 and the mention ends at 7, where the scan resumes.
        m->start += p;
        m->end = p + e;
        found.push_back(std::move(*m));
        p += e;
    }
    // Nearly always found in order, and mostly one or none: then there is
    // nothing to sort, and nothing to merge.
    auto by_start = [](const DateMention& a, const DateMention& b) { return a.start < b.start; };
    // Stable sorting keeps mentions with the same start in the order they were found, which makes
    // the merge repeatable.
    if (!std::is_sorted(found.begin(), found.end(), by_start)) std::stable_sort(found.begin(), found.end(), by_start);
    out.dates = found.size() < 2 ? std::move(found) : merge_dates(std::move(found), tokens, now, lexicons);
    return out;
}

ExtractionResult extract_mentions(const CaptureTokens& tokens, Lexicons given, CivilDateTime now,
                                  const DateOrderContext& order, std::uint32_t minutes_bound) {
    // Declared here so that it outlives `lexicons`, which is used until the function returns.
    std::optional<LineLookups> own;
    const Lexicons lexicons = detail::with_memo(given, own);
    ExtractionResult r;
    ExtractorOutput core;
    {
        const detail::ReadingTokens reading(lexicons, tokens);
        extractor_pass_lexicon(tokens, r.spans, r.claimed, minutes_bound, lexicons);
        extractor_pass_spans(tokens, r.spans, r.claimed, lexicons);
        // With nothing claimed, the scan runs on the caller's tokens inside the same reading
        // scope; otherwise it waits for the marked copy below, so it runs exactly once.
        if (r.claimed.empty()) core = run_extractor(tokens, now, order, lexicons);
    }
    // The tokens are copied only when the passes claimed some, to mark them.
    if (!r.claimed.empty()) {
        CaptureTokens copy = tokens;
        // Claims are token indexes; one past the end is ignored. A marked token can neither start
        // a mention nor lie inside a run.
        for (std::uint64_t i : r.claimed)
            if (i < copy.size()) copy[i].consumed = true;
        const detail::ReadingTokens reading(lexicons, copy, tokens);
        core = run_extractor(copy, now, order, lexicons);
    }
    r.dates = std::move(core.dates);
    r.repeats = std::move(core.repeats);
    return r;
}

}  // namespace orvane::nlp
