/*
 * Carries an import from raw text to a stored batch and a reply. run_import_batch parses the
 * content, turns the result into a database write, commits it and then words the outcome;
 * serialize_import_reply makes the JSON. The same ImportNow serves the parsing and the batch's
 * import time, so both rest on one moment.
 */
#include "orvane/commands/import_run.hpp"

#include <nlohmann/json.hpp>

#include "orvane/archive/import/import_preview.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::commands {

// The date is worked out from the timestamp just taken, not from a second look at the clock, so
// the two cannot fall on different sides of midnight. UTC stands in when the system zone is not
// found.
ImportNow import_now(const base::Clock& clock) {
    static const base::SystemTimeZoneProvider zones;
    ImportNow when;
    when.zone = zones.zone();
    if (!when.zone) when.zone = base::find_time_zone("UTC");
    when.now = domain::timestamp_now(clock);
    when.today = domain::civil_in_zone(when.now, when.zone).date;
    return when;
}

// Tasks carry their tag and list names in both cases. What differs is the rest: a lossless batch
// hands over its own lists, groups, tags and completion log as records, any other batch only the
// looks of its lists and tags.
db::ImportBatchWrite make_import_write(const archive::ImportBatch& batch, std::string_view provider,
                                       domain::Timestamp imported_at) {
    db::ImportBatchWrite w;
    auto id = base::Uuid::new_v4();
    w.header.id = id ? id->to_string() : std::string();
    w.header.provider = std::string(provider);
    w.header.imported_at = imported_at;
    w.header.list_count = batch.lists.size();
    w.tasks.reserve(batch.tasks.size());
    for (const auto& t : batch.tasks) w.tasks.push_back({t.task, t.tag_names, t.list_name});
    if (batch.is_lossless) {
        w.lists = batch.lists;
        w.list_groups = batch.list_groups;
        w.tags = batch.tags;
        w.completion_log = batch.completion_log;
    } else {
        // The lists and tags the batch made for names: the writer makes them
        // again by name, and they keep the palette colour and the system flag.
        w.list_looks = batch.lists;
        w.tag_looks = batch.tags;
    }
    return w;
}

// Joins what the parser left out with what the database refused, as one list of problems and one
// message. The batch is const, so the warnings and reasons are copied before being rendered.
ImportReply import_summary_text(const i18n::Localisation& texts, const archive::ImportBatch& batch,
                                const db::BatchWriteOutcome& outcome, std::string_view batch_id,
                                std::string_view language) {
    ImportReply r;
    r.batch_id = std::string(batch_id);
    std::vector<std::string> warnings = batch.warnings;
    archive::render_import_warnings(texts, warnings, batch.warning_messages, language);
    // The summary counts the rows left out, so the problems give each one's
    // reason, not the count again.
    const bool worded = warnings.size() == batch.warning_messages.size();
    for (std::size_t i = 0; i < warnings.size(); ++i)
        if (!worded || batch.warning_messages[i].id != "import-warning-skipped") r.problems.push_back(std::move(warnings[i]));
    std::vector<std::string> reasons = batch.skipped_row_reasons;
    archive::render_import_warnings(texts, reasons, batch.skipped_row_messages, language);
    r.problems.insert(r.problems.end(), reasons.begin(), reasons.end());
    r.problems.insert(r.problems.end(), outcome.problems.begin(), outcome.problems.end());
    r.imported_count = outcome.imported_count;
    // Each problem from the database counts as one skipped row: 3 rows left out by the parser and
    // 2 problems give 5.
    r.skipped_count = batch.skipped_rows + outcome.problems.size();
    auto sentence = [&](std::string_view id, std::uint64_t n) {
        return texts.format_message(language, id, {{"count", static_cast<double>(n)}}, false);
    };
    r.message = sentence("import-summary-imported", r.imported_count);
    // The sentences about skipped rows and copies are added only when their count is above zero.
    if (r.skipped_count > 0) r.message += " " + sentence("import-summary-skipped", r.skipped_count);
    if (outcome.copied_count > 0) r.message += " " + sentence("import-summary-copies", outcome.copied_count);
    return r;
}

ipc::Outcome<ImportReply> run_import_batch(i18n::Localisation& texts, const db::Database& database,
                                           std::string_view source, std::string_view content, bool as_is,
                                           const ImportNow& when, std::string_view language) {
    auto batch = archive::build_import_batch(texts, source, content, as_is, when.today, when.now, when.zone);
    if (!batch) return std::unexpected(ipc::Failure::coded(archive::import_invoke_error(batch.error())));
    const auto write = make_import_write(*batch, source, when.now);
    auto outcome = database.commit_import_batch(write);
    if (!outcome) {
        std::string text;
        db::write_db_error(outcome.error(), text);
        return std::unexpected(ipc::Failure(std::move(text)));
    }
    // The id comes from the write itself, so the reply names the batch that was stored and
    // rollback_import_batch can be given it.
    return import_summary_text(texts, *batch, *outcome, write.header.id, language);
}

std::string serialize_import_reply(const ImportReply& r) {
    nlohmann::ordered_json out;
    out["batch_id"] = r.batch_id;
    out["imported_count"] = r.imported_count;
    out["skipped_count"] = r.skipped_count;
    out["message"] = r.message;
    out["problems"] = r.problems;
    // Compact output. Invalid UTF-8, which imported text may hold, is replaced; the default
    // handler would throw after the batch was already committed.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace orvane::commands
