/*
 * Turns a verifier's refusal into the failure an export reports, either passed through unchanged
 * or wrapped as the reason inside a new coded object.
 */
#include "locked_export.hpp"

#include "orvane/base/json/writer.hpp"
#include "orvane/ipc/error_codes.hpp"

namespace orvane::commands::exports {

ipc::Failure locked_export_refusal(const ipc::Failure& refusal, bool passcode_given) {
    const bool bare = std::holds_alternative<ipc::Failure::Bare>(refusal.value);
    if (passcode_given || (bare && refusal.is(ipc::bare::passcode_needed))) return refusal;
    const auto text = ipc::failure_text(refusal);
    std::string out;
    base::json::Writer w(out);
    w.begin_object().member("code", "EXPORT_LOCKED_NEEDS_YOU").key("args").begin_object().key("why");
    // A coded refusal's text is already JSON, so it goes in raw; written as a string it would
    // arrive quoted and escaped.
    if (std::holds_alternative<ipc::InvokeError>(refusal.value)) w.raw(text);
    else w.string(text);
    w.end_object().end_object();
    return ipc::Failure::text(std::move(out));
}

}  // namespace orvane::commands::exports
