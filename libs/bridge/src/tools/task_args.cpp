/*
 * Decodes the arguments of the task tools: get, refer to, let go, create and update. Each struct
 * has a constant field table that decode_record walks, and the parse functions only pair the two.
 * Creating works in two stages, with the batch decoded first and its items left raw, then each
 * item decoded through its own table. Updating also has two stages: the table lets null through as
 * a wish to clear a field, and update_task_clear_problems then decides where that is allowed.
 */
#include "orvane/bridge/tools/task_args.hpp"

#include <array>

namespace orvane::bridge::tools {

using nlohmann::json;

namespace {

// The position is cast to AgentHorizon, so the order is fixed by that enum. The search tool has
// its own copy of these words in the same order; a new horizon has to go into both.
constexpr std::array<std::string_view, 5> horizon_words = {"inbox", "today", "upcoming", "later", "someday"};
// These words are the values of the emotional_weight key, and their order is that of AgentEnergy:
// "heavy_admin" is 4.
constexpr std::array<std::string_view, 5> energy_words = {"quick_win", "low_energy", "medium_energy",
                                                          "high_energy", "heavy_admin"};

Rule<AgentHorizon> horizon(const json& v) {
    auto i = read_choice(v, horizon_words);
    if (!i) return std::unexpected(std::move(i).error());
    return static_cast<AgentHorizon>(*i);
}
Rule<AgentEnergy> energy(const json& v) {
    auto i = read_choice(v, energy_words);
    if (!i) return std::unexpected(std::move(i).error());
    return static_cast<AgentEnergy>(*i);
}
// The top value is one full day, 24 * 60 = 1440. Zero is refused, so an unknown estimate is
// expressed by leaving the key out, or by null in an update.
Rule<std::uint64_t> minutes(const json& v) {
    return read_bounded_u64(v, 1, 1440, "Must be whole minutes from 1 to 1440.");
}

template <class R>
using F = FieldSpec<R>;

constexpr auto opt_text = line_text<200>;
constexpr auto title = line_text<500>;
constexpr auto name100 = line_text<100>;

const std::array<F<GetTaskArgs>, 1> get_task_fields{{{"id", true, set_field<&GetTaskArgs::id, read_id>}}};

const std::array<F<TaskRefArgs>, 2> task_ref_fields{{
    {"id", true, set_field<&TaskRefArgs::id, read_id>},
    {"if_revision", false, set_optional<&TaskRefArgs::if_revision, opt_text>},
}};

const std::array<F<LetGoArgs>, 3> let_go_fields{{
    {"id", true, set_field<&LetGoArgs::id, read_id>},
    {"if_revision", false, set_optional<&LetGoArgs::if_revision, opt_text>},
    {"reason", false, set_optional<&LetGoArgs::reason, read_long_text>},
}};

// The items stay raw JSON so that each can be decoded alone with parse_new_task_args, which keeps
// the problems of one item apart from those of another.
const std::array<F<CreateTasksArgs>, 2> create_tasks_fields{{
    {"items", true, set_field<&CreateTasksArgs::items, read_raw_list>},
    {"client_request_id", false, set_optional<&CreateTasksArgs::client_request_id, opt_text>},
}};

using N = NewTaskArgs;
// Only the title is required. The table accepts list_id and list_name side by side, because a row
// cannot see its neighbours; a choice between them has to be made after decoding.
const std::array<F<N>, 19> new_task_fields{{
    {"title", true, set_field<&N::title, title>},
    {"notes", false, set_optional<&N::notes, read_long_text>},
    {"horizon", false, set_optional<&N::horizon, horizon>},
    {"list_id", false, set_optional<&N::list_id, read_id>},
    {"list_name", false, set_optional<&N::list_name, name100>},
    {"create_list_if_missing", false, set_field<&N::create_list_if_missing, read_flag>},
    {"tags", false, set_optional<&N::tags, read_tag_names>},
    {"create_tags_if_missing", false, set_field<&N::create_tags_if_missing, read_flag>},
    {"emotional_weight", false, set_optional<&N::emotional_weight, energy>},
    {"estimated_minutes", false, set_optional<&N::estimated_minutes, minutes>},
    {"scheduled_time", false, set_optional<&N::scheduled_time, read_time_of_day>},
    {"do_date", false, set_optional<&N::do_date, read_civil_date>},
    {"due_date", false, set_optional<&N::due_date, read_due>},
    {"reminder_at", false, set_optional<&N::reminder_at, read_instant>},
    {"time_zone", false, set_optional<&N::time_zone, read_time_zone>},
    {"recurrence", false, set_optional<&N::recurrence, read_recurrence>},
    {"is_pinned", false, set_field<&N::is_pinned, read_flag>},
    {"is_urgent_alarm", false, set_field<&N::is_urgent_alarm, read_flag>},
    {"allow_duplicate", false, set_field<&N::allow_duplicate, read_flag>},
}};

using U = UpdateTaskArgs;
// Fields of the task itself use set_change, so that "not sent", "clear" and "new value" stay
// distinct. That is why is_pinned differs from its row in new_task_fields: in an update, a missing
// flag must not read as false. The create_..._if_missing and allow_duplicate rows steer the call
// and change no field, so they use set_field.
const std::array<F<U>, 21> update_task_fields{{
    {"id", true, set_field<&U::id, read_id>},
    {"if_revision", false, set_optional<&U::if_revision, opt_text>},
    {"title", false, set_change<&U::title, title>},
    {"notes", false, set_change<&U::notes, read_long_text>},
    {"horizon", false, set_change<&U::horizon, horizon>},
    {"list_id", false, set_change<&U::list_id, read_id>},
    {"list_name", false, set_change<&U::list_name, name100>},
    {"create_list_if_missing", false, set_field<&U::create_list_if_missing, read_flag>},
    {"tags", false, set_change<&U::tags, read_tag_names>},
    {"create_tags_if_missing", false, set_field<&U::create_tags_if_missing, read_flag>},
    {"emotional_weight", false, set_change<&U::emotional_weight, energy>},
    {"estimated_minutes", false, set_change<&U::estimated_minutes, minutes>},
    {"scheduled_time", false, set_change<&U::scheduled_time, read_time_of_day>},
    {"do_date", false, set_change<&U::do_date, read_civil_date>},
    {"due_date", false, set_change<&U::due_date, read_due>},
    {"reminder_at", false, set_change<&U::reminder_at, read_instant>},
    {"time_zone", false, set_change<&U::time_zone, read_time_zone>},
    {"recurrence", false, set_change<&U::recurrence, read_recurrence>},
    {"is_pinned", false, set_change<&U::is_pinned, read_flag>},
    {"is_urgent_alarm", false, set_change<&U::is_urgent_alarm, read_flag>},
    {"allow_duplicate", false, set_field<&U::allow_duplicate, read_flag>},
}};

}  // namespace

Decoded<GetTaskArgs> parse_get_task_args(const json& a) { return decode_record(a, get_task_fields); }
Decoded<TaskRefArgs> parse_task_ref_args(const json& a) { return decode_record(a, task_ref_fields); }
Decoded<LetGoArgs> parse_let_go_args(const json& a) { return decode_record(a, let_go_fields); }
Decoded<CreateTasksArgs> parse_create_tasks_args(const json& a) { return decode_record(a, create_tasks_fields); }
Decoded<UpdateTaskArgs> parse_update_task_args(const json& a) { return decode_record(a, update_task_fields); }
// Takes one element of CreateTasksArgs::items, not the whole argument object.
Decoded<NewTaskArgs> parse_new_task_args(const json& item) { return decode_record(item, new_task_fields); }

// Call this on the decoded struct before applying the update; an empty result means the request
// may go on. Problems are collected, not cut off at the first one.
FieldProblems update_task_clear_problems(const UpdateTaskArgs& a) {
    FieldProblems p;
    // Lists the members that are set with set_change. A new row of that sort must be added here
    // too, or an update that sends only the new field is refused as empty. Null is not absent, so
    // {"notes": null} counts as a change, while an id with only allow_duplicate does not.
    const bool any = !a.title.absent() || !a.notes.absent() || !a.horizon.absent() || !a.list_id.absent() ||
                     !a.list_name.absent() || !a.tags.absent() || !a.emotional_weight.absent() ||
                     !a.estimated_minutes.absent() || !a.scheduled_time.absent() || !a.do_date.absent() ||
                     !a.due_date.absent() || !a.reminder_at.absent() || !a.time_zone.absent() ||
                     !a.recurrence.absent() || !a.is_pinned.absent() || !a.is_urgent_alarm.absent();
    if (!any) {
        add_field_problem(p, arguments_field, "Send at least one field to change.");
        return p;
    }
    // These six must hold a value, so null is refused. For the other ten, such as notes, tags,
    // due_date and recurrence, null passes without a problem and remains in the struct as a
    // request to clear.
    if (a.title.is_null()) add_field_problem(p, "title", cant_clear_text);
    if (a.horizon.is_null()) add_field_problem(p, "horizon", cant_clear_text);
    if (a.list_id.is_null()) add_field_problem(p, "list_id", cant_clear_text);
    if (a.list_name.is_null()) add_field_problem(p, "list_name", cant_clear_text);
    if (a.is_pinned.is_null()) add_field_problem(p, "is_pinned", cant_clear_text);
    if (a.is_urgent_alarm.is_null()) add_field_problem(p, "is_urgent_alarm", cant_clear_text);
    return p;
}

// Both ends are included: 1 and 100 pass, 0 and 101 give a problem. The field name is a parameter,
// so the problem can be reported under whichever key held the batch.
std::optional<FieldProblem> batch_size_problem(std::string_view field, std::size_t count) {
    if (count >= 1 && count <= 100) return std::nullopt;
    return FieldProblem{std::string(field), "Send from 1 to 100 items.", {}};
}

}  // namespace orvane::bridge::tools
