// Which header cell of a CSV file names which of the twelve fields the
// generic CSV importer understands, in five languages and in the words of
// our own CSV export in every catalogue language. Pure; any thread.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "orvane/i18n/localisation.hpp"

namespace orvane::archive {

enum class CsvField {
    list,
    title,
    description,
    status,
    horizon,
    do_date,
    due_date,
    priority,
    estimated_minutes,
    tags,
    subtasks,
    completed_at,
};
inline constexpr std::size_t kCsvFieldCount = 12;

// For each field, in the order above, the index of the header cell naming it.
struct HeaderMatch {
    std::array<std::optional<std::size_t>, kCsvFieldCount> columns{};
    std::optional<std::size_t> operator[](CsvField f) const { return columns[static_cast<std::size_t>(f)]; }
    friend bool operator==(const HeaderMatch&, const HeaderMatch&) = default;
};

// Exact matches first (after folding), then near misses of one edit for
// cells of four bytes or more; a cell goes to one field, a field takes one cell.
HeaderMatch match_csv_header(const i18n::Localisation& texts, const std::vector<std::string>& header);

}  // namespace orvane::archive
