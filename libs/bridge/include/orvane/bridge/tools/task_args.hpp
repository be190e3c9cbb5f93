// The argument records of the task tools (get_task, create_tasks and its
// items, update_task, the four by-reference tools, let_go_task) and their
// parsers. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/uuid.hpp"
#include "orvane/bridge/tools/args_frame.hpp"
#include "orvane/domain/recurrence.hpp"

namespace orvane::bridge::tools {

enum class AgentHorizon { inbox, today, upcoming, later, someday };
enum class AgentEnergy { quick_win, low_energy, medium_energy, high_energy, heavy_admin };

struct GetTaskArgs {
    base::Uuid id;
};

struct TaskRefArgs {
    base::Uuid id;
    std::optional<std::string> if_revision;
};

struct LetGoArgs {
    base::Uuid id;
    std::optional<std::string> if_revision;
    std::optional<std::string> reason;
};

struct CreateTasksArgs {
    std::vector<nlohmann::json> items;  // each read into a NewTaskArgs by the operation
    std::optional<std::string> client_request_id;
};

struct NewTaskArgs {
    std::string title;
    std::optional<std::string> notes;
    std::optional<AgentHorizon> horizon;
    std::optional<base::Uuid> list_id;
    std::optional<std::string> list_name;
    bool create_list_if_missing = false;
    std::optional<std::vector<std::string>> tags;
    bool create_tags_if_missing = false;
    std::optional<AgentEnergy> emotional_weight;
    std::optional<std::uint64_t> estimated_minutes;
    std::optional<std::string> scheduled_time;
    std::optional<domain::CivilDate> do_date;
    std::optional<Due> due_date;
    std::optional<domain::Timestamp> reminder_at;
    std::optional<std::string> time_zone;
    std::optional<domain::RecurrenceRule> recurrence;
    bool is_pinned = false;
    bool is_urgent_alarm = false;
    bool allow_duplicate = false;
};

struct UpdateTaskArgs {
    base::Uuid id;
    std::optional<std::string> if_revision;
    Change<std::string> title;
    Change<std::string> notes;
    Change<AgentHorizon> horizon;
    Change<base::Uuid> list_id;
    Change<std::string> list_name;
    bool create_list_if_missing = false;
    Change<std::vector<std::string>> tags;
    bool create_tags_if_missing = false;
    Change<AgentEnergy> emotional_weight;
    Change<std::uint64_t> estimated_minutes;
    Change<std::string> scheduled_time;
    Change<domain::CivilDate> do_date;
    Change<Due> due_date;
    Change<domain::Timestamp> reminder_at;
    Change<std::string> time_zone;
    Change<domain::RecurrenceRule> recurrence;
    Change<bool> is_pinned;
    Change<bool> is_urgent_alarm;
    bool allow_duplicate = false;
};

Decoded<GetTaskArgs> parse_get_task_args(const nlohmann::json& arguments);
Decoded<TaskRefArgs> parse_task_ref_args(const nlohmann::json& arguments);
Decoded<LetGoArgs> parse_let_go_args(const nlohmann::json& arguments);
Decoded<CreateTasksArgs> parse_create_tasks_args(const nlohmann::json& arguments);
Decoded<UpdateTaskArgs> parse_update_task_args(const nlohmann::json& arguments);
// One element of `items`, through the same frame as a call's arguments.
Decoded<NewTaskArgs> parse_new_task_args(const nlohmann::json& item);

// The problems the update_task operation answers before it changes anything:
// nothing to change, or null for a field that can't be empty.
FieldProblems update_task_clear_problems(const UpdateTaskArgs& args);
// create_tasks and add_steps take 1 to 100 elements.
std::optional<FieldProblem> batch_size_problem(std::string_view field, std::size_t count);

inline constexpr std::string_view cant_clear_text = "Can't be cleared. Leave it out to keep it as it is.";

}  // namespace orvane::bridge::tools
