// Shared pieces of the boot tests: a temporary data folder and the device
// protector whose answers the test sets.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "orvane/boot/data_folder.hpp"
#include "orvane/testing/boot_folder.hpp"
#include "orvane/testing/fixed_key_protector.hpp"
#include "orvane/testing/temp_folder.hpp"

namespace orvane::boot::testing {

namespace fs = std::filesystem;

using ::orvane::testing::data_folder_at;
using ::orvane::testing::FixedKeyProtector;
using ::orvane::testing::names_in;
using ::orvane::testing::read_text;
using ::orvane::testing::write_text;

struct TempFolder : ::orvane::testing::TempFolder {
    TempFolder() : ::orvane::testing::TempFolder("orvane-boot") {}
};

}  // namespace orvane::boot::testing
