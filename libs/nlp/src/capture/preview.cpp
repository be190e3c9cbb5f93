/*
 * Edits an already built CapturePreview according to the user's choices and writes it out as JSON.
 * apply_capture_overrides handles dismissals first, then set values, and finally brings the date
 * tokens in line with the resulting fields. Changing a date, time or energy triggers the derive
 * helpers, which recompute the reminder, horizon or estimate that depends on it. Notes in applied
 * with the source default_ mark values the helpers filled in themselves, and that is how they know
 * what they may replace.
 */
#include "orvane/nlp/capture/preview.hpp"

#include <algorithm>

#include "orvane/base/json/writer.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/patterns.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/nlp/capture/guesses.hpp"
#include "orvane/nlp/repeat_render.hpp"
#include "text.hpp"

namespace orvane::nlp {

namespace {

// An unknown zone name falls back to the reference zone instead of failing, so callers get a zone
// to convert with in either case.
std::string zone_for(const CapturePreview& p, const CaptureContext& c) {
    if (p.time_zone && is_known_zone(*p.time_zone)) return *p.time_zone;
    return c.reference.zone;
}

std::optional<domain::CivilTime> read_hhmm(std::string_view s) {
    auto t = domain::parse_time_with_pattern(s, "%H:%M");
    if (!t) return std::nullopt;
    return *t;
}

std::optional<domain::CivilDate> read_ymd(std::string_view s) {
    auto d = domain::parse_date_with_pattern(s, "%Y-%m-%d");
    if (!d) return std::nullopt;
    return *d;
}

template <class Pred>
void erase_if(std::vector<CaptureSuggestion>& v, Pred p) {
    v.erase(std::remove_if(v.begin(), v.end(), p), v.end());
}

// Same rule as in parsing: today or earlier is 1, later is 2.
void horizon_follows(CapturePreview& p, domain::CivilDate d, const CaptureContext& c) {
    p.horizon = d <= c.reference.date ? 1 : 2;
}

}  // namespace

// Accepts "14:30" or a year-month-day date joined to it by "T". If a "T" is present both halves
// must parse; a bad date is not ignored in favour of a good time.
std::optional<TimeValue> parse_time_value(std::string_view t) {
    if (auto p = t.find('T'); p != std::string_view::npos) {
        auto d = read_ymd(t.substr(0, p));
        auto tm = read_hhmm(t.substr(p + 1));
        if (!d || !tm) return std::nullopt;
        return TimeValue{d, *tm};
    }
    auto tm = read_hhmm(t);
    if (!tm) return std::nullopt;
    return TimeValue{std::nullopt, *tm};
}

// Picks the nearest bucket. The strict comparison lets the smaller one win a tie: 25 is 5 away
// from both 20 and 30 and gives 20. Values outside the range land on the ends, so 0 gives 5 and
// 500 gives 240.
std::uint32_t snap_estimate_minutes(std::uint32_t m) {
    constexpr std::uint32_t buckets[] = {5, 10, 15, 20, 30, 45, 60, 90, 120, 180, 240};
    std::uint32_t best = buckets[0];
    for (std::uint32_t b : buckets) {
        // Subtracts the smaller from the larger because the values are unsigned and a negative
        // difference would wrap around.
        auto diff = [&](std::uint32_t x) { return x > m ? x - m : m - x; };
        if (diff(b) < diff(best)) best = b;
    }
    return best;
}

CaptureSuggestion make_spelling_suggestion(std::string typed, std::string fixed) {
    return make_field_note("spelling", typed, CaptureEdit::make(NoteKind::spelled, {typed, fixed}), 0.9f,
                           NoteSource::lexicon, CaptureEdit::make(NoteKind::spelling_fixed, {typed, fixed}));
}

// Recomputes reminder_at from the stored lead, counting back from the scheduled time, or from
// 09:00 if there is none or it does not parse. With 14:00 and a lead of 90 the reminder falls at
// 12:30. Without a lead nothing is touched, so a reminder set as a fixed moment survives a change
// of date.
void derive_reminder_from_lead(CapturePreview& p, const CaptureContext& c) {
    if (!p.reminder_lead_minutes) return;
    const std::int64_t lead = *p.reminder_lead_minutes;
    domain::CivilTime t = *domain::new_civil_time(9, 0, 0);
    if (p.scheduled_time)
        if (auto s = read_hhmm(*p.scheduled_time)) t = *s;
    // Cleared before the checks below, so that each early return leaves no moment computed from
    // the old date or time. The lead itself stays and can be resolved again once a later edit
    // supplies a usable date.
    p.reminder_at.reset();
    if (!p.do_date) return;
    auto local = add_seconds_to_civil({*p.do_date, t}, -60 * lead);
    if (!local) return;
    auto at = instant_in_zone(*local, zone_for(p, c));
    auto now = c.reference.instant();
    if (at && now && *at > *now) p.reminder_at = at;
}

// Fills the estimate from the energy level, but only where no one else has set it. A confirmed
// estimate, one with a note from another source, or one with no default note at all is kept.
void default_estimate_from_energy(CapturePreview& p) {
    auto is_default = [](const CaptureSuggestion& s) {
        return s.field == "estimate_minutes" && s.source == NoteSource::default_;
    };
    // Must be read before the erase below, since the note is the only sign that the current
    // estimate was a default and may be replaced.
    const bool removed = std::any_of(p.applied.begin(), p.applied.end(), is_default);
    erase_if(p.applied, is_default);
    if (std::any_of(p.confirmed.begin(), p.confirmed.end(), [](const auto& f) { return f.field == "estimate_minutes"; }))
        return;
    if (std::any_of(p.applied.begin(), p.applied.end(), [](const auto& s) { return s.field == "estimate_minutes"; }))
        return;
    if (p.estimate_minutes && !removed) return;
    constexpr std::uint32_t minutes[] = {10, 20, 45, 90, 30};
    // Weights above 4 mean no energy is set. This check also guards the table, which has five
    // entries for weights 0 to 4; weight 2 gives 45 minutes.
    if (p.emotional_weight > 4) {
        p.estimate_minutes.reset();
        return;
    }
    const std::uint32_t m = minutes[p.emotional_weight];
    p.estimate_minutes = m;
    p.applied.push_back(make_field_note("estimate_minutes", std::to_string(m), CaptureEdit::make(NoteKind::minutes, {m}),
                                        1.0f, NoteSource::default_,
                                        CaptureEdit::make(NoteKind::typical_for_weight,
                                                          {std::string(energy_name(p.emotional_weight))})));
}

// Adds a reminder at the scheduled time itself when the context asks for it and no other reminder
// exists. A default left by an earlier call is removed first, moment, lead and note together, so
// the function can be repeated after each edit. With keep set it stops after that removal.
void derive_reminder_at_scheduled_time(CapturePreview& p, const CaptureContext& c, bool keep) {
    auto is_default = [](const CaptureSuggestion& s) {
        return s.field == "reminder_at" && s.source == NoteSource::default_;
    };
    if (std::any_of(p.applied.begin(), p.applied.end(), is_default)) {
        p.reminder_at.reset();
        p.reminder_lead_minutes.reset();
        erase_if(p.applied, is_default);
    }
    if (keep) return;
    // A stored lead blocks the default even when it could not be resolved to a moment, so the
    // user's own lead is not replaced by a reminder at the task time.
    if (p.reminder_at || p.reminder_lead_minutes || !c.remind_at_time || !p.scheduled_time || !p.do_date) return;
    auto t = read_hhmm(*p.scheduled_time);
    if (!t) return;
    auto at = instant_in_zone({*p.do_date, *t}, zone_for(p, c));
    auto now = c.reference.instant();
    if (!at || !now || !(*at > *now)) return;
    p.reminder_at = at;
    p.reminder_lead_minutes = 0;
    p.applied.push_back(make_reminder_note(domain::format_timestamp_rfc3339(*at),
                                           CaptureEdit::make(NoteKind::remind_at, {hhmm_text(*t)}),
                                           CaptureEdit::make(NoteKind::reminds_at_time)));
}

// Values from dismissed and set are matched by field name. Dismissals run first, so a field that
// is both dismissed and set ends up with the set value.
void apply_capture_overrides(CapturePreview& p, const CaptureOverrides& o, const CaptureContext& c) {
    for (const auto& d : o.dismissed) {
        erase_if(p.suggestions, [&](const CaptureSuggestion& s) { return s.field == d.field && s.value == d.value; });
        auto it = std::find_if(p.applied.begin(), p.applied.end(),
                               [&](const CaptureSuggestion& s) { return s.field == d.field && s.value == d.value; });
        // A dismissal that matched just a suggestion, or nothing, stops here: the field was never
        // filled by that note, so it must not be cleared.
        if (it == p.applied.end()) continue;
        p.applied.erase(it);
        std::erase(p.confirmed, d);
        if (d.field == "list") p.list = {};
        else if (d.field == "horizon") {
            // The do date goes too, since a date left behind would still imply a horizon.
            p.horizon = 0;
            p.do_date.reset();
        } else if (d.field == "reminder_at") {
            p.reminder_at.reset();
            p.reminder_lead_minutes.reset();
        } else if (d.field == "emotional_weight") {
            // 255 lies above 4 and so reads as no energy. The call after it then clears an
            // estimate that was derived from the old weight but leaves an explicit one alone.
            p.emotional_weight = 255;
            default_estimate_from_energy(p);
        } else if (d.field == "estimate_minutes") {
            p.estimate_minutes.reset();
        }
    }
    // A reminder the user turned down stays down when a chosen time would bring the default back.
    const bool reminder_dismissed =
        std::any_of(o.dismissed.begin(), o.dismissed.end(), [](const auto& d) { return d.field == "reminder_at"; });
    for (const auto& s : o.set) {
        const std::string t(base::trim_white_space(s.value));
        const std::string& f = s.field;
        bool applied = true;
        // The lead goes first. If it belongs to the default reminder, the second call discards
        // that result and builds the default anew from the new date and time.
        auto rederive = [&] {
            derive_reminder_from_lead(p, c);
            derive_reminder_at_scheduled_time(p, c, reminder_dismissed);
        };
        // Tries an exact id, then a name match, and otherwise treats the text as the name of a new
        // list. An empty value clears the list.
        if (f == "list") {
            auto known = std::find_if(c.lists.begin(), c.lists.end(), [&](const CaptureListEntry& e) { return e.id == t; });
            if (known != c.lists.end()) p.list = {PreviewList::Kind::existing, known->id, known->name};
            else if (auto m = resolve_list_name(t, c.lists); m.entry) p.list = {PreviewList::Kind::existing, m.entry->id, m.entry->name};
            else if (!t.empty()) p.list = {PreviewList::Kind::new_list, {}, t};
            else p.list = {};
        } else if (f == "title") {
            if (t.empty()) applied = false;
            else p.title = t;
        } else if (f == "horizon") {
            auto h = parse_horizon(t);
            if (h == kNoValue) applied = false;
            else p.horizon = h;
        } else if (f == "do_date") {
            auto d = read_ymd(t);
            if (!d) applied = false;
            else {
                // The new date must be stored before rederive, which reads it from the preview.
                p.do_date = d;
                horizon_follows(p, *d, c);
                rederive();
            }
        } else if (f == "due_date") {
            auto d = read_ymd(t);
            std::optional<domain::Timestamp> at;
            if (d) {
                const std::string zone = zone_for(p, c);
                // Moving the due date keeps its time of day: due at 17:00 stays at 17:00 on the
                // new day. With no earlier due date the end of the day, 23:59:59, is used.
                domain::CivilTime tod = *domain::new_civil_time(23, 59, 59);
                if (p.due_date) tod = local_in_zone(*p.due_date, zone).time;
                at = instant_in_zone({*d, tod}, zone);
            }
            if (!at) applied = false;
            else {
                p.due_date = at;
                // The due date steers the horizon only while there is no do date, as in parsing.
                if (!p.do_date) horizon_follows(p, *d, c);
            }
        } else if (f == "due_time") {
            auto v = parse_time_value(t);
            std::optional<domain::Timestamp> at;
            if (v) {
                const std::string zone = zone_for(p, c);
                // The day comes from the value itself, then from the current due date as seen in
                // the zone, and finally from the reference date.
                domain::CivilDate date = v->date ? *v->date
                                       : p.due_date ? local_in_zone(*p.due_date, zone).date
                                                    : c.reference.date;
                at = instant_in_zone({date, v->time}, zone);
            }
            if (!at) applied = false;
            else p.due_date = at;
        } else if (f == "reminder_at") {
            auto r = domain::parse_rfc3339_timestamp(t);
            if (!r) applied = false;
            else {
                p.reminder_at = *r;
                // Dropping the lead turns this into a fixed moment, which
                // derive_reminder_from_lead will not overwrite when a later edit changes the date.
                p.reminder_lead_minutes.reset();
            }
        } else if (f == "scheduled_time") {
            auto v = parse_time_value(t);
            if (!v) applied = false;
            else {
                p.scheduled_time = hhmm_text(v->time);
                if (v->date) {
                    p.do_date = v->date;
                    horizon_follows(p, *v->date, c);
                } else if (!p.do_date) {
                    // A time without any day is taken to mean today, hence horizon 1.
                    p.do_date = c.reference.date;
                    p.horizon = 1;
                }
                rederive();
            }
        } else if (f == "emotional_weight") {
            auto w = parse_energy(t);
            if (w == kNoValue) applied = false;
            else {
                p.emotional_weight = w;
                default_estimate_from_energy(p);
            }
        } else if (f == "estimate_minutes") {
            auto m = read_u32_text(t);
            if (!m) applied = false;
            else p.estimate_minutes = m;
        } else {
            applied = false;
        }
        // A rejected value or unknown field leaves the notes, suggestions and ambiguities as they
        // were.
        if (!applied) continue;
        // An ambiguity counts as answered when one of its options offers exactly this field and
        // value; the comparison uses the value as received, not the trimmed text.
        p.ambiguities.erase(std::remove_if(p.ambiguities.begin(), p.ambiguities.end(),
                                           [&](const Ambiguity& a) {
                                               return std::any_of(a.options.begin(), a.options.end(), [&](const auto& op) {
                                                   return op.field == f && op.value == s.value;
                                               });
                                           }),
                            p.ambiguities.end());
        erase_if(p.suggestions, [&](const CaptureSuggestion& x) { return x.field == f; });
        // Old notes for the field go, including a default one. Without this, a reminder chosen
        // here would still look like a default and be wiped by the next rederive. Notes for other
        // fields, such as an estimate just derived from the energy, remain.
        erase_if(p.applied, [&](const CaptureSuggestion& x) { return x.field == f; });
        std::erase_if(p.confirmed, [&](const CaptureFieldValue& x) { return x.field == f; });
        // Only an existing list has an id to confirm.
        if (f == "list" && p.list.kind == PreviewList::Kind::existing) p.confirmed.push_back({"list", p.list.id});
        if (f == "emotional_weight" && p.emotional_weight <= 4)
            p.confirmed.push_back({"emotional_weight", std::string(energy_name(p.emotional_weight))});
        // The preview keeps the exact number while the confirmed entry holds the nearest bucket:
        // 50 minutes is confirmed as 45.
        if (f == "estimate_minutes" && p.estimate_minutes)
            p.confirmed.push_back({"estimate_minutes", std::to_string(snap_estimate_minutes(*p.estimate_minutes))});
    }
    std::optional<domain::CivilTime> planned;
    if (p.scheduled_time) planned = read_hhmm(*p.scheduled_time);
    bool do_seen = false, due_seen = false;
    // Walks backwards so that the last do token and the last due token are the ones updated;
    // earlier date tokens keep what was parsed. If the matching field is empty, its token is left
    // unchanged as well.
    for (auto it = p.tokens.rbegin(); it != p.tokens.rend(); ++it) {
        if (it->kind != EntryKind::date) continue;
        if (!it->is_due && !do_seen) {
            do_seen = true;
            if (p.do_date) {
                it->date = *p.do_date;
                it->time = planned;
            }
        } else if (it->is_due && !due_seen) {
            due_seen = true;
            if (p.due_date) {
                auto local = local_in_zone(*p.due_date, zone_for(p, c));
                it->date = local.date;
                // 23:59:59 stands for a due date without a time, so the token then shows no time.
                const bool end_of_day = local.time == *domain::new_civil_time(23, 59, 59);
                it->time = end_of_day ? std::nullopt : std::optional<domain::CivilTime>(local.time);
            }
        }
    }
    // Left until the end because the edits above may still turn a stored lead into a moment. A
    // lead that has none by now is dropped.
    if (!p.reminder_at) p.reminder_lead_minutes.reset();
}

// Absent values are written as null, or as empty arrays for the collections, so the top-level keys
// are the same for each preview.
std::string capture_preview_json(const CapturePreview& p) {
    std::string out;
    out.reserve(4096);  // a typical preview fits, so the text is not copied as it grows
    base::json::Writer w(out);
    auto ts = [&](const std::optional<domain::Timestamp>& t) {
        std::string s;
        domain::write_optional_timestamp_json(t, s);
        // The helper has already produced JSON text, so it goes in raw; writing it as a string
        // would quote it a second time.
        w.raw(s);
    };
    w.begin_object()
        .member("raw", p.raw)
        .member("title", p.title)
        .member("description", p.description)
        .member("horizon", horizon_name(p.horizon))
        .key("do_date");
    if (p.do_date) w.string(ymd_text(*p.do_date));
    else w.null();
    w.member("scheduled_time", p.scheduled_time).key("due_date");
    ts(p.due_date);
    w.key("reminder_at");
    ts(p.reminder_at);
    w.member("reminder_lead_minutes", p.reminder_lead_minutes)
        .member("time_zone", p.time_zone)
        .member("is_urgent_alarm", p.is_urgent_alarm)
        .key("recurrence");
    if (p.recurrence) domain::write_recurrence_rule(w, *p.recurrence);
    else w.null();
    w.key("list");
    switch (p.list.kind) {
        case PreviewList::Kind::none: w.null(); break;
        case PreviewList::Kind::existing:
            w.begin_object().member("kind", "existing").member("id", p.list.id).member("name", p.list.name).end_object();
            break;
        // A new or deferred list is written without an id; only an existing one carries it.
        case PreviewList::Kind::new_list: w.begin_object().member("kind", "new").member("name", p.list.name).end_object(); break;
        case PreviewList::Kind::deferred:
            w.begin_object().member("kind", "deferred").member("name", p.list.name).end_object();
            break;
    }
    w.key("tags").begin_array();
    for (const auto& t : p.tags) w.string(t);
    w.end_array().member("estimate_minutes", p.estimate_minutes).key("emotional_weight");
    // The same limit of 4 as elsewhere: a weight above it, such as 255 after a dismissal, is
    // written as null.
    if (p.emotional_weight <= 4) w.string(energy_name(p.emotional_weight));
    else w.null();
    w.key("tokens").begin_array();
    for (const auto& e : p.tokens) write_capture_entry(w, e);
    w.end_array().key("applied").begin_array();
    for (const auto& s : p.applied) write_capture_suggestion(w, s);
    w.end_array().key("suggestions").begin_array();
    for (const auto& s : p.suggestions) write_capture_suggestion(w, s);
    w.end_array().key("ambiguities").begin_array();
    for (const auto& a : p.ambiguities) write_ambiguity(w, a);
    w.end_array().key("features").begin_array();
    for (const auto& f : p.features) w.string(f);
    w.end_array().key("confirmed").begin_array();
    for (const auto& f : p.confirmed) w.begin_object().member("field", f.field).member("value", f.value).end_object();
    w.end_array().member("locked", p.locked).member("reference_now", p.reference_now).end_object();
    return out;
}

}  // namespace orvane::nlp
