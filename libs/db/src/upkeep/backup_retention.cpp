/*
 * Thins a backup folder after a new copy has been written. The listing is split into kept files
 * and candidates by day, by version and by position among the numbered earlier copies. Before a
 * candidate goes, a file that opens with the key is sought among the kept ones and then among the
 * candidates. Each remaining candidate is verified again, and the outcome decides between deleting
 * it and moving it to the other-key folder.
 */
#include <algorithm>

#include "upkeep/backup_check.hpp"
#include "upkeep/backup_files.hpp"
#include "upkeep/backup_listing.hpp"
#include "upkeep/backup_writer.hpp"

namespace orvane::db {

namespace {

// The caller must have checked that earlier_index is set. Copies compete within one day, or one
// version for pre-migration files, and the lowest number and the four highest stay. With 1 to 6 on
// disk, 2 has one below and four above and becomes a candidate, while 3 has three above and stays.
bool earlier_candidate(const BackupEntry& e, const std::vector<BackupEntry>& all) {
    const std::uint32_t i = *e.earlier_index;
    std::size_t below = 0, above = 0;
    for (const auto& o : all) {
        if (!o.earlier_index || o.pre_migration != e.pre_migration) continue;
        if (e.pre_migration ? o.version != e.version : o.day != e.day) continue;
        if (*o.earlier_index < i) ++below;
        if (*o.earlier_index > i) ++above;
    }
    return below >= 1 && above >= 4;
}

}  // namespace

DbResult<std::vector<fs::path>> apply_backup_retention(const fs::path& folder, const DataKey& key,
                                                       domain::CivilDate today, const fs::path& new_backup,
                                                       const DbEnv& env) {
    const auto log = env.log.with_target(std::string(kBackupTarget));
    const auto listed = TRY(list_backups(folder, std::chrono::system_clock::now()));

    std::vector<domain::CivilDate> days;
    std::vector<std::int32_t> versions;
    for (const auto& e : listed) {
        if (e.pre_migration) versions.push_back(e.version);
        else days.push_back(e.day);
    }
    // Days after today sort last, so future-dated files give way first when the list is cut. With
    // today the 10th, the days 12, 10 and 9 become 10, 9, 12.
    std::sort(days.begin(), days.end(), [&](domain::CivilDate a, domain::CivilDate b) {
        const bool fa = a > today, fb = b > today;
        if (fa != fb) return !fa;
        return a > b;
    });
    days.erase(std::unique(days.begin(), days.end()), days.end());
    // Slots count distinct days that have a backup, not calendar days, so days without one use up
    // no slot.
    if (days.size() > 7) days.resize(7);
    std::sort(versions.begin(), versions.end(), std::greater<>());
    versions.erase(std::unique(versions.begin(), versions.end()), versions.end());
    if (versions.size() > 3) versions.resize(3);
    auto has = [](const auto& set, const auto& v) { return std::find(set.begin(), set.end(), v) != set.end(); };

    std::vector<const BackupEntry*> kept, candidates;
    for (const auto& e : listed) {
        bool keep;
        // The new file stays even when its day or version falls outside the slots.
        if (e.path == new_backup) keep = true;
        else if (e.pre_migration && !has(versions, e.version)) keep = false;
        else if (!e.pre_migration && !has(days, e.day)) keep = false;
        else if (!e.earlier_index) keep = true;
        else keep = !earlier_candidate(e, listed);
        (keep ? kept : candidates).push_back(&e);
    }
    if (candidates.empty()) return std::vector<fs::path>{};

    // Nothing goes before some kept copy is known to open.
    bool trusted = false;
    // write_database_backup verified new_backup before renaming it, so it needs no second check
    // here.
    for (const auto* e : kept)
        if (e->path == new_backup || verify_backup_file(e->path, key)) {
            trusted = true;
            break;
        }
    if (!trusted)
        for (auto it = candidates.begin(); it != candidates.end(); ++it)
            if (verify_backup_file((*it)->path, key)) {
                log.warn("No newer backup verifies; keeping an old one past retention", {{"file", (*it)->name}});
                candidates.erase(it);
                break;
            }

    std::vector<fs::path> deleted;
    auto remove_one = [&](const BackupEntry& e) {
        std::error_code ec;
        // remove returns false with no error when the file is already gone, which counts as
        // deleted too.
        if (std::filesystem::remove(e.path, ec) || !ec) {
            log.info("Old backup deleted (retention)", {{"file", e.name}});
            deleted.push_back(e.path);
        } else {
            log.warn("Could not delete an old backup; retention will try again next time",
                     {{"file", e.name}, {"error", io_kind_name(ec.value())}});
        }
    };
    auto set_aside = [&](const BackupEntry& e) {
        auto moved = quarantine_files(e.path, folder / "other-key", std::chrono::system_clock::now(), log);
        if (moved)
            log.warn("An old backup doesn't open with the current key; moved to the other-key folder instead of "
                     "deleting it",
                     {{"file", e.name}});
        else
            log.warn("An old backup doesn't open with the current key and could not be moved to the other-key "
                     "folder; kept",
                     {{"file", e.name}, {"error", std::string(db_error_kind(moved.error()))}});
    };
    for (const auto* e : candidates) {
        auto verified = verify_backup_file(e->path, key);
        // A validation failure leads to deletion as well, unless the file has a plaintext header.
        // That file, and one failing in any other way, is moved aside and stays out of the
        // returned list.
        if (verified) remove_one(*e);
        else if (verified.error().is_validation()) has_plaintext_header(e->path) ? set_aside(*e) : remove_one(*e);
        else set_aside(*e);
    }
    return deleted;
}

}  // namespace orvane::db
