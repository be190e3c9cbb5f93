// Helpers shared by the record JSON tests: read from text or from a parsed
// value, and give the result or the error message as one comparable text.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/value.hpp"
#include "orvane/base/json/writer.hpp"

namespace orvane::domain::test {

inline nlohmann::json parse(std::string_view text) { return nlohmann::json::parse(text); }

// "ok" or the error message (without position).
template <class R>
std::string outcome(const R& result) {
    return result ? std::string("ok") : result.error().message;
}

// Writes with `write(Writer&, value)` and returns the text.
template <class T, class F>
std::string written(const T& value, F write) {
    std::string out;
    base::json::Writer w(out);
    write(w, value);
    return out;
}

inline std::string printed(const nlohmann::json& v) { return v.dump(); }

}  // namespace orvane::domain::test
