/*
 * Holds the device rows last fetched and the subset that passed its check under the ARK.
 * check_device_rows replaces rows, verified devices and index together; find() and
 * fill_open_keys() then read only the verified ones.
 */
#include "orvane/sync/identity/device_cache.hpp"

#include <algorithm>
#include <limits>

namespace orvane::sync {

// The pointer leads into verified_, so it lasts only until the next check_device_rows or clear.
const VerifiedDevice* VerifiedDeviceCache::find(std::string_view device_id) const {
    auto it = by_id_.find(device_id);
    return it == by_id_.end() ? nullptr : &verified_[it->second];
}

std::expected<void, SyncLocalError> VerifiedDeviceCache::check_device_rows(const ArkAccess& ark,
                                                                           std::string_view user_id,
                                                                           std::vector<DeviceRow> rows,
                                                                           const base::Logger& log) {
    auto verified = verified_devices(ark, user_id, rows);
    // A locked ARK returns before any member changes, so the previous devices stay in use.
    if (!verified) return std::unexpected(verified.error());
    const auto unverified = static_cast<std::uint32_t>(
        std::min<std::size_t>(rows.size() - verified->size(), std::numeric_limits<std::uint32_t>::max()));
    // Warns only when the count changes: 2, 2, 3 on successive checks logs twice, not three times.
    if (unverified != 0 && unverified != last_unverified_)
        log.warn("device rows on the server didn't pass their check under this vault's keys: ignored",
                 {{"unverified", unverified}});
    last_unverified_ = unverified;
    rows_ = std::move(rows);
    verified_ = std::move(*verified);
    by_id_.clear();
    // The index stores positions in verified_ and must be rebuilt whenever that changes. With a
    // duplicate id, the last row wins.
    for (std::size_t i = 0; i < verified_.size(); ++i) by_id_.insert_or_assign(verified_[i].device_id, i);
    return {};
}

void VerifiedDeviceCache::clear() {
    rows_.clear();
    verified_.clear();
    by_id_.clear();
}

void VerifiedDeviceCache::fill_open_keys(OpenKeys& keys) const {
    keys.writers.clear();
    for (const auto& device : verified_) {
        auto& writer = keys.writers[device.device_id];
        if (std::ranges::find(writer.keys, device.keys.ed25519_pub) == writer.keys.end())
            writer.keys.push_back(device.keys.ed25519_pub);
        // Devices sharing an id merge into one writer, and the earliest revocation holds: 10:00
        // and 09:00 give 09:00.
        if (device.revoked_at && (!writer.revoked_at || *device.revoked_at < *writer.revoked_at))
            writer.revoked_at = device.revoked_at;
    }
}

}  // namespace orvane::sync
