/*
 * Turns local times into instants and back, records parsed entries against the tokens they came
 * from, and writes captures as JSON. The time helpers report failure through an empty optional or
 * by returning their input unchanged. record_entry fills in an entry's raw text and span and marks
 * its tokens as consumed in one step, so those three stay in agreement. The JSON writers share one
 * Writer and nest: an entry writes its span, while ambiguities and suggestions write their coded
 * texts through write_capture_edit.
 */
#include "orvane/nlp/capture/records.hpp"

#include <date/tz.h>

#include "orvane/base/clock_zone.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::nlp {

namespace {

// Null stands for both an empty name and a name that is not found. A caller that must tell the two
// apart has to test the name itself, as instant_in_zone does.
const date::time_zone* zone_or_null(std::string_view zone) {
    if (zone.empty()) return nullptr;
    return base::find_time_zone(zone);
}

}  // namespace

bool is_known_zone(std::string_view zone) { return !zone.empty() && base::find_time_zone(zone) != nullptr; }

// An empty zone name passes a null zone on to resolve_local, but an unknown name fails here, so a
// mistyped zone is not silently read as no zone. A local time that does not exist, such as one
// skipped when clocks go forward, also gives nullopt. For other results the first instant is
// taken.
std::optional<domain::Timestamp> instant_in_zone(domain::CivilDateTime local, std::string_view zone) {
    const date::time_zone* tz = zone_or_null(zone);
    if (!zone.empty() && !tz) return std::nullopt;
    auto r = domain::resolve_local(local, tz);
    if (r.kind == domain::LocalResolution::Kind::nonexistent) return std::nullopt;
    return r.first;
}

// Unlike instant_in_zone, this has no failure result: an unknown zone is handled exactly like an
// empty one.
domain::CivilDateTime local_in_zone(domain::Timestamp ts, std::string_view zone) {
    return domain::civil_in_zone(ts, zone_or_null(zone));
}

// The civil time is treated as if it had offset 0, so no clock change can affect the sum: 86400
// seconds is exactly one calendar day, and 23:59:30 plus 45 gives 00:00:15 on the next day.
// Results outside years -9999 to 9999 are refused.
std::optional<domain::CivilDateTime> add_seconds_to_civil(domain::CivilDateTime dt, std::int64_t seconds) {
    auto ts = domain::timestamp_from_civil(dt, 0);
    if (!ts) return std::nullopt;
    auto moved = domain::add_seconds(*ts, seconds);
    if (!moved) return std::nullopt;
    auto out = domain::civil_utc(*moved);
    if (out.date.year() > 9999 || out.date.year() < -9999) return std::nullopt;
    return out;
}

std::optional<domain::Timestamp> ReferenceTime::instant() const { return instant_in_zone(local(), zone); }

// Keeps the instant and changes the wall clock and zone. When the target zone is unknown or the
// local time has no instant, the result is an unchanged copy that still carries the old zone.
ReferenceTime ReferenceTime::in_zone(std::string_view other) const {
    if (!is_known_zone(other)) return *this;
    auto at = instant();
    if (!at) return *this;
    auto local = local_in_zone(*at, other);
    return ReferenceTime{std::string(other), local.date, local.time};
}

// The language value is used as an index, so the tags must stay in the order of the enum. Values
// from kLanguageCount upwards fall back to "en".
std::string_view speller_tag(CaptureLanguage language) {
    constexpr std::string_view tags[] = {"en", "es", "fr", "de", "pt-BR"};
    return language < kLanguageCount ? tags[language] : tags[0];
}

// Languages that share a lexicon contribute it once, compared by address, in order of first
// appearance. The result is never empty, because English stands in when no language is given.
std::vector<const Lexicon*> lexicon_set(const std::vector<CaptureLanguage>& languages) {
    std::vector<const Lexicon*> out;
    for (CaptureLanguage l : languages) {
        const Lexicon* lex = &lexicon_for(l);
        if (std::find(out.begin(), out.end(), lex) == out.end()) out.push_back(lex);
    }
    if (out.empty()) out.push_back(&lexicon_for(kLanguageEn));
    return out;
}

CaptureSpan span_of(const CaptureToken& t) {
    return CaptureSpan{t.start, t.end, t.byte_start, t.byte_end, t.start, t.end};
}

// A gap of any width between neighbouring tokens becomes one space, and touching tokens are joined
// directly. With one token ending at 3, a next one starting at 3 adds no space, while one starting
// at 5 adds a single space. The end is clamped to the token count.
std::string join_token_text(const CaptureTokens& tokens, std::size_t first, std::size_t end) {
    std::string out;
    end = std::min(end, tokens.size());
    for (std::size_t i = first; i < end; ++i) {
        if (i > first && tokens[i - 1].end < tokens[i].start) out += ' ';
        out += tokens[i].text;
    }
    return out;
}

// Covers tokens a up to but not including b. An empty or overlong range records nothing and
// consumes nothing. Any raw text or span already set on the entry is overwritten.
void record_entry(const CaptureTokens& tokens, std::vector<CaptureEntry>& entries, ConsumedSet& consumed,
                  CaptureEntry entry, std::size_t a, std::size_t b) {
    if (a >= b || b > tokens.size()) return;
    const CaptureToken& f = tokens[a];
    const CaptureToken& l = tokens[b - 1];
    // The last token may start before the first one in the text, so byte_start must come from
    // whichever token has the lower start.
    const CaptureToken& earlier = l.start < f.start ? l : f;
    entry.raw = join_token_text(tokens, a, b);
    entry.span.start = std::min(f.start, l.start);
    entry.span.end = std::max(f.end, l.end);
    entry.span.byte_start = earlier.byte_start;
    entry.span.byte_end = std::max(f.byte_end, l.byte_end);
    entry.span.u16_start = entry.span.start;
    entry.span.u16_end = entry.span.end;
    entries.push_back(std::move(entry));
    for (std::size_t i = a; i < b; ++i) consumed.insert(i);
}

