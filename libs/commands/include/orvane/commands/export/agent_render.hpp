// An agent's plain export, rendered as the page's is but in English: the
// same JSON byte for byte, CSV and Markdown with English headings. Any
// thread.
#pragma once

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

// `english` holds the English texts; `zone` is the computer's, for Markdown.
ipc::Outcome<base::SecretString> render_plain_export_for_agent(archive::ExportFormat format,
                                                               const archive::LosslessArchive& archive,
                                                               const i18n::Localisation& english,
                                                               const date::time_zone* zone, const base::Clock& clock);

}  // namespace orvane::commands::exports
