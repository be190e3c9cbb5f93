// The recipe books compiled into the program, as the task bodies see them:
// the recipe list of a language and the recipe the offline engine picks for
// a title. Any thread.
#pragma once

#include "orvane/commands/tasks/capture_habits.hpp"

namespace orvane::commands {

const tasks::RecipeBooks& embedded_recipe_books();

}  // namespace orvane::commands
