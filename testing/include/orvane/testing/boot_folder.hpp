// A data folder as the boot takes it, for tests of the boot and of what
// stands on it: one try per file step, so a refusal shows at once.
#pragma once

#include <filesystem>

#include "orvane/boot/data_folder.hpp"

namespace orvane::testing {

inline boot::DataFolder data_folder_at(const std::filesystem::path& p) {
    boot::DataFolder f;
    f.path = p;
    f.retry.attempts = 1;
    return f;
}

}  // namespace orvane::testing
