// Todoist's exports: the JSON of projects, sections, items and comments (or
// a bare array of items), and the CSV whose TYPE column tells task, note,
// project and section rows apart. Sub-items and indented rows become steps
// of their top-level task. Pure but for new ids; any thread.
#pragma once

#include <string_view>

#include "orvane/archive/import/imported_task.hpp"
#include "orvane/archive/import/reader_kit.hpp"
#include "orvane/archive/import_error.hpp"
#include "orvane/base/result.hpp"

namespace orvane::archive {

inline constexpr std::string_view kTodoistJsonImporter = "importer-todoist-json";
inline constexpr std::string_view kTodoistCsvImporter = "importer-todoist-csv";
inline constexpr std::string_view kTodoistJsonFormat = "Todoist JSON";

base::Result<ReaderOutput, ImportError> read_todoist_json(std::string_view text, const ImportReading& reading,
                                                          domain::Timestamp now);

// JSON when the text starts with "{" or "[" (after white space), else CSV.
base::Result<ReaderOutput, ImportError> read_todoist(i18n::Localisation& texts, std::string_view text,
                                                     const ImportOptions& options);

}  // namespace orvane::archive
