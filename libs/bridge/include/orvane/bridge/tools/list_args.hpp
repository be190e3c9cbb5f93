// The argument records of the list and list-group tools, with their
// parsers. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/uuid.hpp"
#include "orvane/bridge/tools/args_frame.hpp"

namespace orvane::bridge::tools {

struct CreateListArgs {
    std::string name;
    std::optional<std::string> color;
    std::optional<std::string> icon;
    std::optional<base::Uuid> group_id;
    std::optional<std::string> client_request_id;
};

struct UpdateListArgs {
    base::Uuid id;
    std::optional<std::string> if_revision;
    Change<std::string> name;
    Change<std::string> color;
    Change<std::string> icon;
    Change<base::Uuid> group_id;
};

struct DeleteListArgs {
    base::Uuid id;
    std::string move_tasks_to;  // a list's id or exact name, or Inbox: resolved by the operation
    std::optional<std::string> if_revision;
};

struct CreateListGroupArgs {
    std::string name;
    std::optional<std::vector<base::Uuid>> list_ids;
    std::optional<std::string> client_request_id;
};

struct UpdateListGroupArgs {
    base::Uuid id;
    std::string name;
    std::optional<std::string> if_revision;
};

struct ListGroupRefArgs {
    base::Uuid id;
    std::optional<std::string> if_revision;
};

Decoded<CreateListArgs> parse_create_list_args(const nlohmann::json& arguments);
Decoded<UpdateListArgs> parse_update_list_args(const nlohmann::json& arguments);
Decoded<DeleteListArgs> parse_delete_list_args(const nlohmann::json& arguments);
Decoded<CreateListGroupArgs> parse_create_list_group_args(const nlohmann::json& arguments);
Decoded<UpdateListGroupArgs> parse_update_list_group_args(const nlohmann::json& arguments);
Decoded<ListGroupRefArgs> parse_list_group_ref_args(const nlohmann::json& arguments);

// update_list's own refusals: nothing to change, or null for name or colour.
FieldProblems update_list_clear_problems(const UpdateListArgs& args);

}  // namespace orvane::bridge::tools
