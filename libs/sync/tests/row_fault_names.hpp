// A pulled row's fault by name, for the messages of failed expectations.
#pragma once

#include <string_view>

#include "orvane/sync/seal/op_seal.hpp"

namespace orvane::testing {

// The views point at string literals, so they stay valid for the whole run.
inline std::string_view row_fault_name(sync::RowFault fault) {
    using F = sync::RowFault;
    // There is no default branch, which lets a compiler warn when a new fault has no name here.
    switch (fault) {
        case F::none: return "none";
        case F::malformed: return "malformed";
        case F::unknown_writer: return "unknown writer";
        case F::revoked_writer: return "revoked writer";
        case F::bad_signature: return "bad signature";
        case F::no_list_key: return "no list key";
        case F::unopenable: return "unopenable";
        case F::unreadable: return "unreadable";
        case F::newer_version: return "newer version";
    }
    // Reached only by a value that is none of the cases above.
    return "unknown";
}

}  // namespace orvane::testing
