// A command's failure as a value until the reply: a code with named
// arguments, a bare code the page knows ("ORVANE_LOCKED"), or a text that is
// final already (a plain message, or the answer of a layer that still
// speaks in text). Code checks compare codes, never texts; the text is
// written once, by failure_text. Plain value; any thread.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "orvane/base/result.hpp"
#include "orvane/ipc/invoke_error.hpp"

namespace orvane::ipc {

struct Failure {
    struct Bare {
        std::string_view code;  // a constant of the program
        friend bool operator==(const Bare&, const Bare&) = default;
    };
    using Value = std::variant<InvokeError, Bare, ErrorText>;
    Value value;

    // A text that is final already: what a layer that still speaks in text
    // answers, taken as it stands.
    Failure(ErrorText final_text) : value(std::move(final_text)) {}
    Failure(const char* final_text) : value(ErrorText(final_text)) {}
    Failure(InvokeError error) : value(std::move(error)) {}

    static Failure coded(std::string_view code_constant) { return Failure(InvokeError(code_constant)); }
    static Failure coded(InvokeError error) { return Failure(std::move(error)); }
    static Failure bare(std::string_view code_constant) { return Failure(Value(Bare{code_constant})); }
    static Failure text(ErrorText final_text) { return Failure(std::move(final_text)); }

    // The code of a coded or bare failure; empty for a text.
    std::string_view code() const;
    bool is(std::string_view code_constant) const { return !code_constant.empty() && code() == code_constant; }

    // Equal when the page would receive the same text.
    friend bool operator==(const Failure& a, const Failure& b);

private:
    explicit Failure(Value v) : value(std::move(v)) {}
};

// What a command body and the steps under it answer: the value, or a failure
// that stays typed until the reply writer.
template <class T>
using Outcome = base::Result<T, Failure>;

// The text the page receives: an invoke error's JSON, the bare code, or the
// final text as it stands.
ErrorText failure_text(const Failure& failure);

// The same text, for logs and test messages.
std::ostream& operator<<(std::ostream& out, const Failure& failure);

}  // namespace orvane::ipc
