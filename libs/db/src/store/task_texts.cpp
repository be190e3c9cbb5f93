/*
 * Tests the task's own texts first, then those of its steps, then the tag names, and returns at
 * the first bad one, so a task with several bad texts is reported by one of them only.
 */
#include "store/task_texts.hpp"

#include <string_view>

#include "orvane/base/unicode.hpp"

namespace orvane::db {
namespace {

bool readable(const std::string& text) { return base::is_valid_utf8(text); }
// An absent text passes, since there are no bytes to check.
bool readable(const std::optional<std::string>& text) { return !text || base::is_valid_utf8(*text); }

}  // namespace

DbResult<void> check_task_texts(const domain::Task& task, const std::optional<std::vector<std::string>>& tag_names) {
    const auto refuse = [](std::string_view what) -> DbResult<void> {
        return std::unexpected(DbError::validation(std::string(what) + " is not valid UTF-8"));
    };
    if (!readable(task.title)) return refuse("The task's title");
    if (!readable(task.description)) return refuse("The task's description");
    if (!readable(task.scheduled_time)) return refuse("The task's scheduled time");
    if (!readable(task.time_zone)) return refuse("The task's time zone");
    if (task.recurrence_rule && !readable(task.recurrence_rule->display_text)) return refuse("The task's repeat text");
    if (!readable(task.order_key)) return refuse("The task's order key");
    // Two fields share this message: a bad completed_by is also reported as the assignee.
    if (!readable(task.assigned_to) || !readable(task.completed_by)) return refuse("The task's assignee");
    if (!readable(task.import_batch_id)) return refuse("The task's import batch");
    if (!readable(task.hlc_timestamp) || !readable(task.device_id)) return refuse("The task's clock");
    for (const auto& step : task.subtasks) {
        if (!readable(step.title)) return refuse("A step's title");
        // get_if gives null for a step of another source, and the && then skips the test, so
        // model_tag is read only where it exists.
        if (const auto* ai = std::get_if<domain::AiGeneratedSource>(&step.source.value); ai && !readable(ai->model_tag))
            return refuse("A step's model name");
    }
    // Without a list of names there is nothing to check; an empty list passes too.
    if (tag_names)
        for (const auto& name : *tag_names)
            if (!readable(name)) return refuse("A tag name");
    return {};
}

}  // namespace orvane::db
