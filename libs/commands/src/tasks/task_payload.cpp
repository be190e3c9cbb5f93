#include "orvane/commands/tasks/task_payload.hpp"

#include "orvane/base/json/record.hpp"

namespace orvane::commands::tasks {

namespace json = base::json;

namespace {

json::ReadResult<domain::RecurrenceRule> read_rule(json::Reader& r) { return domain::read_recurrence_rule(r); }

json::ReadResult<domain::StepSourcePayload> read_step_source(json::Reader& r) {
    static const auto fields = json::record<domain::StepSourcePayload>(
        {.expected = "struct StepSourcePayload", .array_expected = "struct StepSourcePayload with 2 elements"},
        json::required("spiciness", &domain::StepSourcePayload::spiciness, read_int<std::uint8_t>),
        json::required("model_tag", &domain::StepSourcePayload::model_tag, read_text));
    return json::read_record(r, fields);
}

}  // namespace

json::ReadResult<TaskPayload> read_task_payload(json::Reader& r) {
    using P = TaskPayload;
    static const auto fields = json::record<P>(
        {.expected = "struct TaskPayload", .array_expected = "struct TaskPayload with 19 elements"},
        json::optional("id", &P::id, read_text),
        json::defaulted("title", &P::title, patch_reader<std::string>(read_text)),
        json::defaulted("description", &P::description, patch_reader<std::string>(read_text)),
        json::optional("horizon", &P::horizon, read_text),
        json::defaulted("list_id", &P::list_id, patch_reader<std::string>(read_text)),
        json::defaulted("list_name", &P::list_name, patch_reader<std::string>(read_text)),
        json::defaulted("tag_names", &P::tag_names, patch_reader<std::vector<std::string>>(read_texts)),
        json::defaulted("emotional_weight", &P::emotional_weight, patch_reader<std::string>(read_text)),
        json::defaulted("estimated_minutes", &P::estimated_minutes,
                        patch_reader<std::uint32_t>(read_int<std::uint32_t>)),
        json::defaulted("scheduled_time", &P::scheduled_time, patch_reader<std::string>(read_text)),
        json::defaulted("do_date", &P::do_date, patch_reader<std::string>(read_text)),
        json::defaulted("due_date", &P::due_date, patch_reader<std::string>(read_text)),
        json::defaulted("recurrence_rule", &P::recurrence_rule, patch_reader<std::string>(read_text)),
        json::optional("recurrence_interval", &P::recurrence_interval, read_int<std::uint32_t>),
        json::defaulted("recurrence", &P::recurrence, patch_reader<domain::RecurrenceRule>(read_rule)),
        json::optional("is_pinned", &P::is_pinned, read_flag),
        json::optional("is_urgent_alarm", &P::is_urgent_alarm, read_flag),
        json::defaulted("reminder_at", &P::reminder_at, patch_reader<std::string>(read_text)),
        json::defaulted("reminder_lead_minutes", &P::reminder_lead_minutes,
                        patch_reader<std::int32_t>(read_int<std::int32_t>)));
    return json::read_record(r, fields);
}

json::ReadResult<domain::StepPayload> read_step_payload(json::Reader& r) {
    using S = domain::StepPayload;
    static const auto fields = json::record<S>(
        {.expected = "struct StepPayload", .array_expected = "struct StepPayload with 4 elements"},
        json::required("id", &S::id, read_text), json::required("title", &S::title, read_text),
        json::required("is_completed", &S::is_completed, read_flag),
        json::optional("source", &S::source, read_step_source));
    return json::read_record(r, fields);
}

json::ReadResult<std::vector<domain::StepPayload>> read_step_payloads(json::Reader& r) {
    if (auto b = r.begin_array("a sequence"); !b) return std::unexpected(std::move(b).error());
    std::vector<domain::StepPayload> out;
    for (;;) {
        auto more = r.next_element();
        if (!more) return std::unexpected(std::move(more).error());
        if (!*more) break;
        auto step = read_step_payload(r);
        if (!step) return std::unexpected(std::move(step).error());
        out.push_back(std::move(*step));
    }
    return out;
}

json::ReadResult<StepKindPayload> read_step_kind_payload(json::Reader& r) {
    static const auto fields = json::record<StepKindPayload>(
        {.expected = "struct StepKindPayload", .array_expected = "struct StepKindPayload with 3 elements"},
        json::required("chosen", &StepKindPayload::chosen, read_text),
        json::optional("shown", &StepKindPayload::shown, read_text),
        json::optional("shown_source", &StepKindPayload::shown_source, read_text));
    return json::read_record(r, fields);
}

}  // namespace orvane::commands::tasks
