// The readers of other task apps' exports that the dispatcher reaches by
// format key: Todoist (JSON or CSV), TickTick's backup CSV, Google Tasks
// JSON, and Things 3 or any other JSON list of tasks. Each fails only on the
// file as a whole. Pure but for new ids and the clock passed in; any thread.
#pragma once

#include <string_view>

#include "orvane/archive/import/imported_task.hpp"
#include "orvane/archive/import/todoist.hpp"
#include "orvane/archive/import_error.hpp"
#include "orvane/base/result.hpp"
#include "orvane/i18n/localisation.hpp"

namespace orvane::archive {

inline constexpr std::string_view kTickTickImporter = "importer-ticktick";
inline constexpr std::string_view kGoogleTasksImporter = "importer-google-tasks";
inline constexpr std::string_view kThingsImporter = "importer-things3";
inline constexpr std::string_view kGoogleTasksFormat = "Google Tasks JSON";
inline constexpr std::string_view kThingsFormat = "Things 3 JSON";

base::Result<ReaderOutput, ImportError> read_ticktick_csv(i18n::Localisation& texts, std::string_view text,
                                                          const ImportOptions& options);
base::Result<ReaderOutput, ImportError> read_google_tasks(i18n::Localisation& texts, std::string_view text,
                                                          const ImportOptions& options);
base::Result<ReaderOutput, ImportError> read_things(i18n::Localisation& texts, std::string_view text,
                                                    const ImportOptions& options);

}  // namespace orvane::archive
