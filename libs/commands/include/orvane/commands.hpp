// Everything the command library offers: the bodies of the commands the
// page invokes and the JSON entries their replies share.
#pragma once

#include "orvane/commands/ai_key.hpp"
#include "orvane/commands/browser_pages.hpp"
#include "orvane/commands/command_table.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/commands/habit_filter.hpp"
#include "orvane/commands/notifications.hpp"
#include "orvane/commands/once_cell.hpp"
#include "orvane/commands/page_entries.hpp"
#include "orvane/commands/page_error.hpp"
#include "orvane/commands/settings_error.hpp"
#include "orvane/commands/settings_save.hpp"
#include "orvane/commands/verification.hpp"
#include "orvane/commands/windows.hpp"
