/*
 * Builds a failed reply whose body is the failure's text as one JSON string, so a coded failure's
 * JSON travels as a string inside JSON.
 */
#include "orvane/ipc/reply.hpp"

#include "orvane/base/json/value.hpp"

namespace orvane::ipc {

Reply Reply::reject(const Failure& failure) {
    std::string out;
    base::json::append_string(out, failure_text(failure));
    return {false, std::move(out)};
}

}  // namespace orvane::ipc
