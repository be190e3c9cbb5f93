// The CSV export: a header row in the caller's interface language and one
// row of twelve fixed columns per task, for spreadsheets and scripts. The
// text is built in memory; nothing here touches a file or a database.
// Any thread may call it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "orvane/base/result.hpp"
#include "orvane/domain/list.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/domain/task_records.hpp"
#include "orvane/i18n/localisation.hpp"

namespace orvane::archive {

struct CsvExportError {
    std::string message;
    static CsvExportError invalid_utf8() { return {"the CSV text is not valid UTF-8"}; }
};

// The byte-order mark, then LF-ended records: the header texts of `locale`
// (no isolation marks), then the tasks in the given order, none filtered.
// A list or tag id that no given record has is written as its UUID text.
base::Result<std::string, CsvExportError> write_csv_export(const i18n::Localisation& texts, std::string_view locale,
                                                           std::span<const domain::Task> tasks,
                                                           std::span<const domain::List> lists,
                                                           std::span<const domain::Tag> tags);

}  // namespace orvane::archive
