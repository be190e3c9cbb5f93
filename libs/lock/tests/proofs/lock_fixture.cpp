/*
 * Boils a failure, given as text or as a Failure, down to one string to compare: its code if there
 * is one, otherwise its full text.
 */
#include "proofs/lock_fixture.hpp"

#include "orvane/ipc/failure.hpp"
#include "orvane/ipc/invoke_error.hpp"
#include "orvane/testing/parsed_invoke_error.hpp"

namespace orvane::lock::testing {

std::string code_of(const std::string& text) {
    if (auto parsed = ipc::parse_invoke_error(text)) return parsed->code;
    return text;
}

std::string code_of(const ipc::Failure& failure) {
    if (failure.code().empty()) return ipc::failure_text(failure);
    return std::string(failure.code());
}

}  // namespace orvane::lock::testing