// A weight above 4 gives an empty name here, whereas horizon_name falls back to "inbox".
std::string_view energy_name(std::uint8_t weight) {
    constexpr std::string_view names[] = {"quick_win", "low_energy", "medium_energy", "high_energy", "heavy_admin"};
    return weight < 5 ? names[weight] : std::string_view();
}

std::string_view horizon_name(std::uint8_t horizon) {
    constexpr std::string_view names[] = {"inbox", "today", "upcoming", "later", "someday"};
    return horizon < 5 ? names[horizon] : names[0];
}

// note_arg_keys decides the shape: every key is written, and arguments beyond the keys are
// dropped. With two keys and one argument, the second key gets the nested edit for a learned
// habit, written by recursion, and null otherwise.
void write_capture_edit(base::json::Writer& w, const CaptureEdit& edit) {
    w.begin_object().member("code", note_code(edit.kind));
    auto keys = note_arg_keys(edit.kind);
    if (!keys.empty()) {
        w.key("args").begin_object();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            w.key(keys[i]);
            if (i < edit.args.size()) {
                if (const auto* s = std::get_if<std::string>(&edit.args[i])) w.string(*s);
                else w.integer(std::get<std::uint32_t>(edit.args[i]));
            } else if (edit.kind == NoteKind::learned_habit && edit.nested) {
                write_capture_edit(w, *edit.nested);
            } else {
                w.null();
            }
        }
        w.end_object();
    }
    w.end_object();
}

void write_capture_span(base::json::Writer& w, const CaptureSpan& s) {
    w.begin_object()
        .member("start", s.start)
        .member("end", s.end)
        .member("byte_start", s.byte_start)
        .member("byte_end", s.byte_end)
        .member("u16_start", s.u16_start)
        .member("u16_end", s.u16_end)
        .end_object();
}

void write_capture_entry(base::json::Writer& w, const CaptureEntry& e) {
    // Indexed by the numeric value of EntryKind, so a new or moved kind needs the same change here
    // and a case in the switch below.
    constexpr std::string_view types[] = {"tag",    "list",    "date",    "recurrence", "estimate",
                                          "energy", "horizon", "reminder", "alarm",     "literal"};
    w.begin_object().key("kind").begin_object().member("type", types[static_cast<int>(e.kind)]);
    switch (e.kind) {
        case EntryKind::tag:
        case EntryKind::list:
        case EntryKind::literal: w.member("value", e.text); break;
        case EntryKind::date:
            w.key("value").begin_object().member("role", e.is_due ? "due_date" : "do_date");
            // The time key is always present, with null for a date that has no time, so readers
            // need not test for a missing key.
            w.member("date", domain::format_civil_date(e.date)).key("time");
            if (e.time) w.string(domain::format_civil_time(*e.time));
            else w.null();
            w.end_object();
            break;
        case EntryKind::recurrence:
            w.key("value");
            if (e.rule) domain::write_recurrence_rule(w, *e.rule);
            else w.null();
            break;
        case EntryKind::estimate: w.member("value", e.number); break;
        case EntryKind::energy: w.member("value", energy_name(static_cast<std::uint8_t>(e.number))); break;
        case EntryKind::horizon: w.member("value", horizon_name(static_cast<std::uint8_t>(e.number))); break;
        case EntryKind::reminder:
            w.key("value").begin_object();
            if (e.before) w.member("type", "before").member("minutes", e.number);
            else w.member("type", "at_task");
            w.end_object();
            break;
        // An alarm has no value; its kind object holds the type alone.
        case EntryKind::alarm: break;
    }
    w.end_object().key("span");
    write_capture_span(w, e.span);
    w.member("raw", e.raw).end_object();
}

// Each text goes out twice, as plain text and as a coded edit with its arguments. The same holds
// for option labels and for suggestions.
void write_ambiguity(base::json::Writer& w, const Ambiguity& a) {
    w.begin_object()
        .member("kind", a.kind)
        .member("raw_text", a.raw_text)
        .member("confidence", a.confidence)
        .member("prompt", a.prompt)
        .key("options")
        .begin_array();
    for (const auto& o : a.options) {
        w.begin_object().member("label", o.label).member("field", o.field).member("value", o.value).key("label_code");
        write_capture_edit(w, o.label_code);
        w.end_object();
    }
    w.end_array().key("prompt_code");
    write_capture_edit(w, a.prompt_code);
    w.end_object();
}

void write_capture_suggestion(base::json::Writer& w, const CaptureSuggestion& s) {
    w.begin_object()
        .member("field", s.field)
        .member("value", s.value)
        .member("label", s.label)
        .member("source", note_source_text(s.source))
        .member("confidence", s.confidence)
        .member("reason", s.reason)
        .key("label_code");
    write_capture_edit(w, s.label_code);
    w.key("reason_code");
    write_capture_edit(w, s.reason_code);
    w.end_object();
}

}  // namespace orvane::nlp
