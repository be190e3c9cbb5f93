/*
 * Stores a request to restore a backup as a small JSON file in the data folder, and later consumes
 * it. The request carries a MAC keyed with the vault's ark, so one written for another vault is
 * rejected. Writing goes through a temporary file and a rename; taking deletes the file before
 * judging its content, so a request is acted on at most once.
 */
#include "orvane/boot/restore_request.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "orvane/base/io_kind.hpp"
#include "orvane/base/json/unique_keys.hpp"

#include "orvane/base/files.hpp"
#include "orvane/base/files_retry.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/base/hex.hpp"
#include "orvane/vault/instant.hpp"
#include "orvane/vault/storage.hpp"

namespace orvane::boot {

// The fields are authenticated as a JSON array behind a label, so their borders count: "ab","c"
// and "a","bc" give different messages. Changing the order or the encoding here invalidates
// requests already on disk.
std::string restore_request_mac(const vault::Key& ark, const std::optional<std::string>& backup,
                                std::string_view requested_at) {
    std::string message;
    base::json::Writer w(message);
    w.begin_array();
    w.string(restore_request_label);
    w.value_of(backup);
    w.string(requested_at);
    w.end_array();
    auto tag = vault::hmac_sha256(ark.view(), vault::as_bytes(message));
    // Half of the 32-byte tag is kept, written as 32 hex digits.
    std::string out = base::lower_hex(std::span(tag).first(16));
    vault::wipe(tag.data(), tag.size());
    return out;
}

std::string serialize_restore_request(const RestoreRequest& r) {
    std::string out;
    base::json::Writer w(out);
    w.begin_object();
    w.member("backup", r.backup);
    w.member("requested_at", r.requested_at);
    w.member("mac", r.mac);
    w.end_object();
    return out;
}

// Reads two shapes: an object with named fields, or an array of three in the order backup,
// requested_at, mac. The backup may be null or, in an object, absent; the other two must be
// strings.
std::optional<RestoreRequest> parse_restore_request(std::string_view text) {
    auto parsed = base::json::parse_without_repeats(text);
    if (!parsed) return std::nullopt;
    auto& v = *parsed;
    // Stands in for an absent "backup", so it passes the same check as an explicit null.
    const nlohmann::json none;
    const nlohmann::json* backup = &none;
    const nlohmann::json* at = nullptr;
    const nlohmann::json* mac = nullptr;
    if (v.is_array()) {
        if (v.size() != 3) return std::nullopt;
        backup = &v[0];
        at = &v[1];
        mac = &v[2];
    } else if (v.is_object()) {
        if (auto b = v.find("backup"); b != v.end()) backup = &*b;
        if (auto a = v.find("requested_at"); a != v.end()) at = &*a;
        if (auto m = v.find("mac"); m != v.end()) mac = &*m;
    }
    // Other JSON roots, such as a number, leave at and mac unset and end here.
    if (!at || !mac || !at->is_string() || !mac->is_string() || !(backup->is_null() || backup->is_string()))
        return std::nullopt;
    return RestoreRequest{backup->is_null() ? std::nullopt : std::optional(backup->get<std::string>()),
                          at->get<std::string>(), mac->get<std::string>()};
}

Result<void, base::Error> write_restore_request(const DataFolder& folder, const vault::Key& ark,
                                                const std::optional<std::string>& backup, const base::Clock& clock) {
    RestoreRequest r;
    r.backup = backup;
    // The formatted text is what gets signed and stored, so checking needs no parsing of the time.
    r.requested_at = vault::format_stored_instant(vault::Instant::from_time_point(clock.now()));
    r.mac = restore_request_mac(ark, r.backup, r.requested_at);
    // The final name appears by rename after the synced write, so a reader doesn't meet a
    // half-written request.
    const fs::path tmp = folder.path / (std::string(names::restore_request) + ".tmp");
    if (auto written = vault::write_file_synced(tmp, serialize_restore_request(r)); !written) {
        base::Error e = base::Error::io(written.error().text());
        e.os_code = written.error().os_code();
        return std::unexpected(e);
    }
    return base::rename_file_retrying(tmp, folder.path / names::restore_request, folder.retry);
}

std::optional<RestoreRequest> take_restore_request(const DataFolder& folder, const vault::Key& ark,
                                                   const base::Logger& log) {
    const fs::path file = folder.path / names::restore_request;
    // Reads at most 1 MiB. A failed read, including the usual case of no file, quietly means no
    // request.
    auto text = base::read_file(file, 1 << 20);
    if (!text) return std::nullopt;
    // A file that vanished between the read and the delete counts as a
    // failure: someone else is handling this folder.
    int code = base::retry_file_step(folder.retry, [&] { return ::unlink(file.c_str()) == 0 ? 0 : errno; });
    // A request that can't be deleted would come back at every start and repeat the restore over
    // newer data, so it is dropped.
    if (code != 0) {
        log.warn("the restore request could not be removed; not honoured", {{"kind", std::string(base::io_kind_name(code))}});
        return std::nullopt;
    }
    auto request = parse_restore_request(*text);
    if (!request) {
        log.warn("an unreadable restore request was removed");
        return std::nullopt;
    }
    // Computed from the parsed fields, so a changed backup name or time no longer matches the
    // stored MAC.
    const std::string expected = restore_request_mac(ark, request->backup, request->requested_at);
    if (!vault::ct_equal(vault::as_bytes(expected), vault::as_bytes(request->mac))) {
        log.warn("a restore request this vault didn't make was removed, not honoured");
        return std::nullopt;
    }
    return request;
}

// Checks presence alone; take_restore_request may still reject the file.
bool restore_request_pending(const fs::path& data_folder) { return path_exists(data_folder / names::restore_request); }

}  // namespace orvane::boot
