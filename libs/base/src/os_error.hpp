// Turns a failed system call into a base::Error that names the step and path.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "orvane/base/result.hpp"

namespace orvane::base::detail {

// "could not <step> <path>: no space left on device"; kind not_found for
// ENOENT, io otherwise; os_code = code.
Error os_error(int code, std::string_view step, const std::filesystem::path& path);

}  // namespace orvane::base::detail
