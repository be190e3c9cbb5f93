// The command bodies of the table, one per command. Internal.
#pragma once

#include "body_support.hpp"

namespace orvane::commands::detail {

#define ORVANE_CORE_COMMANDS(X)                                                                       \
    X(app_ready) X(flush_done) X(get_desktop_integration) X(get_os_info) X(get_reminder_status)        \
    X(get_windows_focus) X(local_storage_migrated) X(open_ai_key_page) X(open_feedback)               \
    X(open_notification_settings) X(open_welcome) X(report_page_error) X(save_settings)                \
    X(send_test_reminder)                                                                             \
    X(set_ai_key) X(set_capture_shortcut) X(set_focus_mode) X(set_launch_at_login) X(set_window_theme) \
    X(take_pending_action) X(take_pending_link) X(third_party_notices) X(welcome_action) X(welcome_look)

// The AI commands: their work is libs/ai's, their rows the "ai" library's.
#define ORVANE_AI_COMMANDS(X) \
    X(ai_breakdown_task) X(ai_categorize_list) X(ai_trim_my_day) X(list_ai_models) X(test_ai_connection)

#define ORVANE_DECLARE_BODY(name) Reply name(Context& ctx, Invocation call);
ORVANE_CORE_COMMANDS(ORVANE_DECLARE_BODY)
ORVANE_AI_COMMANDS(ORVANE_DECLARE_BODY)
#undef ORVANE_DECLARE_BODY

}  // namespace orvane::commands::detail
