/*
 * Turns a gathered archive into the text of an export. The format picks the writer: CSV and
 * Markdown come straight from the archive library, while JSON is first written compact and then
 * laid out by indent_json. Results are held as SecretString, and so is the compact JSON in
 * between.
 */
#include "plain_export.hpp"

#include "orvane/commands/export/agent_render.hpp"

#include <set>
#include <unordered_map>

#include "orvane/archive/export/csv_export.hpp"
#include "orvane/archive/export/markdown_backup.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/ipc/invoke_error.hpp"

namespace orvane::commands::exports {

namespace {

inline constexpr std::string_view csv_not_built = "EXPORT_CSV_NOT_BUILT";
inline constexpr std::size_t preview_samples = 5;

void new_line(base::SecretString& out, std::size_t depth) {
    out.append("\n");
    for (std::size_t i = 0; i < depth; ++i) out.append("  ");
}

}  // namespace

// Walks the text once without parsing it, so the input must already be compact, valid JSON. For
// example, {"a":[],"b":1} becomes an opening brace, the indented lines "a": [], and "b": 1, then a
// closing brace at the margin.
base::SecretString indent_json(std::string_view compact) {
    base::SecretString out;
    std::size_t depth = 0;
    std::size_t i = 0;
    const std::size_t n = compact.size();
    while (i < n) {
        const char c = compact[i];
        switch (c) {
            case '{':
            case '[':
                // An empty container is copied as a pair, so it neither opens a level nor breaks
                // the line.
                if (i + 1 < n && compact[i + 1] == (c == '{' ? '}' : ']')) {
                    out.append(compact.substr(i, 2));
                    i += 2;
                    continue;
                }
                out.append(compact.substr(i, 1));
                new_line(out, ++depth);
                break;
            case '}':
            case ']':
                // The check keeps the unsigned depth from wrapping round to a huge indent on an
                // unmatched closing bracket.
                new_line(out, depth ? --depth : 0);
                out.append(compact.substr(i, 1));
                break;
            case ',':
                out.append(",");
                new_line(out, depth);
                break;
            case ':': out.append(": "); break;
            default: {
                // A string (escapes and all) or a bare value, copied as one run.
                std::size_t j = i;
                // Taking a string whole keeps commas, colons and brackets inside it from being
                // treated as layout. A backslash skips the character after it, so an escaped quote
                // does not end the string.
                if (c == '"') {
                    for (++j; j < n && compact[j] != '"'; ++j)
                        if (compact[j] == '\\') ++j;
                    ++j;
                } else {
                    while (j < n && std::string_view("{}[],:\"").find(compact[j]) == std::string_view::npos) ++j;
                }
                // An unfinished string or a trailing backslash can push j past the end.
                j = std::min(j, n);
                out.append(compact.substr(i, j - i));
                i = j;
                continue;
            }
        }
        ++i;
    }
    return out;
}

ipc::Outcome<base::SecretString> render_plain_export(archive::ExportFormat format,
                                                     const archive::LosslessArchive& archive,
                                                     const i18n::Localisation& texts, std::string_view locale,
                                                     const date::time_zone* zone, const base::Clock& clock) {
    switch (format) {
        case archive::ExportFormat::csv: {
            auto csv = archive::write_csv_export(texts, locale, archive.tasks, archive.lists, archive.tags);
            if (!csv) return std::unexpected(ipc::Failure::coded(csv_not_built));
            return base::SecretString::take(std::move(*csv));
        }
        case archive::ExportFormat::markdown:
            return base::SecretString::take(
                archive::write_markdown_backup(texts, locale, archive.tasks, archive.lists, archive.tags, zone, clock));
        // Any format other than CSV and Markdown ends up as the lossless JSON.
        default: {
            auto compact = base::SecretString::take(archive::write_lossless_archive(archive));
            return indent_json(compact.view());
        }
    }
}

ipc::Outcome<base::SecretString> render_plain_export_for_agent(archive::ExportFormat format,
                                                               const archive::LosslessArchive& archive,
                                                               const i18n::Localisation& english,
                                                               const date::time_zone* zone, const base::Clock& clock) {
    // The locale is fixed to "en" to match the English texts passed in.
    return render_plain_export(format, archive, english, "en", zone, clock);
}

}  // namespace orvane::commands::exports
