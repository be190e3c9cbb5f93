/*
 * Reads a TickTick CSV backup into tasks and folds child rows into their parents as steps.
 * read_ticktick_csv finds the header below any preamble, maps its names to columns, reads the
 * records up front so that the date order can be inferred from them together, and builds a Row for
 * each titled record. merge_ticktick_subtasks runs after the last row, since a child may stand
 * before its parent. Text a field can't hold gathers in the row's note lines, which reach the task
 * once the merge is done. A header that can't be parsed or has no title column ends the import.
 */
#include <algorithm>
#include <array>
#include <set>
#include <unordered_map>

#include "orvane/archive/import/alarms.hpp"
#include "orvane/archive/import/amounts.hpp"
#include "orvane/archive/import/labels.hpp"
#include "orvane/archive/import/other_apps.hpp"
#include "orvane/archive/import/reminders.hpp"
#include "orvane/archive/import/step_lists.hpp"
#include "orvane/archive/import/text_decoding.hpp"
#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::archive {
namespace {

// The values index Columns, and kColumns sizes it, so a new column goes before kColumns and also
// needs an entry in kColumnNames.
enum Column {
    folder, list, title, tags, content, is_checklist, start_date, due_date, repeat, priority, status, created_time,
    completed_time, is_all_day, timezone, column_name, reminder, task_id, parent_id, kColumns
};

struct ColumnNames {
    Column column;
    std::array<std::string_view, 3> names;
};
// Spellings must be in lower case with spaces, because map_ticktick_columns brings header cells to
// that form before comparing. A column has room for three.
constexpr ColumnNames kColumnNames[] = {
    {folder, {"folder", "folder name"}},
    {list, {"list", "list name"}},
    {title, {"title"}},
    {tags, {"tag", "tags"}},
    {content, {"content", "notes", "description"}},
    {is_checklist, {"is checklist", "is check list"}},
    {start_date, {"start date"}},
    {due_date, {"due date"}},
    {repeat, {"repeat", "recurrence"}},
    {priority, {"priority"}},
    {status, {"status"}},
    {created_time, {"created time", "created at"}},
    {completed_time, {"completed time", "completed at"}},
    {is_all_day, {"is all day"}},
    {timezone, {"timezone", "time zone"}},
    {column_name, {"column name"}},
    {reminder, {"reminder", "reminders"}},
    {task_id, {"task id", "taskid"}},
    {parent_id, {"parent id", "parentid"}},
};

using Columns = std::array<std::optional<std::size_t>, kColumns>;

// Matches "Due_Date" and "due-date" alike as "due date". If two header cells name the same column,
// the later one wins. A column that is not found stays empty.
Columns map_ticktick_columns(const std::vector<std::string>& header) {
    Columns columns;
    for (std::size_t c = 0; c < header.size(); ++c) {
        std::string name = base::to_lower(header[c]);
        std::replace(name.begin(), name.end(), '_', ' ');
        std::replace(name.begin(), name.end(), '-', ' ');
        // Entries with fewer than three spellings leave empty slots, so a blank header cell would
        // match them without the check for an empty name.
        for (const auto& entry : kColumnNames)
            if (!name.empty() && std::find(entry.names.begin(), entry.names.end(), name) != entry.names.end())
                columns[entry.column] = c;
    }
    return columns;
}

// csv starts at the header line and is a view into the searched text. offset counts the lines
// above it and is passed along when records are read or skipped.
struct HeaderLine {
    std::string_view csv;
    std::size_t offset = 0;
};

// Looks for the first line with a cell that is exactly "title" and either a known column phrase or
// a second cell. A sentence that merely mentions a title does not pass. If no line fits, the whole
// text comes back with offset 0, so its first line is tried as the header.
HeaderLine find_ticktick_header(std::string_view text) {
    std::string_view rest = text;
    for (std::size_t line_number = 0;; ++line_number) {
        std::size_t end = rest.find('\n');
        std::string lower = base::to_lower(rest.substr(0, end));
        std::vector<std::string_view> cells;
        std::string_view line = lower;
        while (true) {
            // The delimiter is not known yet, so tabs, commas and semicolons all split. This rough
            // cut serves the search alone; the CSV reader parses the line properly later.
            std::size_t cut = line.find_first_of("\t,;");
            cells.push_back(trim_quotes(trim_text(line.substr(0, cut))));
            if (cut == std::string_view::npos) break;
            line.remove_prefix(cut + 1);
        }
        bool has_title = std::find(cells.begin(), cells.end(), "title") != cells.end();
        bool named = false;
        for (std::string_view clue : {"list name", "folder name", "is check list", "start date", "due date"})
            named = named || lower.find(clue) != std::string::npos;
        // rest is always a tail of text, so the distance between their data pointers is where this
        // line begins. Returning from text rather than lower keeps the original letter case.
        if (has_title && (named || cells.size() > 1))
            return {text.substr(static_cast<std::size_t>(rest.data() - text.data())), line_number};
        if (end == std::string_view::npos) return {text, 0};
        rest.remove_prefix(end + 1);
    }
}

// id and parent serve the merge. The note lines stay apart from the task until then, because
// folding a child may add to its owner's lines.
struct Row {
    ImportedTask imported;
    NoteLines lines;
    std::optional<std::string> id, parent;
};

bool is_open(const Row& r) { return r.imported.task.status == domain::TaskStatus::active; }

// Children join their root as steps; an open child of a finished task, and
// every row of a parent cycle, stays a task of its own.
std::vector<Row> merge_ticktick_subtasks(std::vector<Row> rows, const date::time_zone* zone) {
    std::unordered_map<std::string, std::size_t> index;
    // Should two rows share an id, the later one is found as the parent.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id) index[*rows[i].id] = i;
    // Where a climb from each row stops; a row whose climb goes round a
    // cycle is its own root. Climbs share what earlier ones found, so a long
    // chain of parents is climbed once.
    constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
    std::vector<std::size_t> root(rows.size(), kUnknown);
    std::vector<bool> into_cycle(rows.size(), false);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (root[i] != kUnknown) continue;
        std::vector<std::size_t> path;
        std::set<std::size_t> passed;
        std::size_t current = i, stop = kUnknown;
        bool cycle = false;
        while (true) {
            // An earlier climb already settled this row, so its result holds for the whole path.
            // If that row led into a cycle, the rows on this path do too.
            if (root[current] != kUnknown) {
                cycle = into_cycle[current];
                stop = root[current];
                break;
            }
            // Meeting a row twice in one climb means the parents form a loop. Without this check
            // the climb would never end.
            if (!passed.insert(current).second) {
                cycle = true;
                break;
            }
            path.push_back(current);
            const Row& r = rows[current];
            auto it = r.parent ? index.find(*r.parent) : index.end();
            // The climb stops at a row with no known parent, at one that names itself, and at an
            // open row below a finished one. With A finished, B open under A and C finished under
            // B, C climbs to B and stops there: B becomes a step owner and A stays alone.
            if (it == index.end() || it->second == current || (!is_open(rows[it->second]) && is_open(r))) {
                stop = current;
                break;
            }
            current = it->second;
        }
        // Rows on a looping climb become their own roots, including those that only lead into the
        // loop. If A and B name each other and C names A, three separate tasks remain.
        for (std::size_t row : path) {
            root[row] = cycle ? row : stop;
            into_cycle[row] = cycle;
        }
    }
    std::vector<Row> out;
    std::unordered_map<std::size_t, std::size_t> out_position;
    // Roots are placed in a pass of their own, so that each owner already has its position when a
    // child is folded in, even if the child came first in the file. The root a row points to is
    // its own root, so the lookup below finds it.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (root[i] == i) {
            out_position[i] = out.size();
            out.push_back(std::move(rows[i]));
        }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (root[i] == i) continue;
        Row& owner = out[out_position.at(root[i])];
        Row child = std::move(rows[i]);
        // The child's steps are taken out before it is folded, since a step can't hold steps. They
        // follow it as steps of the owner: with two steps there already, the child takes position
        // 2 and its own two steps get order 3 and 4.
        std::vector<domain::Subtask> own_steps = std::move(child.imported.task.subtasks);
        child.imported.task.subtasks.clear();
        // Has to be read before the child is moved away. A let-go child counts as completed here,
        // as a step has just one done flag.
        const bool done = child.imported.task.status != domain::TaskStatus::active;
        fold_into_step(owner.imported, owner.lines, std::move(child.imported), std::move(child.lines), zone);
        owner.imported.task.subtasks.back().is_completed = done;
        for (auto& step : own_steps) {
            step.task_id = owner.imported.task.id;
            step.order_index = static_cast<std::int32_t>(owner.imported.task.subtasks.size());
            owner.imported.task.subtasks.push_back(std::move(step));
        }
    }
    return out;
}

}  // namespace

