// The task and list commands: payloads, the save, task views, the bodies of
// tasks, steps, lists, groups, fresh starts and conflicts, the start-up
// snapshot and change feed, and their name-keyed table.
#pragma once

#include "orvane/commands/tasks/ai_config.hpp"
#include "orvane/commands/tasks/app_in_use.hpp"
#include "orvane/commands/tasks/capture_habits.hpp"
#include "orvane/commands/tasks/reminder_pass.hpp"
#include "orvane/commands/tasks/saved_texts.hpp"
#include "orvane/commands/tasks/snapshot.hpp"
#include "orvane/commands/tasks/task_bodies.hpp"
#include "orvane/commands/tasks/task_commands.hpp"
#include "orvane/commands/tasks/task_context.hpp"
#include "orvane/commands/tasks/task_payload.hpp"
#include "orvane/commands/tasks/task_save.hpp"
#include "orvane/commands/tasks/task_views.hpp"
