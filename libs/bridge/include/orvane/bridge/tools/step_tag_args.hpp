// The argument records of the step tools, the tag tools and check_name,
// with their parsers. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/uuid.hpp"
#include "orvane/bridge/tools/args_frame.hpp"

namespace orvane::bridge::tools {

struct StepRefArgs {
    base::Uuid task_id;
    base::Uuid step_id;
    std::optional<std::string> if_revision;
};

struct AddStepsArgs {
    base::Uuid task_id;
    std::vector<nlohmann::json> steps;  // each read into a NewStepArgs by the operation
    std::optional<std::string> client_request_id;
};

struct NewStepArgs {
    std::string title;
    bool done = false;
    bool allow_duplicate = false;
};

struct UpdateStepArgs {
    base::Uuid task_id;
    base::Uuid step_id;
    std::optional<std::string> if_revision;
    Change<std::string> title;
    Change<bool> done;
    bool allow_duplicate = false;
};

struct ReorderStepsArgs {
    base::Uuid task_id;
    std::vector<base::Uuid> step_ids;
    std::optional<std::string> if_revision;
};

struct CreateTagArgs {
    std::string name;
    std::optional<std::string> color;
    std::optional<std::string> client_request_id;
};

struct RenameTagArgs {
    base::Uuid id;
    std::string name;
    std::optional<std::string> if_revision;
};

struct TagRefArgs {
    base::Uuid id;
    std::optional<std::string> if_revision;
};

enum class NameKind { list, tag, task, step };

struct CheckNameArgs {
    NameKind kind = NameKind::list;
    std::string name;  // checked by the operation, under a limit that depends on the kind
    std::optional<base::Uuid> scope;
};

Decoded<StepRefArgs> parse_step_ref_args(const nlohmann::json& arguments);
Decoded<AddStepsArgs> parse_add_steps_args(const nlohmann::json& arguments);
Decoded<NewStepArgs> read_new_step_args(const nlohmann::json& step);
Decoded<UpdateStepArgs> parse_update_step_args(const nlohmann::json& arguments);
Decoded<ReorderStepsArgs> parse_reorder_steps_args(const nlohmann::json& arguments);
Decoded<CreateTagArgs> parse_create_tag_args(const nlohmann::json& arguments);
Decoded<RenameTagArgs> parse_rename_tag_args(const nlohmann::json& arguments);
Decoded<TagRefArgs> parse_tag_ref_args(const nlohmann::json& arguments);
Decoded<CheckNameArgs> parse_check_name_args(const nlohmann::json& arguments);

// check_name's check of the name itself, under the limit of its kind (list
// 100, tag 50, task and step 500); a problem on `name`.
std::optional<FieldProblem> check_name_text_problem(const CheckNameArgs& args);

// update_step's own refusals: nothing to change, or null for title or done.
FieldProblems update_step_clear_problems(const UpdateStepArgs& args);

}  // namespace orvane::bridge::tools