base::Result<ReaderOutput, ImportError> read_ticktick_csv(i18n::Localisation& texts, std::string_view raw,
                                                          const ImportOptions& options) {
    // Backs the view when the input had to be converted, so it must live as long as text, the
    // header view and the reader that work on it.
    std::string decoded;
    const std::string_view text = decoded_import_text(raw, decoded);
    const HeaderLine found = find_ticktick_header(text);
    CsvReader reader = open_csv_reader(found.csv);
    std::vector<std::string> header;
    // Empty input yields no first record. The header then stays empty and the missing title column
    // is reported below.
    if (auto first = reader.next()) {
        if (!first->has_value()) return std::unexpected(ImportError::csv(first->error().detail));
        header = std::move((*first)->cells);
    }
    const Columns columns = map_ticktick_columns(header);
    if (!columns[title]) return std::unexpected(ImportError::missing_title_column(header));

    ReaderOutput out;
    const std::vector<CsvRecord> records = read_csv_records(reader, out.skipped, texts, found.offset);
    ImportReading reading = import_reading(texts, options);
    std::vector<std::size_t> date_columns;
    for (Column c : {start_date, due_date, created_time, completed_time})
        if (columns[c]) date_columns.push_back(*columns[c]);
    // Settled over the records of all four date columns before any row is built, so that the rows
    // are parsed under the same hints.
    reading.hints = infer_date_order(reading.hints, records, date_columns);
    const auto& hints = reading.hints;
    const auto* zone = options.zone;

    std::vector<Row> rows;
    for (const auto& record : records) {
        // An absent column and a blank cell both come out as empty text, so most fields need a
        // single test.
        auto cell = [&](Column c) -> std::string_view {
            return columns[c] ? trim_text(record.cell(*columns[c])) : std::string_view();
        };
        // Reads the column index unchecked. Call it only for a column known to exist, as after a
        // non-empty cell.
        auto label = [&](Column c) -> std::string_view { return header[*columns[c]]; };
        std::string_view row_title = cell(title);
        if (row_title.empty()) {
            note_untitled_row(out.skipped, texts, record, found.offset);
            continue;
        }
        Row row{new_imported_task(std::string(row_title), kTickTickImporter, options.now), {}, {}, {}};
        domain::Task& task = row.imported.task;
        auto& tag_names = row.imported.tag_names;
        row.imported.list_name = list_name_of(cell(list));
        {
            // The folder becomes a tag, without its leading '#' signs: "## Work" gives "Work". The
            // list column alone sets the task's list.
            std::string_view f = cell(folder);
            while (f.starts_with('#')) f.remove_prefix(1);
            f = trim_text(f);
            if (!f.empty()) tag_names.emplace_back(f);
        }
        if (auto c = cell(column_name); !c.empty()) tag_names.push_back("section/" + std::string(c));
        add_tag_names(tag_names, cell(tags));

        const std::string all_day_word = base::to_lower(cell(is_all_day));
        const bool all_day = all_day_word == "y" || all_day_word == "1" || all_day_word == "yes" || all_day_word == "true";
        // The row's own zone applies to the start, the due date and the reminders. Created and
        // completed times are read in the import's zone, which also stands in when the name is not
        // recognised.
        const date::time_zone* row_zone = zone;
        if (columns[timezone])
            if (const auto* named = resolve_time_zone(cell(timezone))) row_zone = named;

        if (columns[start_date] && record.cells.size() > *columns[start_date]) {
            std::string_view start = cell(start_date);
            if (auto local = split_local_date_time(start, hints, row_zone)) {
                task.do_date = local->date;
                // An all-day row keeps no time, and midnight is taken as no time given.
                if (!all_day && local->time_of_day && *local->time_of_day != "00:00")
                    task.scheduled_time = local->time_of_day;
            }
            if (!is_plain_date_text(start, hints)) push_note_line(row.lines, label(start_date), start);
        }
        if (auto due = cell(due_date); !due.empty()) {
            if (all_day) {
                // The date is read in the row's zone, but the day ends in the import's zone. An
                // all-day task due on 15 March is thus due until the end of 15 March where the
                // user is.
                if (auto local = split_local_date_time(due, hints, row_zone)) task.due_date = end_of_day(local->date, zone);
            } else if (auto at = parse_import_datetime(due, hints, row_zone)) {
                task.due_date = at;
            }
            if (!is_plain_date_text(due, hints)) push_note_line(row.lines, label(due_date), due);
        }
        if ((task.due_date || task.do_date) && task.horizon == domain::Horizon::inbox)
            task.horizon = domain::Horizon::upcoming;
        if (auto r = cell(repeat); !r.empty()) {
            // Needs both dates to be read already: the rule is anchored on the do date or, without
            // one, on the local due date.
            std::optional<domain::CivilDate> anchor = task.do_date ? task.do_date : local_due_date(task, zone);
            // The rrule reader is optional and goes first; repeat_text is the fallback for text it
            // does not accept. What neither understands is kept in the notes.
            std::optional<domain::RecurrenceRule> rule = reading.rrule ? reading.rrule(r, anchor) : std::nullopt;
            if (!rule) rule = reading.repeat_text(r, anchor);
            if (rule) task.recurrence_rule = std::move(rule);
            else push_note_line(row.lines, label(repeat), r);
        }
        const std::string_view status_cell = cell(status);
        if (columns[reminder]) {
            std::vector<AlarmTrigger> triggers;
            std::string_view rest = cell(reminder);
            // Splits at commas, spaces and newlines. "TRIGGER:-PT30M, TRIGGER:PT0S" gives
            // "-PT30M", an empty piece between comma and space that is skipped, and "PT0S". The
            // prefix goes because the property name is passed separately.
            while (true) {
                std::size_t cut = rest.find_first_of(", \n");
                std::string_view piece = trim_text(rest.substr(0, cut));
                while (piece.starts_with("TRIGGER:")) piece.remove_prefix(8);
                if (!piece.empty()) {
                    AlarmTrigger trigger = parse_alarm_trigger("TRIGGER", piece, row_zone);
                    if (std::holds_alternative<AlarmTrigger::None>(trigger.value))
                        push_note_line(row.lines, label(reminder), piece);
                    else
                        triggers.push_back(std::move(trigger));
                }
                if (cut == std::string_view::npos) break;
                rest.remove_prefix(cut + 1);
            }
            // Finished and let-go rows get no reminders, though their triggers were still parsed
            // above so that unreadable pieces reach the notes.
            if (status_cell != "-1" && status_cell != "1" && status_cell != "2")
                apply_alarm_reminders(task, triggers, label(reminder), zone, row.lines);
        }
        if (auto p = cell(priority); !p.empty()) {
            if (auto n = signed_whole(p)) {
                // Only 0, 1, 3 and 5 have a matching weight. Another number, such as 2, is kept in
                // the notes and the weight stays as it was.
                switch (*n) {
                    case 0: task.emotional_weight = domain::EmotionalWeight::low_energy; break;
                    case 1: task.emotional_weight = domain::EmotionalWeight::medium_energy; break;
                    case 3: task.emotional_weight = domain::EmotionalWeight::high_energy; break;
                    case 5: task.emotional_weight = domain::EmotionalWeight::heavy_admin; break;
                    default: push_note_line(row.lines, label(priority), p);
                }
            } else if (!(task.emotional_weight = parse_import_weight(p))) {
                push_note_line(row.lines, label(priority), p);
            }
        }
        if (auto created = parse_import_datetime(cell(created_time), hints, zone)) task.created_at = *created;
        const std::optional<domain::Timestamp> done_at = parse_import_datetime(cell(completed_time), hints, zone);
        // The status alone finishes a task; a completed time without one changes nothing. If the
        // status says finished but the time can't be read, the import time is used.
        if (columns[status]) {
            if (status_cell == "1" || status_cell == "2") {
                task.status = domain::TaskStatus::completed;
                task.completed_at = done_at.value_or(options.now);
            } else if (status_cell == "-1") {
                task.status = domain::TaskStatus::let_go;
                task.let_go_at = done_at.value_or(options.now);
            }
        }
        const std::string checklist_word = base::to_lower(cell(is_checklist));
        const bool checklist = checklist_word == "y" || checklist_word == "true";
        if (auto c = cell(content); !c.empty()) {
            // Step lines found in the text win, and what remains becomes the description.
            // Otherwise a checklist row is split into one step per line, and other content is kept
            // whole as the description.
            StepLines steps = parse_step_lines(task.id, c, options.now);
            if (!steps.steps.empty()) {
                task.subtasks = std::move(steps.steps);
                task.description = std::move(steps.rest);
            } else if (checklist) {
                std::string_view lines = c;
                while (true) {
                    std::size_t cut = lines.find('\n');
                    std::string_view line = lines.substr(0, cut);
                    if (line.ends_with('\r')) line.remove_suffix(1);
                    line = trim_text(line);
                    // Blank lines are dropped before the order is taken from the list size, so the
                    // numbering has no gaps: "Milk\r\n\r\nEggs" gives Milk at 0 and Eggs at 1.
                    if (!line.empty()) {
                        domain::Subtask step;
                        step.id = *base::Uuid::new_v4();
                        step.task_id = task.id;
                        step.title = std::string(line);
                        step.created_at = options.now;
                        step.order_index = static_cast<std::int32_t>(task.subtasks.size());
                        task.subtasks.push_back(std::move(step));
                    }
                    if (cut == std::string_view::npos) break;
                    lines.remove_prefix(cut + 1);
                }
            } else {
                task.description = std::string(c);
            }
        }
        if (auto i = cell(task_id); !i.empty()) row.id = std::string(i);
        if (auto p = cell(parent_id); !p.empty()) row.parent = std::string(p);
        rows.push_back(std::move(row));
    }

    // Notes are written after the merge because folding passes child lines to the owner. Writing
    // them earlier would miss those.
    for (auto& row : merge_ticktick_subtasks(std::move(rows), zone)) {
        if (append_note_lines(row.lines, row.imported.task)) ++out.kept_in_notes;
        out.tasks.push_back(std::move(row.imported));
    }
    static constexpr std::array<std::string_view, 5> kUnread{"kind", "order", "view mode", "column order", "is floating"};
    for (std::size_t c = 0; c < header.size(); ++c) {
        std::string_view h = trim_text(header[c]);
        // Skips columns in use. When a name occurs twice, the earlier column was displaced in the
        // map, so it passes this test and is reported if it holds data.
        if (h.empty() || std::find(columns.begin(), columns.end(), std::optional<std::size_t>(c)) != columns.end())
            continue;
        if (std::find(kUnread.begin(), kUnread.end(), fold_label(h)) != kUnread.end()) continue;
        // A column counts as left out only if at least one record has text in it, so an unused
        // blank column is not reported.
        if (std::any_of(records.begin(), records.end(),
                        [&](const CsvRecord& r) { return !trim_text(r.cell(c)).empty(); }))
            out.columns_left_out.emplace_back(h);
    }
    return out;
}

}  // namespace orvane::archive
