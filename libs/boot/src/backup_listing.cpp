/*
 * Turns the database layer's backup listing, taken at the clock's current time, into BackupFile
 * records in the same order, and passes a listing failure straight to the caller.
 */
#include "orvane/boot/backup_listing.hpp"

#include "orvane/db/database.hpp"
#include "orvane/db/database_files.hpp"

namespace orvane::boot {

db::DbResult<std::vector<BackupFile>> list_backups(const std::filesystem::path& folder, const base::Clock& clock) {
    auto listed = TRY(db::list_backups(folder, clock.now()));
    std::vector<BackupFile> out;
    out.reserve(listed.size());
    for (auto& e : listed) {
        BackupFile f;
        f.path = std::move(e.path);
        f.name = std::move(e.name);
        // A backup without a modified time stays in the list with the field unset.
        if (e.modified) f.modified = vault::Instant{e.modified->first, e.modified->second};
        f.size = e.size;
        f.day = e.day;
        f.pre_migration = e.pre_migration;
        f.version = e.version;
        f.earlier_index = e.earlier_index;
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace orvane::boot
