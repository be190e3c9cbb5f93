// Reads one row of the pull answer (the object form or the array of its nine
// values) into a PulledRow. Any row that does not read makes the whole answer
// malformed, so the error is the reader's own message. Any thread.
#pragma once

#include <nlohmann/json.hpp>

#include "orvane/base/json/error.hpp"
#include "orvane/base/result.hpp"
#include "orvane/sync/seal/op_seal.hpp"

namespace orvane::sync {

base::Result<PulledRow, base::json::JsonError> read_pulled_row(const nlohmann::json& row);

}  // namespace orvane::sync
