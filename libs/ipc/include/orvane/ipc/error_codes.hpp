// The codes raised by the command plumbing, the bare codes the page knows,
// and the ready-made texts of codes raised without arguments (each equal,
// byte for byte, to what the invoke-error writer gives). Constants only.
#pragma once

#include <array>
#include <string_view>

namespace orvane::ipc {

namespace code {
// The codes from here to the end of this namespace go into an InvokeError, which keeps only a view
// of the text, so each must stay a constant with static storage. The page receives it inside JSON:
// this one without arguments becomes {"code":"PASSCODE_NOT_SET","args":{}}.
inline constexpr std::string_view passcode_not_set = "PASSCODE_NOT_SET";
inline constexpr std::string_view passcode_paused = "PASSCODE_PAUSED";
inline constexpr std::string_view passcode_wait = "PASSCODE_WAIT";
// Unlike a pause, a wrong passcode has numbers to report: PasscodeError::Wrong holds the attempts
// left and the seconds to wait.
inline constexpr std::string_view passcode_wrong = "PASSCODE_WRONG";
inline constexpr std::string_view import_file_unreadable = "IMPORT_FILE_UNREADABLE";
inline constexpr std::string_view import_csv_unreadable = "IMPORT_CSV_UNREADABLE";
inline constexpr std::string_view import_json_unreadable = "IMPORT_JSON_UNREADABLE";
inline constexpr std::string_view import_wrong_format = "IMPORT_WRONG_FORMAT";
inline constexpr std::string_view import_no_title_column = "IMPORT_NO_TITLE_COLUMN";
inline constexpr std::string_view import_bad_date = "IMPORT_BAD_DATE";
inline constexpr std::string_view import_failed = "IMPORT_FAILED";
// Raised with the limit as an argument, mb = 20, so there is no ready-made text for it below.
inline constexpr std::string_view import_too_big = "IMPORT_TOO_BIG";
// Needs the `os` argument, so build it through kit_folder_refused_error; on this platform the text
// is {"code":"KIT_FOLDER_REFUSED","args":{"os":"linux"}}.
inline constexpr std::string_view kit_folder_refused = "KIT_FOLDER_REFUSED";
// Carries `file`, the last path component only: for /data/in/tasks.csv the page sees tasks.csv,
// while the kind of I/O error goes to the log.
inline constexpr std::string_view file_not_read = "FILE_NOT_READ";
inline constexpr std::string_view file_not_saved = "FILE_NOT_SAVED";
inline constexpr std::string_view export_protection_choice = "EXPORT_PROTECTION_CHOICE";
inline constexpr std::string_view export_keys_locked = "EXPORT_KEYS_LOCKED";
inline constexpr std::string_view passphrase_empty = "PASSPHRASE_EMPTY";
inline constexpr std::string_view passphrase_too_short = "PASSPHRASE_TOO_SHORT";
inline constexpr std::string_view passphrase_too_long = "PASSPHRASE_TOO_LONG";
inline constexpr std::string_view passphrase_repeats = "PASSPHRASE_REPEATS";
// This code and the seven after it pair one to one with the enumerators of OpenError, in the same
// order; a new enumerator needs a code here too.
inline constexpr std::string_view open_needs_passphrase = "OPEN_NEEDS_PASSPHRASE";
inline constexpr std::string_view open_wrong_passphrase = "OPEN_WRONG_PASSPHRASE";
inline constexpr std::string_view open_other_vault = "OPEN_OTHER_VAULT";
inline constexpr std::string_view open_not_orvane = "OPEN_NOT_ORVANE";
inline constexpr std::string_view open_tampered = "OPEN_TAMPERED";
inline constexpr std::string_view open_too_much_work = "OPEN_TOO_MUCH_WORK";
inline constexpr std::string_view open_too_big = "OPEN_TOO_BIG";
inline constexpr std::string_view open_newer = "OPEN_NEWER";
inline constexpr std::string_view calendar_too_big = "CALENDAR_TOO_BIG";
inline constexpr std::string_view calendar_no_events = "CALENDAR_NO_EVENTS";
inline constexpr std::string_view calendar_no_busy_times = "CALENDAR_NO_BUSY_TIMES";
inline constexpr std::string_view needs_verifier = "NEEDS_VERIFIER";
inline constexpr std::string_view hello_no_answer = "HELLO_NO_ANSWER";
inline constexpr std::string_view hello_busy = "HELLO_BUSY";
inline constexpr std::string_view sandbox_refused = "SANDBOX_REFUSED";
inline constexpr std::string_view not_available = "NOT_AVAILABLE";
inline constexpr std::string_view update_refused = "UPDATE_REFUSED";
inline constexpr std::string_view update_none_ready = "UPDATE_NONE_READY";
inline constexpr std::string_view update_install_failed = "UPDATE_INSTALL_FAILED";
}  // namespace code

// Bare codes: written as they are, never as JSON.
namespace bare {
// A bare code reaches the page as these characters alone, without quotes or braces.
// Failure::code() answers for bare and coded failures alike, so a text used both here and in
// `code` would make Failure::is unable to tell the two apart.
inline constexpr std::string_view orvane_locked = "ORVANE_LOCKED";
inline constexpr std::string_view orvane_ui_locked = "ORVANE_UI_LOCKED";
// db_error_or_not_found_failure gives this for errors of the not-found kind only; other database
// errors keep their user text.
inline constexpr std::string_view not_found = "NOT_FOUND";
inline constexpr std::string_view task_locked = "TASK_LOCKED";
inline constexpr std::string_view task_changed = "TASK_CHANGED";
inline constexpr std::string_view name_taken = "NAME_TAKEN";
inline constexpr std::string_view share_role = "SHARE_ROLE";
inline constexpr std::string_view passcode_needed = "PASSCODE_NEEDED";
inline constexpr std::string_view settings_unreadable = "SETTINGS_UNREADABLE";
inline constexpr std::string_view share_gone = "SHARE_GONE";
inline constexpr std::string_view share_failed = "SHARE_FAILED";
inline constexpr std::string_view share_key_pending = "SHARE_KEY_PENDING";
inline constexpr std::string_view share_link_incomplete = "SHARE_LINK_INCOMPLETE";
inline constexpr std::string_view share_not_owner = "SHARE_NOT_OWNER";
// Answered by the user-verification job of sync when it cannot be joined.
inline constexpr std::string_view sync_local = "SYNC_LOCAL";

// The size is written by hand: a new code needs both an entry and a higher count. One entry too
// many does not compile, but a count too high does, and leaves an empty view at the end.
// sync_local is not in the list.
inline constexpr std::array<std::string_view, 14> page_codes = {
    orvane_locked, orvane_ui_locked, not_found, task_locked, task_changed, name_taken, share_role,
    passcode_needed, settings_unreadable, share_gone, share_failed, share_key_pending,
    share_link_incomplete, share_not_owner};
}  // namespace bare

// Ready-made texts of codes raised without arguments.
namespace ready {
// Each text here spells its code a second time, so a change in `code` must be repeated here. A
// Failure built from such a text holds final text: its code() is empty and
// is(code::passcode_paused) is false, though it compares equal to the coded failure, as equality
// goes by the text the page receives.
inline constexpr std::string_view passcode_paused = R"({"code":"PASSCODE_PAUSED","args":{}})";
inline constexpr std::string_view needs_verifier = R"({"code":"NEEDS_VERIFIER","args":{}})";
inline constexpr std::string_view hello_no_answer = R"({"code":"HELLO_NO_ANSWER","args":{}})";
inline constexpr std::string_view hello_busy = R"({"code":"HELLO_BUSY","args":{}})";
inline constexpr std::string_view calendar_no_events = R"({"code":"CALENDAR_NO_EVENTS","args":{}})";
inline constexpr std::string_view calendar_no_busy_times = R"({"code":"CALENDAR_NO_BUSY_TIMES","args":{}})";
// The empty `args` object must stay, since the writer puts it there even when a code has no
// arguments.
inline constexpr std::string_view sandbox_refused = R"({"code":"SANDBOX_REFUSED","args":{}})";
}  // namespace ready

}  // namespace orvane::ipc
