/*
 * Turns the date and repeat mentions of one capture line into at most one do part, one due part
 * and one repeat rule, adding a question wherever a reading stays open. The main pass sorts the
 * mentions, takes a morning, evening or standup hint from the words around them, and joins loose
 * times to day parts. It then gives each mention a date and an hour before choosing among them.
 * Repeats come last, because their anchor depends on the chosen do date. The horizon pass works on
 * words still free in the caller's consumed set, and the reminder question needs only the current
 * local time.
 */
#include "dates/task_dates.hpp"

#include <algorithm>

#include "orvane/domain/schedule.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "dates/mentions.hpp"
#include "orvane/nlp/repeat_render.hpp"
#include "lexicon/word_keys.hpp"
#include "lexicon/word_lookup.hpp"

namespace orvane::nlp {

namespace {

// The numeric values are handed to resolve_am_pm as plain integers, so they have to stay in step
// with what that function expects.
enum class DayHint : std::uint32_t { evening = 0, morning = 1, standup = 2, none = 3 };

bool word_is(Lexicons lexicons, const CaptureToken& t, LexTag tag) {
    return word_has_tag(lexicons, detail::alphanumeric_of(lexicons, t.text), tag);
}

// Searches only the tokens of this one mention. A hit keeps a passed time on today instead of
// letting it roll to tomorrow.
bool says_this(const CaptureTokens& tokens, const DateMention& m, Lexicons lexicons) {
    std::vector<TokenRange> items{{static_cast<std::size_t>(m.start), static_cast<std::size_t>(m.end)}};
    return find_tonight_or_this(tokens, lexicons, items, 0).has_value();
}

// A mention after its date and hour are settled. The do and due choices both read from one list of
// these, split by is_due.
struct Resolved {
    domain::CivilDate date;
    std::optional<domain::CivilTime> time;
    bool is_due = false;
    std::optional<std::string> zone;
};

}  // namespace

void make_reminder_option(std::string_view zone, std::vector<AmbiguityOption>& options, CaptureEdit label,
                          domain::CivilDateTime local) {
    // The stored value is UTC while the label stays local: 19:00 in a zone two hours ahead of UTC
    // is written as 17:00 with +00:00.
    auto at = instant_in_zone(local, zone);
    if (!at) return;
    options.push_back(make_option(std::move(label), "reminder_at",
                                  domain::format_civil_datetime(domain::fields_of(domain::civil_utc(*at)), "+00:00")));
}

CaptureDates assign_capture_dates(const CaptureTokens& tokens, std::vector<DateMention> mentions,
                                  const std::vector<RepeatMention>& repeats, const ReferenceTime& reference,
                                  std::vector<Ambiguity>& ambiguities, Lexicons lexicons) {
    CaptureDates out;
    // Text order matters below: the first dateless mention times the repeat, the last written
    // deadline can anchor it, and entries and questions come out in reading order.
    std::sort(mentions.begin(), mentions.end(), [](const DateMention& a, const DateMention& b) { return a.start < b.start; });

    // Context words outside the date phrases settle hours without AM or PM.
    std::vector<bool> inside(tokens.size(), false);
    for (const auto& m : mentions)
        for (std::uint64_t i = m.start; i < m.end && i < tokens.size(); ++i) inside[i] = true;
    bool evening = false, morning = false, standup = false, alarm = false, any_outside = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (inside[i]) continue;
        any_outside = true;
        evening = evening || word_is(lexicons, tokens[i], LexTag::EveningCue);
        morning = morning || word_is(lexicons, tokens[i], LexTag::MorningCue);
        standup = standup || word_is(lexicons, tokens[i], LexTag::StandupCue);
        alarm = alarm || word_is(lexicons, tokens[i], LexTag::AlarmWord);
    }
    // Evening and morning cues cancel each other, and a standup cue counts only when neither is
    // present. With both "evening" and "morning" words outside the mentions the hint stays none.
    DayHint hint = DayHint::none;
    if (any_outside) {
        if (evening && !morning) hint = DayHint::evening;
        else if (morning && !evening) hint = DayHint::morning;
        else if (!evening && !morning && standup) hint = DayHint::standup;
    }

