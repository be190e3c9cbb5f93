/*
 * Builds the preview of a capture from its parsed form, filling fields the text left open from the
 * current view, learned signals and guesses. parse_and_render_capture first parses again if the
 * user kept a word that the parser had corrected, then renders, then applies the overrides.
 * render_capture_preview does the main work in a fixed order, since later steps read the features
 * and fields that earlier ones set. Stated values go to the confirmed list, values filled in are
 * noted as applied, and weaker guesses become suggestions. parse_capture_plain runs the same path
 * without lists or signals and strips what depends on them.
 */
#include <algorithm>

#include "orvane/domain/time/patterns.hpp"
#include "orvane/nlp/capture/guesses.hpp"
#include "orvane/nlp/capture/parse.hpp"
#include "orvane/nlp/capture/preview.hpp"
#include "orvane/nlp/repeat_render.hpp"
#include "text.hpp"

namespace orvane::nlp {

namespace {

// A confidence of 0.8 or more changes the preview and is noted as applied; from 0.5 up to 0.8 it
// is only offered, and below that it is dropped. A guess of 0.65 thus leaves the field as it was.
// The callback must run before the move, which empties the guess.
void file_guess(CapturePreview& p, std::optional<CaptureSuggestion> g, auto&& apply) {
    if (!g) return;
    if (g->confidence >= 0.8f) {
        apply(*g);
        p.applied.push_back(std::move(*g));
    } else if (g->confidence >= 0.5f) {
        p.suggestions.push_back(std::move(*g));
    }
}

std::string reference_text(const ReferenceTime& r) {
    return ymd_text(r.date) + "T" + hhmm_text(r.time) + ":" + (r.time.second() < 10 ? "0" : "") +
           std::to_string(r.time.second());
}

}  // namespace

CapturePreview render_capture_preview(std::string_view raw, const ParsedCapture& parsed, const CaptureContext& c,
                                      const CaptureOverrides& overrides) {
    CapturePreview p;
    // Fixes made during parsing are listed first; those found in the title by correct_spelling
    // follow.
    for (const auto& f : parsed.typo_fixes) p.applied.push_back(make_spelling_suggestion(f.typed, f.fixed));
    std::string title = parsed.title;
    if (auto fixed = correct_spelling(title, parsed.literal_words, c, &overrides); fixed && !fixed->corrections.empty()) {
        title = fixed->text;
        for (auto& k : fixed->corrections) p.applied.push_back(make_spelling_suggestion(k.typed, k.fixed));
    }
    const auto lex = lexicon_set(c.languages);
    // Features come from the corrected title, before the fallback below can fill it, so a title
    // restored from the raw line does not feed the guesses.
    p.features = extract_features(title, lex);
    // The horizon of the current view may be used only if the text holds no date, recurrence,
    // horizon or literal entry; otherwise it could override what the user wrote.
    const bool view_horizon_ok = std::none_of(parsed.tokens.begin(), parsed.tokens.end(), [](const CaptureEntry& e) {
        return e.kind == EntryKind::date || e.kind == EntryKind::recurrence || e.kind == EntryKind::horizon ||
               e.kind == EntryKind::literal;
    });
    // When parsing used up the whole text, the title falls back to the raw line up to " // ",
    // trimmed of white space. Without that separator, find returns npos and min selects the full
    // length.
    if (title.empty()) {
        std::string_view head = raw.substr(0, std::min(raw.size(), raw.find(" // ")));
        auto chars = text::decode(head);
        std::size_t a = 0, b = chars.size();
        while (a < b && text::is_white_space(chars[a].cp)) ++a;
        while (b > a && text::is_white_space(chars[b - 1].cp)) --b;
        title = a < b ? std::string(head.substr(chars[a].byte, chars[b - 1].byte + chars[b - 1].len - chars[a].byte)) : "";
    }
    p.raw = std::string(raw);
    p.title = std::move(title);
    p.description = parsed.description;
    p.due_date = parsed.due_date;
    p.reminder_at = parsed.reminder_at;
    p.scheduled_time = parsed.scheduled_time;
    p.time_zone = parsed.time_zone;
    p.recurrence = parsed.recurrence;
    p.tags = parsed.tags;
    p.tokens = parsed.tokens;
    p.ambiguities = parsed.ambiguities;
    p.do_date = parsed.do_date;
    p.estimate_minutes = parsed.estimate_minutes;
    p.is_urgent_alarm = parsed.is_urgent_alarm;
    p.emotional_weight = parsed.emotional_weight;
    p.horizon = parsed.horizon > 4 ? 0 : parsed.horizon;
    // A lead time needs a reminder and a do date. The unsigned minutes are capped at 2147483647 so
    // that the cast to a signed value cannot go negative; kinds other than "before" get 0.
    if (parsed.reminder_at && parsed.reminder_kind != kReminderNone && parsed.do_date)
        p.reminder_lead_minutes = parsed.reminder_kind == kReminderBefore
                                      ? static_cast<std::int32_t>(std::min<std::uint32_t>(parsed.reminder_lead_minutes, 2147483647u))
                                      : 0;
    p.reference_now = reference_text(c.reference);

    const CaptureListEntry* view_list = nullptr;
    if (c.view_list_id)
        for (const auto& e : c.lists)
            if (e.id == *c.view_list_id) view_list = &e;
    // The list is settled by the first source that applies: a name in the text, the existing list
    // in view, the new list in view, and last a guess. A name that matches no list becomes a new
    // list.
    if (parsed.list_name) {
        ListMatch m = resolve_list_name(*parsed.list_name, c.lists);
        if (!m.entry) {
            p.list = {PreviewList::Kind::new_list, {}, *parsed.list_name};
        } else {
            p.list = {PreviewList::Kind::existing, m.entry->id, m.entry->name};
            p.confirmed.push_back({"list", m.entry->id});
            // A fuzzy match is noted so that the user can see which list their spelling was taken
            // to mean.
            if (m.kind == ListMatch::Kind::fuzzy)
                p.applied.push_back(make_field_note("list", m.entry->id, CaptureEdit::make(NoteKind::text, {m.entry->name}),
                                                    0.9f, NoteSource::lexicon,
                                                    CaptureEdit::make(NoteKind::list_matched, {*parsed.list_name, m.entry->name})));
        }
    } else if (view_list) {
        p.list = {PreviewList::Kind::existing, view_list->id, view_list->name};
        p.confirmed.push_back({"list", view_list->id});
        p.applied.push_back(make_field_note("list", view_list->id, CaptureEdit::make(NoteKind::text, {view_list->name}), 0.9f,
                                            NoteSource::context, CaptureEdit::make(NoteKind::in_list, {view_list->name})));
    } else if (c.view_new_list && !std::all_of(c.view_new_list->begin(), c.view_new_list->end(), [](unsigned char ch) {
                   return std::isspace(ch);
               })) {
        p.list = {PreviewList::Kind::new_list, {}, *c.view_new_list};
        p.applied.push_back(make_field_note("list", *c.view_new_list, CaptureEdit::make(NoteKind::text, {*c.view_new_list}),
                                            0.9f, NoteSource::context, CaptureEdit::make(NoteKind::in_list, {*c.view_new_list})));
    } else {
        // Learned signals are asked first; the guess from list names and features is a fallback
        // for when they yield nothing.
        auto g = guess_from_learning("list", p.features, c.signals, c.lists, std::nullopt);
        if (!g) g = guess_capture_list(p.features, c.lists);
        file_guess(p, std::move(g), [&](const CaptureSuggestion& s) {
            for (const auto& e : c.lists)
                if (e.id == s.value) p.list = {PreviewList::Kind::existing, e.id, e.name};
        });
    }

    // Weights 0 to 4 were stated in the text; anything higher means none was given. In that case
    // the lexicon guess serves as the prior for learning.
    if (parsed.emotional_weight <= 4) {
        p.confirmed.push_back({"emotional_weight", std::string(energy_name(parsed.emotional_weight))});
    } else {
        auto prior = guess_emotional_weight(p.features, lex);
        file_guess(p, guess_from_learning("emotional_weight", p.features, c.signals, c.lists, prior),
                   [&](const CaptureSuggestion& s) { p.emotional_weight = parse_energy(s.value); });
    }

    if (parsed.estimate_minutes) {
        // The confirmed value is snapped, while the preview keeps the exact minutes the user gave.
        p.confirmed.push_back({"estimate_minutes", std::to_string(snap_estimate_minutes(*parsed.estimate_minutes))});
    } else {
        file_guess(p, guess_from_learning("estimate_minutes", p.features, c.signals, c.lists, std::nullopt),
                   [&](const CaptureSuggestion& s) { p.estimate_minutes = read_u32_text(s.value); });
        // Must come after the energy step, so that the weight is already settled when this call
        // receives the preview.
        default_estimate_from_energy(p);
    }

    if (view_horizon_ok && c.view_horizon != 255 && c.view_horizon <= 4) {
        p.horizon = c.view_horizon;
        const std::string name(horizon_name(c.view_horizon));
        // Horizon 2 is "upcoming", which also sets the do date to the day after the reference
        // date: 31 March gives 1 April. Horizon 0, "inbox", is set without a note.
        if (c.view_horizon == 2) {
            p.do_date = domain::add_days(c.reference.date, 1);
            p.applied.push_back(make_field_note("horizon", "upcoming", CaptureEdit::make(NoteKind::tomorrow), 0.9f,
                                                NoteSource::context, CaptureEdit::make(NoteKind::in_horizon, {name})));
        } else if (c.view_horizon != 0) {
            p.applied.push_back(make_field_note("horizon", name, CaptureEdit::make(NoteKind::horizon, {name}), 0.9f,
                                                NoteSource::context, CaptureEdit::make(NoteKind::in_horizon, {name})));
        }
    }
    // Comes last because the do date may have changed just above. The flag tells it whether the
    // text itself asked for a reminder.
    derive_reminder_at_scheduled_time(p, c, parsed.reminder_kind != kReminderNone);
    return p;
}

// The first parse must come from this same line, since its spans are positions in it.
CapturePreview parse_and_render_capture(std::string_view line, ParsedCapture first, const CaptureContext& c,
                                        const CaptureOverrides& overrides) {
    std::vector<IgnoredSpan> kept;
    // The typed word is lowered because is_spelling_kept compares it with lower-case text.
    for (const auto& f : first.typo_fixes)
        if (is_spelling_kept(text::lower(f.typed), c, &overrides)) kept.push_back({f.span.start, f.span.end});
    CapturePreview p;
    if (kept.empty()) {
        p = render_capture_preview(line, first, c, overrides);
    } else {
        // The new parse replaces the first one entirely, so the spans ignored earlier must be
        // passed again along with the kept words.
        std::vector<IgnoredSpan> spans = first.ignored_spans;
        spans.insert(spans.end(), kept.begin(), kept.end());
        p = render_capture_preview(line, extract_capture(line, spans, c), c, overrides);
    }
    apply_capture_overrides(p, overrides, c);
    return p;
}

CapturePreview parse_capture_plain(std::string_view line, const std::vector<IgnoredSpan>& ignored,
                                   const ReferenceTime& reference, const PlainSettings& s,
                                   const CaptureOverrides& overrides) {
    CaptureContext c;
    c.languages = s.languages;
    c.remind_at_time = s.remind_at_time;
    c.day_first = s.day_first;
    c.language_date_flag = s.language_date_flag;
    c.region_date_flag = s.region_date_flag;
    c.reference = reference;
    // 255 means no horizon is in view, so the view step in rendering is skipped.
    c.view_horizon = 255;
    CapturePreview p = parse_and_render_capture(line, extract_capture(line, ignored, c), c, overrides);
    // A list found here is reduced to its name and marked deferred, dropping any id. One that is
    // already deferred is cleared instead.
    if (p.list.kind == PreviewList::Kind::deferred) p.list = {};
    else if (p.list.kind != PreviewList::Kind::none) p.list = {PreviewList::Kind::deferred, {}, p.list.name};
    std::erase_if(p.applied, [](const CaptureSuggestion& x) {
        return x.field == "list" || x.source == NoteSource::learned || x.source == NoteSource::context;
    });
    p.suggestions.clear();
    // One option that concerns a list is enough to drop the whole ambiguity.
    std::erase_if(p.ambiguities, [](const Ambiguity& a) {
        return std::any_of(a.options.begin(), a.options.end(), [](const auto& o) { return o.field == "list"; });
    });
    std::erase_if(p.confirmed, [](const CaptureFieldValue& x) { return x.field == "list"; });
    p.locked = true;
    return p;
}

}  // namespace orvane::nlp
