/*
 * Maps each export format to its file extension and turns a typed word back into a format,
 * ignoring ASCII case.
 */
#include "orvane/archive/export_format.hpp"

namespace orvane::archive {

std::string_view export_extension(ExportFormat format) {
    switch (format) {
        case ExportFormat::own: return "orvane";
        case ExportFormat::csv: return "csv";
        case ExportFormat::markdown: return "md";
        case ExportFormat::json: return "json";
    }
    // Reached only by a value outside the enumerators.
    return "orvane";
}

base::Result<ExportFormat, std::string> parse_export_format(std::string_view word) {
    std::string lowered(word);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (lowered == "csv") return ExportFormat::csv;
    if (lowered == "md" || lowered == "markdown") return ExportFormat::markdown;
    if (lowered == "json") return ExportFormat::json;
    // The own format has no word here, so "orvane" is refused like any unknown word, although
    // export_extension returns it.
    return std::unexpected(std::string(export_format_refused_text));
}

}  // namespace orvane::archive
