// A temporary data folder and driver options with a protector that stands
// in for this computer's key, for tests that boot real vaults.
#pragma once

#include <filesystem>
#include <string>

#include "orvane/shell/start/vault_driver.hpp"
#include "orvane/testing/boot_folder.hpp"
#include "orvane/testing/fixed_key_protector.hpp"
#include "orvane/testing/temp_folder.hpp"
#include "orvane/vault/vault_file.hpp"

namespace orvane::shell::testing {

namespace fs = std::filesystem;
namespace ov = ::orvane::vault;

struct TempFolder : ::orvane::testing::TempFolder {
    TempFolder() : ::orvane::testing::TempFolder("orvane-shell-vault") {}
};

// Options for a driver over a real vault in `folder` that never waits
// between tries; `refuse_device_key` makes this computer's key lost.
inline VaultDriverOptions instant_driver_options(const fs::path& folder, bool refuse_device_key = false) {
    VaultDriverOptions o;
    o.folder = ::orvane::testing::data_folder_at(folder);
    auto device = std::make_unique<::orvane::testing::FixedKeyProtector>();
    if (refuse_device_key) device->refuse_unwrap = ov::ProtectorError::key_gone();
    o.bootstrap = std::move(device);
    o.sleep = [](std::chrono::milliseconds) {};
    o.lock.sleep = [](std::chrono::milliseconds) {};
    o.kit.sleep = [](std::chrono::milliseconds) {};
    return o;
}

}  // namespace orvane::shell::testing
