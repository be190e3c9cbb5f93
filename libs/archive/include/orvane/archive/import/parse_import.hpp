// Which reader an import file goes to, from the source the user chose and,
// where that does not decide, from the text itself; and the pass every
// reader's output gets (weekly repeats without a day, file-level warnings).
// Pure but for new ids; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/archive/import/imported_task.hpp"
#include "orvane/archive/import/notes.hpp"
#include "orvane/archive/import_error.hpp"
#include "orvane/base/result.hpp"
#include "orvane/domain/list.hpp"
#include "orvane/domain/task_records.hpp"
#include "orvane/i18n/localisation.hpp"

namespace orvane::archive {

// "orvane", "todoist", "things3", "ticktick", "markdown", "google_tasks",
// "apple_reminders" or "csv".
std::string_view resolve_import_format(std::string_view source_name, std::string_view content);
std::string_view sniff_import_format(std::string_view content);

struct ParsedImport {
    std::string format_key;
    std::vector<ImportedTask> tasks;
    // The program's own archive only.
    std::vector<domain::List> lists;
    std::vector<domain::Tag> tags;
    std::vector<domain::CompletionLogEntry> completion_log;
    std::vector<domain::ListMember> members;
    std::vector<domain::ListGroup> list_groups;
    std::vector<LocalizedMessage> warnings;
    std::vector<std::string> skipped_row_reasons;  // English, at most five
    std::vector<LocalizedMessage> skipped_row_messages;
    std::size_t skipped_rows = 0;
    bool is_lossless = false;
};

// A weekly repeat with no weekday takes that of the do date, else of the
// due day, else of today; the warnings come in their fixed order.
ParsedImport finish_reader_output(std::string format_key, ReaderOutput output, domain::CivilDate today,
                                  const date::time_zone* zone);

// Reads the file with the reader its format resolves to; a file no other
// reader claims is read as CSV.
base::Result<ParsedImport, ImportError> parse_import(i18n::Localisation& texts, std::string_view source_name,
                                                     std::string_view content, const ImportOptions& options);

}  // namespace orvane::archive
