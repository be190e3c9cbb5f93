// A float as the record writer writes it, as a string of its own: the shape
// tests compare against.
#pragma once

#include <string>

#include "orvane/base/json/writer.hpp"

namespace orvane::base::json {

inline std::string format_f64(double value) {
    std::string s;
    append_f64(s, value);
    return s;
}

inline std::string format_f32(float value) {
    std::string s;
    append_f32(s, value);
    return s;
}

}  // namespace orvane::base::json
