// The plain renderings of an export's archive (CSV, Markdown, or JSON
// indented by two spaces), and the preview the page is shown of an opened
// export file's archive. Internal; any thread.
#pragma once

#include <string_view>

#include "orvane/archive/export_format.hpp"
#include "orvane/archive/lossless_archive.hpp"
#include "orvane/base/clock.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/i18n/localisation.hpp"
#include "orvane/ipc/failure.hpp"

namespace date {
class time_zone;
}

namespace orvane::commands::exports {

// The compact JSON text laid out one member a line, two spaces a level,
// empty containers kept on their key's line; values byte for byte.
base::SecretString indent_json(std::string_view compact);

// EXPORT_CSV_NOT_BUILT when the CSV writer fails; Markdown cannot fail.
ipc::Outcome<base::SecretString> render_plain_export(archive::ExportFormat format,
                                                     const archive::LosslessArchive& archive,
                                                     const i18n::Localisation& texts, std::string_view locale,
                                                     const date::time_zone* zone, const base::Clock& clock);

}  // namespace orvane::commands::exports
