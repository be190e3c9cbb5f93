// The AI command bodies that read the task side as well (the capture
// context of the lists and learned words) before they wait on a model.
#pragma once

#include <span>
#include <string_view>

#include "orvane/commands/command_table.hpp"
#include "orvane/commands/tasks/task_context.hpp"

namespace orvane::commands {

struct AiTaskEntry {
    std::string_view name;
    Reply (*body)(Context& ctx, tasks::TaskContext& tasks, Invocation call);
};

// In byte order of the name.
std::span<const AiTaskEntry> ai_task_command_bodies();

}  // namespace orvane::commands
