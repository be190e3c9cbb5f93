// Reads an invoke error back from the text a call was refused with, so tests
// can check its code and arguments.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/base/json/value.hpp"

namespace orvane::ipc {

// `args` is always a JSON object.
struct ParsedInvokeError {
    std::string code;
    nlohmann::json args = nlohmann::json::object();

    friend bool operator==(const ParsedInvokeError&, const ParsedInvokeError&) = default;
};

// None unless the text starts exactly with {"code":, is one JSON object
// (white space may follow) and its `code` is a string. An `args` that is
// missing or not an object gives no arguments; other members are ignored.
inline std::optional<ParsedInvokeError> parse_invoke_error(std::string_view text) {
    constexpr std::string_view head = R"({"code":)";
    if (!text.starts_with(head)) return std::nullopt;
    auto value = base::json::parse_value(text);
    if (!value || !value->is_object()) return std::nullopt;
    auto code = value->find("code");
    if (code == value->end() || !code->is_string()) return std::nullopt;
    ParsedInvokeError parsed{code->get<std::string>(), nlohmann::json::object()};
    if (auto args = value->find("args"); args != value->end() && args->is_object()) parsed.args = std::move(*args);
    return parsed;
}

}  // namespace orvane::ipc
