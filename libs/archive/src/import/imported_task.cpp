/*
 * Gives an imported task its id, title and starting values, either in place in a vector or as a
 * single returned task. Tasks added with one ImportStamp share its clock and time, while
 * new_imported_task makes a fresh stamp per call.
 */
#include "orvane/archive/import/imported_task.hpp"

#include "orvane/domain/hlc.hpp"

namespace orvane::archive {

namespace {

void fill(ImportedTask& imported, base::Uuid id, std::string title, const ImportStamp& stamp) {
    domain::Task& t = imported.task;
    t.id = id;
    t.title = std::move(title);
    // Parsed once, on the first call; kImportInboxListId must be a valid UUID for the dereference.
    static const base::Uuid inbox = *base::Uuid::parse(kImportInboxListId);
    t.list_id = inbox;
    t.order_key = "0|hzzzzz:";
    t.hlc_timestamp = stamp.clock;
    t.created_at = stamp.now;
    t.updated_at = stamp.now;
    t.device_id = stamp.importer_id;
    t.version = 1;
}

}  // namespace

ImportStamp import_stamp(std::string_view importer_id, domain::Timestamp now) {
    return {std::string(importer_id), now, domain::next_hlc_text(std::nullopt, now.unix_millis())};
}

// The returned reference points into tasks, so a later call that grows the vector can invalidate
// it.
ImportedTask& add_imported_task(std::vector<ImportedTask>& tasks, base::UuidBlock& ids, std::string title,
                                const ImportStamp& stamp) {
    ImportedTask& imported = tasks.emplace_back();
    fill(imported, *ids.next(), std::move(title), stamp);
    return imported;
}

ImportedTask new_imported_task(std::string title, std::string_view importer_id, domain::Timestamp now) {
    ImportedTask imported;
    fill(imported, *base::Uuid::new_v4(), std::move(title), import_stamp(importer_id, now));
    return imported;
}

}  // namespace orvane::archive
