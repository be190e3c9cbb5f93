/*
 * Turns agent text into JSON values and JSON values back into text. Reading scans the raw text for
 * its nesting depth before the parser sees it, and reports both too deep and malformed input as a
 * discarded value, without an exception, so callers must test for that. Writing walks the value
 * recursively and leaves scalars and keys to the library's dump; its own part is the layout and
 * the key order, which is fixed for answers about a waiting request.
 */
#include "orvane/bridge/agent_json.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "orvane/base/json/reader.hpp"

namespace orvane::bridge {

// Counts open brackets outside strings, without checking that the text is JSON. With max_depth 1,
// "[[1]]" fails at the second bracket, while "[\"[\"]" passes because the inner one is in a
// string.
bool nesting_within(std::string_view text, std::size_t max_depth) {
    std::size_t depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (char c : text) {
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // A stray closing bracket at depth 0 is ignored, as the unsigned count would wrap; the
            // parser rejects such text later.
            if (++depth > max_depth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

nlohmann::json parse_agent_json(std::string_view text) {
    if (!nesting_within(text, base::json::max_depth)) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text, nullptr, false);
}

namespace {

using nlohmann::json;

// The answer about a waiting request, in its fields' order.
constexpr std::array<std::string_view, 9> kConfirmationFields = {
    "id", "operation", "status", "message", "created_at", "expires_at", "decided_at", "result", "reason"};

// True when the first six fields are all there and no key is outside the nine. Six fields plus
// "result" match; six plus an unknown key don't. The order of kConfirmationFields therefore also
// decides which fields are required.
bool is_confirmation_answer(const json& object) {
    if (object.size() < 6) return false;
    for (const auto& [key, value] : object.items())
        if (std::ranges::find(kConfirmationFields, key) == kConfirmationFields.end()) return false;
    return std::ranges::all_of(kConfirmationFields.begin(), kConfirmationFields.begin() + 6,
                               [&](std::string_view key) { return object.contains(key); });
}

// Invalid UTF-8 is replaced, since dump would otherwise throw on it.
std::string scalar_text(const json& v) { return v.dump(-1, ' ', false, json::error_handler_t::replace); }

// A negative indent writes everything on one line; 0 still breaks lines but adds no spaces.
void write(std::string& out, const json& v, int indent, int depth) {
    const bool pretty = indent >= 0;
    const auto newline = [&](int level) {
        if (!pretty) return;
        out += '\n';
        out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(level), ' ');
    };
    if (v.is_array()) {
        if (v.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        bool first = true;
        for (const auto& item : v) {
            if (!first) out += ',';
            first = false;
            newline(depth + 1);
            write(out, item, indent, depth + 1);
        }
        newline(depth);
        out += ']';
        return;
    }
    if (!v.is_object()) {
        out += scalar_text(v);
        return;
    }
    if (v.empty()) {
        out += "{}";
        return;
    }
    // The views point into v's own keys or the constant array, and both outlive the loop below.
    std::vector<std::string_view> keys;
    if (is_confirmation_answer(v)) {
        for (const auto key : kConfirmationFields)
            if (v.contains(key)) keys.push_back(key);
    } else {
        for (const auto& [key, value] : v.items()) keys.emplace_back(key);
    }
    out += '{';
    bool first = true;
    for (const auto key : keys) {
        if (!first) out += ',';
        first = false;
        newline(depth + 1);
        out += scalar_text(json(key));
        out += pretty ? ": " : ":";
        write(out, v.find(key).value(), indent, depth + 1);
    }
    newline(depth);
    out += '}';
}

}  // namespace

std::string agent_json_text(const json& value, int indent) {
    std::string out;
    write(out, value, indent, 0);
    return out;
}

}  // namespace orvane::bridge
