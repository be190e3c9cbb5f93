// The reader of spreadsheet exports whose header names its columns in one
// of five languages, our own CSV export included. Cells it cannot read go
// to the task's notes under the column's header; rows without a title are
// skipped rows. Pure but for new ids; any thread.
#pragma once

#include <string_view>

#include "orvane/archive/import/imported_task.hpp"
#include "orvane/archive/import_error.hpp"
#include "orvane/base/result.hpp"
#include "orvane/i18n/localisation.hpp"

namespace orvane::archive {

inline constexpr std::string_view kGenericCsvImporter = "importer-generic-csv";

// A header without a title-like column, an empty text included, is
// IMPORT_NO_TITLE_COLUMN; an unreadable header is IMPORT_CSV_UNREADABLE.
base::Result<ReaderOutput, ImportError> read_generic_csv(i18n::Localisation& texts, std::string_view text,
                                                         const ImportOptions& options);

}  // namespace orvane::archive
