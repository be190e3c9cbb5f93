// How deeply a JSON text nests, read from its bytes before anything parses it:
// nlohmann copies and prints a tree by recursion, and PostgreSQL's jsonb
// refuses past its own stack, so a deep body must be turned away first.
#pragma once

#include <cstddef>
#include <string_view>

namespace orvane::server {

// Deeper than any body a client of ours sends; a push is three levels.
inline constexpr int kMaxJsonDepth = 64;

// Whether arrays and objects open more than `limit` levels deep anywhere in
// `text`. Brackets inside strings do not count; the text need not be valid JSON.
bool nests_deeper_than(std::string_view text, int limit);

// How deeply `text` nests and about how many values it holds (one per comma, colon and opening
// bracket outside strings, and one for the whole), in one pass; the same reading as above.
struct JsonShape {
    int depth = 0;
    std::size_t values = 0;
};
JsonShape json_shape(std::string_view text);

}  // namespace orvane::server
