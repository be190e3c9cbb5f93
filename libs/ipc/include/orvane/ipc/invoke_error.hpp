// The error of a command as the page receives it: a code with named
// arguments, written as one exact compact JSON text. Plain values; any
// thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "orvane/base/result.hpp"

namespace orvane::ipc {

// The text a failed call is rejected with: an invoke error's JSON text, a
// bare code ("ORVANE_LOCKED") or a plain message. Written once, by the reply
// writer, from an ipc::Failure.
using ErrorText = std::string;

// The value the `os` argument carries: the platform the program runs on.
inline constexpr std::string_view os_name = "linux";

struct InvokeError {
    // Strings and non-negative integers (seconds, megabytes, counts).
    using Arg = std::variant<std::string, std::uint64_t>;

    // A constant of the program, never built at run time: the view must
    // outlive the error.
    std::string_view code;
    // Ascending byte order of the name, so the order of adding never shows.
    std::map<std::string, Arg, std::less<>> args;

    explicit InvokeError(std::string_view code_constant) : code(code_constant) {}

    // Builder forms: setting a name that is there already replaces it.
    InvokeError with_arg(std::string_view name, std::string_view value) &&;
    InvokeError with_count(std::string_view name, std::uint64_t value) &&;
    // Sets `os` to the platform name.
    InvokeError with_os_arg() &&;

    friend bool operator==(const InvokeError&, const InvokeError&) = default;
};

// {"code":<code>,"args":{<args by name>}} with no blanks anywhere.
void write_invoke_error(const InvokeError& error, std::string& out);
ErrorText invoke_error_into_string(InvokeError&& error);
// The text of a code without arguments.
ErrorText invoke_error_text(std::string_view code);

}  // namespace orvane::ipc
