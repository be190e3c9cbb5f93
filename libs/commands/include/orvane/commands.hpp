// Everything the command library offers: the bodies of the commands the
// page invokes and the JSON entries their replies share.
#pragma once

#include "orvane/commands/ai_key.hpp"
#include "orvane/commands/app_open.hpp"
#include "orvane/commands/browser_pages.hpp"
#include "orvane/commands/command_table.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/commands/guarded.hpp"
#include "orvane/commands/once_cell.hpp"
#include "orvane/commands/os_info.hpp"
#include "orvane/commands/page_entries.hpp"
#include "orvane/commands/page_error.hpp"
#include "orvane/commands/process_values.hpp"
#include "orvane/commands/settings_error.hpp"
#include "orvane/commands/settings_save.hpp"
#include "orvane/commands/share_refusal.hpp"
#include "orvane/commands/sync_hub.hpp"
#include "orvane/commands/widgets.hpp"
#include "orvane/commands/windows.hpp"
