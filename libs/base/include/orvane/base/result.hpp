// The result type every library returns, and TRY, which unwraps a result or
// returns its error from the enclosing function. Safe from any thread.
#pragma once

#include <expected>
#include <string>
#include <utility>

namespace orvane::base {

template <class T, class E>
using Result = std::expected<T, E>;

// Failures of the base library itself (files, system calls, bad input).
struct Error {
    enum class Kind { io, invalid_argument, not_found, unavailable, internal };

    Kind kind = Kind::internal;
    std::string message;
    int os_code = 0;  // errno of the failing system call, 0 when none

    static Error io(std::string m) { return {Kind::io, std::move(m)}; }
    static Error invalid_argument(std::string m) { return {Kind::invalid_argument, std::move(m)}; }
    static Error not_found(std::string m) { return {Kind::not_found, std::move(m)}; }
    static Error unavailable(std::string m) { return {Kind::unavailable, std::move(m)}; }
    static Error internal(std::string m) { return {Kind::internal, std::move(m)}; }

    friend bool operator==(const Error&, const Error&) = default;
};

}  // namespace orvane::base

// Unwraps `expr` (a std::expected); on error returns the error from the
// enclosing function, converted to its error type.
#define TRY(...)                                                    \
    ({                                                              \
        auto&& orvane_try_result_ = (__VA_ARGS__);                  \
        if (!orvane_try_result_.has_value())                        \
            return ::std::unexpected(                               \
                ::std::move(orvane_try_result_).error());           \
        ::std::move(orvane_try_result_).value();                    \
    })
