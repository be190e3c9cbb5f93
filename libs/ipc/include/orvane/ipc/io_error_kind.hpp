// The reason text of an I/O error's kind ("entity not found", "permission
// denied", ...), as erase refusals and file-read warnings show it. Stateless;
// any thread.
#pragma once

#include <string_view>
#include <system_error>

namespace orvane::ipc {

// Errors of the generic and system categories by their errno value; "other
// error" for other categories; "uncategorized error" for an errno without a kind.
std::string_view io_error_kind_text(std::error_code error);

}  // namespace orvane::ipc
