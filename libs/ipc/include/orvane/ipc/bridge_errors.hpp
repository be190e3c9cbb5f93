// The bridge's refusal when one of its blocking jobs could not be joined.
#pragma once

#include <string_view>

namespace orvane::ipc {

inline constexpr std::string_view bridge_job_not_joined_text = "Orvane couldn't check this request. Try again.";

}  // namespace orvane::ipc
