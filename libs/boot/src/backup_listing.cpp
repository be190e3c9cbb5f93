#include "orvane/boot/backup_listing.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <ctime>

#include "orvane/base/unicode.hpp"

namespace orvane::boot {

namespace fs = std::filesystem;

namespace {

template <class N>
std::optional<N> decimal(std::string_view digits) {
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    N value{};
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<domain::CivilDate> date_of(std::string_view base) {
    if (base.size() != 10 || base[4] != '-' || base[7] != '-') return std::nullopt;
    auto y = decimal<std::int32_t>(base.substr(0, 4));
    auto m = decimal<std::int32_t>(base.substr(5, 2));
    auto d = decimal<std::int32_t>(base.substr(8, 2));
    if (!y || !m || !d) return std::nullopt;
    return domain::new_civil_date(*y, *m, *d);
}

domain::CivilDate local_day(const std::optional<vault::Instant>& t) {
    if (!t) return {};
    std::time_t s = static_cast<std::time_t>(t->seconds);
    std::tm local{};
    if (!::localtime_r(&s, &local)) return {};
    return domain::new_civil_date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).value_or(domain::CivilDate{});
}

}  // namespace

db::DbResult<std::vector<BackupFile>> list_backups(const fs::path& folder, const base::Clock& clock) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec == std::errc::no_such_file_or_directory) return std::vector<BackupFile>{};
    auto failure = [] { return std::unexpected(db::DbError::internal("reading the backups folder: Other")); };
    if (ec) return failure();
    std::vector<BackupFile> out;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return failure();
        const std::string name = base::to_valid_utf8(it->path().filename().string());
        if (!name.ends_with(".db")) continue;
        std::string_view stem = std::string_view(name).substr(0, name.size() - 3);
        BackupFile file;
        if (auto at = stem.find("-earlier-"); at != std::string_view::npos) {
            file.earlier_index = decimal<std::uint32_t>(stem.substr(at + 9));
            if (!file.earlier_index) continue;
            stem = stem.substr(0, at);
        }
        if (auto day = date_of(stem)) {
            file.day = *day;
        } else if (stem.starts_with("pre-migration-") && stem.size() >= 14 + 3) {
            auto version = decimal<std::int32_t>(stem.substr(14));
            if (!version) continue;
            file.pre_migration = true;
            file.version = *version;
        } else {
            continue;
        }
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0) return failure();
        if (!S_ISREG(st.st_mode)) continue;
        file.path = it->path();
        file.name = name;
        file.size = static_cast<std::uint64_t>(st.st_size);
        file.modified = vault::Instant{st.st_mtim.tv_sec, static_cast<std::uint32_t>(st.st_mtim.tv_nsec)};
        if (file.pre_migration) file.day = local_day(file.modified);
        out.push_back(std::move(file));
    }
    const auto now = vault::Instant::from_time_point(clock.now());
    auto future = [&](const BackupFile& f) { return f.modified && f.modified->seconds > now.seconds + 86400; };
    std::stable_sort(out.begin(), out.end(), [&](const BackupFile& a, const BackupFile& b) {
        if (future(a) != future(b)) return future(b);
        if (a.modified.has_value() != b.modified.has_value()) return a.modified.has_value();
        if (a.modified && *a.modified != *b.modified) return *a.modified > *b.modified;
        return a.name > b.name;
    });
    return out;
}

}  // namespace orvane::boot
