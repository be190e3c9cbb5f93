#include "plain_export.hpp"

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
                if (c == '"') {
                    for (++j; j < n && compact[j] != '"'; ++j)
                        if (compact[j] == '\\') ++j;
                    ++j;
                } else {
                    while (j < n && std::string_view("{}[],:\"").find(compact[j]) == std::string_view::npos) ++j;
                }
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
        default: {
            auto compact = base::SecretString::take(archive::write_lossless_archive(archive));
            return indent_json(compact.view());
        }
    }
}

std::optional<std::string> archive_preview_json(std::string_view archive_text, domain::Timestamp now) {
    auto parsed = archive::parse_lossless_archive(archive_text);
    if (!parsed) return std::nullopt;
    std::uint64_t active = 0, completed = 0, let_go = 0, overdue = 0;
    for (const auto& t : parsed->tasks) {
        switch (t.status) {
            case domain::TaskStatus::active:
                ++active;
                if (t.due_date && *t.due_date < now) ++overdue;
                break;
            case domain::TaskStatus::completed: ++completed; break;
            case domain::TaskStatus::let_go: ++let_go; break;
            default: break;
        }
    }
    std::string out;
    base::json::Writer w(out);
    w.begin_object()
        .member("detected_provider", "orvane")
        .member("total_tasks", static_cast<std::uint64_t>(parsed->tasks.size()))
        .member("active_tasks", active)
        .member("completed_tasks", completed)
        .member("let_go_tasks", let_go)
        .member("overdue_count", overdue)
        .member("collapsed_recurring_duplicates", std::uint64_t{0})
        .key("lists_detected")
        .begin_array();
    for (const auto& l : parsed->lists) w.string(l.name);
    w.end_array().key("tags_detected").begin_array();
    for (const auto& t : parsed->tags) w.string(t.name);
    w.end_array().key("sample_titles").begin_array();
    for (std::size_t i = 0; i < parsed->tasks.size() && i < preview_samples; ++i) w.string(parsed->tasks[i].title);
    w.end_array()
        .key("warnings")
        .begin_array()
        .end_array()
        .member("skipped_rows", std::uint64_t{0})
        .key("skipped_row_reasons")
        .begin_array()
        .end_array()
        .end_object();
    return out;
}

}  // namespace orvane::commands::exports
