#include "listener/json_depth.hpp"

#include <algorithm>

namespace orvane::server {

namespace {

// The one reading of a body's structure: every bracket, comma and colon
// outside strings reaches `visit(c, depth)` (depth after an opening bracket
// counts it), which returns false to stop early.
template <class Visit>
void walk_structure(std::string_view text, Visit&& visit) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
            continue;
        }
        if (c == '"') {
            in_string = true;
            continue;
        }
        if (c == '[' || c == '{') ++depth;
        else if (c == ']' || c == '}') {
            if (depth == 0) continue;
            --depth;
        } else if (c != ',' && c != ':') {
            continue;
        }
        if (!visit(c, depth)) return;
    }
}

}  // namespace

bool nests_deeper_than(std::string_view text, int limit) {
    bool deeper = false;
    walk_structure(text, [&](char, int depth) {
        deeper = depth > limit;
        return !deeper;
    });
    return deeper;
}

JsonShape json_shape(std::string_view text) {
    JsonShape shape;
    if (text.empty()) return shape;
    shape.values = 1;
    walk_structure(text, [&](char c, int depth) {
        if (c == '[' || c == '{') {
            ++shape.values;
            shape.depth = std::max(shape.depth, depth);
        } else if (c == ',' || c == ':') {
            ++shape.values;
        }
        return true;
    });
    return shape;
}

}  // namespace orvane::server
