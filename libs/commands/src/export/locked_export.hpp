// What the page is told when the proof an export of locked tasks asked for
// was refused. Internal; any thread.
#pragma once

#include "orvane/ipc/failure.hpp"

namespace orvane::commands::exports {

// With a passcode sent, or when the passcode is what is missing, the
// verifier's refusal itself; else EXPORT_LOCKED_NEEDS_YOU with `why`, the
// refusal as its own object when coded, else as text.
ipc::Failure locked_export_refusal(const ipc::Failure& refusal, bool passcode_given);

}  // namespace orvane::commands::exports
