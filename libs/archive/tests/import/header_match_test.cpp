/*
 * Checks how header cells are assigned to CSV fields, with each case comparing a whole HeaderMatch
 * rather than single entries. A field missing from the expected pairs must therefore stay
 * unmatched too. The names come from the catalogue texts, so English, Spanish, German and
 * Portuguese headers appear side by side.
 */
#include "orvane/archive/import/header_match.hpp"

#include <gtest/gtest.h>

#include "../support/export_fixture.hpp"

namespace orvane::archive {
namespace {

using F = CsvField;
using Expected = std::vector<std::pair<F, std::size_t>>;

// Starts from an empty match and uses the field's enum value as the index into columns.
HeaderMatch expected(const Expected& pairs) {
    HeaderMatch m;
    for (auto [field, column] : pairs) m.columns[static_cast<std::size_t>(field)] = column;
    return m;
}

// Case and outer spaces are ignored. Tittle is one edit from Title and matches, but the
// three-letter Dat finds nothing. With Tags and Tag, the first column keeps the field.
TEST(HeaderMatch, CellsFindTheirFieldsExactlyThenByOneEdit) {
    testing::Catalogue c;
    struct Case {
        std::vector<std::string> header;
        Expected fields;
    } cases[] = {
        {{"Due Date"}, {{F::due_date, 0}}},
        {{"Tittle"}, {{F::title, 0}}},
        {{"Fechas"}, {{F::do_date, 0}}},
        {{"Dat"}, {}},
        {{"Tags", "Tag"}, {{F::tags, 0}}},
        {{"Completed", "Completed at"}, {{F::status, 0}, {F::completed_at, 1}}},
        {{" Fecha de Vencimiento ", "TÍTULO", "lista"}, {{F::due_date, 0}, {F::title, 1}, {F::list, 2}}},
        // Our own export's headers, English and from the catalogues only.
        {{"List", "Title", "Description", "Status", "Horizon", "DoDate", "DueDate", "Priority", "EstimatedMinutes",
          "Tags", "Subtasks", "CompletedAt"},
         {{F::list, 0}, {F::title, 1}, {F::description, 2}, {F::status, 3}, {F::horizon, 4}, {F::do_date, 5},
          {F::due_date, 6}, {F::priority, 7}, {F::estimated_minutes, 8}, {F::tags, 9}, {F::subtasks, 10},
          {F::completed_at, 11}}},
        {{"Zeitraum", "Duração estimada (min)"}, {{F::horizon, 0}, {F::estimated_minutes, 1}}},
        // An exact match later in the row wins over an earlier near miss.
        {{"Titles", "Title"}, {{F::title, 1}}},
        {{"", "  ", "whatever"}, {}},
        {{}, {}},
    };
    for (const auto& k : cases)
        EXPECT_EQ(match_csv_header(c.texts, k.header), expected(k.fields)) << ::testing::PrintToString(k.header);
}

}  // namespace
}  // namespace orvane::archive
