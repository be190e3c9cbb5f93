// The program's own lossless archive: every record a person keeps, with the
// schema version, the writing program's version and the moment of writing;
// its compact writer and its two readers. Stateless; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orvane/archive/import_error.hpp"
#include "orvane/base/clock.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/base/result.hpp"
#include "orvane/domain/list.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/domain/task_records.hpp"

namespace orvane::archive {

// Fields in the order they are written.
struct LosslessArchive {
    std::string schema_version;
    domain::Timestamp exported_at;
    std::string app_version;
    std::vector<domain::Task> tasks;
    std::vector<domain::List> lists;
    std::vector<domain::Tag> tags;
    std::vector<domain::CompletionLogEntry> completion_log;
    std::vector<domain::ListMember> members;
    std::vector<domain::ListGroup> list_groups;

    friend bool operator==(const LosslessArchive&, const LosslessArchive&) = default;
};

inline constexpr std::string_view archive_schema_version = "1.0";

// Schema "1.0", written now by `app_version`; members and groups empty.
LosslessArchive new_lossless_archive(std::vector<domain::Task> tasks, std::vector<domain::List> lists,
                                     std::vector<domain::Tag> tags,
                                     std::vector<domain::CompletionLogEntry> completion_log,
                                     std::string app_version, const base::Clock& clock);

// Compact JSON, keys in field order, `exported_at` ending in "Z".
void write_lossless_archive(base::json::Writer& w, const LosslessArchive& archive);
std::string write_lossless_archive(const LosslessArchive& archive);

// One whole archive. Syntax faults, nesting 128 deep and a key repeated in
// any object fail as Json with line and column; a root that is no object,
// or one with neither `schema_version` nor `tasks`, as InvalidFormat; a bad
// field as Json without position, the first bad key in byte order winning.
base::Result<LosslessArchive, ImportError> parse_lossless_archive(std::string_view text);

// The tasks of an archive, or of a bare JSON array of tasks read straight
// from the text (its errors, with position, are the ones reported).
base::Result<std::vector<domain::Task>, ImportError> read_archive_json(std::string_view text);

}  // namespace orvane::archive
