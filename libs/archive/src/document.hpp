// The archive's document route reads values that have passed the strict
// parse: the reader's syntax rules and depth limit, and no object repeating
// a key (which of two values would count is nobody's guess).
#pragma once

#include "orvane/base/json/reader.hpp"

namespace orvane::archive {

// Checks the value the reader stands at by those rules, keeping nothing.
base::json::ReadResult<void> check_document_value(base::json::Reader& r);

}  // namespace orvane::archive
