/*
 * Reads a Failure, which holds a coded error, a bare code or plain text. The text form is the
 * common ground: printing and comparing both go through failure_text.
 */
#include "orvane/ipc/failure.hpp"

#include <ostream>

namespace orvane::ipc {

// Plain text has no code, so the result is then an empty view.
std::string_view Failure::code() const {
    if (const auto* coded = std::get_if<InvokeError>(&value)) return coded->code;
    if (const auto* bare = std::get_if<Bare>(&value)) return bare->code;
    return {};
}

ErrorText failure_text(const Failure& failure) {
    if (const auto* coded = std::get_if<InvokeError>(&failure.value)) {
        ErrorText out;
        write_invoke_error(*coded, out);
        return out;
    }
    if (const auto* bare = std::get_if<Failure::Bare>(&failure.value)) return ErrorText(bare->code);
    return std::get<ErrorText>(failure.value);
}

// Compares what would be sent, not the variant's alternative: a coded failure equals a plain text
// one that holds the same JSON.
bool operator==(const Failure& a, const Failure& b) { return failure_text(a) == failure_text(b); }

std::ostream& operator<<(std::ostream& out, const Failure& failure) { return out << failure_text(failure); }

}  // namespace orvane::ipc
