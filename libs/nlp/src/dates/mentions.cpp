#include "dates/mentions.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "lexicon/word_keys.hpp"
#include "lexicon/word_lookup.hpp"
#include "text.hpp"

namespace orvane::nlp {

namespace {

using domain::new_civil_time;

using detail::has;

detail::MemoText letters(Lexicons lexicons, const CaptureToken* t) { return t ? detail::letters_of(lexicons, t->text) : detail::MemoText(); }

// Fills a mention's time from a reading.
void put_reading(DateMention& m, const ClockReading& r) {
    switch (r.kind) {
        case ClockKind::exact: m.time = r.time(); break;
        case ClockKind::am_or_pm:
            m.time = r.time();
            m.asks_am_pm = true;
            break;
        case ClockKind::as_said: m.bare_time = BareTime{r.hour, r.minute}; break;
        case ClockKind::none: break;
    }
}

void put_alternative(DateMention& m, const PlacedTime& p) {
    if (p.status == PlacedTime::Status::with_alternative) {
        m.alternative = 1;
        m.alt_time = p.alt_time;
        m.alt_date = p.alt_date;
    }
}

int at_strictness(Lexicons lexicons, const CaptureToken& at) { return is_folded_at_word(lexicons, at) ? 1 : 0; }

// A decimal count: digits with one "." (or "," where the lexicon allows it).
std::optional<double> decimal_count(std::string_view s, Lexicons lexicons) {
    bool comma = std::any_of(lexicons.begin(), lexicons.end(), [](const Lexicon* l) { return l->data().decimal_comma; });
    std::string t(s);
    auto sep = t.find_first_of(comma ? ".," : ".");
    if (sep == std::string::npos || sep == 0 || sep + 1 == t.size()) return std::nullopt;
    std::string_view a = std::string_view(t).substr(0, sep), b = std::string_view(t).substr(sep + 1);
    auto all = [](std::string_view x) {
        return x.size() <= 6 && std::all_of(x.begin(), x.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!all(a) || !all(b)) return std::nullopt;
    // from_chars, not stod: the process locale must not decide the decimal point.
    std::string joined = std::string(a) + "." + std::string(b);
    double v = 0;
    std::from_chars(joined.data(), joined.data() + joined.size(), v);
    return v;
}

// Explicit times after a lead: a clock phrase, or an explicit time placed on
// a day part it names.
std::optional<DateMention> explicit_route(TokenView tokens, std::size_t skip, CivilDateTime now, Lexicons lexicons) {
    TokenView rest = tokens.drop(skip);
    if (ClockReading r = read_clock_phrase(rest, false, false, lexicons)) {
        DateMention m;
        put_reading(m, r);
        m.end = skip + r.consumed;
        return m;
    }
    if (ClockReading r = read_explicit_time(rest, lexicons)) {
        DateMention m;
        auto after = read_time_after_day_part(rest, r.consumed, r.time(), std::nullopt, now, lexicons);
        m.time = after.placed.time;
        put_alternative(m, after.placed);
        m.day_part = after.day_part;
        m.asks_am_pm = flag_am_pm_question(after.placed.time, rest, lexicons);
        if (after.placed.date) m.date = after.placed.date;
        m.end = skip + r.consumed + after.extra_consumed;
        return m;
    }
    return std::nullopt;
}

}  // namespace

std::optional<InDuration> read_in_duration(TokenView tokens, CivilDateTime now, Lexicons lexicons) {
    if (tokens.size() < 2 || !has(lexicons, letters(lexicons, tokens.get(0)), LexTag::In)) return std::nullopt;
    const CaptureToken* t1 = tokens.get(1);
    const detail::MemoText l1 = letters(lexicons, t1);
    std::optional<double> minutes;
    std::uint64_t used = 0;
    auto first_unit = [&](const CaptureToken* t) -> std::optional<std::uint8_t> {
        const detail::MemoText w = letters(lexicons, t);
        for (const Lexicon* lex : lexicons_for_word(lexicons, w))
            for (const LexKind& k : lexicon_lookup(*lex, w))
                if (k.tag == LexTag::Unit) return static_cast<std::uint8_t>(k.value);
        return std::nullopt;
    };
    const auto hour = static_cast<std::uint8_t>(UnitCode::hour);
    if (t1->text.find(' ') != std::string::npos && has(lexicons, l1, LexTag::OneHour)) {
        minutes = 60;
        used = 2;
    } else if (t1->text.find(' ') != std::string::npos && has(lexicons, l1, LexTag::HalfHour)) {
        minutes = 30;
        used = 2;
    } else if (has(lexicons, l1, LexTag::Half) && has(lexicons, letters(lexicons, tokens.get(2)), LexTag::IndefiniteArticle) &&
               first_unit(tokens.get(3)) == hour) {
        minutes = 30;
        used = 4;
    } else if (auto c = read_compact_duration(t1->text, lexicons)) {
        minutes = *c;
        used = 2;
    } else {
        const detail::MemoText w = detail::alphanumeric_of(lexicons, t1->text);
        std::optional<double> count;
        if (auto n = parse_count(lexicons, w)) count = *n;
        else count = decimal_count(w, lexicons);
        if (count && *count > 0) {
            const CaptureToken* t2 = tokens.get(2);
            if (first_unit(t2) == hour) minutes = *count * 60;
            else if (t2 && is_minute_unit(lexicons, letters(lexicons, t2))) minutes = *count;
            if (minutes) {
                minutes = std::round(*minutes);
                used = 3;
            }
        }
    }
    if (!minutes || *minutes < 1 || *minutes > 1440) return std::nullopt;
    auto m = static_cast<std::int64_t>(*minutes);
    auto ts = domain::timestamp_from_civil(now);
    if (!ts) return std::nullopt;
    auto later = domain::add_seconds(*ts, m * 60);
    if (!later) return std::nullopt;
    CivilDateTime at = domain::civil_utc(*later);
    std::uint32_t minute = at.time.minute();
    std::int64_t round_up = minute % 5 == 0 ? 0 : 5 - minute % 5;
    auto whole = domain::timestamp_from_civil(CivilDateTime{at.date, *new_civil_time(at.time.hour(), minute, 0)});
    if (!whole) return std::nullopt;
    auto rounded = domain::add_seconds(*whole, round_up * 60);
    if (!rounded) return std::nullopt;
    return InDuration{domain::civil_utc(*rounded), used};
}

std::optional<DateMention> read_date_then_time(TokenView tokens, std::size_t skip, bool deadline, CivilDateTime now,
                                               const DateOrderContext& order, Lexicons lexicons) {
    std::span<const CaptureToken> prefix(tokens.all()->data() + tokens.offset(), std::min(skip, tokens.size()));
    auto match = scan_date_at(tokens.drop(skip), prefix, now.date, deadline, order, lexicons);
    if (!match) return std::nullopt;
    DateMention m;
    m.date = match->date;
    m.is_deadline = deadline;
    if (match->ambiguity) m.ambiguities.push_back(std::move(*match->ambiguity));
    std::size_t p = skip + match->consumed;
    const CaptureToken* tp = tokens.get(p);
    bool at_like = tp && tokens.get(p + 1) &&
                   (is_at_word(lexicons, *tp) || (deadline && has(lexicons, letters(lexicons, tp), LexTag::By)));
    bool read = false;
    if (at_like) {
        if (ClockReading r = read_time_phrase(tokens.drop(p + 1), at_strictness(lexicons, *tp),
                                              at_word_of_dot_language(lexicons, *tp), lexicons)) {
            put_reading(m, r);
            p += 1 + r.consumed;
            read = true;
        }
    }
    if (!read) {
        if (ClockReading r = read_clock_phrase(tokens.drop(p), false, false, lexicons)) {
            put_reading(m, r);
            p += r.consumed;
            read = true;
        }
    }
    if (!read) {
        if (ClockReading r = read_clock_time(tokens.drop(p), lexicons)) {
            auto after = read_time_after_day_part(tokens.drop(p), r.consumed, r.time(), m.date, now, lexicons);
            m.time = after.placed.time;
            if (after.placed.date) m.date = after.placed.date;
            put_alternative(m, after.placed);
            m.day_part = after.day_part;
            m.asks_am_pm = flag_am_pm_question(after.placed.time, tokens.drop(p), lexicons);
            p += r.consumed + after.extra_consumed;
            read = true;
        }
    }
    if (!read && tp && !tp->consumed && !tp->punctuation && tp->text.find(':') != std::string::npos) {
        if (ClockReading r = read_bare_hour(tokens.drop(p), lexicons)) {
            put_reading(m, r);
            p += r.consumed;
        }
    }
    if (const CaptureToken* t = tokens.get(p);
        t && lexicon_contains_non_english(lexicons, detail::alphanumeric_of(lexicons, t->text), LexTag::AtTheLatest)) {
        m.is_deadline = true;
        ++p;
    }
    m.end = p;
    return m;
}

std::optional<DateMention> parse_date_mention(TokenView tokens, CivilDateTime now, const DateOrderContext& order,
                                              Lexicons lexicons) {
    const CaptureToken* t0 = tokens.get(0);
    if (!t0) return std::nullopt;

    // 1. Braced deadline.
    if (t0->text.starts_with("{")) {
        std::optional<std::size_t> close;
        for (std::size_t i = 0; i < 6 && i < tokens.size(); ++i)
            if (tokens[i].text.ends_with("}")) {
                close = i;
                break;
            }
        if (!close) return std::nullopt;
        CaptureTokens inner;
        CaptureToken lead = *t0;
        auto due = first_word_of_kind(lexicons.first(std::min<std::size_t>(1, lexicons.size())), LexTag::DueLead);
        if (!due) return std::nullopt;
        lead.text = std::string(*due);
        lead.consumed = false;
        lead.punctuation = false;
        inner.push_back(std::move(lead));
        for (std::size_t i = 0; i <= *close; ++i) {
            CaptureToken t = tokens[i];
            std::string_view s = t.text;
            while (s.starts_with('{')) s.remove_prefix(1);
            while (s.ends_with('}')) s.remove_suffix(1);
            if (s.empty()) continue;
            t.text = std::string(s);
            inner.push_back(std::move(t));
        }
        auto m = parse_date_mention(TokenView(inner), now, order, lexicons);
        if (!m || m->end != inner.size() || !m->is_deadline) return std::nullopt;
        m->start = 0;
        m->end = *close + 1;
        m->is_deadline = true;
        return m;
    }

    // 2. Lead.
    const detail::MemoText lead_text = detail::lower_of(lexicons, t0->text);
    std::string_view lead = lead_text;
    while (lead.ends_with(':')) lead.remove_suffix(1);
    const detail::KindsOf lead_kinds(lexicons, lead);  // asked about several times below
    std::size_t skip = 0;
    bool deadline = false, do_lead = false;
    if (lead_kinds.has(LexTag::DueLead)) {
        skip = 1;
        deadline = true;
    } else if (auto n = match_phrase_within(lexicons, LexTag::PlanFor, *tokens.all(), tokens.offset(), tokens.limit())) {
        skip = *n;
    } else if (lead_kinds.has(LexTag::DoLead)) {
        skip = 1;
        do_lead = true;
    }
    const CaptureToken* ts = tokens.get(skip);
    if (!ts || ts->punctuation) return std::nullopt;

    // 3. Article before a day.
    if (skip == 0 && tokens.size() >= 2 &&
        (lead_kinds.has(LexTag::DayArticle) || lead_kinds.has(LexTag::DayNumberLead))) {
        if (auto m = read_date_then_time(tokens, 1, false, now, order, lexicons)) return m;
    }

    // 4. End of day.
    {
        auto n = match_phrase_within(lexicons, LexTag::EndOfDay, *tokens.all(), tokens.offset() + skip, tokens.limit());
        if (!n && skip > 0 && deadline) n = match_phrase_within(lexicons, LexTag::CloseOfBusiness, *tokens.all(), tokens.offset() + skip, tokens.limit());
        if (n) {
            DateMention m;
            m.time = *new_civil_time(17, 0, 0);
            m.is_deadline = true;
            m.end = skip + *n;
            return m;
        }
    }

    // 5. In a duration.
    {
        std::optional<InDuration> d = read_in_duration(tokens.drop(skip), now, lexicons);
        std::uint64_t base = skip;
        if (!d && skip == 1 && lexicon_contains_non_english(lexicons, letters(lexicons, t0), LexTag::In)) {
            d = read_in_duration(tokens, now, lexicons);
            base = 0;
        }
        if (d) {
            DateMention m;
            m.time = d->at.time;
            m.date = d->at.date;
            m.is_deadline = deadline;
            m.end = base + d->consumed;
            return m;
        }
    }

    if (skip == 0) {
        // 6. Time first without a lead.
        if (is_at_word(lexicons, *t0)) {
            ClockReading r = read_time_phrase(tokens.drop(1), at_strictness(lexicons, *t0),
                                              at_word_of_dot_language(lexicons, *t0), lexicons);
            if (!r) return std::nullopt;
            DateMention m;
            put_reading(m, r);
            m.end = 1 + r.consumed;
            return m;
        }
        if (auto m = explicit_route(tokens, 0, now, lexicons)) return m;
    } else {
        // 7. Time first after a lead.
        bool only_explicit = lead_kinds.has(LexTag::DayNumberLead);
        if (!only_explicit) {
            auto nd = read_numeric_date(tokens.drop(skip), now.date, deadline, true, order, lexicons);
            only_explicit = nd && nd->consumed >= 2;
        }
        if (only_explicit) {
            if (auto m = explicit_route(tokens, skip, now, lexicons)) return m;
        } else {
            int strictness = 0;
            if (deadline) strictness = 1;
            else if (do_lead) strictness = lexicon_contains_non_english(lexicons, lead, LexTag::DoLead) ? 1 : 2;
            if (ClockReading r = read_time_phrase(tokens.drop(skip), strictness, false, lexicons)) {
                DateMention m;
                put_reading(m, r);
                m.end = skip + r.consumed;
                m.is_deadline = deadline;
                return m;
            }
            if (is_at_word(lexicons, *t0)) return std::nullopt;
        }
    }
    // 8. Date first.
    return read_date_then_time(tokens, skip, deadline, now, order, lexicons);
}

bool combine_mentions(DateMention& first, DateMention& second, int strictness, CivilDateTime now) {
    if (first.date && second.date) return false;
    DateMention* timed = nullptr;
    DateMention* parted = nullptr;
    if (first.day_part == 255) {
        if (!(first.time || first.bare_time) || second.day_part == 255) return false;
        timed = &first;
        parted = &second;
    } else {
        if (second.day_part != 255 || !(second.time || second.bare_time)) return false;
        timed = &second;
        parted = &first;
    }
    ClockReading r;
    if (timed->time && !timed->asks_am_pm) r = ClockReading{ClockKind::exact, timed->time->hour(), timed->time->minute(), 1};
    else if (timed->time) r = ClockReading{ClockKind::am_or_pm, timed->time->hour(), timed->time->minute(), 1};
    else r = ClockReading{ClockKind::as_said, timed->bare_time->hour, timed->bare_time->minute, 1};
    std::optional<CivilDate> date = first.date ? first.date : second.date;
    PlacedTime p = apply_day_part(r, parted->day_part, strictness, date, now);
    if (p.status == PlacedTime::Status::none) return false;
    if (strictness != 0 && parted->day_part != 0 && !p.date && p.time <= now.time) return false;
    auto zone = first.zone_name ? first.zone_name : second.zone_name;
    for (DateMention* m : {&first, &second}) {
        m->date = p.date;
        m->time = p.time;
        m->bare_time.reset();
        m->asks_am_pm = false;
        m->day_part = 255;
        m->zone_name = zone;
    }
    timed->alternative = p.status == PlacedTime::Status::with_alternative ? 1 : 0;
    timed->alt_time = p.alt_time;
    timed->alt_date = p.alt_date;
    return true;
}

void merge_mentions(DateMention& kept, DateMention& absorbed) {
    kept.is_deadline = kept.is_deadline || absorbed.is_deadline;
    if (!kept.date) kept.date = absorbed.date;
    if (!kept.time) kept.time = absorbed.time;
    if (!kept.bare_time) kept.bare_time = absorbed.bare_time;
    if (!kept.alternative && absorbed.alternative) {
        kept.alternative = absorbed.alternative;
        kept.alt_time = absorbed.alt_time;
        kept.alt_date = absorbed.alt_date;
    }
    if (!kept.zone_name) kept.zone_name = absorbed.zone_name;
    if (kept.day_part == 255) kept.day_part = absorbed.day_part;
    kept.asks_am_pm = kept.asks_am_pm || absorbed.asks_am_pm;
    kept.start = std::min(kept.start, absorbed.start);
    kept.end = std::max(kept.end, absorbed.end);
    for (auto& a : absorbed.ambiguities) kept.ambiguities.push_back(a);
    if (kept.is_deadline)
        for (auto& a : kept.ambiguities)
            for (auto& o : a.options)
                if (o.field == "do_date") o.field = "due_date";
}

}  // namespace orvane::nlp
