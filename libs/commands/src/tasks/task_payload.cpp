/*
 * Turns the JSON sent by a caller into the task, step and step kind structs. Each reader hands a
 * fixed field table to json::read_record, and nested values such as a step's source or a repeat
 * rule go through their own reader. Errors come back as the unexpected side of the result, so a
 * caller gets either a complete value or an error. Nothing here judges content: title length,
 * dates and ids are checked later, during the save.
 */
#include "orvane/commands/tasks/task_payload.hpp"

#include "orvane/base/json/record.hpp"

namespace orvane::commands::tasks {

namespace json = base::json;

namespace {

json::ReadResult<domain::RecurrenceRule> read_rule(json::Reader& r) { return domain::read_recurrence_rule(r); }

json::ReadResult<domain::StepSourcePayload> read_step_source(json::Reader& r) {
    // The table is a function-local static, so it is built on the first call and reused
    // afterwards; the language guarantees that this first build is safe across threads.
    static const auto fields = json::record<domain::StepSourcePayload>(
        {.expected = "struct StepSourcePayload", .array_expected = "struct StepSourcePayload with 2 elements"},
        json::required("spiciness", &domain::StepSourcePayload::spiciness, json::read_int<std::uint8_t>),
        json::required("model_tag", &domain::StepSourcePayload::model_tag, json::read_string));
    return json::read_record(r, fields);
}

}  // namespace

json::ReadResult<TaskPayload> read_task_payload(json::Reader& r) {
    using P = TaskPayload;
    // Members read through patch_reader have three states that the save tells apart: left out
    // keeps the stored value, null clears it, a value replaces it. Those read with json::optional
    // are plain optionals, for which the save knows only present or absent. The element count in
    // array_expected matches the rows below, so adding a member means changing both.
    static const auto fields = json::record<P>(
        {.expected = "struct TaskPayload", .array_expected = "struct TaskPayload with 19 elements"},
        json::optional("id", &P::id, json::read_string),
        json::defaulted("title", &P::title, ipc::patch_reader<std::string>(json::read_string)),
        json::defaulted("description", &P::description, ipc::patch_reader<std::string>(json::read_string)),
        json::optional("horizon", &P::horizon, json::read_string),
        json::defaulted("list_id", &P::list_id, ipc::patch_reader<std::string>(json::read_string)),
        json::defaulted("list_name", &P::list_name, ipc::patch_reader<std::string>(json::read_string)),
        json::defaulted("tag_names", &P::tag_names, ipc::patch_reader<std::vector<std::string>>(ipc::read_texts)),
        json::defaulted("emotional_weight", &P::emotional_weight, ipc::patch_reader<std::string>(json::read_string)),
        json::defaulted("estimated_minutes", &P::estimated_minutes,
                        ipc::patch_reader<std::uint32_t>(json::read_int<std::uint32_t>)),
        json::defaulted("scheduled_time", &P::scheduled_time, ipc::patch_reader<std::string>(json::read_string)),
        json::defaulted("do_date", &P::do_date, ipc::patch_reader<std::string>(json::read_string)),
        json::defaulted("due_date", &P::due_date, ipc::patch_reader<std::string>(json::read_string)),
        json::defaulted("recurrence_rule", &P::recurrence_rule, ipc::patch_reader<std::string>(json::read_string)),
        json::optional("recurrence_interval", &P::recurrence_interval, json::read_int<std::uint32_t>),
        json::defaulted("recurrence", &P::recurrence, ipc::patch_reader<domain::RecurrenceRule>(read_rule)),
        json::optional("is_pinned", &P::is_pinned, json::read_bool),
        json::optional("is_urgent_alarm", &P::is_urgent_alarm, json::read_bool),
        json::defaulted("reminder_at", &P::reminder_at, ipc::patch_reader<std::string>(json::read_string)),
        json::defaulted("reminder_lead_minutes", &P::reminder_lead_minutes,
                        ipc::patch_reader<std::int32_t>(json::read_int<std::int32_t>)));
    return json::read_record(r, fields);
}

json::ReadResult<domain::StepPayload> read_step_payload(json::Reader& r) {
    using S = domain::StepPayload;
    // Only source may be missing here; id, title and is_completed are required, unlike in a task
    // payload, where no member is.
    static const auto fields = json::record<S>(
        {.expected = "struct StepPayload", .array_expected = "struct StepPayload with 4 elements"},
        json::required("id", &S::id, json::read_string), json::required("title", &S::title, json::read_string),
        json::required("is_completed", &S::is_completed, json::read_bool),
        json::optional("source", &S::source, read_step_source));
    return json::read_record(r, fields);
}

json::ReadResult<std::vector<domain::StepPayload>> read_step_payloads(json::Reader& r) {
    if (auto b = r.begin_array("a sequence"); !b) return std::unexpected(std::move(b).error());
    std::vector<domain::StepPayload> out;
    for (;;) {
        // The result has two layers: an error ends the read, while a good result holding false
        // marks the end of the array. An empty array therefore gives an empty vector.
        auto more = r.next_element();
        if (!more) return std::unexpected(std::move(more).error());
        if (!*more) break;
        auto step = read_step_payload(r);
        // One bad step fails the whole list; the steps already read are discarded with out.
        if (!step) return std::unexpected(std::move(step).error());
        out.push_back(std::move(*step));
    }
    return out;
}

json::ReadResult<StepKindPayload> read_step_kind_payload(json::Reader& r) {
    // Only chosen is required, so a payload holding nothing else is complete.
    static const auto fields = json::record<StepKindPayload>(
        {.expected = "struct StepKindPayload", .array_expected = "struct StepKindPayload with 3 elements"},
        json::required("chosen", &StepKindPayload::chosen, json::read_string),
        json::optional("shown", &StepKindPayload::shown, json::read_string),
        json::optional("shown_source", &StepKindPayload::shown_source, json::read_string));
    return json::read_record(r, fields);
}

}  // namespace orvane::commands::tasks
