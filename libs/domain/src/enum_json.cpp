#include "orvane/domain/enum_json.hpp"

#include <nlohmann/json.hpp>

namespace orvane::domain {

namespace json = base::json;

json::ReadResult<TaskStatus> task_status_from_json_value(const nlohmann::json& value) {
    return json::read_value(value, read_task_status);
}

json::ReadResult<Horizon> horizon_from_json_value(const nlohmann::json& value) {
    return json::read_value(value, read_horizon);
}

json::ReadResult<std::optional<EmotionalWeight>> emotional_weight_from_json_value(const nlohmann::json& value) {
    return json::read_value(value, [](json::Reader& r) { return json::read_optional(r, read_emotional_weight); });
}

void write_status_member(json::Writer& w, TaskStatus status) { w.member("status", enum_text(status)); }

void write_horizon_member(json::Writer& w, std::string_view key, Horizon horizon) {
    w.member(key, enum_text(horizon));
}

void write_emotional_weight_member(json::Writer& w, std::optional<EmotionalWeight> weight) {
    w.key("emotional_weight");
    if (weight) w.string(enum_text(*weight));
    else w.null();
}

json::ReadResult<std::optional<TaskStatus>> read_optional_status(const nlohmann::json& value) {
    if (value.is_null()) return std::optional<TaskStatus>{};
    if (!value.is_string()) {
        json::ValueReader reader(value);
        return std::unexpected(reader.unexpected("a string"));
    }
    if (auto status = enum_from_text<TaskStatus>(value.get_ref<const std::string&>())) return status;
    return std::unexpected(json::JsonError::custom("Must be one of: active, completed, let_go, archived."));
}

}  // namespace orvane::domain
