// How the CSV importers read their rows: the delimiter guessed from the
// first line, records with the line they start on (ragged rows allowed,
// every cell trimmed, quoted cells may span lines), rows that could not be
// read or have no title kept as skipped rows, and the words a status cell
// may hold. Pure; any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/archive/import/import_dates.hpp"
#include "orvane/archive/import/notes.hpp"
#include "orvane/base/result.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/i18n/localisation.hpp"

namespace orvane::archive {

// ',', ';' or a tab, counted outside quotes on the first non-blank line;
// ties go to ','.
char sniff_csv_delimiter(std::string_view text);

struct CsvRecord {
    std::size_t line = 0;  // where the record starts, the text's first line being 1
    std::vector<std::string> cells;
    // Blank for a cell past the end of a short row.
    std::string_view cell(std::size_t index) const {
        return index < cells.size() ? std::string_view(cells[index]) : std::string_view();
    }
    friend bool operator==(const CsvRecord&, const CsvRecord&) = default;
};

struct CsvReadError {
    std::size_t line = 0;
    std::string detail;  // English, the reader's own words
    // Where a quote that is never closed opened: the record ran to the end
    // of the text and is not a row.
    std::optional<std::size_t> open_quote_line;
    // The last line of a record whose quoted cell ran across lines and
    // closed with more text after it: the quote is out of place, so the
    // lines it joined are no row.
    std::optional<std::size_t> broken_quote_last_line;
    friend bool operator==(const CsvReadError&, const CsvReadError&) = default;
};

class CsvReader {
public:
    CsvReader(std::string_view text, char delimiter) : rest_(text), delimiter_(delimiter) {}
    char delimiter() const { return delimiter_; }
    // The next record, an error for a record that cannot be read (the
    // reader is past it then), or nothing at the end of the text.
    std::optional<base::Result<CsvRecord, CsvReadError>> next();
    // The same into `record`, whose cells' room is used again, for a caller
    // that takes each record before reading the next.
    std::optional<base::Result<void, CsvReadError>> next_into(CsvRecord& record);

private:
    std::string_view rest_;
    char delimiter_;
    std::size_t line_ = 1;
    std::size_t width_ = 1;  // cells in the last record
};

// A reader with the sniffed delimiter; its first record is the header.
CsvReader open_csv_reader(std::string_view text);

// The rows of one import that did not become tasks: all of them counted,
// the first five reasons kept with their English text.
struct SkippedRows {
    static constexpr std::size_t kKeptReasons = 5;
    std::size_t count = 0;
    std::vector<LocalizedMessage> reasons;
    std::vector<std::string> english;
    void add(const i18n::Localisation& texts, LocalizedMessage reason);
    // The rows of `later` counted after these.
    void add_all(SkippedRows&& later);
};

// Every readable record left in the reader; each unreadable one becomes
// "import-skip-unreadable" at its line plus `line_offset`.
std::vector<CsvRecord> read_csv_records(CsvReader& reader, SkippedRows& skipped, const i18n::Localisation& texts,
                                        std::size_t line_offset);

// "import-skip-unreadable" at the error's line plus `line_offset`.
void note_unreadable_row(SkippedRows& skipped, const i18n::Localisation& texts, const CsvReadError& error,
                         std::size_t line_offset);
// "import-skip-no-title" for the record, unless every cell of it is blank.
void note_untitled_row(SkippedRows& skipped, const i18n::Localisation& texts, const CsvRecord& record,
                       std::size_t line_offset);

// The file's own day-month and two-digit-year-first orders, judged once
// from the numeric dates in `date_columns` of every record.
ImportLocaleHints infer_date_order(ImportLocaleHints hints, const std::vector<CsvRecord>& records,
                                   const std::vector<std::size_t>& date_columns);

enum class StatusWordKind { completed, let_go, archived, unknown };
StatusWordKind status_word_kind(std::string_view cell);
// Sets the task's status (and its completed or let-go time, `now`) from a
// status cell; unknown for a word that names none, the task unchanged.
StatusWordKind apply_status_word(domain::Task& task, std::string_view cell, domain::Timestamp now);
// The same for a kind already read from a cell.
void apply_status_kind(domain::Task& task, StatusWordKind kind, domain::Timestamp now);
// A cell saying the task is still to be done ("open", "To Do", "offen", ...).
bool is_open_status_word(std::string_view cell);

}  // namespace orvane::archive
