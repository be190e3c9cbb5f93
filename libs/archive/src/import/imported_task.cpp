#include "orvane/archive/import/imported_task.hpp"

#include "orvane/domain/hlc.hpp"

namespace orvane::archive {

namespace {

void fill(ImportedTask& imported, base::Uuid id, std::string title, std::string_view importer_id,
          domain::Timestamp now) {
    domain::Task& t = imported.task;
    t.id = id;
    t.title = std::move(title);
    static const base::Uuid inbox = *base::Uuid::parse(kImportInboxListId);
    t.list_id = inbox;
    t.order_key = "0|hzzzzz:";
    t.hlc_timestamp = domain::next_hlc_text(std::nullopt, now.unix_millis());
    t.created_at = now;
    t.updated_at = now;
    t.device_id = std::string(importer_id);
    t.version = 1;
}

}  // namespace

ImportedTask& add_imported_task(std::vector<ImportedTask>& tasks, base::UuidBlock& ids, std::string title,
                                std::string_view importer_id, domain::Timestamp now) {
    ImportedTask& imported = tasks.emplace_back();
    fill(imported, *ids.next(), std::move(title), importer_id, now);
    return imported;
}

ImportedTask new_imported_task(std::string title, std::string_view importer_id, domain::Timestamp now) {
    ImportedTask imported;
    fill(imported, *base::Uuid::new_v4(), std::move(title), importer_id, now);
    return imported;
}

}  // namespace orvane::archive
