/*
 * Scans JSON text byte by byte without recursion or a tree, so the scan's own stack use does not
 * grow with the nesting. Both functions skip string contents and tolerate unbalanced closers.
 */
#include "json_depth.hpp"

#include <algorithm>

namespace orvane::server {

bool nests_deeper_than(std::string_view text, int limit) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
            continue;
        }
        if (c == '"') in_string = true;
        else if (c == '[' || c == '{') {
            // With a limit of 2, "[[[" returns true at its third byte.
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) --depth;
    }
    return false;
}

JsonShape json_shape(std::string_view text) {
    JsonShape shape;
    if (text.empty()) return shape;
    // One for the root; [1,2] then adds one for its bracket and one for its comma, making 3.
    // Object keys count too, and an empty [] counts as 2.
    shape.values = 1;
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
            continue;
        }
        if (c == '"') in_string = true;
        else if (c == '[' || c == '{') {
            ++shape.values;
            shape.depth = std::max(shape.depth, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) --depth;
        else if (c == ',' || c == ':') ++shape.values;
    }
    return shape;
}

}  // namespace orvane::server
