// One import run, shared by the import command and the own-file import:
// the file made into a batch, written as one undoable unit, and the reply
// the page shows. Blocking; any worker thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/archive/import/import_batch.hpp"
#include "orvane/base/clock.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/db/database.hpp"
#include "orvane/i18n/localisation.hpp"
#include "orvane/ipc/failure.hpp"

namespace orvane::commands {

// 20 MiB of text as received; one byte more is refused.
inline constexpr std::size_t kImportContentLimit = 20 * 1024 * 1024;

struct ImportNow {
    domain::Timestamp now;
    domain::CivilDate today;
    const date::time_zone* zone = nullptr;  // never null: UTC when unknown
};
// The computer's zone, UTC when it cannot be found.
ImportNow import_now(const base::Clock& clock);

struct ImportReply {
    std::string batch_id;
    std::uint64_t imported_count = 0;
    std::uint64_t skipped_count = 0;
    std::string message;
    std::vector<std::string> problems;
};

// What the writer is given: the archive's own records only for the
// program's own files, and for other files the look of what the batch made.
db::ImportBatchWrite make_import_write(const archive::ImportBatch& batch, std::string_view provider,
                                       domain::Timestamp imported_at);

// The batch's warnings in `language`, then the write's problems; the
// summary sentence in `language`.
ImportReply import_summary_text(const i18n::Localisation& texts, const archive::ImportBatch& batch,
                                const db::BatchWriteOutcome& outcome, std::string_view batch_id,
                                std::string_view language);

// Reads, builds, writes. A reader's failure is its coded error; a database
// failure its user text.
ipc::Outcome<ImportReply> run_import_batch(i18n::Localisation& texts, const db::Database& database,
                                           std::string_view source, std::string_view content, bool as_is,
                                           const ImportNow& when, std::string_view language);

std::string serialize_import_reply(const ImportReply& reply);

// What the file would bring, as the preview command answers it: counts,
// lists, tags and samples, warnings in the interface language.
ipc::Outcome<std::string> preview_and_reply(Context& ctx, std::string_view source, std::string_view content);

// The whole import as a command answers it: the run in the interface
// language, the reminders woken, the reply's JSON text. `sanitize_mode`
// "as_is" or "asis" keeps the file's dates as they are.
ipc::Outcome<std::string> import_and_reply(Context& ctx, const db::Database& database, std::string_view source,
                                           std::string_view content, const std::optional<std::string>& sanitize_mode);

}  // namespace orvane::commands
