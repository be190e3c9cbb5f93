// The records of one capture parse: the caller's context and reference
// time, spans in three units, the recognised entries, typo repairs and the
// parsed result, with their page JSON. Plain values; any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "orvane/domain/recurrence.hpp"
#include "orvane/domain/time/time_values.hpp"
#include "orvane/nlp/capture/note.hpp"
#include "orvane/nlp/token.hpp"
#include "orvane/platform/spell_service.hpp"

namespace orvane::nlp {

using CaptureEdit = CaptureNote;
using CaptureSuggestion = FieldNote;
using Ambiguity = CaptureAmbiguity;

// "Now" for one parse: a zone (IANA name; empty reads as UTC) and the civil
// date and time there.
struct ReferenceTime {
    std::string zone;
    domain::CivilDate date;
    domain::CivilTime time;

    domain::CivilDateTime local() const { return {date, time}; }
    // The instant; none when the zone cannot place the local time.
    std::optional<domain::Timestamp> instant() const;
    // The same instant in another zone; itself for an unknown zone.
    ReferenceTime in_zone(std::string_view other) const;
};

struct CaptureListEntry {
    std::string id;
    std::string name;
    std::vector<std::string> aliases;
};

struct CaptureSignal {
    std::string feature;
    std::string field;
    std::string value;
    float accepted = 0;
    float rejected = 0;
};

// Words always accepted and the shared spelling service.
struct CaptureSpeller {
    std::vector<std::string> words;
    std::shared_ptr<platform::SpellService> service;
};

struct CaptureContext {
    std::vector<CaptureListEntry> lists;
    std::vector<CaptureSignal> signals;
    std::vector<CaptureLanguage> languages;
    std::uint8_t remind_at_time = 0;
    std::uint8_t day_first = 0;
    std::uint8_t language_date_flag = 0;
    std::uint8_t region_date_flag = 2;
    std::optional<std::string> view_list_id;
    std::optional<std::string> view_new_list;
    std::optional<CaptureSpeller> speller;
    ReferenceTime reference;
    std::uint8_t view_horizon = 255;
};

// The speller's tag of a capture language ("en", "es", "fr", "de", "pt-BR").
std::string_view speller_tag(CaptureLanguage language);
// The lexicons of the languages, each once, in order; English when none.
std::vector<const Lexicon*> lexicon_set(const std::vector<CaptureLanguage>& languages);

struct CaptureSpan {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::uint64_t byte_start = 0;
    std::uint64_t byte_end = 0;
    std::uint64_t u16_start = 0;
    std::uint64_t u16_end = 0;
    friend bool operator==(const CaptureSpan&, const CaptureSpan&) = default;
};

CaptureSpan span_of(const CaptureToken& token);

enum class EntryKind : std::uint8_t { tag, list, date, recurrence, estimate, energy, horizon, reminder, alarm, literal };

struct CaptureEntry {
    EntryKind kind = EntryKind::tag;
    std::string text;                           // tag, list, literal
    std::uint32_t number = 0;                   // estimate minutes, energy, horizon, reminder lead
    bool is_due = false;                        // date
    bool before = false;                        // reminder: a lead before the task
    domain::CivilDate date;                     // date
    std::optional<domain::CivilTime> time;      // date
    std::optional<domain::RecurrenceRule> rule; // recurrence
    CaptureSpan span;
    std::string raw;
};

struct TypoRepair {
    std::size_t token = 0;
    std::string typed;
    std::string fixed;
    CaptureSpan span;
};

struct IgnoredSpan {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    friend bool operator==(const IgnoredSpan&, const IgnoredSpan&) = default;
};

inline constexpr std::uint32_t kReminderAtTask = 0;
inline constexpr std::uint32_t kReminderBefore = 1;
inline constexpr std::uint32_t kReminderNone = 2;

struct ParsedCapture {
    std::string title;
    std::optional<std::string> description;
    std::vector<std::string> tags;
    std::optional<std::string> list_name;
    std::optional<domain::CivilDate> do_date;
    std::optional<std::string> scheduled_time;
    std::optional<domain::Timestamp> due_date;
    std::optional<std::string> time_zone;
    std::optional<domain::RecurrenceRule> recurrence;
    std::uint8_t horizon = 0;
    std::optional<std::uint32_t> estimate_minutes;
    std::uint8_t emotional_weight = 255;
    std::uint32_t reminder_kind = kReminderNone;
    std::uint32_t reminder_lead_minutes = 0;
    std::optional<domain::Timestamp> reminder_at;
    bool is_urgent_alarm = false;
    std::vector<CaptureEntry> tokens;
    std::vector<CaptureSpan> spans;
    std::vector<Ambiguity> ambiguities;
    std::vector<TypoRepair> typo_fixes;  // token index unused here
    std::vector<std::string> literal_words;
    std::vector<IgnoredSpan> ignored_spans;
};

using ConsumedSet = std::set<std::uint64_t>;

// The texts of tokens [first, end) with one space where two do not touch.
std::string join_token_text(const CaptureTokens& tokens, std::size_t first, std::size_t end);
// Appends an entry over tokens [a, b) (a < b) and consumes them.
void record_entry(const CaptureTokens& tokens, std::vector<CaptureEntry>& entries, ConsumedSet& consumed,
                  CaptureEntry entry, std::size_t a, std::size_t b);

// Page JSON.
void write_capture_edit(base::json::Writer& w, const CaptureEdit& edit);
void write_capture_span(base::json::Writer& w, const CaptureSpan& span);
void write_capture_entry(base::json::Writer& w, const CaptureEntry& entry);
void write_ambiguity(base::json::Writer& w, const Ambiguity& a);
void write_capture_suggestion(base::json::Writer& w, const CaptureSuggestion& s);

std::string_view energy_name(std::uint8_t weight);    // "" for none
std::string_view horizon_name(std::uint8_t horizon);  // "inbox" for unknown values

// A date-time in a zone (empty: UTC) as an instant; ambiguous local times
// take the earlier instant, times in a gap give none.
std::optional<domain::Timestamp> instant_in_zone(domain::CivilDateTime local, std::string_view zone);
domain::CivilDateTime local_in_zone(domain::Timestamp ts, std::string_view zone);
bool is_known_zone(std::string_view zone);
// The civil date-time `seconds` later; none outside the supported range.
std::optional<domain::CivilDateTime> add_seconds_to_civil(domain::CivilDateTime dt, std::int64_t seconds);

}  // namespace orvane::nlp
