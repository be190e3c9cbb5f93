// Pieces shared by the reader's three sources.
#pragma once

#include "orvane/base/json/reader.hpp"

namespace orvane::base::json::detail {

// Reads the next value of `r` into memory (depth bounded by the reader).
ReadResult<Content> capture_content(Reader& r);

}  // namespace orvane::base::json::detail
