// What the import writer takes and gives: one import's tasks with the names
// of their lists and tags, and, for the program's own archive, its lists,
// tags, groups and history (its lists come in personal, without members).
// Plain values; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvane/db/store/store_records.hpp"
#include "orvane/domain/list.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/domain/task_records.hpp"

namespace orvane::db {

struct ImportTaskRow {
    domain::Task task;
    std::vector<std::string> tag_names;
    std::optional<std::string> list_name;
};

struct ImportBatchWrite {
    ImportBatch header;  // task_count and is_rolled_back are not read
    std::vector<ImportTaskRow> tasks;
    // The program's own archive only.
    std::vector<domain::List> lists;
    std::vector<domain::ListGroup> list_groups;
    std::vector<domain::Tag> tags;
    std::vector<domain::CompletionLogEntry> completion_log;
    // Other files: how the lists and tags their tasks name look when the
    // write has to make them (by name; colour, and the system flag).
    std::vector<domain::List> list_looks;
    std::vector<domain::Tag> tag_looks;
};

struct BatchWriteOutcome {
    std::vector<std::string> problems;
    std::uint64_t imported_count = 0;
    std::uint64_t copied_count = 0;
};

}  // namespace orvane::db