    // An alarm with a day part elsewhere means an early bare hour is meant as said.
    if (alarm && hint != DayHint::evening) {
        // A day_part of 255 means the mention has none. With an alarm word and a day part in some
        // mention, a dateless bare 6:30 becomes the exact time 06:30. Clearing bare_time,
        // asks_am_pm and day_part keeps the later steps from moving it or asking about it.
        bool any_part = std::any_of(mentions.begin(), mentions.end(), [](const DateMention& m) { return m.day_part != 255; });
        if (any_part)
            for (auto& m : mentions)
                if (!m.date && m.bare_time && m.bare_time->hour >= 4 && m.bare_time->hour <= 11 && m.bare_time->minute < 60) {
                    m.time = domain::new_civil_time(m.bare_time->hour, m.bare_time->minute, 0);
                    m.bare_time.reset();
                    m.asks_am_pm = false;
                    m.day_part = 255;
                }
    }

    // Set when the line leans towards morning. It switches off linking times to day parts, and
    // lets a repeat's day part reach only the times that touch it.
    const bool morning_flag = hint == DayHint::morning || (alarm && hint != DayHint::evening);

    // Clause breaks: the last separator before each position and the words
    // before it.
    std::vector<std::optional<std::size_t>> last_separator(tokens.size() + 1);
    // Both tables are indexed by position, and entry p covers the tokens before p. The extra slot
    // makes the position just past the last token valid, and punctuation does not count as a word.
    std::vector<std::size_t> words_before(tokens.size() + 1, 0);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& t = tokens[i].text;
        const bool separator = t == "," || t == "." || t == ";" || t == "&" || word_is(lexicons, tokens[i], LexTag::And);
        last_separator[i + 1] = separator ? std::optional<std::size_t>(i) : last_separator[i];
        words_before[i + 1] = words_before[i] + (tokens[i].punctuation ? 0 : 1);
    }

    // A time without a date takes the day of a day part written elsewhere.
    std::vector<std::optional<std::size_t>> linked(mentions.size());
    if (!morning_flag) {
        for (std::size_t i = 0; i < mentions.size(); ++i) {
            DateMention& m = mentions[i];
            // Only a mention with a time but neither date nor day part looks for a partner.
            if (m.date || m.day_part != 255 || (!m.time && !m.bare_time)) continue;
            // A bare hour on the do side must begin with an "at" word to be linked; a deadline's
            // bare hour needs none.
            if (!m.is_deadline && m.bare_time &&
                !(m.start < tokens.size() && word_is(lexicons, tokens[m.start], LexTag::At)))
                continue;
            for (std::size_t j = 0; j < mentions.size(); ++j) {
                DateMention& c = mentions[j];
                // The partner must carry a day part and lie on the same side, do with do and due
                // with due.
                if (j == i || c.day_part == 255 || c.is_deadline != m.is_deadline) continue;
                const DateMention& earlier = c.start < m.start ? c : m;
                const DateMention& later = c.start < m.start ? m : c;
                int grade = 1;
                auto sep = last_separator[std::min<std::size_t>(later.start, tokens.size())];
                // Only a separator lying between the two mentions counts. The grade rises to 2
                // when the day part stands before it and the time after: in "tonight , at 8" no
                // word precedes the day part and one precedes the comma, so 0 < 1. In the reverse
                // order it stays 1.
                if (sep && *sep >= earlier.end && *sep < later.start)
                    grade = words_before[std::min<std::size_t>(c.start, tokens.size())] < words_before[*sep] ? 2 : 1;
                if (combine_mentions(c, m, grade, reference.local())) {
                    // Recorded both ways, so that either mention can see its partner's "this"
                    // wording below and a linked time rolls over without a question.
                    linked[i] = j;
                    linked[j] = i;
                    break;
                }
            }
        }
    }

    // A repeat's day part places the times written beside it.
    if (!repeats.empty() && repeats[0].day_part != 255) {
        // Only the first repeat's day part is applied. A bare 7 beside an evening repeat becomes
        // 19:00.
        const RepeatMention& rep = repeats[0];
        for (auto& m : mentions) {
            if (m.date || m.day_part != 255 || (!m.time && !m.bare_time)) continue;
            const bool adjacent = m.start == rep.end || m.end == rep.start;
            if (!adjacent && morning_flag) continue;
            ClockReading r;
            if (m.bare_time) r = ClockReading{ClockKind::as_said, m.bare_time->hour, m.bare_time->minute, 0};
            else r = ClockReading{m.asks_am_pm ? ClockKind::am_or_pm : ClockKind::exact, m.time->hour(), m.time->minute(), 0};
            // Touching mentions are placed with strength 0, which also accepts small hours; others
            // get 1. No date goes in and only the time is taken back, since the day comes from the
            // repeat itself. A refusal leaves the mention as it was.
            PlacedTime placed = apply_day_part(r, rep.day_part, adjacent ? 0 : 1, std::nullopt, reference.local());
            if (placed.status == PlacedTime::Status::none) continue;
            m.time = placed.time;
            m.bare_time.reset();
            m.asks_am_pm = false;
        }
    }

    // The hour a mention still has to place, if any.
    auto pending_hour = [](const DateMention& m) -> std::optional<BareTime> {
        // A bare hour goes first; otherwise a full time counts only while its AM or PM is still
        // open. An empty result means the time can be used as it stands.
        if (m.bare_time) return m.bare_time;
        if (m.time && m.asks_am_pm) return BareTime{m.time->hour(), m.time->minute()};
        return std::nullopt;
    };
    auto resolve = [&](const BareTime& b, DayHint h, bool due, domain::CivilDate date, const ReferenceTime& ref,
                       const std::string& raw) {
        // A minute of 60 or more bypasses resolve_am_pm and gives a default time without a
        // question.
        if (b.minute >= 60) return AmPmChoice{domain::CivilTime{}, std::nullopt};
        return resolve_am_pm(b.hour, b.minute, static_cast<std::uint32_t>(h), due, date, ref.date, ref.local(), raw);
    };

    std::optional<domain::CivilDate> first_repeat;
    if (!repeats.empty()) {
        // The first repeat date depends on the time of day, so a time is found first: from a
        // dateless do mention, failing that from a dateless deadline, and last from the repeat
        // itself.
        const DateMention* pick = nullptr;
        for (const auto& m : mentions)
            if (!m.date && !m.is_deadline) { pick = &m; break; }
        if (!pick)
            for (const auto& m : mentions)
                if (!m.date) { pick = &m; break; }
        std::optional<domain::CivilTime> t;
        if (pick) {
            if (auto b = pending_hour(*pick)) {
                // Without a hint, 7 to 11 is read as morning here. The raw text is empty because
                // only the time is used and the question is dropped; the mention's own question
                // arises in the main loop.
                DayHint h = hint == DayHint::none && b->hour >= 7 && b->hour <= 11 ? DayHint::morning : hint;
                t = resolve(*b, h, pick->is_deadline, reference.date, reference, "").time;
            } else if (pick->time) {
                t = pick->time;
            }
        }
        if (!t) t = repeats[0].time;
        first_repeat = first_capture_repeat_date(repeats[0].rule.mode, reference.local(), t);
    }

    std::optional<domain::CivilDate> last_own_due;
    std::vector<Resolved> resolved;
    for (std::size_t mi = 0; mi < mentions.size(); ++mi) {
        DateMention& m = mentions[mi];
        const bool own_date = m.date.has_value();
        // Saved before missing dates are filled in, so it holds only dates the user wrote.
        if (own_date && m.is_deadline) last_own_due = m.date;
        bool may_roll = false;
        // "Today" and "already passed" are judged in the mention's own zone if it names one.
        const ReferenceTime ref = m.zone_name ? reference.in_zone(*m.zone_name) : reference;
        if (!m.date) {
            if (first_repeat) {
                m.date = first_repeat;
            } else {
                m.date = ref.date;
                // A dateless time may move to tomorrow only if neither it nor its linked partner
                // says "this" or "tonight". A date taken from a repeat does not roll.
                may_roll = !says_this(tokens, m, lexicons) && !(linked[mi] && says_this(tokens, mentions[*linked[mi]], lexicons));
            }
        }
        // With an evening hint, 04:00 with 16:00 as its alternative is turned round, so 16:00
        // leads and 04:00 remains on offer. The dates swap along with the times.
        if (hint == DayHint::evening && m.alternative && m.time && m.time->hour() < 5) {
            std::swap(*m.time, m.alt_time);
            if (m.alt_date) std::swap(*m.date, *m.alt_date);
        }
        const std::string raw = join_token_text(tokens, m.start, m.end);
        std::optional<domain::CivilTime> time = m.time;
        std::optional<Ambiguity> hour_question;
        const auto pending = pending_hour(m);
        if (pending) {
            auto c = resolve(*pending, hint, m.is_deadline, *m.date, ref, raw);
            time = c.time;
            hour_question = std::move(c.question);
        }
        // A time equal to the present counts as passed: at 15:00 both 14:00 and 15:00 move to
        // tomorrow. If the next day cannot be formed, today stays.
        if (may_roll && time && ref.time >= *time) {
            if (auto next = domain::add_days(*m.date, 1)) {
                const domain::CivilDate today = *m.date;
                m.date = next;
                // The hour was settled against today, so it is settled again for the new date, and
                // the new question replaces the old one.
                if (pending) {
                    auto c = resolve(*pending, hint, m.is_deadline, *m.date, ref, raw);
                    time = c.time;
                    hour_question = std::move(c.question);
                }
                // Only an unlinked time asks. Tomorrow, the date already taken, is offered first
                // and today second.
                if (!linked[mi]) {
                    Ambiguity q;
                    q.kind = "date";
                    q.raw_text = raw;
                    q.prompt_code = CaptureEdit::make(NoteKind::ask_passed_today, {hhmm_text(*time)});
                    q.prompt = render_capture_note(q.prompt_code);
                    q.confidence = 0.7f;
                    const char* field = m.is_deadline ? "due_date" : "do_date";
                    q.options.push_back(make_option(CaptureEdit::make(NoteKind::tomorrow_on, {ymd_text(*next)}), field, ymd_text(*next)));
                    q.options.push_back(make_option(CaptureEdit::make(NoteKind::today_past), field, ymd_text(today)));
                    ambiguities.push_back(std::move(q));
                }
            }
        }
        if (hour_question) ambiguities.push_back(std::move(*hour_question));
        for (auto& a : m.ambiguities) ambiguities.push_back(std::move(a));
        // A pending hour is left out because its own question has already been raised.
        if (time && m.alternative && !pending) {
            struct Reading {
                domain::CivilDate date;
                domain::CivilTime time;
            };
            Reading a{*m.date, *time};
            Reading b{m.alt_date.value_or(*m.date), m.alt_time};
            // The options are shown earliest first, but the mention keeps its own time whichever
            // option leads.
            if (std::tie(b.date, b.time) < std::tie(a.date, a.time)) std::swap(a, b);
            Ambiguity q;
            q.kind = "time";
            q.raw_text = raw;
            // The prompt shows the hour without its half of the day: 16:00 gives 16 % 12 = 4 and
            // asks about "4:00".
            q.prompt_code = CaptureEdit::make(NoteKind::ask_am_pm, {std::to_string(time->hour() % 12) + ":" +
                                                                     hhmm_text(*time).substr(3)});
            q.prompt = render_capture_note(q.prompt_code);
            q.confidence = 0.72f;
            const char* field = m.is_deadline ? "due_time" : "scheduled_time";
            for (const Reading& r : {a, b})
                q.options.push_back(make_option(CaptureEdit::make(NoteKind::time, {hhmm_text(r.time)}), field,
                                                ymd_text(r.date) + "T" + hhmm_text(r.time)));
            ambiguities.push_back(std::move(q));
        }
        resolved.push_back(Resolved{*m.date, time, m.is_deadline, m.zone_name});
        CaptureEntry e;
        e.kind = EntryKind::date;
        e.is_due = m.is_deadline;
        e.date = *m.date;
        e.time = time;
        // The set is thrown away: this function only writes entries and does not report consumed
        // tokens to its caller.
        ConsumedSet scratch;
        record_entry(tokens, out.entries, scratch, std::move(e), m.start, std::max(m.end, m.start + 1));
    }

    for (bool due : {false, true}) {
        std::vector<DatedClause> clauses;
        for (const auto& r : resolved)
            if (r.is_due == due) clauses.push_back(DatedClause{r.date, {}, due});
        auto chosen = which_date_question(clauses, due, ambiguities);
        if (!chosen) continue;
        std::optional<domain::CivilTime> time;
        std::optional<std::string> zone;
        // There is no break, so the last mention with a time on the chosen date supplies both time
        // and zone.
        for (const auto& r : resolved)
            if (r.is_due == due && r.date == chosen->date && r.time) {
                time = r.time;
                zone = r.zone;
            }
        // A deadline without a time runs to 23:59:59, and time_given tells that default from a
        // written time.
        if (due) out.due_part = DuePart{chosen->date, time.value_or(*domain::new_civil_time(23, 59, 59)), time.has_value(), zone};
        else out.do_part = DoPart{chosen->date, time, zone};
    }

    for (std::size_t i = 0; i < repeats.size(); ++i) {
        const RepeatMention& rep = repeats[i];
        // The first repeat writes its anchor into do_part below, so later repeats start from the
        // same date.
        domain::CivilDate anchor = out.do_part ? out.do_part->date
                                 : last_own_due ? *last_own_due
                                 : first_repeat.value_or(reference.date);
        domain::RecurrenceRule rule = rep.written.value_or(rep.rule);
        render_repeat(rule, anchor);
        switch (rep.limit_kind) {
            case LimitKind::days:
                // The anchor is day one: 10 days from 1 March add 9 and end on 10 March. A count
                // of 0 ends on the anchor.
                if (auto d = domain::add_days(anchor, std::max<std::int64_t>(rep.limit_count, 1) - 1)) rule.until_date = d;
                break;
            case LimitKind::months:
                // The end is the day before the same date in the later month: one month from 5
                // March ends on 4 April.
                if (auto d = domain::add_months(anchor, rep.limit_count))
                    if (auto e = domain::add_days(*d, -1)) rule.until_date = e;
                break;
            case LimitKind::occurrences: {
                // The anchor is the first occurrence, so n occurrences take n - 1 steps: three
                // weekly ones from 2 March pass 9 March and end on 16 March. The walk is capped at
                // 1000.
                domain::CivilDate at = anchor;
                bool ended = false;
                const std::uint32_t n = std::min<std::uint32_t>(rep.limit_count, 1000);
                for (std::uint32_t k = 1; k < n; ++k) {
                    auto step = domain::next_occurrence(rule, anchor, at);
                    const domain::CivilDate* next = nullptr;
                    if (auto* s = std::get_if<domain::ScheduleStep::Next>(&step.value)) next = &s->date;
                    else if (auto* r = std::get_if<domain::ScheduleStep::Rolled>(&step.value)) next = &r->date;
                    // The rule ran out before the count did, so its existing end is kept.
                    if (!next) {
                        ended = true;
                        break;
                    }
                    // A step that does not move forward ends the walk, and the last date reached
                    // becomes the end.
                    if (*next <= at) break;
                    at = *next;
                }
                if (!ended) rule.until_date = at;
                break;
            }
            case LimitKind::none: break;
        }
        // Only the first repeat becomes the line's rule. It also creates or rewrites the do part,
        // so a line with just a deadline and a repeat still gets a do date. The repeat's own time
        // fills in only when the do part has none.
        if (i == 0) {
            out.recurrence = rule;
            std::optional<domain::CivilTime> t = out.do_part && out.do_part->time ? out.do_part->time : rep.time;
            std::optional<std::string> zone = out.do_part ? out.do_part->zone : std::nullopt;
            out.do_part = DoPart{anchor, t, zone};
        }
        CaptureEntry e;
        e.kind = EntryKind::recurrence;
        e.rule = rule;
        ConsumedSet scratch;
        record_entry(tokens, out.entries, scratch, std::move(e), rep.start, std::max(rep.end, rep.start + 1));
    }
    return out;
}

