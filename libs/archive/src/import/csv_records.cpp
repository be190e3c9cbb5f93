#include "orvane/archive/import/csv_records.hpp"

#include <algorithm>
#include <initializer_list>

#include "orvane/archive/import/labels.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::archive {
namespace {

bool is_blank(std::string_view s) { return base::trim_white_space(s).empty(); }

bool one_of(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace

char sniff_csv_delimiter(std::string_view text) {
    std::string_view line;
    while (!text.empty()) {
        std::size_t end = text.find_first_of("\r\n");
        line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!is_blank(line)) break;
        line = {};
    }
    std::size_t commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        else if (quoted) continue;
        else if (c == ',') ++commas;
        else if (c == ';') ++semicolons;
        else if (c == '\t') ++tabs;
    }
    if (tabs > commas && tabs > semicolons) return '\t';
    if (semicolons > commas) return ';';
    return ',';
}

CsvReader open_csv_reader(std::string_view text) { return CsvReader(text, sniff_csv_delimiter(text)); }

std::optional<base::Result<CsvRecord, CsvReadError>> CsvReader::next() {
    // Empty lines make no record.
    while (!rest_.empty() && (rest_.front() == '\n' || rest_.front() == '\r')) {
        if (rest_.front() == '\r' && rest_.size() > 1 && rest_[1] == '\n') rest_.remove_prefix(1);
        rest_.remove_prefix(1);
        ++line_;
    }
    if (rest_.empty()) return std::nullopt;

    CsvRecord record;
    record.line = line_;
    std::string cell;
    bool quoted = false;
    bool started = false;  // the cell has a character, so a quote is literal
    std::size_t i = 0;
    auto end_cell = [&] {
        record.cells.emplace_back(base::trim_white_space(cell));
        cell.clear();
        started = false;
    };
    for (; i < rest_.size(); ++i) {
        char c = rest_[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < rest_.size() && rest_[i + 1] == '"') {
                    cell.push_back('"');
                    ++i;
                } else {
                    quoted = false;
                }
                continue;
            }
            if (c == '\n' || (c == '\r' && !(i + 1 < rest_.size() && rest_[i + 1] == '\n'))) ++line_;
            cell.push_back(c);
            continue;
        }
        if (c == '"' && !started) {
            // Only a quote that starts the cell opens a quoted cell; text
            // after the closing quote is kept, as spreadsheets write it.
            quoted = true;
            started = true;
        } else if (c == delimiter_) {
            end_cell();
        } else if (c == '\n' || c == '\r') {
            break;
        } else {
            cell.push_back(c);
            started = true;
        }
    }
    end_cell();
    // Past the line break that ended the record (a quote left open runs to
    // the end of the text and keeps what it holds).
    if (i < rest_.size()) {
        if (rest_[i] == '\r' && i + 1 < rest_.size() && rest_[i + 1] == '\n') ++i;
        ++i;
        ++line_;
    }
    rest_.remove_prefix(std::min(i, rest_.size()));

    for (std::size_t f = 0; f < record.cells.size(); ++f)
        if (!base::is_valid_utf8(record.cells[f]))
            return base::Result<CsvRecord, CsvReadError>(std::unexpected(CsvReadError{
                record.line, "invalid UTF-8 in field " + std::to_string(f + 1) + " of the record on line " +
                                 std::to_string(record.line)}));
    return base::Result<CsvRecord, CsvReadError>(std::move(record));
}

void SkippedRows::add(const i18n::Localisation& texts, LocalizedMessage reason) {
    ++count;
    if (reasons.size() >= kKeptReasons) return;
    english.push_back(render_localized_message(texts, reason, "en"));
    reasons.push_back(std::move(reason));
}

std::vector<CsvRecord> read_csv_records(CsvReader& reader, SkippedRows& skipped, const i18n::Localisation& texts,
                                        std::size_t line_offset) {
    std::vector<CsvRecord> records;
    while (auto read = reader.next()) {
        if (read->has_value()) {
            records.push_back(std::move(**read));
            continue;
        }
        const auto& error = read->error();
        skipped.add(texts, LocalizedMessage{"import-skip-unreadable",
                                            {{"row", static_cast<std::int64_t>(error.line + line_offset)},
                                             {"detail", error.detail}}});
    }
    return records;
}

void note_untitled_row(SkippedRows& skipped, const i18n::Localisation& texts, const CsvRecord& record,
                       std::size_t line_offset) {
    if (std::all_of(record.cells.begin(), record.cells.end(), [](const std::string& c) { return is_blank(c); }))
        return;
    skipped.add(texts,
                LocalizedMessage{"import-skip-no-title", {{"row", static_cast<std::int64_t>(record.line + line_offset)}}});
}

StatusWordKind status_word_kind(std::string_view cell) {
    std::string word = base::to_lower(base::trim_white_space(cell));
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
