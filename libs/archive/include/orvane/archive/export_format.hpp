// The formats an export is written in and their file extensions; the
// page's format words for the plain ones. Constants and pure functions.
#pragma once

#include <string>
#include <string_view>

#include "orvane/base/result.hpp"

namespace orvane::archive {

enum class ExportFormat { own, csv, markdown, json };

// "orvane", "csv", "md", "json"; the same text names the format in logs.
std::string_view export_extension(ExportFormat format);

inline constexpr std::string_view export_format_refused_text = "Choose CSV, Markdown or JSON.";

// "csv", "md"/"markdown" or "json" in any case, untrimmed; the own file type
// is not a plain format.
base::Result<ExportFormat, std::string> parse_export_format(std::string_view word);

}  // namespace orvane::archive
