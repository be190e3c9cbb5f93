// The argument records of the read and listing tools, the import and
// export tools, the sharing tools, help and get_confirmation, with their
// parsers. Pure; any thread.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "orvane/base/uuid.hpp"
#include "orvane/bridge/tools/args_frame.hpp"

namespace orvane::bridge::tools {

enum class TaskStatusWord { active, completed, let_go, archived };

struct SearchTasksArgs {
    std::optional<std::string> text;
    std::optional<base::Uuid> list_id;
    std::optional<std::string> list_name;
    std::optional<std::size_t> horizon;  // index into inbox, today, upcoming, later, someday
    std::optional<TaskStatusWord> status;
    std::optional<std::string> tag;
    std::optional<domain::Timestamp> due_before;
    std::optional<domain::CivilDate> do_date_from;
    std::optional<domain::CivilDate> do_date_to;
    std::optional<domain::Timestamp> updated_since;
    std::optional<Cursor> cursor;
    std::optional<std::uint64_t> limit;
};

// list_tags and list_lists: the same two fields, cursors of their own kind.
struct PageArgs {
    std::optional<Cursor> cursor;
    std::optional<std::uint64_t> limit;
};
using ListTagsArgs = PageArgs;
using ListListsArgs = PageArgs;

inline constexpr char search_cursor_kind = 't';
inline constexpr char lists_cursor_kind = 'l';
inline constexpr char tags_cursor_kind = 'g';

enum class ImportSource { orvane, orvane_json, csv, todoist, ticktick, things3, apple_reminders, google_tasks,
                          markdown, json };
enum class SanitizeMode { fresh_start, as_is };
enum class ExportFormat { csv, markdown, json };
std::string_view export_format_word(ExportFormat f);

struct ImportArgs {
    ImportSource format = ImportSource::orvane;
    // base64, seen where the arguments hold it (they outlive the operation);
    // a file-sized text is not copied to be read.
    std::string_view data;
    std::optional<SanitizeMode> sanitize_mode;
    std::optional<bool> skip_duplicates;
};

struct UndoImportArgs {
    base::Uuid batch_id;
};

struct ExportPlainArgs {
    ExportFormat format = ExportFormat::csv;
    bool confirm_unencrypted = false;  // required: a plain export never starts without an explicit yes
};

struct ShareArgs {
    std::optional<base::Uuid> list_id;
    std::optional<base::Uuid> group_id;
    std::optional<std::string> email;
    std::optional<std::string> role;
    std::optional<base::Uuid> user_id;
    std::optional<base::Uuid> invite_id;
};

struct HelpArgs {
    std::optional<std::string> topic;
};

struct GetConfirmationArgs {
    base::Uuid id;
};

Decoded<SearchTasksArgs> parse_search_tasks_args(const nlohmann::json& arguments);
Decoded<ListTagsArgs> parse_list_tags_args(const nlohmann::json& arguments);
Decoded<ListListsArgs> parse_list_lists_args(const nlohmann::json& arguments);
Decoded<ImportArgs> parse_import_args(const nlohmann::json& arguments);
Decoded<UndoImportArgs> parse_undo_import_args(const nlohmann::json& arguments);
Decoded<ExportPlainArgs> parse_export_plain_args(const nlohmann::json& arguments);
Decoded<ShareArgs> parse_share_args(const nlohmann::json& arguments);
Decoded<HelpArgs> read_help_args(const nlohmann::json& arguments);
Decoded<GetConfirmationArgs> parse_get_confirmation_args(const nlohmann::json& arguments);

Rule<ExportFormat> read_export_format_field(const nlohmann::json& value);

// The share tools take a role only as "viewer" or "collaborator", exactly.
bool is_member_role(const std::optional<std::string>& role);

}  // namespace orvane::bridge::tools
