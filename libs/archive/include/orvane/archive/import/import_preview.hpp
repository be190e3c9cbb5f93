// What the import dialog shows before anything is written, and the pass
// that brings imported tasks into the shape the program keeps (one task per
// repeating series, nothing dated in the past, at most three for today).
// Pure but for new ids; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/archive/import/parse_import.hpp"

namespace orvane::archive {

struct ImportPreview {
    std::string detected_provider;
    std::vector<std::string> lists_detected;
    std::vector<std::string> tags_detected;
    std::vector<std::string> sample_titles;
    std::vector<std::string> warnings;  // English until re-rendered
    std::vector<std::string> skipped_row_reasons;
    std::vector<LocalizedMessage> warning_messages;
    std::vector<LocalizedMessage> skipped_row_messages;
    std::size_t total_tasks = 0;
    std::size_t active_tasks = 0;
    std::size_t completed_tasks = 0;
    std::size_t let_go_tasks = 0;
    std::size_t overdue_count = 0;
    std::size_t collapsed_recurring_duplicates = 0;
    std::size_t skipped_rows = 0;
};

struct NormalisedCounts {
    std::size_t collapsed = 0;
    std::size_t rolled_forward = 0;
};

// The series key of a repeating task as one canonical text.
std::string series_key_text(const ImportedTask& task, const date::time_zone* zone);

NormalisedCounts normalize_imported_tasks(std::vector<ImportedTask>& tasks, domain::CivilDate today,
                                          domain::Timestamp now, const date::time_zone* zone);

// The tasks the normalisation would fold into an earlier one of their
// series (ascending positions), and how many, without changing or copying any.
std::vector<std::size_t> recurring_duplicates(const std::vector<ImportedTask>& tasks, const date::time_zone* zone);
std::size_t count_recurring_duplicates(const std::vector<ImportedTask>& tasks, const date::time_zone* zone);

// Counts and samples the tasks as read, leaving them as they are.
ImportPreview preview_parsed_import(const i18n::Localisation& texts, const ParsedImport& parsed, domain::CivilDate today,
                                    domain::Timestamp now, const date::time_zone* zone);

base::Result<ImportPreview, ImportError> build_import_preview(i18n::Localisation& texts, std::string_view source_name,
                                                              std::string_view content, domain::CivilDate today,
                                                              domain::Timestamp now, const date::time_zone* zone);

// Re-renders the texts in `language`; lists of different lengths stay.
void render_import_warnings(const i18n::Localisation& texts, std::vector<std::string>& rendered,
                            const std::vector<LocalizedMessage>& messages, std::string_view language);

// The page's object: thirteen keys in their fixed order.
std::string write_import_preview(const ImportPreview& preview);

}  // namespace orvane::archive
