/*
 * Holds the one table of agent tools and answers questions about its rows. A row has a name and a
 * packed number that joins the operation number to the permission. Tools are found by name, while
 * descriptions and input schemas are found by operation number. describe_tool brings these
 * together into the JSON record a client sees.
 */
#include "orvane/bridge/tools/catalogue.hpp"

#include <array>

#include "catalogue_texts.hpp"

namespace orvane::bridge::tools {

namespace {

// The permission goes in the high byte and the operation number in the low one, so numbers must
// stay within 0 to 255. With read as 0, pack(5, P::read) is 0x0005; with none as -1, pack(0,
// P::none) is 0xFF00.
constexpr std::uint16_t pack(std::uint8_t operation, ToolPermission p) {
    return static_cast<std::uint16_t>(static_cast<std::uint16_t>(p) << 8 | operation);
}
using P = ToolPermission;

// Each operation number appears once, but not in numeric order: update_task is number 10 at
// position 12. Changing the row order means changing the descriptions' order too, since they are
// indexed by position.
constexpr std::array<AgentOperation, tool_count> operations{{
    {"status", pack(0, P::none)},
    {"get_confirmation", pack(1, P::none)},
    {"help", pack(2, P::none)},
    {"list_lists", pack(3, P::read)},
    {"list_tags", pack(4, P::read)},
    {"search_tasks", pack(5, P::read)},
    {"get_task", pack(6, P::read)},
    {"today", pack(7, P::read)},
    {"check_name", pack(8, P::read)},
    {"list_list_groups", pack(21, P::read)},
    {"upcoming", pack(22, P::read)},
    {"create_tasks", pack(9, P::write)},
    {"update_task", pack(10, P::write)},
    {"complete_task", pack(11, P::write)},
    {"reopen_task", pack(12, P::write)},
    {"let_go_task", pack(13, P::write)},
    {"skip_repeat", pack(14, P::write)},
    {"add_steps", pack(15, P::write)},
    {"update_step", pack(16, P::write)},
    {"remove_step", pack(17, P::write)},
    {"reorder_steps", pack(18, P::write)},
    {"create_list", pack(19, P::write)},
    {"update_list", pack(20, P::write)},
    {"create_list_group", pack(23, P::write)},
    {"update_list_group", pack(24, P::write)},
    {"create_tag", pack(26, P::write)},
    {"rename_tag", pack(27, P::write)},
    {"delete_task", pack(28, P::remove)},
    {"delete_tag", pack(29, P::remove)},
    {"delete_list", pack(30, P::remove)},
    {"delete_list_group", pack(25, P::remove)},
    {"preview_import", pack(31, P::import)},
    {"import_tasks", pack(32, P::import)},
    {"undo_import", pack(33, P::import)},
    {"export_encrypted", pack(34, P::export_encrypted)},
    {"export_plain", pack(35, P::export_plain)},
    {"list_shares", pack(36, P::read)},
    {"share_list", pack(37, P::share)},
    {"share_group", pack(38, P::share)},
    {"set_member_role", pack(39, P::share)},
    {"remove_member", pack(40, P::share)},
    {"withdraw_invite", pack(41, P::share)},
    {"stop_sharing", pack(42, P::share)},
    {"leave_share", pack(43, P::share)},
}};

// Descriptions are kept in catalogue order; operation numbers differ from
// positions, so look the row up by its number.
std::size_t position_of(std::uint8_t operation) {
    for (std::size_t i = 0; i < operations.size(); ++i)
        if (operations[i].operation() == operation) return i;
    // An unknown number gets position 0, the row of status, which keeps the index inside the
    // array.
    return 0;
}

}  // namespace

std::span<const AgentOperation, tool_count> agent_operations() { return operations; }

std::optional<AgentOperation> find_tool(std::string_view name) {
    for (const auto& op : operations)
        if (op.name == name) return op;
    return std::nullopt;
}

// A permission that allows writing needs a code from 1 to 127; from 128 up it would turn negative
// here and pass as read-only.
bool is_read_only(const AgentOperation& op) {
    // The permission code read as a signed byte: read (0) and none (-1).
    return static_cast<std::int8_t>(op.packed >> 8) <= 0;
}

// Three results: nothing for a read-only tool, true for the names listed, false for the other
// writing tools. The names decide, not the permission: remove_step has only the write permission,
// yet gives true.
std::optional<bool> destructive_hint(const AgentOperation& op) {
    if (is_read_only(op)) return std::nullopt;
    const auto n = op.name;
    return n == "remove_step" || n == "delete_task" || n == "delete_tag" || n == "delete_list" ||
           n == "delete_list_group";
}

std::string_view tool_description(std::uint8_t operation) {
    return detail::tool_descriptions[position_of(operation)];
}

nlohmann::json describe_tool(const AgentOperation& op) {
    nlohmann::json annotations = {{"readOnlyHint", is_read_only(op)}};
    // Under the Model Context Protocol a missing destructiveHint counts as true, so a writing tool
    // off the list has to send an explicit false.
    if (auto d = destructive_hint(op)) annotations["destructiveHint"] = *d;
    return {{"name", op.name},
            {"description", tool_description(op.operation())},
            {"inputSchema", tool_input_schema(op.operation())},
            {"annotations", std::move(annotations)}};
}

}  // namespace orvane::bridge::tools
