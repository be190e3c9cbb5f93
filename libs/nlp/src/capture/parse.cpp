/*
 * Turns one typed line into a ParsedCapture: title, note, tags, list, dates, reminder and the
 * spans each piece came from. The line is split from its note, cut into tokens, repaired for typos
 * and then run through extraction passes whose results become CaptureEntry values. Those entries,
 * sorted by position, fill the single-value fields, while dates and horizon are worked out
 * separately and then combined. The token list and the consumed set are shared by the later steps,
 * so their order matters: the title is built last, from whatever no entry or pass has claimed.
 */
#include "orvane/nlp/capture/parse.hpp"

#include <algorithm>

#include "orvane/base/unicode.hpp"
#include "dates/task_dates.hpp"
#include "orvane/nlp/capture/title.hpp"
#include "orvane/nlp/extractor.hpp"
#include "orvane/nlp/fuzzy_match.hpp"
#include "lexicon/word_lookup.hpp"
#include "text.hpp"

namespace orvane::nlp {

namespace {

// Copies only the payload; the token range is handed to record_entry by the caller. A reminder
// keeps two facts: a lead of 30 gives before = true and number = 30, while a missing lead gives
// before = false and number = 0, so number alone cannot tell a zero lead from none.
CaptureEntry entry_of(const PassSpan& p) {
    CaptureEntry e;
    using K = PassSpan::Kind;
    switch (p.kind) {
        case K::tag: e.kind = EntryKind::tag; e.text = p.text; break;
        case K::list: e.kind = EntryKind::list; e.text = p.text; break;
        case K::estimate: e.kind = EntryKind::estimate; e.number = p.value; break;
        case K::energy: e.kind = EntryKind::energy; e.number = p.value; break;
        case K::horizon: e.kind = EntryKind::horizon; e.number = p.value; break;
        case K::reminder:
            e.kind = EntryKind::reminder;
            e.before = p.lead.has_value();
            e.number = p.lead.value_or(0);
            break;
        case K::alarm: e.kind = EntryKind::alarm; break;
    }
    return e;
}

// The region flag has three states: 0 reads dotted dates day first, 1 month first, and any other
// value gives no dotted order.
DateOrderContext order_of(const CaptureContext& c) {
    DottedOrder dotted = c.region_date_flag == 0 ? DottedOrder::day_first
                         : c.region_date_flag == 1 ? DottedOrder::month_first : DottedOrder::none;
    return DateOrderContext{c.day_first != 0, c.language_date_flag != 0, dotted};
}

}  // namespace

// The separator needs a space on both sides, so the slashes in a web address do not start a note.
// The first separator wins: "a // b // c" gives the text "a" and the note "b // c". A blank note
// becomes nullopt, not an empty string.
NoteSplit split_capture_note(std::string_view line) {
    if (auto p = line.find(" // "); p != std::string_view::npos) {
        std::string_view d = base::trim_white_space(line.substr(p + 4));
        return {line.substr(0, p), d.empty() ? std::nullopt : std::optional<std::string>(std::string(d))};
    }
    // Handles a separator that ends the line with no space after it, which the search above cannot
    // match: "call //" gives the text "call" and no note.
    std::string_view t = base::trim_white_space_end(line);
    if (t.size() > 2 && t.ends_with(" //")) return {line.substr(0, t.size() - 3), std::nullopt};
    return {line, std::nullopt};
}

// Spans count characters, but some callers need UTF-16 units, where a character above 0xFFFF takes
// two. For "a", an emoji and "b" the table is 0, 1, 3, 4; the last value is the total length, so
// an end just past the final character also resolves.
void fill_u16_offsets(std::string_view text_part, ParsedCapture& parsed) {
    std::vector<std::uint64_t> table;
    table.reserve(text_part.size() + 1);
    std::uint64_t u = 0;
    for (const auto& c : text::chars(text_part)) {
        table.push_back(u);
        u += c.cp > 0xFFFF ? 2 : 1;
    }
    table.push_back(u);
    auto map = [&](CaptureSpan& s) {
        // An index beyond the table is clamped to the end of the text.
        s.u16_start = s.start < table.size() ? table[s.start] : u;
        s.u16_end = s.end < table.size() ? table[s.end] : u;
    };
    for (auto& s : parsed.spans) map(s);
    for (auto& e : parsed.tokens) map(e.span);
    for (auto& f : parsed.typo_fixes) map(f.span);
}

ParsedCapture extract_capture(std::string_view line, const std::vector<IgnoredSpan>& ignored,
                              const CaptureContext& context) {
    ParsedCapture out;
    const auto lex_owned = lexicon_set(context.languages);
    // One memo of word look-ups serves every pass over this line.
    const LineLookups lookups{Lexicons(lex_owned)};
    const Lexicons lexicons = lookups.lexicons();
    for (const auto& s : ignored)
        if (s.start < s.end) out.ignored_spans.push_back(s);

    NoteSplit split = split_capture_note(line);
    out.description = std::move(split.description);
    const std::string_view text_part = split.text;

    CaptureTokens tokens = preprocess_tokens(lexicons, tokenize_capture(text_part));
    // Any overlap with an ignored span, even a partial one, marks the whole token as consumed.
    // This has to happen before typo repair and extraction, which both receive the marked tokens.
    for (auto& t : tokens)
        for (const auto& s : out.ignored_spans)
            if (t.start < s.end && s.start < t.end) t.consumed = true;
    for (const auto& t : tokens)
        if (t.consumed && !t.punctuation) out.literal_words.push_back(text::lower(t.text));

    std::vector<TypoRepair> repairs = fix_known_typos(tokens, lexicons, context.languages, context.speller);

    const ReferenceTime& ref = context.reference;
    const DateOrderContext order = order_of(context);
    ExtractionResult ex = extract_mentions(tokens, lexicons, ref.local(), order, kReminderLeadBound);
    // A lead of a day or more (1440 minutes) with no date or repeat in the line has no day to
    // count back from. The whole extraction is then run again with the same-day bound, and its
    // result replaces the first one entirely.
    if (ex.dates.empty() && ex.repeats.empty() &&
        std::any_of(ex.spans.begin(), ex.spans.end(), [](const PassSpan& p) {
            return p.kind == PassSpan::Kind::reminder && p.lead && *p.lead >= 1440;
        }))
        ex = extract_mentions(tokens, lexicons, ref.local(), order, kSameDayLeadBound);

    std::vector<CaptureEntry> entries;
    ConsumedSet consumed(ex.claimed.begin(), ex.claimed.end());
    for (const PassSpan& p : ex.spans) {
        // The tokens marked by record_entry go into a throwaway set, so consumed holds just what
        // the passes claimed plus the date and repeat ranges added below. The max keeps the range
        // at least one token long: first 3 and end 3 become 3 to 4.
        ConsumedSet scratch;
        record_entry(tokens, entries, scratch, entry_of(p), p.first, std::max(p.end, p.first + 1));
    }
    // Must run before ex.dates is moved into assign_capture_dates.
    for (const auto& m : ex.dates)
        for (auto i = m.start; i < m.end; ++i) consumed.insert(i);
    for (const auto& r : ex.repeats)
        for (auto i = r.start; i < r.end; ++i) consumed.insert(i);

    bool open_ended = false;
    assign_capture_horizon(tokens, entries, consumed, out.ambiguities, open_ended, lexicons);
    CaptureDates dates = assign_capture_dates(tokens, std::move(ex.dates), ex.repeats, ref, out.ambiguities, lexicons);
    for (auto& e : dates.entries) entries.push_back(std::move(e));
    // Sorting by start makes the loop below prefer what was typed first. Stability keeps insertion
    // order for entries with equal starts.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CaptureEntry& a, const CaptureEntry& b) { return a.span.start < b.span.start; });

    std::optional<std::uint8_t> horizon_word;
    bool have_list = false, have_estimate = false, have_energy = false, have_reminder = false;
    // For list, estimate, energy, horizon and reminder the first entry wins and later ones are
    // skipped, though they stay in entries and so in the output. Tags accumulate without
    // duplicates, and one alarm entry is enough to set the flag.
    for (const auto& e : entries) {
        switch (e.kind) {
            case EntryKind::tag:
                if (std::find(out.tags.begin(), out.tags.end(), e.text) == out.tags.end()) out.tags.push_back(e.text);
                break;
            case EntryKind::list:
                if (!have_list) out.list_name = e.text;
                have_list = true;
                break;
            case EntryKind::estimate:
                if (!have_estimate) out.estimate_minutes = e.number;
                have_estimate = true;
                break;
            case EntryKind::energy:
                if (!have_energy) out.emotional_weight = static_cast<std::uint8_t>(e.number);
                have_energy = true;
                break;
            case EntryKind::horizon:
                if (!horizon_word) horizon_word = static_cast<std::uint8_t>(e.number);
                break;
            case EntryKind::reminder:
                if (!have_reminder) {
                    out.reminder_kind = e.before ? kReminderBefore : kReminderAtTask;
                    out.reminder_lead_minutes = e.number;
                }
                have_reminder = true;
                break;
            case EntryKind::alarm: out.is_urgent_alarm = true; break;
            default: break;
        }
    }
    if (!have_reminder && out.is_urgent_alarm) out.reminder_kind = kReminderAtTask;

    out.recurrence = dates.recurrence;
    if (dates.do_part) out.do_date = dates.do_part->date;
    std::optional<domain::CivilDate> effective = out.do_date;
    if (!effective && dates.due_part) effective = dates.due_part->date;
    // A date outranks a horizon word, and the do date outranks the due date. A date of today or
    // earlier gives 1 and a later one gives 2.
    if (effective) out.horizon = *effective <= ref.date ? 1 : 2;
    else if (horizon_word) out.horizon = *horizon_word;
    else out.horizon = open_ended ? 3 : 0;

    const bool do_zone_named = dates.do_part && dates.do_part->zone;
    const bool due_zone_named = dates.due_part && dates.due_part->zone;
    const ReferenceTime do_ref = do_zone_named ? ref.in_zone(*dates.do_part->zone) : ref;
    const ReferenceTime due_ref = due_zone_named ? ref.in_zone(*dates.due_part->zone) : ref;
    // A do part that has a time but no zone leaves time_zone unset even if the due part names one,
    // because that time is read in the reference zone.
    if (do_zone_named || (dates.do_part && dates.do_part->time)) {
        if (do_zone_named) out.time_zone = dates.do_part->zone;
    } else if (due_zone_named) {
        out.time_zone = dates.due_part->zone;
    }

    // The reminder counts from the do part if there is one, otherwise from the due part, and 09:00
    // stands in for a time that was not given. A do date without a time and a lead of 30 gives
    // 08:30 that day.
    if (out.reminder_kind != kReminderNone) {
        std::optional<domain::CivilDateTime> base;
        std::string zone;
        const domain::CivilTime nine = *domain::new_civil_time(9, 0, 0);
        if (dates.do_part) {
            base = domain::CivilDateTime{dates.do_part->date, dates.do_part->time.value_or(nine)};
            zone = do_ref.zone;
        } else if (dates.due_part) {
            base = domain::CivilDateTime{dates.due_part->date, dates.due_part->time_given ? dates.due_part->time : nine};
            zone = due_ref.zone;
        }
        // A lead that would leave the calendar's range makes the moment
        // unresolvable; the user is asked instead.
        if (base && out.reminder_kind == kReminderBefore)
            base = add_seconds_to_civil(*base, -static_cast<std::int64_t>(out.reminder_lead_minutes) * 60);
        std::optional<domain::Timestamp> at = base ? instant_in_zone(*base, zone) : std::nullopt;
        std::optional<domain::Timestamp> now = ref.instant();
        // The moment must lie strictly after now. With no date, a failed conversion or a past
        // moment, reminder_at stays empty and an ambiguity is recorded.
        if (at && now && *at > *now) out.reminder_at = at;
        else out.ambiguities.push_back(derive_capture_reminder(ref, lexicons));
    }

    // Spans are copied out first because the title builder needs them and entries is moved away
    // just after.
    for (const auto& e : entries) out.spans.push_back(e.span);
    out.title = finish_capture_title(build_capture_title(text_part, out.spans, tokens, consumed, lexicons), lexicons);
    out.tokens = std::move(entries);

    // Repairs to words that no pass consumed are dropped, so a reported fix always belongs to a
    // word that was understood.
    for (auto& r : repairs)
        if (consumed.contains(r.token)) out.typo_fixes.push_back(std::move(r));

    // Unlike the reminder, this uses the due part's own time even when time_given is false.
    if (dates.due_part)
        out.due_date = instant_in_zone(domain::CivilDateTime{dates.due_part->date, dates.due_part->time}, due_ref.zone);
    if (dates.do_part && dates.do_part->time) out.scheduled_time = hhmm_text(*dates.do_part->time);
    // Walks spans, tokens and typo_fixes, so all three must be final by now.
    fill_u16_offsets(text_part, out);
    // A piece's text is shown as the user typed it, before any typo repair.
    for (auto& e : out.tokens)
        if (e.span.byte_start <= e.span.byte_end && e.span.byte_end <= text_part.size())
            e.raw.assign(text_part.substr(e.span.byte_start, e.span.byte_end - e.span.byte_start));
    return out;
}

// Shortcut with one language, UTC and no ignored spans; the remaining context fields keep their
// defaults.
ParsedCapture extract_capture(std::string_view line, const CaptureOptions& options) {
    CaptureContext context;
    context.languages = {options.language};
    context.reference = ReferenceTime{"UTC", options.today, domain::CivilTime{}};
    return extract_capture(line, {}, context);
}

}  // namespace orvane::nlp
