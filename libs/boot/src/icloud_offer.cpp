/*
 * Reads the offer of an iCloud Drive backup kept in the data folder and, when it is taken up,
 * swaps the unused vault for it. An offer consists of a JSON file and a folder beside it; it can
 * be restored once the file parses, names what is ready and the folder exists. Adopting renames
 * the current files into an aside folder, moves the offered folder to the backups name, notes the
 * result and settles the offer. If a rename fails, the earlier ones are undone as far as possible.
 */
#include "orvane/boot/icloud_offer.hpp"

#include "orvane/base/io_kind.hpp"
#include "orvane/base/json/unique_keys.hpp"

#include "orvane/base/files.hpp"
#include "orvane/base/files_retry.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/vault/storage.hpp"
#include "orvane/vault/vault_file.hpp"

namespace orvane::boot {

namespace {

inline constexpr std::string_view offer_file = "icloud-offer.json";
inline constexpr std::string_view offer_folder = "backups-icloud";
inline constexpr std::string_view copies_file = "icloud-copies.json";

std::optional<nlohmann::json> strict_object(std::string_view text) {
    auto v = base::json::parse_without_repeats(text);
    if (!v || !v->is_object()) return std::nullopt;
    return v;
}

// A symlink to a folder gives false, since the link itself is examined.
bool is_real_folder(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() == fs::file_type::directory;
}

}  // namespace

// "downloading" and "empty" must be there with the right type; "since" and "ready" may be missing
// or null. One wrong type refuses the whole offer:
// {"downloading":false,"empty":0,"ready":["a","b"]} parses, but with "ready":["a"] it doesn't.
std::optional<IcloudOffer> parse_icloud_offer(std::string_view text) {
    auto v = strict_object(text);
    if (!v) return std::nullopt;
    IcloudOffer offer;
    auto downloading = v->find("downloading");
    auto empty = v->find("empty");
    if (downloading == v->end() || !downloading->is_boolean() || empty == v->end() || !empty->is_number_integer())
        return std::nullopt;
    offer.downloading = downloading->get<bool>();
    offer.empty = empty->get<std::int64_t>();
    if (auto since = v->find("since"); since != v->end() && !since->is_null()) {
        if (!since->is_string()) return std::nullopt;
        offer.since = since->get<std::string>();
    }
    if (auto ready = v->find("ready"); ready != v->end() && !ready->is_null()) {
        if (!ready->is_array() || ready->size() != 2 || !(*ready)[0].is_string() || !(*ready)[1].is_string())
            return std::nullopt;
        offer.ready = IcloudRestore{(*ready)[0].get<std::string>(), (*ready)[1].get<std::string>()};
    }
    return offer;
}

// Missing members keep their defaults, while a wrong type refuses the text as a whole. "machine"
// and "flat" may be null, "folders" and "flat_checked" may not.
std::optional<IcloudCopies> parse_icloud_copies(std::string_view text) {
    auto v = strict_object(text);
    if (!v) return std::nullopt;
    IcloudCopies c;
    if (auto m = v->find("machine"); m != v->end() && !m->is_null()) {
        if (!m->is_string()) return std::nullopt;
        c.machine = m->get<std::string>();
    }
    if (auto f = v->find("folders"); f != v->end()) {
        if (!f->is_array()) return std::nullopt;
        for (const auto& e : *f) {
            if (!e.is_string()) return std::nullopt;
            c.folders.push_back(e.get<std::string>());
        }
    }
    if (auto fc = v->find("flat_checked"); fc != v->end()) {
        if (!fc->is_boolean()) return std::nullopt;
        c.flat_checked = fc->get<bool>();
    }
    if (auto flat = v->find("flat"); flat != v->end() && !flat->is_null()) {
        // find gives end() on a value that isn't an object, so a "flat" holding a string or number
        // is refused below.
        auto key = flat->find("key");
        auto until = flat->find("until");
        if (!flat->is_object() || key == flat->end() || until == flat->end() || !key->is_string() || !until->is_string())
            return std::nullopt;
        c.flat = std::pair{key->get<std::string>(), until->get<std::string>()};
    }
    return c;
}

// Writes the form that parse_icloud_copies reads back; an unset flat becomes null.
std::string serialize_icloud_copies(const IcloudCopies& c) {
    std::string out;
    base::json::Writer w(out);
    w.begin_object();
    w.member("machine", c.machine);
    w.key("folders");
    w.begin_array();
    for (const auto& f : c.folders) w.string(f);
    w.end_array();
    w.member("flat_checked", c.flat_checked);
    w.key("flat");
    if (c.flat) {
        w.begin_object();
        w.member("key", c.flat->first);
        w.member("until", c.flat->second);
        w.end_object();
    } else {
        w.null();
    }
    w.end_object();
    return out;
}

// Looks for the file alone, so a malformed offer counts as waiting too.
bool icloud_offer_waiting(const fs::path& data_folder) { return path_exists(data_folder / offer_file); }

std::optional<IcloudRestore> read_icloud_offer(const fs::path& data_folder) {
    auto text = base::read_file(data_folder / offer_file, 1 << 20);
    if (!text) return std::nullopt;
    auto offer = parse_icloud_offer(*text);
    if (!offer || !offer->ready || !is_real_folder(data_folder / offer_folder)) return std::nullopt;
    return offer->ready;
}

void settle_icloud_offer(const fs::path& data_folder, const base::Logger& log) {
    // The folder goes first and the file last: while the file is there icloud_offer_waiting stays
    // true, so a failed removal can be tried again.
    if (auto removed = base::remove_tree_retrying(data_folder / offer_folder); !removed) {
        log.warn("the waiting iCloud Drive backup couldn't be forgotten", {{"error", removed.error().message}});
        return;
    }
    std::error_code ec;
    fs::remove(data_folder / offer_file, ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
        log.warn("the waiting iCloud Drive backup couldn't be forgotten", {{"error", ec.message()}});
}

Result<IcloudRestore, BootFailure> adopt_icloud_backup(const DataFolder& folder, const base::Clock& clock,
                                                       const base::Logger& log) {
    auto ready = read_icloud_offer(folder.path);
    if (!ready) return std::unexpected(boot_failure(BootFailureKind::Io, steps::put_backup_in_place));
    const fs::path aside = aside_folder_path(folder.path, clock);

    std::vector<std::pair<fs::path, fs::path>> moves;
    // An existing backups folder is renamed and so becomes the aside folder itself; this has to be
    // the first move because the files go inside it. Without one, an empty aside folder is made.
    if (path_exists(folder.path / names::backups)) {
        moves.emplace_back(folder.path / names::backups, aside);
    } else if (auto made = base::create_folders(aside); !made) {
        log.warn("the unused vault could not be moved aside; it goes back", {{"kind", std::string(base::io_kind_name(made.error().os_code))}});
        return std::unexpected(boot_failure(classify_file_error(made.error()), steps::keep_backups_aside));
    }
    std::vector<std::string> files{std::string(names::database)};
    for (auto suffix : names::companions) files.push_back(std::string(names::database) + std::string(suffix));
    for (auto name : {names::lock_policy, names::vault_bak, names::vault}) files.emplace_back(name);
    for (const auto& name : files) moves.emplace_back(folder.path / name, aside / name);
    // Comes last, once the old backups folder has left the name free.
    moves.emplace_back(folder.path / offer_folder, folder.path / names::backups);

    std::vector<std::pair<fs::path, fs::path>> done;
    for (const auto& [from, to] : moves) {
        if (!path_exists(from)) continue;
        if (auto moved = base::rename_file_retrying(from, to, folder.retry); !moved) {
            log.warn("the unused vault could not be moved aside; it goes back", {{"kind", std::string(base::io_kind_name(moved.error().os_code))}});
            // Undone in reverse, so the files leave the aside folder before that folder gets its
            // old name back. In forward order the folder would be renamed first, and the paths of
            // the files inside it would no longer exist.
            for (auto it = done.rbegin(); it != done.rend(); ++it) {
                if (!path_exists(it->second)) continue;
                if (auto back = base::rename_file_retrying(it->second, it->first, folder.retry); !back)
                    log.warn("a file of the unused vault could not be moved back", {{"error", back.error().message}});
            }
            return std::unexpected(boot_failure(classify_file_error(moved.error()), steps::keep_backups_aside));
        }
        done.emplace_back(from, to);
    }

    // The swap is done by now, so trouble with this note is logged and doesn't fail the call. An
    // unreadable note starts again from defaults.
    IcloudCopies copies;
    if (auto text = base::read_file(folder.path / copies_file, 1 << 20))
        copies = parse_icloud_copies(*text).value_or(IcloudCopies{});
    copies.flat_checked = true;
    // Written under a temporary name and then swapped in, so a failed write leaves the old note
    // whole.
    const fs::path tmp = folder.path / (std::string(copies_file) + ".tmp");
    auto noted = vault::write_file_synced(tmp, serialize_icloud_copies(copies));
    bool ok = noted.has_value() && base::replace_file(tmp, folder.path / copies_file).has_value();
    if (!ok) log.warn("where the backup came from couldn't be noted");
    settle_icloud_offer(folder.path, log);
    log.info("an unused vault moved aside for the iCloud Drive backup", {{"folder", aside}});
    return *ready;
}

// None unless the database is unused and the open vault's recovery kit is unverified; a locked
// vault also gives None. After that, Waiting means still downloading or ready to restore, and
// Stale is the rest, such as a malformed file or a finished download without "ready".
PendingIcloudOffer pending_icloud_offer(VaultSession& session, bool database_unused) {
    const auto& folder = session.data_folder();
    if (!folder || !icloud_offer_waiting(folder->path)) return PendingIcloudOffer::None;
    if (!database_unused) return PendingIcloudOffer::None;
    const bool verified_or_locked = session.with_open_vault(
        [](const std::optional<OpenedVault>& v) { return !v || vault::recovery_kit_verified(v->file); });
    if (verified_or_locked) return PendingIcloudOffer::None;
    auto text = base::read_file(folder->path / offer_file, 1 << 20);
    if (text)
        if (auto offer = parse_icloud_offer(*text); offer && offer->downloading) return PendingIcloudOffer::Waiting;
    return read_icloud_offer(folder->path) ? PendingIcloudOffer::Waiting : PendingIcloudOffer::Stale;
}

}  // namespace orvane::boot
