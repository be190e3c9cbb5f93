/*
 * Decodes the arguments of the search, paging, import, export, sharing, help and confirmation
 * tools from JSON into typed structs. Each tool has a constant table whose rows give a key, a
 * required mark and a setter, and the setter binds one struct member to one reader. A reader sees
 * just its own JSON value and gives back a value or an error. The parse functions at the end hand
 * the table to decode_record, so accepting a new key means adding a row, not new control flow.
 * Enum words are matched by position, which ties the order of each word list to its enum.
 */
#include "orvane/bridge/tools/other_args.hpp"

#include <array>

#include "orvane/db/share/share_records.hpp"

namespace orvane::bridge::tools {

using nlohmann::json;

namespace {

template <class R>
using F = FieldSpec<R>;

// The search keeps the matched position as a plain index instead of an enum, so whoever reads
// SearchTasksArgs::horizon depends on this order: "upcoming" arrives as 2.
constexpr std::array<std::string_view, 5> horizon_words = {"inbox", "today", "upcoming", "later", "someday"};
// The position is cast straight to TaskStatusWord, so "let_go" becomes the enumerator with value
// 2. Moving a word changes its meaning without any compile error.
constexpr std::array<std::string_view, 4> status_words = {"active", "completed", "let_go", "archived"};
constexpr std::array<std::string_view, 10> source_words = {"orvane",   "orvane_json", "csv",
                                                           "todoist",  "ticktick",    "things3",
                                                           "apple_reminders", "google_tasks", "markdown",
                                                           "json"};
constexpr std::array<std::string_view, 2> sanitize_words = {"fresh_start", "as_is"};
// Used in both directions: reading turns a word into its position, and export_format_word turns
// the position back into the word.
constexpr std::array<std::string_view, 3> format_words = {"csv", "markdown", "json"};

Rule<std::string> search_text(const json& v) { return read_line_text(v, 0); }
Rule<std::size_t> horizon(const json& v) { return read_choice(v, horizon_words); }
Rule<TaskStatusWord> status(const json& v) {
    auto i = read_choice(v, status_words);
    if (!i) return std::unexpected(std::move(i).error());
    return static_cast<TaskStatusWord>(*i);
}
Rule<std::uint64_t> page_size(const json& v) { return read_bounded_u64(v, 1, 200, "Must be from 1 to 200."); }
// The kind is a template argument, not a parameter, so that each cursor<kind> is a function taking
// just the JSON value, the form the setters expect. Every paged tool here names its own kind.
template <char Kind>
Rule<Cursor> cursor(const json& v) {
    return read_cursor(v, Kind);
}
// The word list is bound by reference at compile time, which needs an array with static storage. N
// has to equal the length of that array, so adding a word to source_words also means changing the
// 10 in import_fields.
template <class E, std::size_t N, const std::array<std::string_view, N>& Words>
Rule<E> word(const json& v) {
    auto i = read_word(v, Words);
    if (!i) return std::unexpected(std::move(i).error());
    return static_cast<E>(*i);
}

using S = SearchTasksArgs;
// No key is required, so the table itself sets no minimum filter. The array length is written by
// hand: a surplus row does not compile, so raise the count when adding one.
const std::array<F<S>, 12> search_fields{{
    {"text", false, set_optional<&S::text, search_text>},
    {"list_id", false, set_optional<&S::list_id, read_id>},
    {"list_name", false, set_optional<&S::list_name, search_text>},
    {"horizon", false, set_optional<&S::horizon, horizon>},
    {"status", false, set_optional<&S::status, status>},
    {"tag", false, set_optional<&S::tag, search_text>},
    {"due_before", false, set_optional<&S::due_before, read_instant>},
    {"do_date_from", false, set_optional<&S::do_date_from, read_civil_date>},
    {"do_date_to", false, set_optional<&S::do_date_to, read_civil_date>},
    {"updated_since", false, set_optional<&S::updated_since, read_instant>},
    {"cursor", false, set_optional<&S::cursor, cursor<search_cursor_kind>>},
    {"limit", false, set_optional<&S::limit, page_size>},
}};

// The same two members as lists_fields, but kept apart because the cursor kind differs between the
// tools.
const std::array<F<PageArgs>, 2> tags_fields{{
    {"cursor", false, set_optional<&PageArgs::cursor, cursor<tags_cursor_kind>>},
    {"limit", false, set_optional<&PageArgs::limit, page_size>},
}};
const std::array<F<PageArgs>, 2> lists_fields{{
    {"cursor", false, set_optional<&PageArgs::cursor, cursor<lists_cursor_kind>>},
    {"limit", false, set_optional<&PageArgs::limit, page_size>},
}};

// Operations 31 and 32 in tool_argument_problems both check their arguments against this table.
const std::array<F<ImportArgs>, 4> import_fields{{
    {"format", true, set_field<&ImportArgs::format, word<ImportSource, 10, source_words>>},
    {"data", true, set_field<&ImportArgs::data, read_text_view>},
    {"sanitize_mode", false, set_optional<&ImportArgs::sanitize_mode, word<SanitizeMode, 2, sanitize_words>>},
    {"skip_duplicates", false, set_optional<&ImportArgs::skip_duplicates, read_flag>},
}};

const std::array<F<UndoImportArgs>, 1> undo_fields{{{"batch_id", true, set_field<&UndoImportArgs::batch_id, read_id>}}};

const std::array<F<ExportPlainArgs>, 2> export_fields{{
    {"format", true, set_field<&ExportPlainArgs::format, word<ExportFormat, 3, format_words>>},
    {"confirm_unencrypted", true, set_field<&ExportPlainArgs::confirm_unencrypted, read_flag>},
}};

// One table serves every operation numbered 36 and up, so no key can be required here. Which of
// them a particular sharing tool needs has to be decided after decoding. The role is taken as any
// text too; is_member_role is the check on its meaning.
const std::array<F<ShareArgs>, 6> share_fields{{
    {"list_id", false, set_optional<&ShareArgs::list_id, read_id>},
    {"group_id", false, set_optional<&ShareArgs::group_id, read_id>},
    {"email", false, set_optional<&ShareArgs::email, read_any_text>},
    {"role", false, set_optional<&ShareArgs::role, read_any_text>},
    {"user_id", false, set_optional<&ShareArgs::user_id, read_id>},
    {"invite_id", false, set_optional<&ShareArgs::invite_id, read_id>},
}};

const std::array<F<HelpArgs>, 1> help_fields{{{"topic", false, set_optional<&HelpArgs::topic, read_any_text>}}};

const std::array<F<GetConfirmationArgs>, 1> confirmation_fields{
    {{"id", true, set_field<&GetConfirmationArgs::id, read_id>}}};

}  // namespace

// There is no range check, so f must be one of the three listed formats: value 1 gives "markdown".
// The view points at a string literal and stays valid for the life of the program.
std::string_view export_format_word(ExportFormat f) { return format_words[static_cast<std::size_t>(f)]; }

// Gives the payload reader the same word list as the tool arguments, so a format written with
// export_format_word reads back as the same value.
Rule<ExportFormat> read_export_format_field(const json& v) { return word<ExportFormat, 3, format_words>(v); }

// A missing role, a word that parse_share_role does not know and the owner role all give false, so
// a caller cannot tell these cases apart from the result.
bool is_member_role(const std::optional<std::string>& role) {
    if (!role) return false;
    const auto parsed = db::parse_share_role(*role);
    return parsed && *parsed != db::ShareRole::owner;
}

Decoded<SearchTasksArgs> parse_search_tasks_args(const json& a) { return decode_record(a, search_fields); }
Decoded<ListTagsArgs> parse_list_tags_args(const json& a) { return decode_record(a, tags_fields); }
Decoded<ListListsArgs> parse_list_lists_args(const json& a) { return decode_record(a, lists_fields); }
Decoded<ImportArgs> parse_import_args(const json& a) { return decode_record(a, import_fields); }
Decoded<UndoImportArgs> parse_undo_import_args(const json& a) { return decode_record(a, undo_fields); }
Decoded<ExportPlainArgs> parse_export_plain_args(const json& a) { return decode_record(a, export_fields); }
Decoded<ShareArgs> parse_share_args(const json& a) { return decode_record(a, share_fields); }
Decoded<HelpArgs> read_help_args(const json& a) { return decode_record(a, help_fields); }
Decoded<GetConfirmationArgs> parse_get_confirmation_args(const json& a) {
    return decode_record(a, confirmation_fields);
}

}  // namespace orvane::bridge::tools