void assign_capture_horizon(const CaptureTokens& tokens, std::vector<CaptureEntry>& entries, ConsumedSet& consumed,
                            std::vector<Ambiguity>& ambiguities, bool& open_ended, Lexicons lexicons) {
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (!tokens[i].punctuation && !consumed.contains(i)) candidates.push_back(i);
    if (candidates.empty()) return;
    // Only the outer free words are tried, and a single free word is tried once. An outer word
    // whose token is already flagged consumed is skipped without trying its neighbour.
    std::vector<std::size_t> examined{candidates.front()};
    if (candidates.size() > 1) examined.push_back(candidates.back());
    for (std::size_t i : examined) {
        const CaptureToken& t = tokens[i];
        if (t.consumed) continue;
        const detail::MemoText w = detail::alphanumeric_of(lexicons, t.text);
        std::optional<LexTag> found;
        // The first matching kind in lexicon order decides.
        for (const Lexicon* lex : lexicons_for_word(lexicons, w)) {
            for (const LexKind& k : lexicon_lookup(*lex, w))
                if (k.tag == LexTag::Someday || k.tag == LexTag::Later || k.tag == LexTag::Soon) {
                    found = k.tag;
                    break;
                }
            if (found) break;
        }
        if (!found) continue;
        CaptureEntry e;
        if (*found == LexTag::Soon) {
            open_ended = true;
            e.kind = EntryKind::literal;
            // The entry keeps the normalised word, while the question quotes the token as typed.
            e.text = w;
            record_entry(tokens, entries, consumed, std::move(e), i, i + 1);
            Ambiguity q;
            q.kind = "horizon";
            q.raw_text = t.text;
            q.prompt_code = CaptureEdit::make(NoteKind::ask_horizon, {t.text});
            q.prompt = render_capture_note(q.prompt_code);
            q.confidence = 0.65f;
            for (std::string_view h : {"today", "later", "someday"})
                q.options.push_back(make_option(CaptureEdit::make(NoteKind::horizon, {std::string(h)}), "horizon", std::string(h)));
            ambiguities.push_back(std::move(q));
        } else {
            e.kind = EntryKind::horizon;
            // Someday is stored as 4 and Later as 3.
            e.number = *found == LexTag::Someday ? 4 : 3;
            record_entry(tokens, entries, consumed, std::move(e), i, i + 1);
        }
    }
}

