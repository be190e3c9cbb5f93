/*
 * Keeps a queue of files to delete at a later launch, stored as a JSON array in the data folder.
 * queue_pending_delete adds a file with its stamp, and run_pending_deletes goes through the queue,
 * deleting a file only if its name, folder, stamp and type still fit. Both read the list whole,
 * alter it in memory and write it back through a temporary file.
 */
#include "orvane/boot/pending_deletes.hpp"

#include <cerrno>

#include <nlohmann/json.hpp>

#include "orvane/base/json/unique_keys.hpp"

#include "orvane/base/files.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/vault/storage.hpp"

namespace orvane::boot {

namespace {

// A bare string is an entry without a stamp; an object carries path, size and modified. One
// malformed element refuses the whole queue, and the callers then treat it as empty.
std::optional<std::vector<PendingDeletePolicy>> parse_queue(std::string_view text) {
    auto parsed = base::json::parse_without_repeats(text);
    if (!parsed || !parsed->is_array()) return std::nullopt;
    auto& value = *parsed;
    std::vector<PendingDeletePolicy> out;
    for (const auto& element : value) {
        if (element.is_string()) {
            out.push_back(PathOnlyDelete{fs::path(element.get<std::string>())});
            continue;
        }
        if (!element.is_object()) return std::nullopt;
        auto path = element.find("path");
        auto size = element.find("size");
        auto modified = element.find("modified");
        if (path == element.end() || size == element.end() || modified == element.end()) return std::nullopt;
        // A size of 5 passes; -1 and 5.0 don't.
        if (!path->is_string() || !size->is_number_unsigned() || !modified->is_string()) return std::nullopt;
        out.push_back(CheckedDelete{fs::path(path->get<std::string>()),
                                    FileStamp{size->get<std::uint64_t>(), modified->get<std::string>()}});
    }
    return out;
}

const fs::path& path_of(const PendingDeletePolicy& p) {
    return std::visit([](const auto& e) -> const fs::path& { return e.path; }, p);
}

bool is_database_file_name(const std::string& name) {
    for (std::string_view base : {names::database, names::legacy}) {
        if (!name.starts_with(base)) continue;
        // What follows the base name must be nothing or exactly a companion suffix, so a name that
        // merely begins like the database is refused.
        std::string_view rest = std::string_view(name).substr(base.size());
        if (rest.empty()) return true;
        for (auto suffix : names::companions)
            if (rest == suffix) return true;
    }
    return false;
}

// The folder check is lexical on purpose: the entry must name a file right
// inside one of the folders, with no "." or ".." steps that could lead out.
bool may_delete(const DataFolder& folder, const fs::path& path) {
    // A relative path would depend on the current directory of the process.
    if (!path.is_absolute()) return false;
    for (const auto& part : path)
        if (part == "." || part == "..") return false;
    if (!is_database_file_name(path.filename().string())) return false;
    const fs::path parent = path.parent_path();
    // Normalising evens out spellings such as a doubled slash; links aren't resolved.
    auto same = [&](const fs::path& f) { return f.lexically_normal() == parent.lexically_normal(); };
    if (same(folder.path)) return true;
    return folder.roaming && same(*folder.roaming);
}

}  // namespace

std::vector<PendingDeletePolicy> load_pending_deletes(const fs::path& data_folder) {
    auto text = base::read_file(data_folder / names::pending_delete, 1 << 20);
    if (!text) return {};
    return parse_queue(*text).value_or(std::vector<PendingDeletePolicy>{});
}

Result<void, base::Error> save_pending_deletes(const fs::path& data_folder,
                                               const std::vector<PendingDeletePolicy>& entries) {
    const fs::path file = data_folder / names::pending_delete;
    // An empty queue is stored as no file, and removing one that isn't there is no error.
    if (entries.empty()) {
        std::error_code ec;
        fs::remove(file, ec);
        if (ec) return std::unexpected(file_error(ec, "remove", file));
        return {};
    }
    std::string out;
    base::json::Writer w(out);
    w.begin_array();
    for (const auto& entry : entries) {
        const std::string text = path_of(entry).string();
        // JSON text has to be UTF-8. The check comes before the temporary file is written, so the
        // stored queue stays as it was.
        if (!base::is_valid_utf8(text))
            return std::unexpected(base::Error::invalid_argument("path contains invalid UTF-8 characters"));
        if (const auto* checked = std::get_if<CheckedDelete>(&entry)) {
            w.begin_object();
            w.member("path", text);
            w.member("size", checked->stamp.size);
            w.member("modified", checked->stamp.modified);
            w.end_object();
        } else {
            w.string(text);
        }
    }
    w.end_array();
    const fs::path tmp = data_folder / names::pending_delete_tmp;
    auto drop_tmp = [&] {
        std::error_code ignored;
        fs::remove(tmp, ignored);
    };
    if (auto written = vault::write_file_synced(tmp, out); !written) {
        drop_tmp();
        base::Error e = base::Error::io(written.error().text());
        e.os_code = written.error().os_code();
        return std::unexpected(e);
    }
    if (auto replaced = base::replace_file(tmp, file); !replaced) {
        drop_tmp();
        return replaced;
    }
    return {};
}

Result<void, base::Error> queue_pending_delete(const DataFolder& folder, const fs::path& file, const FileStamp& stamp) {
    auto entries = load_pending_deletes(folder.path);
    // An older entry for the same path is dropped, so the path ends up with one entry that carries
    // the new stamp.
    std::erase_if(entries, [&](const auto& e) { return path_of(e).lexically_normal() == file.lexically_normal(); });
    entries.push_back(CheckedDelete{file, stamp});
    return save_pending_deletes(folder.path, entries);
}

// Returns how many entries stay queued. An entry is kept if the file's metadata can't be read or
// its removal fails, for another try at a later launch; entries that are refused, changed or
// already gone are dropped.
std::uint64_t run_pending_deletes(const DataFolder& folder, const base::Logger& log) {
    auto entries = load_pending_deletes(folder.path);
    if (entries.empty()) return 0;
    std::vector<PendingDeletePolicy> kept;
    for (auto& entry : entries) {
        // Without a stamp there is no telling whether the file is still the one that was queued.
        if (std::holds_alternative<PathOnlyDelete>(entry)) {
            log.warn("a queued delete has no record of the file; left alone");
            continue;
        }
        const auto& checked = std::get<CheckedDelete>(entry);
        if (!may_delete(folder, checked.path)) {
            log.warn("a queued delete names a file outside the database's own; left alone",
                     {{"path", checked.path}});
            continue;
        }
        auto now = file_stamp(checked.path);
        if (!now) {
            if (now.error().kind != base::Error::Kind::not_found) kept.push_back(entry);
            continue;
        }
        if (!(*now == checked.stamp)) {
            log.warn("a queued file changed after it was copied; left alone");
            continue;
        }
        std::error_code ec;
        // file_stamp follows links, so a link to a file with a matching stamp would get this far;
        // it stops here, as the link itself is examined.
        if (fs::symlink_status(checked.path, ec).type() != fs::file_type::regular) {
            log.warn("a queued delete names a file outside the database's own; left alone",
                     {{"path", checked.path}});
            continue;
        }
        fs::remove(checked.path, ec);
        if (ec && ec != std::errc::no_such_file_or_directory) kept.push_back(entry);
    }
    (void)save_pending_deletes(folder.path, kept);
    // Counted from memory whether or not the save worked. If it failed, the old queue stays and
    // the next run checks its entries again.
    return kept.size();
}

std::uint64_t pending_delete_count(const fs::path& data_folder) { return load_pending_deletes(data_folder).size(); }

// Works on text that was already read and includes entries without a stamp; malformed text gives
// an empty list.
std::vector<std::string> pending_delete_paths(std::string_view text) {
    auto parsed = parse_queue(text);
    if (!parsed) return {};
    std::vector<std::string> out;
    for (const auto& e : *parsed) out.push_back(path_of(e).string());
    return out;
}

}  // namespace orvane::boot
