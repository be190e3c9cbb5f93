#include "orvane/archive/import/imported_task.hpp"

#include "orvane/domain/hlc.hpp"

namespace orvane::archive {

ImportedTask new_imported_task(base::UuidBlock& ids, std::string title, std::string_view importer_id,
                               domain::Timestamp now) {
    ImportedTask imported;
    domain::Task& t = imported.task;
    t.id = *ids.next();
    t.title = std::move(title);
    static const base::Uuid inbox = *base::Uuid::parse(kImportInboxListId);
    t.list_id = inbox;
    t.order_key = "0|hzzzzz:";
    t.hlc_timestamp = domain::next_hlc_text(std::nullopt, now.unix_millis());
    t.created_at = now;
    t.updated_at = now;
    t.device_id = std::string(importer_id);
    t.version = 1;
    return imported;
}

ImportedTask new_imported_task(std::string title, std::string_view importer_id, domain::Timestamp now) {
    base::UuidBlock ids;
    return new_imported_task(ids, std::move(title), importer_id, now);
}

}  // namespace orvane::archive
