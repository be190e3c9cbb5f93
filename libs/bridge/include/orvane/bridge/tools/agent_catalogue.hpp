// The catalogue the running bridge serves: all 44 tools, each call handed
// to the operation dispatcher (src/ops/), which tests the scope, reads the
// arguments with the tool's own reader and runs its operation; a tool whose
// operation this build lacks is answered that it isn't available. Read-only;
// any thread.
#pragma once

#include "orvane/base/clock.hpp"
#include "orvane/base/log.hpp"
#include "orvane/bridge/export_keys.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "orvane/bridge/agent_tools.hpp"
#include "orvane/bridge/tools/field_problem.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::bridge::ops {
class ChangeSink;
}

namespace orvane::bridge::tools {

// How many tasks a client's call read, on the request's day.
using ReadNoted = std::function<void(const std::string& client_id, domain::CivilDate day, std::uint64_t tasks)>;
// Its writes are told to `sink`, which outlives it, and its reads to `reads`;
// `keys` and `clock`, when given, outlive it too (none: no .orvane files, and
// the system clock). The operations' own lines go to `log`.
std::unique_ptr<ToolCatalogue> make_agent_tool_catalogue(ops::ChangeSink& sink, ReadNoted reads = {},
                                                         const ExportKeys* keys = nullptr,
                                                         const base::Clock* clock = nullptr,
                                                         base::Logger log = {});

// The VALIDATION refusal of a call, its problems under `fields` in order.
BridgeError validation_error(const FieldProblems& problems);

// What a call of a tool this build lacks answers once its arguments read.
BridgeError tool_not_built(std::string_view name);

}  // namespace orvane::bridge::tools
