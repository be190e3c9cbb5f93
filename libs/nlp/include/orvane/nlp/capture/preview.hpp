// The page's live preview of a capture line: the preview record and its
// JSON, the render from a parsed capture, the page's own edits applied on
// top, and the two entries the capture command calls. Runs on the caller's
// thread; the spelling passes wait for the shared spell checker.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/nlp/capture/records.hpp"
#include "orvane/nlp/capture/spelling.hpp"

namespace orvane::nlp {

struct PreviewList {
    enum class Kind : std::uint8_t { none, existing, new_list, deferred };
    Kind kind = Kind::none;
    std::string id;
    std::string name;
};

struct CapturePreview {
    std::string raw;
    std::string title;
    std::optional<std::string> description;
    std::uint8_t horizon = 0;
    std::optional<domain::CivilDate> do_date;
    std::optional<std::string> scheduled_time;
    std::optional<domain::Timestamp> due_date;
    std::optional<domain::Timestamp> reminder_at;
    std::optional<std::int32_t> reminder_lead_minutes;
    std::optional<std::string> time_zone;
    bool is_urgent_alarm = false;
    std::optional<domain::RecurrenceRule> recurrence;
    PreviewList list;
    std::vector<std::string> tags;
    std::optional<std::uint32_t> estimate_minutes;
    std::uint8_t emotional_weight = 255;
    std::vector<CaptureEntry> tokens;
    std::vector<CaptureSuggestion> applied;
    std::vector<CaptureSuggestion> suggestions;
    std::vector<Ambiguity> ambiguities;
    std::vector<std::string> features;
    std::vector<CaptureFieldValue> confirmed;
    bool locked = false;
    std::string reference_now;
};

// A time the page sends back: "HH:MM", or "YYYY-MM-DD" "T" "HH:MM".
struct TimeValue {
    std::optional<domain::CivilDate> date;
    domain::CivilTime time;
    friend bool operator==(const TimeValue&, const TimeValue&) = default;
};
std::optional<TimeValue> parse_time_value(std::string_view text);

std::string capture_preview_json(const CapturePreview& preview);

void apply_capture_overrides(CapturePreview& preview, const CaptureOverrides& overrides, const CaptureContext& context);
void derive_reminder_from_lead(CapturePreview& preview, const CaptureContext& context);
void default_estimate_from_energy(CapturePreview& preview);
void derive_reminder_at_scheduled_time(CapturePreview& preview, const CaptureContext& context, bool keep);
std::uint32_t snap_estimate_minutes(std::uint32_t minutes);

CaptureSuggestion make_spelling_suggestion(std::string typed, std::string fixed);
CapturePreview render_capture_preview(std::string_view raw, const ParsedCapture& parsed, const CaptureContext& context,
                                      const CaptureOverrides& overrides);

// Renders the preview, parsing once more with the repaired words the user
// keeps left as typed.
CapturePreview parse_and_render_capture(std::string_view line, ParsedCapture first, const CaptureContext& context,
                                        const CaptureOverrides& overrides);

struct PlainSettings {
    std::vector<CaptureLanguage> languages;
    std::uint8_t remind_at_time = 0;
    std::uint8_t day_first = 0;
    std::uint8_t language_date_flag = 0;
    std::uint8_t region_date_flag = 2;
};

// The preview without the user's lists, learning or speller; marked locked.
CapturePreview parse_capture_plain(std::string_view line, const std::vector<IgnoredSpan>& ignored,
                                   const ReferenceTime& reference, const PlainSettings& settings,
                                   const CaptureOverrides& overrides);

}  // namespace orvane::nlp
