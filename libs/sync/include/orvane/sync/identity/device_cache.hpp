// The account's computers as this vault's keys verified them: what a pulled
// row's signature is checked against. Rebuilt from the device rows by the
// key check (when, the cycle's counters decide); one per engine, used on the
// engine's turn only (no lock of its own).
#pragma once

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/sync/clients/table_rows.hpp"
#include "orvane/sync/identity/ark_access.hpp"
#include "orvane/sync/identity/device_rows.hpp"
#include "orvane/sync/seal/op_seal.hpp"
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync {

class VerifiedDeviceCache {
public:
    const std::vector<DeviceRow>& rows() const { return rows_; }
    const std::vector<VerifiedDevice>& verified() const { return verified_; }
    const VerifiedDevice* find(std::string_view device_id) const;
    // Rows that pass their check under this vault's keys become the cache;
    // Locked (and the cache unchanged) when no vault is open.
    std::expected<void, SyncLocalError> check_device_rows(const ArkAccess& ark, std::string_view user_id,
                                                          std::vector<DeviceRow> rows, const base::Logger& log);
    void clear();

    // Every verified key of each computer into what opening a pulled page
    // draws on; whether they are fresh is the caller's to say.
    void fill_open_keys(OpenKeys& keys) const;

private:
    std::vector<DeviceRow> rows_;
    std::vector<VerifiedDevice> verified_;
    std::map<std::string, std::size_t, std::less<>> by_id_;
    std::uint32_t last_unverified_ = 0;
};

}  // namespace orvane::sync
