// What every import reader hands on: a whole task with the names of its
// tags and list as the file writes them, and the counts the dispatcher
// turns into warnings. Plain values; any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/archive/import/csv_records.hpp"
#include "orvane/base/uuid_block.hpp"
#include "orvane/domain/task.hpp"

namespace date {
class time_zone;
}

namespace orvane::archive {

inline constexpr std::string_view kImportInboxListId = "00000000-0000-4000-8000-000000000001";

struct ImportedTask {
    domain::Task task;
    std::vector<std::string> tag_names;
    std::optional<std::string> list_name;  // none, blank or "inbox": the Inbox
    friend bool operator==(const ImportedTask&, const ImportedTask&) = default;
};

// A new active Inbox task with a random id, stamped `now`, its device the
// importer (`importer_id`, such as "importer-generic-csv").
ImportedTask new_imported_task(std::string title, std::string_view importer_id, domain::Timestamp now);
// What every task of one reading shares: the importer, the moment and its
// clock text, written once.
struct ImportStamp {
    std::string importer_id;
    domain::Timestamp now;
    std::string clock;
};
ImportStamp import_stamp(std::string_view importer_id, domain::Timestamp now);
// The same made at the end of `tasks`, its id taken from `ids`, for a reader
// of many rows: a task is big, and is then never moved to get there.
ImportedTask& add_imported_task(std::vector<ImportedTask>& tasks, base::UuidBlock& ids, std::string title,
                                const ImportStamp& stamp);

// What the dispatcher hands a reader besides the text.
struct ImportOptions {
    const date::time_zone* zone = nullptr;  // null: UTC
    domain::CivilDate today;
    domain::Timestamp now;
};

// What a reader gives back before the dispatcher finishes it.
struct ReaderOutput {
    std::vector<ImportedTask> tasks;
    SkippedRows skipped;
    std::size_t kept_in_notes = 0;              // tasks given note lines
    std::vector<std::string> columns_left_out;  // header texts as written
    std::size_t lines_left_out = 0;             // Markdown lines that were no item
};

}  // namespace orvane::archive
