// Shared pieces of the kit and erase tests: a temporary data folder, a
// device protector with a fixed key, and a first-run vault opened into a
// vault session as the boot leaves it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "orvane/boot/vault_boot.hpp"
#include "orvane/boot/vault_session.hpp"
#include "orvane/testing/boot_folder.hpp"
#include "orvane/testing/fixed_key_protector.hpp"
#include "orvane/testing/temp_folder.hpp"

namespace orvane::lock::kit_testing {

namespace fs = std::filesystem;

using ::orvane::testing::data_folder_at;
using ::orvane::testing::FixedKeyProtector;
using ::orvane::testing::read_text;
using ::orvane::testing::write_text;

struct TempFolder : ::orvane::testing::TempFolder {
    TempFolder() : ::orvane::testing::TempFolder("orvane-lock") {}
};

// A first run in `folder`: vault and database created, the vault in the
// session's open slot and its kit code waiting to be shown. The database
// is returned for the caller to keep open.
inline std::optional<db::Database> first_run(boot::VaultSession& session, vault::Protector& device) {
    boot::BootInputs in;
    in.folder = *session.data_folder();
    in.protectors.bootstrap = &device;
    auto result = boot::run_vault_boot(in, boot::BootServices{});
    EXPECT_TRUE(std::holds_alternative<boot::BootUnlocked>(result));
    return boot::apply_boot_result(session, std::move(result));
}

}  // namespace orvane::lock::kit_testing
