// The reply step of a command: the body's outcome becomes what the page
// receives, the JSON text of the value (the call resolves) or a JSON string
// holding the error text unchanged (the call rejects). Never fails, never
// logs. Plain functions; any thread.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/json/writer.hpp"
#include "orvane/ipc/failure.hpp"
#include "orvane/ipc/invoke_error.hpp"

namespace orvane::ipc {

struct Reply {
    bool resolved = false;
    // Resolved: the value's JSON text. Rejected: the rejection value, a JSON
    // string whose content is the error text.
    std::string json;

    static Reply resolve(std::string json_text) { return {true, std::move(json_text)}; }
    // The one place a typed failure becomes its text.
    static Reply reject(const Failure& failure);
    // A body's answer: its value's JSON text, or its failure.
    static Reply of(const Outcome<std::string>& answer) {
        return answer ? resolve(*answer) : reject(answer.error());
    }

    friend bool operator==(const Reply&, const Reply&) = default;
};

// The answer of a body: the value written as JSON text, the failure as it
// stands. `write(base::json::Writer&, const T&)` writes the value.
template <class T, class W>
    requires std::invocable<W&, base::json::Writer&, const T&>
Outcome<std::string> reply_with(const Outcome<T>& outcome, W&& write) {
    if (!outcome) return std::unexpected(outcome.error());
    std::string out;
    base::json::Writer w(out);
    write(w, *outcome);
    return out;
}

// Values with a plain JSON form: a count as a decimal number, a flag, a text,
// nothing (void) as null.
template <class T>
Outcome<std::string> reply_value(const Outcome<T>& outcome) {
    if (!outcome) return std::unexpected(outcome.error());
    if constexpr (std::is_void_v<T>) {
        return std::string("null");
    } else {
        std::string out;
        base::json::Writer(out).value_of(*outcome);
        return out;
    }
}

}  // namespace orvane::ipc
