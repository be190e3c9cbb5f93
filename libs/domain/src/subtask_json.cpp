/*
 * Reads and writes Subtask and its source, which is either manual or AI generated. There are three
 * forms: JSON text appended to a string, an nlohmann value tree, and, for the source alone, a tag
 * paired with an optional JSON detail string. The JSON readers report malformed input as an error,
 * while the reader of the pair falls back to a manual source. The tags in kSourceTags serve the
 * JSON reader, the value tree and the pair; the text writer spells them out itself.
 */
#include <array>

#include <nlohmann/json.hpp>

#include "orvane/base/json/record.hpp"
#include "orvane/domain/subtask.hpp"
#include "json_text.hpp"
#include "record_codec.hpp"

namespace orvane::domain {
namespace {

namespace json = base::json;

// The positions matter: 0 must be the manual tag and 1 the AI one, since read_subtask_source tests
// for variant 0 and the writers pick entries by number. text::subtask holds the same words as
// literals, so a renamed tag has to be changed there too.
constexpr std::array<std::string_view, 2> kSourceTags{"manual", "ai_generated"};

const auto kAiGenerated = json::record<AiGeneratedSource>(
    {.expected = "struct variant SubtaskSource::AiGenerated",
     .array_expected = "struct variant SubtaskSource::AiGenerated with 2 elements"},
    json::required("spiciness", &AiGeneratedSource::spiciness, json::read_int<std::uint8_t>),
    json::required("model_tag", &AiGeneratedSource::model_tag, codec::read_text));

const auto kSubtask = json::record<Subtask>(
    {.expected = "struct Subtask", .array_expected = "struct Subtask with 8 elements"},
    json::required("id", &Subtask::id, codec::read_uuid),
    json::required("task_id", &Subtask::task_id, codec::read_uuid),
    json::required("title", &Subtask::title, codec::read_text),
    json::required("is_completed", &Subtask::is_completed, codec::read_flag),
    json::required("source", &Subtask::source, read_subtask_source),
    json::required("order_index", &Subtask::order_index, json::read_int<std::int32_t>),
    json::required("created_at", &Subtask::created_at, codec::read_timestamp),
    json::optional("completed_at", &Subtask::completed_at, codec::read_timestamp));

const auto kAiMeta = json::record<AiMeta>(
    {.expected = "struct AiMeta", .array_expected = "struct AiMeta with 2 elements"},
    json::required("spiciness", &AiMeta::spiciness, json::read_int<std::uint8_t>),
    json::required("model_tag", &AiMeta::model_tag, codec::read_text));

}  // namespace

json::ReadResult<SubtaskSource> read_subtask_source(json::Reader& r) {
    auto tagged = json::read_internally_tagged(r, "type", kSourceTags, "internally tagged enum SubtaskSource");
    if (!tagged) return std::unexpected(std::move(tagged).error());
    // A manual source carries nothing: keys beside its tag are ignored, elements refused.
    if (tagged->variant == 0) {
        // A rest of one element fails here with length 1, while an empty sequence passes.
        if (tagged->rest.type == json::Content::Type::sequence && !tagged->rest.sequence.empty())
            return std::unexpected(
                r.locate(json::JsonError::invalid_length(tagged->rest.sequence.size(), "0 elements in sequence")));
        return SubtaskSource{ManualSource{}};
    }
    json::ContentReader rest(tagged->rest);
    auto ai = json::read_record(rest, kAiGenerated);
    if (!ai) return std::unexpected(r.locate(std::move(ai).error()));
    return SubtaskSource{std::move(*ai)};
}

json::ReadResult<Subtask> read_subtask(json::Reader& r) { return json::read_record(r, kSubtask); }

json::ReadResult<Subtask> subtask_from_json_value(const nlohmann::json& value) {
    return json::read_value(value, read_subtask);
}

// Each literal carries the comma that goes before its key, so the pieces form valid JSON only with
// id first. The member names must match those in subtask_to_json_value and kSubtask.
void text::subtask(std::string& out, const Subtask& step) {
    put(out, "{\"id\":");
    uuid(out, step.id);
    put(out, ",\"task_id\":");
    uuid(out, step.task_id);
    put(out, ",\"title\":");
    string(out, step.title);
    put(out, ",\"is_completed\":");
    boolean(out, step.is_completed);
    if (const auto* ai = std::get_if<AiGeneratedSource>(&step.source.value)) {
        put(out, ",\"source\":{\"type\":\"ai_generated\",\"spiciness\":");
        number(out, ai->spiciness);
        put(out, ",\"model_tag\":");
        string(out, ai->model_tag);
        put(out, "}");
    } else {
        put(out, ",\"source\":{\"type\":\"manual\"}");
    }
    put(out, ",\"order_index\":");
    number(out, step.order_index);
    put(out, ",\"created_at\":");
    timestamp(out, step.created_at);
    put(out, ",\"completed_at\":");
    timestamp(out, step.completed_at);
    put(out, "}");
}

nlohmann::json subtask_to_json_value(const Subtask& step) {
    nlohmann::json source = nlohmann::json::object();
    if (const auto* ai = std::get_if<AiGeneratedSource>(&step.source.value)) {
        source["type"] = kSourceTags[1];
        source["spiciness"] = ai->spiciness;
        source["model_tag"] = ai->model_tag;
    } else {
        source["type"] = kSourceTags[0];
    }
    nlohmann::json out = nlohmann::json::object();
    out["id"] = codec::uuid_value(step.id);
    out["task_id"] = codec::uuid_value(step.task_id);
    out["title"] = step.title;
    out["is_completed"] = step.is_completed;
    out["source"] = std::move(source);
    out["order_index"] = step.order_index;
    out["created_at"] = codec::timestamp_value(step.created_at);
    out["completed_at"] = codec::optional_value(step.completed_at, codec::timestamp_value);
    return out;
}

json::ReadResult<AiMeta> ai_meta_from_json(std::string_view text) {
    return json::read_text(text, [](json::Reader& r) { return json::read_record(r, kAiMeta); });
}

// The keys go out with model_tag first although kAiMeta lists spiciness first; a spiciness of 3
// and the tag "m" give {"model_tag":"m","spiciness":3}. The member names must stay those of
// kAiMeta for ai_meta_from_json to read the text back.
std::string ai_meta_to_json(const AiMeta& meta) {
    std::string out;
    json::Writer w(out);
    w.begin_object().member("model_tag", meta.model_tag).member("spiciness", meta.spiciness).end_object();
    return out;
}

// Splits a source into tag and detail: an AI source gives "ai_generated" with the AiMeta JSON, a
// manual one gives "manual" with no detail. subtask_source_from_columns goes the other way.
SourceColumns subtask_source_columns(const SubtaskSource& source) {
    if (const auto* ai = std::get_if<AiGeneratedSource>(&source.value))
        return {kSourceTags[1], ai_meta_to_json(AiMeta{ai->spiciness, ai->model_tag})};
    return {kSourceTags[0], std::nullopt};
}

SubtaskSource subtask_source_from_columns(std::string_view source_type, const std::optional<std::string>& detail) {
    // No error leaves this function. Another tag, a missing detail or detail text that fails to
    // parse gives ManualSource, so "ai_generated" with no detail comes back as manual. The test
    // for detail has to come before it is dereferenced below.
    if (source_type != kSourceTags[1] || !detail) return SubtaskSource{ManualSource{}};
    auto meta = ai_meta_from_json(*detail);
    if (!meta) return SubtaskSource{ManualSource{}};
    return SubtaskSource{AiGeneratedSource{meta->spiciness, std::move(meta->model_tag)}};
}

}  // namespace orvane::domain
