// The user data kept beside the secrets that is neither a task nor a
// setting: the step categories (a sorted map of texts) and the brain-dump
// draft. Each body answers the bare lock code while locked; blocking, run
// through offload.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "orvane/commands/tasks/task_bodies.hpp"

namespace orvane::commands::tasks {

inline constexpr std::size_t kMaxStepCategories = 10'000;
inline constexpr std::size_t kMaxStepCategoryChars = 200;
inline constexpr std::size_t kMaxDraftChars = 100'000;

using StepCategories = std::map<std::string, std::string>;

// TOO_MANY_AISLES past the limits (nothing stored); an empty map removes
// what was stored.
Answer<void> save_step_categories_body(TaskContext& ctx, const StepCategories& categories);
// The stored object as JSON text, or none (also for a stored value that is
// not one object with text keys).
Answer<std::optional<std::string>> get_step_categories_body(TaskContext& ctx);

// DRAFT_TOO_LONG past the limit; a blank draft removes the stored one.
Answer<void> save_brain_dump_draft_body(TaskContext& ctx, const std::string& text);
// The empty text when none is stored or it is not UTF-8.
Answer<std::string> read_brain_dump_draft(TaskContext& ctx);

// The `categories` argument: an object of texts (a key given twice keeps
// the later value).
base::json::ReadResult<StepCategories> read_step_categories(base::json::Reader& r);

}  // namespace orvane::commands::tasks
