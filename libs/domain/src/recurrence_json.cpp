/*
 * Converts recurrence rules and their metadata to and from JSON. A rule's mode is a variant,
 * stored as an object with a tag under "mode" and the tag's content under "rule". The writers take
 * the tag from kModeTags; on reading, read_recurrence_mode passes the same array to
 * json::read_adjacently_tagged together with read_mode_content, which builds the matching
 * alternative. The text and tree writers repeat the same layout and must change together.
 */
#include <array>

#include <nlohmann/json.hpp>

#include "orvane/base/json/record.hpp"
#include "orvane/domain/recurrence.hpp"
#include "record_codec.hpp"

namespace orvane::domain {
namespace {

namespace json = base::json;
using M = RecurrenceMode;

// The order matters: index 0 is the fixed schedule and index 1 is after completion, both in
// read_mode_content and in the two rule writers. Swapping the entries would attach each tag to the
// other content.
constexpr std::array<std::string_view, 2> kModeTags{"fixed_schedule", "after_completion"};

// Arrays are turned off for this content, so the text for the array form stays empty.
const auto kAfterCompletion = json::record<M::AfterCompletion>(
    {.expected = "struct variant RecurrenceMode::AfterCompletion", .array_expected = {}, .allow_array = false},
    json::required("interval_days", &M::AfterCompletion::interval_days, json::read_int<std::uint32_t>));

// The index is a position in kModeTags. Anything other than 0 is read as AfterCompletion, which
// fits an array of two tags; a third tag would need its own branch here. Errors are moved out and
// wrapped again because the inner results have a different value type.
json::ReadResult<RecurrenceMode> read_mode_content(std::size_t index, json::Reader& r) {
    if (index == 0) {
        auto pattern = read_schedule_pattern(r);
        if (!pattern) return std::unexpected(std::move(pattern).error());
        return RecurrenceMode{M::FixedSchedule{std::move(*pattern)}};
    }
    auto after = json::read_record(r, kAfterCompletion);
    if (!after) return std::unexpected(std::move(after).error());
    return RecurrenceMode{*after};
}

const auto kRule = json::record<RecurrenceRule>(
    {.expected = "struct RecurrenceRule", .array_expected = "struct RecurrenceRule with 3 elements"},
    json::required("mode", &RecurrenceRule::mode, read_recurrence_mode),
    json::optional("until_date", &RecurrenceRule::until_date, codec::read_civil_date),
    json::required("display_text", &RecurrenceRule::display_text, codec::read_text));

const auto kMetadata = json::record<RecurrenceMetadata>(
    {.expected = "struct RecurrenceMetadata", .array_expected = "struct RecurrenceMetadata with 3 elements"},
    json::optional("missed_occurrence_date", &RecurrenceMetadata::missed_occurrence_date, codec::read_civil_date),
    json::optional("base_schedule_date", &RecurrenceMetadata::base_schedule_date, codec::read_civil_date),
    json::required("roll_forward_count", &RecurrenceMetadata::roll_forward_count, json::read_int<std::uint32_t>));

void write_optional_date(json::Writer& w, const std::optional<CivilDate>& d) {
    if (d) codec::write_civil_date(w, *d);
    else w.null();
}

}  // namespace

// The key "mode" occurs at two levels: the outer one holds an object, the inner one the tag. An
// interval of 3 days gives
// {"mode":{"mode":"after_completion","rule":{"interval_days":3}},"until_date":null,...} when there
// is no end date.
void write_recurrence_rule(json::Writer& w, const RecurrenceRule& rule) {
    w.begin_object();
    w.key("mode").begin_object();
    if (const auto* fixed = std::get_if<M::FixedSchedule>(&rule.mode.value)) {
        w.member("mode", kModeTags[0]);
        w.key("rule");
        write_schedule_pattern(w, fixed->rule);
    } else {
        // This branch takes for granted that the variant holds AfterCompletion; with any other
        // alternative the std::get below would throw std::bad_variant_access.
        w.member("mode", kModeTags[1]);
        w.key("rule").begin_object();
        w.member("interval_days", std::get<M::AfterCompletion>(rule.mode.value).interval_days);
        w.end_object();
    }
    w.end_object();
    w.key("until_date");
    write_optional_date(w, rule.until_date);
    w.member("display_text", rule.display_text);
    w.end_object();
}

std::string recurrence_rule_to_json(const RecurrenceRule& rule) {
    std::string out;
    json::Writer w(out);
    write_recurrence_rule(w, rule);
    return out;
}

nlohmann::json recurrence_rule_to_json_value(const RecurrenceRule& rule) {
    nlohmann::json mode = nlohmann::json::object();
    if (const auto* fixed = std::get_if<M::FixedSchedule>(&rule.mode.value)) {
        mode["mode"] = kModeTags[0];
        mode["rule"] = schedule_pattern_to_value(fixed->rule);
    } else {
        mode["mode"] = kModeTags[1];
        mode["rule"] = {{"interval_days", std::get<M::AfterCompletion>(rule.mode.value).interval_days}};
    }
    nlohmann::json out = nlohmann::json::object();
    out["mode"] = std::move(mode);
    out["until_date"] = codec::optional_value(rule.until_date, codec::civil_date_value);
    out["display_text"] = rule.display_text;
    return out;
}

json::ReadResult<RecurrenceMode> read_recurrence_mode(json::Reader& r) {
    return json::read_adjacently_tagged(r, "mode", "rule", kModeTags, "adjacently tagged enum RecurrenceMode",
                                        read_mode_content);
}

json::ReadResult<RecurrenceRule> read_recurrence_rule(json::Reader& r) { return json::read_record(r, kRule); }

json::ReadResult<RecurrenceRule> recurrence_rule_from_json(std::string_view text) {
    return json::read_text(text, read_recurrence_rule);
}

// Goes through json::read_optional, so a value may hold no rule and still be read successfully.
// recurrence_rule_from_json has no such layer and needs a rule.
json::ReadResult<std::optional<RecurrenceRule>> recurrence_rule_from_json_value(const nlohmann::json& value) {
    return json::read_value(value, [](json::Reader& r) { return json::read_optional(r, read_recurrence_rule); });
}

// The three keys are written every time, with null for a date that is absent.
nlohmann::json recurrence_metadata_to_json_value(const RecurrenceMetadata& meta) {
    nlohmann::json out = nlohmann::json::object();
    out["missed_occurrence_date"] = codec::optional_value(meta.missed_occurrence_date, codec::civil_date_value);
    out["base_schedule_date"] = codec::optional_value(meta.base_schedule_date, codec::civil_date_value);
    out["roll_forward_count"] = meta.roll_forward_count;
    return out;
}

json::ReadResult<RecurrenceMetadata> read_recurrence_metadata(json::Reader& r) {
    return json::read_record(r, kMetadata);
}

}  // namespace orvane::domain
