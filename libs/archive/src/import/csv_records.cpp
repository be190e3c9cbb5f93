/*
 * Turns CSV text into trimmed records, keeps a capped list of reasons for rows it could not use,
 * and works out what dates and status words in the cells mean. CsvReader walks a shrinking view of
 * the text, one record per call, and counts lines so that errors can name them. An unreadable row
 * comes back as an error and reading goes on behind it, except that a quote left open uses up the
 * rest of the text. read_csv_records collects the good rows and hands the others to
 * note_unreadable_row. infer_date_order needs the records already read, since it judges the date
 * columns as a whole.
 */
#include "orvane/archive/import/csv_records.hpp"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "orvane/archive/import/labels.hpp"
#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::archive {
namespace {

bool is_blank(std::string_view s) { return trim_text(s).empty(); }

// Compares exactly, so callers lower-case or fold the word first, and the lists hold words already
// in that form.
bool one_of(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace

// Judges by the first line that is not blank and counts separators outside quotes, so a;b;"c,d,e"
// gives two semicolons and no commas. Text without such a line leaves the counts at zero and
// yields a comma.
char sniff_csv_delimiter(std::string_view text) {
    std::string_view line;
    while (!text.empty()) {
        std::size_t end = text.find_first_of("\r\n");
        line = text.substr(0, end);
        // A CRLF pair is cut at the \r, so the \n left over makes an empty line, which the blank
        // test skips.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!is_blank(line)) break;
        // Cleared so that text made of blank lines alone leaves nothing to count below.
        line = {};
    }
    std::size_t commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (char c : line) {
        // A doubled quote flips this twice and so changes nothing for what follows.
        if (c == '"') quoted = !quoted;
        else if (quoted) continue;
        else if (c == ',') ++commas;
        else if (c == ';') ++semicolons;
        else if (c == '\t') ++tabs;
    }
    // The tab has to beat both others and the semicolon has to beat the comma: one of each gives a
    // comma, two tabs against two semicolons give a semicolon.
    if (tabs > commas && tabs > semicolons) return '\t';
    if (semicolons > commas) return ';';
    return ',';
}

CsvReader open_csv_reader(std::string_view text) { return CsvReader(text, sniff_csv_delimiter(text)); }

// Reads into a fresh record through next_into. The outer optional is empty at the end of the text;
// the inner result holds the record or the error, and a record that failed part way is dropped.
std::optional<base::Result<CsvRecord, CsvReadError>> CsvReader::next() {
    CsvRecord record;
    auto read = next_into(record);
    if (!read) return std::nullopt;
    if (!*read) return base::Result<CsvRecord, CsvReadError>(std::unexpected(std::move(read->error())));
    return base::Result<CsvRecord, CsvReadError>(std::move(record));
}

// Fills the caller's record in place, so its contents count only when the result holds a value: a
// failed read leaves cells behind. By then the reader stands past the bad record, or at the end of
// the text for an unclosed quote, so the caller can simply call again.
std::optional<base::Result<void, CsvReadError>> CsvReader::next_into(CsvRecord& record) {
    // Empty lines make no record.
    while (!rest_.empty() && (rest_.front() == '\n' || rest_.front() == '\r')) {
        // Both characters of a CRLF go as one line break, so the line count rises by one.
        if (rest_.front() == '\r' && rest_.size() > 1 && rest_[1] == '\n') rest_.remove_prefix(1);
        rest_.remove_prefix(1);
        ++line_;
    }
    if (rest_.empty()) return std::nullopt;

    // Set after the empty lines are skipped and left alone while line_ moves on through quoted
    // line breaks, so it names the record's first line.
    record.line = line_;
    // Each cell is built where the record keeps it and trimmed there; rows
    // are mostly as wide as the one before, and a record read into again
    // keeps its cells' room.
    record.cells.reserve(width_);
    // Cells in use for this record. Entries from this index on are left over from an earlier read
    // until open_cell clears them.
    std::size_t used = 0;
    auto open_cell = [&] {
        if (used < record.cells.size()) record.cells[used].clear();
        else record.cells.emplace_back();
        ++used;
    };
    // Looked up each time, since open_cell may grow the vector and move the cells, which would
    // leave a kept reference dangling.
    auto last = [&]() -> std::string& { return record.cells[used - 1]; };
    // A record has at least one cell and each delimiter outside quotes opens one more, so a row
    // ending in a delimiter has an empty last cell.
    open_cell();
    bool quoted = false;
    std::size_t quote_line = line_;
    std::optional<std::size_t> broken_quote;  // where the stray quote opened
    bool started = false;  // the cell has a character, so a quote is literal
    std::size_t i = 0;
    // The offset and size are taken before the first erase, and the tail goes first so that the
    // offset of the head still holds. Quoted cells are trimmed as well.
    auto trim_last = [&] {
        std::string& cell = last();
        const std::string_view kept = trim_text(cell);
        if (kept.size() == cell.size()) return;
        const auto from = static_cast<std::size_t>(kept.data() - cell.data());
        const std::size_t size = kept.size();
        cell.erase(from + size);
        cell.erase(0, from);
    };
    auto end_cell = [&] {
        trim_last();
        open_cell();
        started = false;
    };
    for (; i < rest_.size(); ++i) {
        char c = rest_[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote stands for one literal quote: "5"" pipe" reads as 5" pipe.
                if (i + 1 < rest_.size() && rest_[i + 1] == '"') {
                    last().push_back('"');
                    ++i;
                } else {
                    quoted = false;
                    // Text right after a quote that closes a cell written across
                    // lines: the quote was a stray one, not the end of a cell.
                    if (line_ > quote_line && !broken_quote) {
                        std::size_t j = i + 1;
                        while (j < rest_.size() && (rest_[j] == ' ' || (rest_[j] == '\t' && delimiter_ != '\t'))) ++j;
                        if (j < rest_.size() && rest_[j] != delimiter_ && rest_[j] != '\n' && rest_[j] != '\r')
                            broken_quote = quote_line;
                    }
                }
                continue;
            }
            // A \r before a \n is not counted here: it joins the cell with the run below, and the
            // \n after it adds the one line. The break itself stays part of the cell.
            if (c == '\n' || (c == '\r' && !(i + 1 < rest_.size() && rest_[i + 1] == '\n'))) {
                ++line_;
                last().push_back(c);
                continue;
            }
            // The run of plain characters up to the next quote or line break, at once.
            std::size_t j = i + 1;
            while (j < rest_.size() && rest_[j] != '"' && rest_[j] != '\n' && rest_[j] != '\r') ++j;
            last().append(rest_.substr(i, j - i));
            // One short, because the loop's ++i then lands on the character that ended the run.
            i = j - 1;
            continue;
        }
        // A space counts as a start too, so with a comma delimiter x, "a,b" splits into x, "a and
        // b".
        if (c == '"' && !started) {
            // Only a quote that starts the cell opens a quoted cell; text
            // after the closing quote is kept, as spreadsheets write it.
            quoted = true;
            quote_line = line_;
            started = true;
        } else if (c == delimiter_) {
            end_cell();
        } else if (c == '\n' || c == '\r') {
            break;
        } else {
            // A quote inside a started cell is plain, so the run goes to the
            // next delimiter or line break.
            std::size_t j = i + 1;
            while (j < rest_.size() && rest_[j] != delimiter_ && rest_[j] != '\n' && rest_[j] != '\r') ++j;
            last().append(rest_.substr(i, j - i));
            started = true;
            i = j - 1;
        }
    }
    // No delimiter follows the last cell, so end_cell has not trimmed it.
    trim_last();
    // Drops cells left from a wider record read before: after a row of five, a row of three would
    // otherwise keep the old fourth and fifth.
    record.cells.resize(used);
    // A quote left open swallowed every line after it: that is no row.
    if (quoted) {
        // Without this the next call would start at the same record and return the same error, and
        // a loop like the one in read_csv_records would not end.
        rest_ = {};
        return base::Result<void, CsvReadError>(std::unexpected(CsvReadError{
            record.line, "the quote opened on line " + std::to_string(quote_line) + " is never closed", quote_line}));
    }
    // Taken before the closing line break is counted, so it is the line the record ends on and not
    // the one after.
    const std::size_t last_line = line_;
    // Past the line break that ended the record.
    if (i < rest_.size()) {
        if (rest_[i] == '\r' && i + 1 < rest_.size() && rest_[i + 1] == '\n') ++i;
        ++i;
        ++line_;
    }
    rest_.remove_prefix(std::min(i, rest_.size()));
    width_ = record.cells.size();
    if (broken_quote)
        return base::Result<void, CsvReadError>(std::unexpected(CsvReadError{
            record.line,
            "the quote opened on line " + std::to_string(*broken_quote) + " closes in the middle of a cell on line " +
                std::to_string(last_line),
            std::nullopt, last_line}));

    // Checked once the text has moved on, so a bad field costs its own row and reading resumes at
    // the next. Fields count from one in the message.
    for (std::size_t f = 0; f < record.cells.size(); ++f)
        if (!base::is_valid_utf8(record.cells[f]))
            return base::Result<void, CsvReadError>(std::unexpected(CsvReadError{
                record.line, "invalid UTF-8 in field " + std::to_string(f + 1) + " of the record on line " +
                                 std::to_string(record.line)}));
    return base::Result<void, CsvReadError>();
}

// count takes in every row, while the lists stop at kKeptReasons, so count may exceed their size.
// The lists run in step: entry i of english is the English text of entry i of reasons.
void SkippedRows::add(const i18n::Localisation& texts, LocalizedMessage reason) {
    ++count;
    if (reasons.size() >= kKeptReasons) return;
    // Has to come before the move below, which gives reason away.
    english.push_back(render_localized_message(texts, reason, "en"));
    reasons.push_back(std::move(reason));
}

// Adds the full count, but takes the other object's reasons only while there is room, behind those
// already here.
void SkippedRows::add_all(SkippedRows&& later) {
    count += later.count;
    for (std::size_t i = 0; i < later.reasons.size() && reasons.size() < kKeptReasons; ++i) {
        reasons.push_back(std::move(later.reasons[i]));
        english.push_back(std::move(later.english[i]));
    }
}

// An error is noted and the loop goes on; only the empty optional from next ends it. line_offset
// goes into the notes and not into the line kept in each record.
std::vector<CsvRecord> read_csv_records(CsvReader& reader, SkippedRows& skipped, const i18n::Localisation& texts,
                                        std::size_t line_offset) {
    std::vector<CsvRecord> records;
    while (auto read = reader.next()) {
        if (read->has_value()) {
            records.push_back(std::move(**read));
            continue;
        }
        note_unreadable_row(skipped, texts, read->error(), line_offset);
    }
    return records;
}

void note_unreadable_row(SkippedRows& skipped, const i18n::Localisation& texts, const CsvReadError& error,
                         std::size_t line_offset) {
    if (error.broken_quote_last_line) {
        skipped.add(texts, LocalizedMessage{"import-skip-broken-quote",
                                            {{"row", static_cast<std::int64_t>(error.line + line_offset)},
                                             {"last", static_cast<std::int64_t>(*error.broken_quote_last_line + line_offset)}}});
        return;
    }
    if (error.open_quote_line) {
        skipped.add(texts, LocalizedMessage{"import-skip-unclosed-quote",
                                            {{"row", static_cast<std::int64_t>(error.line + line_offset)},
                                             {"line", static_cast<std::int64_t>(*error.open_quote_line + line_offset)}}});
        return;
    }
    skipped.add(texts, LocalizedMessage{"import-skip-unreadable",
                                        {{"row", static_cast<std::int64_t>(error.line + line_offset)},
                                         {"detail", error.detail}}});
}

// A row whose cells are all blank, such as one of bare delimiters, is passed over without being
// counted.
void note_untitled_row(SkippedRows& skipped, const i18n::Localisation& texts, const CsvRecord& record,
                       std::size_t line_offset) {
    if (std::all_of(record.cells.begin(), record.cells.end(), [](const std::string& c) { return is_blank(c); }))
        return;
    skipped.add(texts,
                LocalizedMessage{"import-skip-no-title", {{"row", static_cast<std::int64_t>(record.line + line_offset)}}});
}

// Settles first, for each separator, whether two-digit dates start with the year, and then whether
// day or month comes first. The second step needs the first, because dates read year first have no
// say in it.
ImportLocaleHints infer_date_order(ImportLocaleHints hints, const std::vector<CsvRecord>& records,
                                   const std::vector<std::size_t>& date_columns) {
    std::vector<NumericDateGroups> candidates;
    for (const auto& record : records)
        for (std::size_t column : date_columns) {
            // Records may differ in width, so a short one has no cell in this column.
            if (column >= record.cells.size()) continue;
            auto split = split_numeric_date(trim_text(record.cells[column]));
            if (split && split->groups.groups[0].size() <= 2 && split->groups.groups[1].size() <= 2)
                candidates.push_back(split->groups);
        }
    // Returns a reference into hints, so writing through it changes the result. Takes a
    // candidate's own separator, white space included.
    auto flag_of = [&](char32_t separator) -> bool& {
        if (separator == U'/') return hints.year_first_slash;
        if (separator == U'.') return hints.year_first_dot;
        return hints.year_first_dash;  // also white space
    };
    // Expects plain digits. The groups passed in have at most two, so n cannot overflow.
    auto value = [](const std::string& digits) {
        std::int32_t n = 0;
        for (char c : digits) n = n * 10 + (c - '0');
        return n;
    };
    const domain::CivilDate today = hints.reference_date;
    for (char32_t separator : {U'/', U'-', U'.'}) {
        std::size_t near_day_month = 0, near_year_first = 0, plausible_day_month = 0, plausible_year_first = 0;
        bool not_year_first = false;
        auto near = [&](const domain::CivilDate& d) { return std::abs(domain::days_between(today, d)) <= 366; };
        auto plausible = [&](const domain::CivilDate& d) { return std::abs(d.year() - today.year()) <= 10; };
        for (const auto& c : candidates) {
            char32_t kind = c.separator == U' ' ? U'-' : c.separator;
            // Only a two-digit last group leaves the place of the year open.
            if (kind != separator || c.groups[2].size() != 2) continue;
            // With 24-05-13 and a reference date in June 2024, this reading is 24 May 2013, eleven
            // years off, and the year-first one is 13 May 2024, so only the latter is plausible.
            // day_first is still the caller's value here, as the votes come later.
            auto day_month = date_from_day_month(c, 2000 + value(c.groups[2]), hints.day_first);
            auto year_first = date_from_year_first(c);
            if (day_month) {
                near_day_month += near(*day_month);
                plausible_day_month += plausible(*day_month);
                // A middle group above 12 cannot be a month, so 05/13/24 rules out year first for
                // this separator whatever the other dates suggest.
                if (value(c.groups[1]) > 12) not_year_first = true;
            }
            if (year_first) {
                near_year_first += near(*year_first);
                plausible_year_first += plausible(*year_first);
            }
        }
        bool& flag = flag_of(separator);
        // On equal plausible counts a flag can be cleared but not set: it stays unless the
        // day-month reading lands within a year of today more often. Without candidates the counts
        // are zero and the flag keeps its value.
        if (plausible_day_month != plausible_year_first || not_year_first)
            flag = !not_year_first && plausible_year_first > plausible_day_month;
        else if (flag)
            flag = near_day_month <= near_year_first;
    }
    std::size_t day_votes = 0, month_votes = 0;
    bool dotted = false;
    for (const auto& c : candidates) {
        if (c.groups[2].size() == 2 && flag_of(c.separator)) continue;
        // Dotted dates cast no vote, since date_from_day_month tries day first for them whatever
        // the hint says.
        if (c.separator == U'.') {
            dotted = true;
            continue;
        }
        std::int32_t first = value(c.groups[0]), second = value(c.groups[1]);
        // A vote needs one group that cannot be a month: 13/05/2024 votes for day first,
        // 05/13/2024 for month first, 04/05/2024 for neither.
        if (first >= 13 && first <= 31 && second >= 1 && second <= 12) ++day_votes;
        else if (first >= 1 && first <= 12 && second >= 13 && second <= 31) ++month_votes;
    }
    // A tie with votes on both sides keeps the caller's order; with no votes at all, dotted dates
    // tip it to day first.
    if (day_votes != month_votes) hints.day_first = day_votes > month_votes;
    else if (dotted && day_votes == 0) hints.day_first = true;
    return hints;
}

// Tries the lower-cased word first and then the form fold_label gives, so entries in the later
// lists match only if spelled exactly as fold_label returns them.
StatusWordKind status_word_kind(std::string_view cell) {
    std::string word = base::to_lower(trim_text(cell));
    if (one_of(word, {"1", "true", "done", "closed", "checked", "completed"})) return StatusWordKind::completed;
    if (one_of(word, {"-1", "letgo", "let_go", "let-go", "let go", "dropped", "canceled", "cancelled"}))
        return StatusWordKind::let_go;
    if (word == "archived") return StatusWordKind::archived;
    std::string folded = fold_label(cell);
    if (one_of(folded, {"fait", "faite", "hecha", "hecho", "feita", "feito", "fertig", "termine", "terminee",
                        "erledigt", "terminada", "terminado", "concluida", "concluido", "completada", "completado",
                        "abgeschlossen"}))
        return StatusWordKind::completed;
    if (one_of(folded, {"annule", "annulee", "cancelada", "cancelado", "storniert", "abgebrochen"}))
        return StatusWordKind::let_go;
    return StatusWordKind::unknown;
}

// Returns the kind so that the caller can tell when the word was unknown and the task was left as
// it was.
StatusWordKind apply_status_word(domain::Task& task, std::string_view cell, domain::Timestamp now) {
    const auto kind = status_word_kind(cell);
    apply_status_kind(task, kind, now);
    return kind;
}

// The word carries no time, so now is recorded as the moment of completing or letting go.
// Archiving records none.
void apply_status_kind(domain::Task& task, StatusWordKind kind, domain::Timestamp now) {
    switch (kind) {
        case StatusWordKind::completed:
            task.status = domain::TaskStatus::completed;
            task.completed_at = now;
            break;
        case StatusWordKind::let_go:
            task.status = domain::TaskStatus::let_go;
            task.let_go_at = now;
            break;
        case StatusWordKind::archived: task.status = domain::TaskStatus::archived; break;
        case StatusWordKind::unknown: break;
    }
}

// Tells a task that is plainly still open from an unrecognised word, since status_word_kind
// answers unknown to both.
bool is_open_status_word(std::string_view cell) {
    return one_of(fold_label(cell),
                  {"0",         "no",         "nao",          "non",       "open",       "todo",       "nein",
                   "false",     "to do",      "ativa",        "ativo",     "offen",      "aktiv",      "active",
                   "activa",    "activo",     "aberta",       "aberto",    "ouvert",     "pending",    "abierta",
                   "abierto",   "a fazer",    "ouverte",      "a faire",   "pendente",   "active e",   "pendiente",
                   "por hacer", "incomplete", "en attente",   "ausstehend", "not started", "needsaction",
                   "zu erledigen"});
}

}  // namespace orvane::archive
