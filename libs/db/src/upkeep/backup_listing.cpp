/*
 * Names backup files and reads those names back into a sorted list. backup_file_name and
 * list_backups must agree on the format, because the listing recognises a backup by its name alone
 * and passes over everything else without an error. For each match it reads size and modification
 * time, then sorts newest first, with files dated too far in the future at the end.
 */
#include "upkeep/backup_listing.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>

#include "orvane/base/unicode.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/domain/time/zones.hpp"
#include "upkeep/backup_files.hpp"

namespace orvane::db {

namespace {

template <class N>
std::optional<N> decimal(std::string_view digits) {
    // Digits only, because from_chars would accept a minus sign for signed types. "007" gives 7,
    // while an empty string or a value too large for N gives nothing.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    N value{};
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<domain::CivilDate> date_of(std::string_view base) {
    // Exactly ten bytes, so "2025-3-07" is refused. Whether the day exists is left to
    // new_civil_date.
    if (base.size() != 10 || base[4] != '-' || base[7] != '-') return std::nullopt;
    auto y = decimal<std::int32_t>(base.substr(0, 4));
    auto m = decimal<std::int32_t>(base.substr(5, 2));
    auto d = decimal<std::int32_t>(base.substr(8, 2));
    if (!y || !m || !d || base.substr(5, 2).size() != 2) return std::nullopt;
    return domain::new_civil_date(*y, *m, *d);
}

// Uses the process's local time zone, and falls back to a default CivilDate when the time is
// missing or cannot be converted.
domain::CivilDate local_day(const std::optional<std::pair<std::int64_t, std::uint32_t>>& t) {
    if (!t) return {};
    std::time_t s = static_cast<std::time_t>(t->first);
    std::tm local{};
    if (!::localtime_r(&s, &local)) return {};
    return domain::new_civil_date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).value_or(domain::CivilDate{});
}

}  // namespace

std::filesystem::path backups_folder_for(const std::filesystem::path& database) {
    const auto parent = database.parent_path();
    // A bare file name has no parent, so the result is then relative to the working directory.
    return parent.empty() ? std::filesystem::path("backups") : parent / "backups";
}

std::string backup_file_name(const BackupTarget& target, domain::CivilDate today) {
    if (const auto* pre = std::get_if<PreMigrationBackup>(&target)) {
        char digits[16];
        // Pads to at least three digits: 26 gives "026" and 1234 stays "1234". The listing ignores
        // versions with fewer than three. The date plays no part, so two backups before the same
        // version share a name.
        std::snprintf(digits, sizeof digits, "%03u", pre->version);
        return "pre-migration-" + std::string(digits) + ".db";
    }
    return domain::format_civil_date(today) + ".db";
}

DbResult<std::vector<BackupEntry>> list_backups(const std::filesystem::path& folder,
                                                std::chrono::system_clock::time_point now) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // No folder yet means no backups, not a failure.
    if (ec == std::errc::no_such_file_or_directory) return std::vector<BackupEntry>{};
    auto failure = [&](int code) {
        return std::unexpected(io_error_with_context("reading the backups folder", code));
    };
    if (ec) return failure(ec.value());
    std::vector<BackupEntry> out;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) return failure(ec.value());
        const std::string name = base::to_valid_utf8(it->path().filename().string());
        if (!name.ends_with(".db")) continue;
        std::string_view stem = std::string_view(name).substr(0, name.size() - 3);
        BackupEntry file;
        // For "2025-03-07-earlier-2" the marker is at 10 and is 9 long, so the index is read from
        // 19 as 2 and the stem becomes "2025-03-07". A marker without a valid number drops the
        // file.
        if (auto at = stem.find("-earlier-"); at != std::string_view::npos) {
            file.earlier_index = decimal<std::uint32_t>(stem.substr(at + 9));
            if (!file.earlier_index) continue;
            stem = stem.substr(0, at);
        }
        if (auto day = date_of(stem)) {
            file.day = *day;
        } else if (stem.starts_with("pre-migration-") && stem.size() >= 14 + 3) {
            // The prefix is 14 characters long, so "pre-migration-026" gives 26.
            auto version = decimal<std::int32_t>(stem.substr(14));
            if (!version) continue;
            file.pre_migration = true;
            file.version = *version;
        } else {
            continue;
        }
        struct stat st {};
        // Links are not followed, so the next test drops them along with folders. A file that
        // vanishes before this call fails the whole listing.
        if (::lstat(it->path().c_str(), &st) != 0) return failure(errno);
        if (!S_ISREG(st.st_mode)) continue;
        file.path = it->path();
        file.name = name;
        file.size = static_cast<std::uint64_t>(st.st_size);
        file.modified = std::pair<std::int64_t, std::uint32_t>{st.st_mtim.tv_sec,
                                                               static_cast<std::uint32_t>(st.st_mtim.tv_nsec)};
        // These names carry no date, so the day comes from the modification time; dated backups
        // keep the day in their name.
        if (file.pre_migration) file.day = local_day(file.modified);
        out.push_back(std::move(file));
    }
    const auto now_at = domain::timestamp_from_time_point(now);
    auto future = [&](const BackupEntry& f) {
        // Without a usable current time nothing counts as future, and plain time order applies.
        if (!f.modified || !now_at) return false;
        const auto at = domain::Timestamp::from_unix(f.modified->first, f.modified->second);
        // A time past the instants we know lies beyond the year 9999.
        if (!at) return f.modified->first > 0;
        return domain::is_more_than_a_day_after(*now_at, *at);
    };
    std::stable_sort(out.begin(), out.end(), [&](const BackupEntry& a, const BackupEntry& b) {
        // A copy stamped two days ahead, perhaps by a wrong clock, sorts after one from last week
        // instead of posing as the newest. One stamped three hours ahead keeps its normal place.
        if (future(a) != future(b)) return future(b);
        if (a.modified.has_value() != b.modified.has_value()) return a.modified.has_value();
        if (a.modified && *a.modified != *b.modified) return *a.modified > *b.modified;
        // Equal times fall back to names in descending order. "2025-03-07.db" comes before
        // "2025-03-07-earlier-2.db", because "." sorts above "-".
        return a.name > b.name;
    });
    return out;
}

}  // namespace orvane::db
