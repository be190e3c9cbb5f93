// A JSON tree as the record writer writes it: compact, keys in byte order,
// floats in the writer's shortest form.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "orvane/base/json/value.hpp"
#include "orvane/base/json/writer.hpp"

namespace orvane::testing {

inline std::string json_tree_text(const nlohmann::json& v) {
    std::string out;
    base::json::Writer w(out);
    base::json::write_value(w, v);
    return out;
}

}  // namespace orvane::testing