Ambiguity derive_capture_reminder(const ReferenceTime& reference, Lexicons lexicons) {
    Ambiguity q;
    q.kind = "reminder";
    // The quoted phrase comes from the lexicons, not from the user's line, and stays unset if they
    // hold none.
    if (auto phrase = first_word_of_kind(lexicons, LexKind(LexTag::RemindMe))) q.raw_text = std::string(*phrase);
    q.prompt_code = CaptureEdit::make(NoteKind::ask_when_remind);
    q.prompt = render_capture_note(q.prompt_code);
    q.confidence = 0.5f;
    const auto now = reference.local();
    if (auto in_hour = add_seconds_to_civil(now, 3600)) {
        make_reminder_option(reference.zone, q.options, CaptureEdit::make(NoteKind::in_an_hour), *in_hour);
        const domain::CivilDateTime seven{reference.date, *domain::new_civil_time(19, 0, 0)};
        // This evening is offered only if it lies more than an hour ahead: at 17:59 the hour mark
        // is 18:59 and it appears, at 18:00 it does not. Full date-times are compared, so at 23:30
        // the mark falls on the next day and is correctly later.
        if (*in_hour < seven)
            make_reminder_option(reference.zone, q.options, CaptureEdit::make(NoteKind::this_evening, {"19:00"}), seven);
    }
    if (auto tomorrow = domain::add_days(reference.date, 1))
        make_reminder_option(reference.zone, q.options, CaptureEdit::make(NoteKind::tomorrow_at, {"09:00"}),
                             domain::CivilDateTime{*tomorrow, *domain::new_civil_time(9, 0, 0)});
    return q;
}

}  // namespace orvane::nlp
