// The archive's document route reads values that have passed the parse:
// the reader's syntax rules and depth limit. An object repeating a key
// keeps the later value, as the user's own archive files are read.
#pragma once

#include "orvane/base/json/reader.hpp"

namespace orvane::archive {

// Checks the value the reader stands at by those rules, keeping nothing.
base::json::ReadResult<void> check_document_value(base::json::Reader& r);

}  // namespace orvane::archive
