// One parsed file made ready for the database writer: every task with its
// batch id, reminder, local times and list and tag references, and the
// lists, tags and history entries those references need. Writes nothing.
// Pure but for new ids; any thread.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/archive/import/parse_import.hpp"

namespace orvane::archive {

// The colours of lists an import makes, in turn.
inline constexpr std::array<std::string_view, 8> kImportListPalette = {
    "#6366F1", "#10B981", "#F59E0B", "#EC4899", "#0EA5E9", "#8B5CF6", "#14B8A6", "#F97316"};
inline constexpr std::string_view kFromEarlierTag = "from-earlier";
inline constexpr std::string_view kFromEarlierColor = "#F59E0B";

struct ImportBatch {
    std::string format_key;
    std::vector<ImportedTask> tasks;
    std::vector<domain::List> lists;  // the file's, then those made for list names
    std::vector<domain::Tag> tags;
    std::vector<domain::CompletionLogEntry> completion_log;
    std::vector<domain::ListMember> members;
    std::vector<domain::ListGroup> list_groups;
    std::vector<std::string> warnings;  // English
    std::vector<LocalizedMessage> warning_messages;
    std::vector<std::string> skipped_row_reasons;
    std::vector<LocalizedMessage> skipped_row_messages;
    std::size_t collapsed_recurring_duplicates = 0;
    std::size_t rolled_forward = 0;
    std::size_t skipped_rows = 0;
    bool as_is = false;
    bool is_lossless = false;
};

// Local times for the instants a task carries, seen in `zone`; set ones stay.
void fill_local_times(domain::Task& task, const date::time_zone* zone);

// The batch of a parsed file; `as_is` skips normalisation.
ImportBatch batch_from_parsed(const i18n::Localisation& texts, ParsedImport parsed, bool as_is, domain::CivilDate today,
                              domain::Timestamp now, const date::time_zone* zone);

// The name of the list a task goes to by the list name it carries, as the
// batch reads it: trimmed, and none for a blank one or "inbox" in any case.
std::optional<std::string_view> import_list_name(const ImportedTask& task);

// Where each task the batch would keep lands, without making the batch,
// for a caller that only counts and checks: the list of a name (one of the
// file's, or one the batch makes, spelt as the batch keeps it), else the
// list id the task keeps, if any. The copies normalisation folds into an
// earlier task of their series are left out.
struct ImportLanding {
    const ImportedTask* task = nullptr;
    std::optional<std::string_view> list_name;
    std::optional<base::Uuid> list_id;
};
std::vector<ImportLanding> import_landings(const ParsedImport& parsed, bool as_is, const date::time_zone* zone);

base::Result<ImportBatch, ImportError> build_import_batch(i18n::Localisation& texts, std::string_view source_name,
                                                          std::string_view content, bool as_is, domain::CivilDate today,
                                                          domain::Timestamp now, const date::time_zone* zone);

// "HH:MM" with two digits each, seconds 0.
std::optional<domain::CivilTime> parse_time_of_day_hhmm(std::string_view text);

// "as_is" and "asis" exactly; anything else cleans the file.
bool keep_as_is(const std::optional<std::string>& sanitize_mode);

}  // namespace orvane::archive
