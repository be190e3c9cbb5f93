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

// The calendar file import: its rows belong to the "archive" library.
#define ORVANE_CALENDAR_COMMANDS(X) X(import_calendar_ics)
// The export commands and the opening of export files: the "archive" library's rows.
#define ORVANE_EXPORT_COMMANDS(X) \
    X(cancel_orvane_import) X(export_encrypted) X(export_plaintext) X(import_orvane_file) X(open_orvane_import) \
        X(unlock_orvane_import)
// The agent-connection commands: their work is libs/bridge's, their rows the "bridge" library's.
#define ORVANE_BRIDGE_COMMANDS(X) X(bridge_create_client) X(bridge_list_clients) X(bridge_resume_client) X(bridge_revoke_client) X(bridge_set_enabled) X(bridge_set_http_enabled) X(bridge_set_lists) X(bridge_set_permissions) X(bridge_show_http_key)
// The answers to requests agents left waiting for the user: libs/bridge's work, "bridge" rows.
#define ORVANE_AGENT_REQUEST_COMMANDS(X) X(bridge_approve_confirmation) X(bridge_deny_confirmation) X(bridge_detect_tools) X(bridge_list_activity) X(bridge_list_confirmations) X(bridge_open_claude_plugin) X(bridge_register_tool) X(bridge_undo_activity) X(bridge_undo_batch)
// The account commands: their work is libs/sync's, their rows the "sync" library's.
#define ORVANE_ACCOUNT_COMMANDS(X) X(account_accept_terms) X(account_delete) X(account_first_name) X(account_open_page) X(account_save_profile) X(account_send_code) X(account_set_password) X(account_sign_in) X(account_sign_out) X(account_sign_up) X(account_state) X(account_verify_code)
// The import commands: their work is libs/archive's, their rows the
// "archive" library's.
#define ORVANE_IMPORT_COMMANDS(X) X(import_data) X(preview_import) X(rollback_import_batch)

// The sync status, switch, device and notice commands: libs/sync's work.
#define ORVANE_SYNC_COMMANDS(X) X(sync_dismiss_notice) X(sync_now) X(sync_revoke_device) X(sync_set_enabled) X(sync_set_icloud) X(sync_status)

// Linking computers to the account: libs/sync's work, "sync" rows.
#define ORVANE_LINK_COMMANDS(X) \
    X(link_approve) X(link_cancel) X(link_prompt_close) X(link_prompt_open_app) X(link_prompt_request) X(link_refuse) \
        X(link_start) X(link_with_recovery_kit)
// The share commands of invites and safety codes: libs/sync's work.
#define ORVANE_SHARE_INVITE_COMMANDS(X) X(share_accept) X(share_create_invite) X(share_verify) X(share_withdraw_invite)
// The share commands of this install's shares: libs/sync's work.
#define ORVANE_SHARE_COMMANDS(X) X(share_invites_for_me) X(share_leave) X(share_members) X(share_notice_dismiss) X(share_notices) X(share_open_invites) X(share_peek) X(share_pending_clear) X(share_pending_get) X(share_pending_set) X(share_remove) X(share_set_private) X(share_set_role) X(share_states) X(share_stop) X(share_task_authors)
// What this user is doing in a shared list, told to its other members: libs/sync's work.
#define ORVANE_LIVE_COMMANDS(X) X(live_activity)

#define ORVANE_DECLARE_BODY(name) Reply name(Context& ctx, Invocation call);
ORVANE_CORE_COMMANDS(ORVANE_DECLARE_BODY)
ORVANE_AI_COMMANDS(ORVANE_DECLARE_BODY)
ORVANE_CALENDAR_COMMANDS(ORVANE_DECLARE_BODY)
ORVANE_EXPORT_COMMANDS(ORVANE_DECLARE_BODY)
ORVANE_BRIDGE_COMMANDS(ORVANE_DECLARE_BODY)
ORVANE_AGENT_REQUEST_COMMANDS(ORVANE_DECLARE_BODY)
ORVANE_IMPORT_COMMANDS(ORVANE_DECLARE_BODY)
ORVANE_ACCOUNT_COMMANDS(ORVANE_DECLARE_BODY)
ORVANE_SYNC_COMMANDS(ORVANE_DECLARE_BODY)
ORVANE_LINK_COMMANDS(ORVANE_DECLARE_BODY)
ORVANE_SHARE_INVITE_COMMANDS(ORVANE_DECLARE_BODY)
ORVANE_SHARE_COMMANDS(ORVANE_DECLARE_BODY)
ORVANE_LIVE_COMMANDS(ORVANE_DECLARE_BODY)
#undef ORVANE_DECLARE_BODY

}  // namespace orvane::commands::detail
