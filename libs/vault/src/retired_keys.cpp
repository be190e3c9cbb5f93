/*
 * Deletes device keys that belong to hardware entries, either at once for a whole vault file or
 * later from a JSON list kept in the data folder. delete_pending_device_keys works through that
 * list: it compares each ref with vault.json and vault.json.bak, calls the deleter for those found
 * in neither, and writes back what must be tried again. Refs are pairs of vault id and entry id
 * held as text, so the ones on the list compare directly with the ones hardware_key_refs takes
 * from a vault file.
 */
#include "orvane/vault/retired_keys.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <limits>
#include <sstream>

#include "orvane/base/io_kind.hpp"
#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/vault/storage.hpp"

namespace orvane::vault {

namespace fs = std::filesystem;

namespace {

constexpr const char* kListFile = "tpm-delete-pending.json";
constexpr const char* kListTemp = "tpm-delete-pending.tmp";

bool contains(const std::vector<HardwareKeyRef>& refs, const HardwareKeyRef& r) {
    return std::find(refs.begin(), refs.end(), r) != refs.end();
}

// One entry of the list: exactly [vault id, entry id].
base::json::ReadResult<HardwareKeyRef> read_ref(base::json::Reader& r) {
    HardwareKeyRef ref;
    if (auto b = r.begin_array("a pair of ids"); !b) return std::unexpected(std::move(b).error());
    // The fields are filled in the order write_pending_key_deletions writes them, vault id and
    // then entry id. Both are strings, so a swap would still parse but match nothing.
    for (std::string* field : {&ref.vault_id, &ref.entry_id}) {
        auto more = r.next_element();
        if (!more) return std::unexpected(std::move(more).error());
        if (!*more) return std::unexpected(base::json::JsonError::invalid_length(0, "a pair of ids"));
        auto text = r.read_string();
        if (!text) return std::unexpected(std::move(text).error());
        *field = std::move(*text);
    }
    if (auto e = r.end_array(); !e) return std::unexpected(std::move(e).error());
    return ref;
}

std::vector<HardwareKeyRef> refs_of_file(const fs::path& path) {
    auto file = read_vault_file(path);
    return file ? hardware_key_refs(*file) : std::vector<HardwareKeyRef>{};
}

}  // namespace

std::vector<HardwareKeyRef> hardware_key_refs(const VaultFile& file) {
    std::vector<HardwareKeyRef> refs;
    for (const auto& e : file.protectors)
        if (e.kind.is_hardware()) refs.push_back({file.vault_id.to_string(), e.id.to_string()});
    return refs;
}

void delete_hardware_keys(const VaultFile& file, const KeyDeleter& deleter, const base::Logger& log) {
    // The deleter takes a 32-bit version. One that doesn't fit is replaced by 1, the number
    // delete_pending_device_keys passes too.
    std::uint32_t version =
        file.version <= std::numeric_limits<std::uint32_t>::max() ? static_cast<std::uint32_t>(file.version) : 1;
    for (const auto& e : file.protectors) {
        if (!e.kind.is_hardware()) continue;
        auto r = deleter({file.vault_id.to_string(), e.id.to_string(), version});
        // A failed deletion is logged and the loop goes on to the next entry. The caller isn't
        // told, and nothing is added to the pending list here.
        if (!r)
            log.warn("a device key could not be deleted",
                     {{"kind", std::string(protector_error_kind_name(r.error().kind))}, {"entry", e.id.to_string()}});
    }
}

std::vector<HardwareKeyRef> read_pending_key_deletions(const fs::path& data_folder) {
    std::ifstream in(data_folder / kListFile, std::ios::binary);
    // A missing file is the normal state when nothing is pending, because writing an empty list
    // removes it. A list that doesn't parse is read as empty too.
    if (!in) return {};
    std::stringstream ss;
    ss << in.rdbuf();
    auto refs = base::json::read_text(ss.str(), [](base::json::Reader& r) {
        return base::json::read_list(r, read_ref);
    });
    return refs ? std::move(*refs) : std::vector<HardwareKeyRef>{};
}

// Writes the whole list each time, replacing what was there. Two refs give text such as
// [["v1","e1"],["v1","e2"]].
Result<void, VaultError> write_pending_key_deletions(const fs::path& data_folder,
                                                     const std::vector<HardwareKeyRef>& refs) {
    const fs::path list = data_folder / kListFile;
    if (refs.empty()) {
        // An empty list is stored as no file at all. ENOENT counts as success, since the file
        // being gone is the goal.
        if (::unlink(list.c_str()) != 0 && errno != ENOENT)
            return std::unexpected(VaultError::io("replace", kListFile, errno));
        return {};
    }
    std::string text = "[";
    for (std::size_t i = 0; i < refs.size(); ++i) {
        if (i) text += ',';
        text += '[';
        base::json::append_string(text, refs[i].vault_id);
        text += ',';
        base::json::append_string(text, refs[i].entry_id);
        text += ']';
    }
    text += ']';
    const fs::path tmp = data_folder / kListTemp;
    // The text is synced to a temporary file first and then put in place of the list, so a failed
    // write leaves the old list as it was. If either step fails, the temporary file is removed and
    // the first error is returned.
    auto written = write_file_synced(tmp, text);
    if (written) written = replace_file(tmp, list);
    if (!written) {
        ::unlink(tmp.c_str());
        return written;
    }
    return {};
}

// Returns how many refs are still pending. Failures are logged and not returned, so the caller can
// simply call again later.
std::size_t delete_pending_device_keys(const fs::path& data_folder, const KeyDeleter& deleter,
                                       const base::Logger& log) {
    std::vector<HardwareKeyRef> pending = read_pending_key_deletions(data_folder);
    if (pending.empty()) return 0;
    const auto in_use = refs_of_file(data_folder / "vault.json");
    const auto kept = refs_of_file(data_folder / "vault.json.bak");
    // next collects what goes back on the list, and seen holds each ref already met in this run.
    std::vector<HardwareKeyRef> next, seen;
    for (const auto& ref : pending) {
        // A repeated ref is handled once.
        if (contains(seen, ref)) continue;
        seen.push_back(ref);
        // The current vault file still names this key, so the key stays and the ref leaves the
        // list for good.
        if (contains(in_use, ref)) continue;
        // The backup file still names this key, and restoring that file would need it. The ref
        // waits on the list until the backup no longer holds it.
        if (contains(kept, ref)) {
            next.push_back(ref);
            continue;
        }
        // The list stores no version, so 1 is passed for each ref.
        auto r = deleter({ref.vault_id, ref.entry_id, 1});
        if (r) {
            log.info("an old TPM key left by a rotation was deleted");
        } else {
            log.warn("an old TPM key could not be deleted yet",
                     {{"kind", std::string(protector_error_kind_name(r.error().kind))}});
            // A failed deletion keeps its ref, so the next call tries it again.
            next.push_back(ref);
        }
    }
    // If the list can't be written, the old one may remain, and a later call can then hand the
    // deleter a ref it has already dealt with. The count returned still describes the new list.
    if (auto w = write_pending_key_deletions(data_folder, next); !w) {
        // Only an Io detail carries a system error code. For another kind of error 0 is looked up
        // instead.
        const auto* io = std::get_if<VaultError::Io>(&w.error().detail);
        log.warn("the list of TPM keys to delete could not be updated",
                 {{"kind", std::string(base::io_kind_name(io ? io->os_code : 0))}});
    }
    return next.size();
}

}  // namespace orvane::vault
