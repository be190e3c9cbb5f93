/*
 * Reads a CSV file into tasks, finding its columns by their header words and keeping cells it
 * cannot fully use as note lines on the task. The header is matched first; then, if there is a
 * date column, the rows are loaded together to settle the order of day and month, and otherwise
 * they are streamed. Both ways end in take_row, which makes one task from each titled row and
 * shares the caches of repeated words and dates. After the last row, columns that held something
 * but matched no field are reported as left out.
 */
#include "orvane/archive/import/generic_csv.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include "orvane/archive/import/amounts.hpp"
#include "orvane/archive/import/header_match.hpp"
#include "orvane/archive/import/labels.hpp"
#include "orvane/archive/import/step_lists.hpp"
#include "orvane/archive/import/text_decoding.hpp"
#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::archive {
namespace {

using F = CsvField;

// Our CSV export puts an apostrophe before a cell a spreadsheet would run.
std::string_view without_formula_guard(std::string_view cell) {
    // The apostrophe goes only when the text after it would need the guard, so one that belongs to
    // the words stays.
    if (cell.size() >= 2 && cell[0] == '\'' && needs_formula_guard(cell.substr(1))) cell.remove_prefix(1);
    return cell;
}

// Folds only A to Z: "Work" equals "work", while "É" and "é" stay different.
bool same_ascii_case_blind(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

// Answers kept by cell text, up to a bound so that a file of distinct
// words costs no more than reading them afresh.
template <class Answer>
class Remembered {
public:
    // compute runs only when the word has no stored answer. It must depend on nothing but the word
    // and on settings that stay fixed for the file, because later rows get the stored answer
    // unasked.
    template <class Compute>
    Answer get(std::string_view word, Compute compute) {
        if (auto it = answers_.find(word); it != answers_.end()) return it->second;
        Answer answer = compute();
        // Once the map is full, stored words still answer from it and new ones are computed each
        // time.
        if (answers_.size() < kMost) answers_.emplace(std::string(word), answer);
        return answer;
    }

private:
    static constexpr std::size_t kMost = 1024;
    // The transparent comparator lets find take a string_view, so a hit builds no string.
    std::map<std::string, Answer, std::less<>> answers_;
};

std::optional<domain::Horizon> horizon_word_kind(std::string_view cell) {
    std::string word = base::to_lower(trim_text(cell));
    if (word == "today" || word == "evening") return domain::Horizon::today;
    if (word == "upcoming") return domain::Horizon::upcoming;
    if (word == "anytime" || word == "later") return domain::Horizon::later;
    if (word == "someday") return domain::Horizon::someday;
    return std::nullopt;
}

// A due instant at 23:59:59 local time counts as a day without a time of its own. The civil time
// is dereferenced unchecked because 23:59:59 is in range.
bool is_local_end_of_day(domain::Timestamp due, const date::time_zone* zone) {
    return domain::civil_in_zone(due, zone).time == *domain::new_civil_time(23, 59, 59);
}

}  // namespace

base::Result<ReaderOutput, ImportError> read_generic_csv(i18n::Localisation& texts, std::string_view raw,
                                                         const ImportOptions& options) {
    std::string decoded;
    // The returned view may point into decoded, which therefore has to live as long as text is in
    // use.
    const std::string_view text = decoded_import_text(raw, decoded);
    CsvReader reader = open_csv_reader(text);
    std::vector<std::string> header;
    // With no first record the header stays empty, so no title column is found and the import ends
    // with that error.
    if (auto first = reader.next()) {
        // An unreadable header ends the import, whereas an unreadable row further down is only
        // counted as skipped.
        if (!first->has_value()) return std::unexpected(ImportError::csv(first->error().detail));
        header = std::move((*first)->cells);
    }
    const HeaderMatch match = match_csv_header(texts, header);
    if (!match[F::title]) return std::unexpected(ImportError::missing_title_column(header));

    ReaderOutput out;
    ImportLocaleHints hints = default_locale_hints(texts, options.today);
    // Semicolons go with decimal commas, so "1,5" is one and a half, and with the day before the
    // month. For dates this is the starting point given to infer_date_order below.
    if (reader.delimiter() == ';') hints.decimal_comma = hints.day_first = true;
    std::vector<std::size_t> date_columns;
    for (F f : {F::do_date, F::due_date, F::completed_at})
        if (match[f]) date_columns.push_back(*match[f]);
    // The order of the file's dates is judged from all of them before any
    // row is read; a file without dates is read row by row instead, so its
    // rows are never all held at once.
    std::vector<CsvRecord> records;
    if (!date_columns.empty()) {
        records = read_csv_records(reader, out.skipped, texts, 0);
        // The hints must be final before the caches below get their first entry: the lambdas see
        // hints by reference, but an answer once stored is not worked out again.
        hints = infer_date_order(hints, records, date_columns);
    }
    const std::vector<std::string> inbox_names = inbox_heading_names(texts);
    // List and status columns repeat a few words down the whole file, and
    // folding a word is costly, so each word's answer is kept for the file.
    Remembered<bool> inbox_words;
    auto is_inbox_name = [&](std::string_view s) {
        return inbox_words.get(s, [&] {
            return std::find(inbox_names.begin(), inbox_names.end(), fold_label(s)) != inbox_names.end();
        });
    };
    Remembered<std::pair<StatusWordKind, bool>> status_words;  // the kind, and whether it says "open"
    const auto* zone = options.zone;
    // Date columns repeat their days too, and the order is fixed for the
    // file by now, so each date text is read once.
    Remembered<std::optional<LocalDateAndTime>> local_splits;
    // One date text has several answers (its instant, its local split, its time of day, whether it
    // is plain), hence a cache for each.
    Remembered<std::optional<domain::Timestamp>> instants;
    Remembered<std::optional<std::string>> times_of_day;
    Remembered<bool> plain_dates;
    auto instant_of = [&](std::string_view v) {
        return instants.get(v, [&] { return parse_import_datetime(v, hints, zone); });
    };

    // Which columns hold anything is judged as the rows go, so that each
    // row's cells can be let go once its task is made.
    std::vector<bool> column_used(header.size(), false);
    base::UuidBlock ids;
    const ImportStamp stamp = import_stamp(kGenericCsvImporter, options.now);
    // Rows without a title count after the unreadable ones, however the
    // rows are read.
    SkippedRows untitled;
    // A row ends at a line break or the end, so this is room enough; pages
    // reserved and never written cost nothing.
    out.tasks.reserve(records.empty()
                          ? static_cast<std::size_t>(std::ranges::count(text, '\n') + std::ranges::count(text, '\r')) + 1
                          : records.size());
    auto take_row = [&](CsvRecord& record) {
        // Done before the title check, so a column filled only in untitled rows still counts as
        // used.
        for (std::size_t c = 0; c < column_used.size(); ++c)
            if (!column_used[c] && !trim_text(record.cell(c)).empty()) column_used[c] = true;
        // A missing column and a blank cell both give an empty view, so the blocks below need one
        // test for both. The view points into record, which must stay unchanged until the row is
        // done.
        auto cell = [&](F f) -> std::string_view {
            return match[f] ? trim_text(record.cell(*match[f])) : std::string_view();
        };
        NoteLines notes;
        // Call it only for a field whose cell was not empty. That proves the column was matched,
        // which the unchecked dereference relies on.
        auto note = [&](F f, std::string_view value) { push_note_line(notes, header[*match[f]], value); };
        // Tells whether the date is all the cell says. It is false for a cell that cannot be read
        // and for one with words after the date; such a cell is noted even though its date may
        // have been used.
        auto is_plain = [&](std::string_view v) {
            return plain_dates.get(v, [&] {
                if (parse_zoned_datetime(v)) return true;
                auto r = parse_import_date(v, hints);
                return r && r->nothing_after;
            });
        };

        std::string_view title = trim_text(without_formula_guard(cell(F::title)));
        if (title.empty()) {
            note_untitled_row(untitled, texts, record, 0);
            return;
        }
        // The reference holds for the whole row, since nothing more is added to out.tasks before
        // the next call.
        ImportedTask& imported = add_imported_task(out.tasks, ids, std::string(title), stamp);
        domain::Task& task = imported.task;

        // A name that means the inbox leaves list_name unset, so no list of that name is asked
        // for.
        if (auto list = trim_text(without_formula_guard(cell(F::list))); !list.empty())
            if (!is_inbox_name(list)) imported.list_name = std::string(list);
        if (auto d = trim_text(without_formula_guard(cell(F::description))); !d.empty())
            task.description = std::string(d);

        if (auto status = cell(F::status); !status.empty()) {
            // A word for "open" has no kind of its own. The second value sets it apart from a word
            // nobody knows, which is the only sort that gets a note.
            const auto [kind, open] = status_words.get(status, [&] {
                const StatusWordKind k = status_word_kind(status);
                return std::pair{k, k == StatusWordKind::unknown && is_open_status_word(status)};
            });
            apply_status_kind(task, kind, options.now);
            if (kind == StatusWordKind::unknown && !open) note(F::status, status);
        }
        if (auto done = cell(F::completed_at); !done.empty()) {
            if (auto at = instant_of(done)) {
                // Relies on the status having been applied above: the same date says when a task
                // was let go or when it was completed.
                if (task.status == domain::TaskStatus::let_go) {
                    task.let_go_at = at;
                } else {
                    task.completed_at = at;
                    // A completion date marks the task completed only in a file without a status
                    // column; where there is one, its word stands.
                    if (!match[F::status]) task.status = domain::TaskStatus::completed;
                }
            } else {
                note(F::completed_at, done);
            }
        }
        if (auto horizon = cell(F::horizon); !horizon.empty()) {
            // An inbox name leaves the horizon as it is and needs no note.
            if (auto h = horizon_word_kind(horizon)) task.horizon = *h;
            else if (!is_inbox_name(horizon)) note(F::horizon, horizon);
        }
        if (auto when = cell(F::do_date); !when.empty()) {
            if (auto local = local_splits.get(when, [&] { return split_local_date_time(when, hints, zone); })) {
                task.do_date = local->date;
                // Midnight is taken as a date written with an empty time, so "00:00" sets the day
                // and no scheduled time.
                if (local->time_of_day && *local->time_of_day != "00:00") task.scheduled_time = local->time_of_day;
                // A dated task leaves the inbox only if the file has no horizon column to say
                // otherwise.
                if (!match[F::horizon] && task.horizon == domain::Horizon::inbox)
                    task.horizon = domain::Horizon::upcoming;
            }
            // Stands outside the block above so that cells read in part are noted as well as cells
            // not read at all.
            if (!is_plain(when)) note(F::do_date, when);
        }
        if (auto due = cell(F::due_date); !due.empty()) {
            task.due_date = instant_of(due);
            // A time from the do date wins. Otherwise a due time of 14:30 becomes the scheduled
            // time, while an end of day gives none.
            if (!task.scheduled_time && task.due_date && !is_local_end_of_day(*task.due_date, zone))
                task.scheduled_time =
                    times_of_day.get(due, [&] { return local_time_of_day_text(due, hints, zone); });
            if (!is_plain(due)) note(F::due_date, due);
        }
        if (auto priority = cell(F::priority); !priority.empty()) {
            task.emotional_weight = parse_import_weight(priority);
            if (!task.emotional_weight) note(F::priority, priority);
        }
        if (auto estimate = cell(F::estimated_minutes); !estimate.empty()) {
            task.estimated_minutes = parse_estimate_minutes(estimate, hints);
            if (!task.estimated_minutes) note(F::estimated_minutes, estimate);
        }
        if (auto tags = without_formula_guard(cell(F::tags)); !tags.empty()) {
            while (!tags.empty()) {
                // Cuts at either separator and keeps the first spelling of a tag: "#home;
                // Work,work" gives "home" and "Work".
                std::size_t cut = tags.find_first_of(";,");
                std::string_view piece = trim_text(tags.substr(0, cut));
                while (piece.starts_with('#')) piece.remove_prefix(1);
                // Trimmed again because "# home" has a space left once the sign is gone.
                piece = trim_text(piece);
                if (!piece.empty() &&
                    std::none_of(imported.tag_names.begin(), imported.tag_names.end(),
                                 [&](const std::string& t) { return same_ascii_case_blind(t, piece); }))
                    imported.tag_names.emplace_back(piece);
                // This was the last piece. Going on would add 1 to npos, which wraps to 0 and
                // removes nothing.
                if (cut == std::string_view::npos) break;
                tags.remove_prefix(cut + 1);
            }
        }
        if (auto steps = without_formula_guard(cell(F::subtasks)); !trim_text(steps).empty()) {
            task.subtasks = parse_step_text(ids, task.id, steps, options.now);
            if (task.subtasks.empty()) note(F::subtasks, steps);
        }
        // Counts tasks with something kept, not lines. It comes last so that the notes of every
        // field above are in.
        if (append_note_lines(notes, task)) ++out.kept_in_notes;
    };
    if (date_columns.empty()) {
        CsvRecord row;
        // One record is reused for each row, so take_row must copy what it keeps.
        while (auto read = reader.next_into(row)) {
            if (*read) take_row(row);
            else note_unreadable_row(out.skipped, texts, read->error(), 0);
        }
    } else {
        // Each row's cells are let go once its task is made.
        for (auto& record : records) {
            take_row(record);
            // Swapping with an empty vector gives the memory back; clear() would keep the
            // capacity.
            std::vector<std::string>().swap(record.cells);
        }
    }
    out.skipped.add_all(std::move(untitled));

    for (std::size_t c = 0; c < header.size(); ++c) {
        if (trim_text(header[c]).empty()) continue;
        // Unmatched fields hold an empty optional, which never equals a column number.
        if (std::find(match.columns.begin(), match.columns.end(), std::optional<std::size_t>(c)) !=
            match.columns.end())
            continue;
        if (fold_label(header[c]) == "id") continue;
        if (column_used[c]) out.columns_left_out.push_back(header[c]);
    }
    return out;
}

}  // namespace orvane::archive
