// How deeply a JSON text nests, read from its bytes before anything parses it:
// nlohmann copies and prints a tree by recursion, and PostgreSQL's jsonb
// refuses past its own stack, so a deep body must be turned away first.
#pragma once

#include <string_view>

namespace orvane::server {

// Deeper than any body a client of ours sends; a push is three levels.
inline constexpr int kMaxJsonDepth = 64;

// Whether arrays and objects open more than `limit` levels deep anywhere in
// `text`. Brackets inside strings do not count; the text need not be valid JSON.
bool nests_deeper_than(std::string_view text, int limit);

}  // namespace orvane::server
