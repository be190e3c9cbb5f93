// A fresh temporary folder per test, removed afterwards.
#pragma once

#include "orvane/testing/temp_folder.hpp"

namespace orvane::vault::testing {

struct TempDir : ::orvane::testing::TempFolder {
    TempDir() : ::orvane::testing::TempFolder("orvane-vault") {}
};

using ::orvane::testing::read_text;
using ::orvane::testing::write_text;

}  // namespace orvane::vault::testing
