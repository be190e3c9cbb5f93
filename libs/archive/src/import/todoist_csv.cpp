#include <algorithm>
#include <array>
#include <unordered_map>

#include "orvane/archive/import/amounts.hpp"
#include "orvane/archive/import/labels.hpp"
#include "orvane/archive/import/repeat_phrase.hpp"
#include "orvane/archive/import/text_decoding.hpp"
#include "orvane/archive/import/todoist.hpp"
#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::archive {
namespace {

enum Slot {
    type, title, description, priority, indent, date_cell, list, tags, id, parent, repeat, status, deadline,
    duration, duration_unit, responsible, date_language, kSlots
};

struct SlotNames {
    Slot slot;
    bool first;  // the first matching column wins, else the last
    std::array<std::string_view, 3> names;
};
// Headers are compared after upper-casing and turning '-' into '_', so names here must be upper
// case with underscores: "due-date" matches as "DUE_DATE".
constexpr SlotNames kSlotNames[] = {
    {type, false, {"TYPE"}},
    {title, true, {"TITLE", "CONTENT"}},
    {description, true, {"NOTES", "DESCRIPTION"}},
    {priority, false, {"PRIORITY"}},
    {indent, false, {"INDENT"}},
    {date_cell, true, {"DATE", "DUE_DATE"}},
    {list, true, {"LIST", "PROJECT", "PROJECT_NAME"}},
    {tags, true, {"TAGS", "LABELS"}},
    {id, true, {"ID", "TASK_ID"}},
    {parent, true, {"PARENT", "PARENT_ID"}},
    {repeat, true, {"REPEAT", "RECURRING", "RECURRENCE"}},
    {status, true, {"STATUS", "CHECKED", "IS_COMPLETED"}},
    {deadline, false, {"DEADLINE"}},
    {duration, false, {"DURATION"}},
    {duration_unit, false, {"DURATION_UNIT"}},
    {responsible, false, {"RESPONSIBLE"}},
    {date_language, false, {"DATE_LANG"}},
};

using Columns = std::array<std::optional<std::size_t>, kSlots>;

// A slot without a matching column stays empty. With Title at 0 and Content at 1, title keeps 0;
// with Priority at 2 and again at 5, priority ends at 5.
Columns find_todoist_columns(const std::vector<std::string>& header) {
    Columns columns;
    for (std::size_t c = 0; c < header.size(); ++c) {
        std::string name = base::to_upper(trim_text(header[c]));
        std::replace(name.begin(), name.end(), '-', '_');
        for (const auto& s : kSlotNames) {
            // Entries with fewer than three names are padded with empty views, so a blank header
            // would match them without the empty() test.
            if (std::find(s.names.begin(), s.names.end(), name) == s.names.end() || name.empty()) continue;
            if (!s.first || !columns[s.slot]) columns[s.slot] = c;
        }
    }
    return columns;
}

// Columns that are dropped without being listed in columns_left_out. They are compared with
// fold_label's result, so they must be spelled in that folded form.
constexpr std::array<std::string_view, 6> kKnownUnreported{"author", "deadline lang", "timezone",
                                                          "view style", "is collapsed", "order"};

// Compares digits as text, so a long number cannot overflow. "+02" loses its sign and zeros,
// leaving "2", which is above one; "01" leaves "1" and "0" leaves nothing, both false. Anything
// with a non-digit is false.
bool indent_above_one(std::string_view s) {
    if (s.starts_with('+')) s.remove_prefix(1);
    if (s.empty()) return false;
    if (!std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    s = s.substr(std::min(s.find_first_not_of('0'), s.size()));
    return s.size() > 1 || (s.size() == 1 && s[0] > '1');
}

// Note lines stay apart from the task until all rows are read, since later note rows and steps can
// still add to them.
struct TopTask {
    ImportedTask imported;
    NoteLines lines;
};

}  // namespace

base::Result<ReaderOutput, ImportError> read_todoist(i18n::Localisation& texts, std::string_view raw,
                                                     const ImportOptions& options) {
    std::string decoded;
    const std::string_view text = decoded_import_text(raw, decoded);
    ImportReading reading = import_reading(texts, options);
    std::string_view lead = trim_text_start(text);
    if (lead.starts_with('{') || lead.starts_with('[')) return read_todoist_json(text, reading, options.now);

    CsvReader reader = open_csv_reader(text);
    std::vector<std::string> header;
    // With no first record the header stays empty, so the input ends in the missing-title error
    // below.
    if (auto first = reader.next()) {
        if (!first->has_value()) return std::unexpected(ImportError::csv(first->error().detail));
        header = std::move((*first)->cells);
    }
    const Columns columns = find_todoist_columns(header);
    if (!columns[title]) return std::unexpected(ImportError::missing_title_column(header));

    ReaderOutput out;
    // All rows are read up front because both the date-order inference and the final search for
    // left-out columns look through the whole set.
    std::vector<CsvRecord> records = read_csv_records(reader, out.skipped, texts, 0);
    std::vector<std::size_t> date_columns;
    for (Slot s : {date_cell, deadline})
        if (columns[s]) date_columns.push_back(*columns[s]);
    reading.hints = infer_date_order(reading.hints, records, date_columns);
    const DueReaders readers = reading.due_readers();
    const auto* zone = options.zone;

    std::optional<std::string> current_list, current_section, latest_title;
    std::vector<TopTask> top;
    std::unordered_map<std::string, std::size_t> by_id;

    for (const auto& record : records) {
        auto cell = [&](Slot s) -> std::string_view {
            return columns[s] ? trim_text(record.cell(*columns[s])) : std::string_view();
        };
        // Dereferences the column without a check, so call it only for a slot whose cell was
        // non-empty, which proves the column exists.
        auto label = [&](Slot s) -> std::string_view { return header[*columns[s]]; };
        const std::string kind = base::to_lower(cell(type));
        const std::string_view row_title = cell(title);
        if (kind == "meta") continue;
        if (kind == "project") {
            current_list = list_name_of(trimmed_string(row_title));
            continue;
        }
        if (kind == "section") {
            current_section = row_title.empty() ? std::nullopt : std::optional<std::string>(row_title);
            continue;
        }
        if (kind == "note") {
            if (top.empty()) continue;
            TopTask& last = top.back();
            // A note after a step still goes to the top-level task, but is labelled with the
            // step's title. After task "Trip" and its step "Book hotel", the note is labelled
            // "Book hotel"; directly after "Trip" it has no label.
            std::string_view note_label = latest_title && *latest_title != last.imported.task.title
                                              ? std::string_view(*latest_title)
                                              : std::string_view();
            push_note_line(last.lines, note_label, row_title);
            continue;
        }
        if (!kind.empty() && kind != "task") {
            if (!row_title.empty())
                out.skipped.add(texts, LocalizedMessage{"import-skip-unknown-kind",
                                                        {{"row", static_cast<std::int64_t>(record.line)},
                                                         {"kind", std::string(cell(type))}}});
            continue;
        }
        if (row_title.empty()) {
            note_untitled_row(out.skipped, texts, record, 0);
            continue;
        }
        latest_title = std::string(row_title);

        std::optional<std::size_t> step_of;
        // A filled parent cell other than "0" decides alone: if its id is not that of an earlier
        // top-level row, the row becomes top-level and its indent is not consulted.
        if (auto p = cell(parent); !p.empty() && p != "0") {
            if (auto it = by_id.find(std::string(p)); it != by_id.end()) step_of = it->second;
        } else if (indent_above_one(cell(indent)) && !top.empty()) {
            // Indents 2, 3 and 4 all lead to the same last top-level task, so deeper nesting is
            // flattened to one level of steps.
            step_of = top.size() - 1;
        }

        TopTask row{new_imported_task(std::string(row_title), kTodoistCsvImporter, options.now), {}};
        domain::Task& task = row.imported.task;
        row.imported.list_name = current_list;
        // The row's own list cell beats the preceding project row, but "inbox" leaves the project
        // row's list in place.
        if (auto l = cell(list); !l.empty() && !same_ascii_case_blind(l, "inbox")) row.imported.list_name = std::string(l);
        if (current_section) row.imported.tag_names.push_back("section/" + *current_section);
        add_tag_names(row.imported.tag_names, cell(tags), "@#");
        if (auto d = cell(description); !d.empty()) task.description = std::string(d);
        if (auto s = cell(status); !s.empty()) apply_status_word(task, s, options.now);
        if (auto p = cell(priority); !p.empty()) {
            // Here 1 is the heaviest, the reverse of the JSON scale in weight_of. Text that is not
            // a whole number becomes 0 and reaches the default, which keeps it as a note line.
            switch (signed_whole(p).value_or(0)) {
                case 1: task.emotional_weight = domain::EmotionalWeight::heavy_admin; break;
                case 2: task.emotional_weight = domain::EmotionalWeight::high_energy; break;
                case 3: task.emotional_weight = domain::EmotionalWeight::medium_energy; break;
                case 4: task.emotional_weight = domain::EmotionalWeight::low_energy; break;
                default: push_note_line(row.lines, label(priority), p);
            }
        }
        const std::string_view language = cell(date_language);
        if (auto d = cell(date_cell); !d.empty()) {
            // The repeat phrase reader is tried only on text that is not a plain date. A repeat is
            // handed to read_due_string, a phrase without one gives its date and time directly,
            // and the rest goes through the date parsers.
            const bool plain = is_plain_date_text(d, reading.hints);
            std::optional<PhraseReading> phrase;
            if (!plain) phrase = read_repeat_phrase(d, language, reading.app_language, options.today);
            if (reading.repeat_text(d, task.do_date) || (phrase && phrase->repeat)) {
                read_due_string(reading.zone_day(), task, label(date_cell), d, language, row.lines, readers);
            } else if (phrase) {
                task.do_date = phrase->date;
                if (phrase->date && phrase->time_of_day)
                    task.due_date = parse_date_and_time(*phrase->date, *phrase->time_of_day, readers);
                task.scheduled_time = phrase->time_of_day;
            } else {
                if (parse_zoned_datetime(d)) {
                    read_csv_due(task, d, readers);
                } else if (auto r = parse_import_date(d, reading.hints)) {
                    if (r->time) read_csv_due(task, d, readers);
                    else task.do_date = r->date;
                }
                // Text that was neither a plain date nor a phrase is kept as a note even when a
                // parser above got a date from it.
                if (!plain) push_note_line(row.lines, label(date_cell), d);
            }
        }
        if (auto d = cell(deadline); !d.empty()) {
            auto day = parse_import_date(d, reading.hints);
            // Runs after the date cell, so a readable deadline replaces a due_date set there. If
            // the day cannot be read or has no end-of-day time, due_date is untouched and the text
            // is kept.
            if (auto due = day ? end_of_day(day->date, zone) : std::nullopt) task.due_date = due;
            else push_note_line(row.lines, label(deadline), d);
        }
        if (auto amount = cell(duration); !amount.empty() && fold_label(amount) != "none") {
            std::string_view unit = cell(duration_unit);
            const std::string folded_unit = fold_label(unit);
            const bool no_unit = unit.empty() || folded_unit == "none";
            std::optional<std::uint32_t> minutes;
            // Only a missing, "none" or minute-like unit is parsed as an estimate. An amount of
            // "2" with unit "day" becomes the note "2 day", and so does an amount the parser
            // rejects, with its own unit.
            if (no_unit || (folded_unit.size() > 2 && folded_unit.starts_with("min")))
                minutes = parse_estimate_minutes(amount, reading.hints);
            if (minutes) task.estimated_minutes = minutes;
            else push_note_line(row.lines, label(duration), std::string(amount) + " " + std::string(unit));
        }
        if (auto r = cell(responsible); !r.empty()) push_note_line(row.lines, label(responsible), r);
        if (auto r = cell(repeat); !r.empty()) {
            static constexpr std::array<std::string_view, 5> kNoRepeat{"0", "no", "none", "false", "never"};
            if (std::find(kNoRepeat.begin(), kNoRepeat.end(), fold_label(r)) == kNoRepeat.end())
                read_due_string(reading.zone_day(), task, label(repeat), r, language, row.lines, readers);
        }

        if (step_of) {
            // The reference into `top` is good only until the next push_back, so it is taken
            // afresh for each step.
            TopTask& owner = top[*step_of];
            fold_into_step(owner.imported, owner.lines, std::move(row.imported), std::move(row.lines), zone);
            continue;
        }
        if (task.horizon == domain::Horizon::inbox && (task.do_date || task.due_date))
            task.horizon = domain::Horizon::upcoming;
        // Stores the index the row is about to get, so this must come before the push_back. Steps
        // never reach this line, and a repeated id points to its latest top-level row.
        if (auto i = cell(id); !i.empty()) by_id[std::string(i)] = top.size();
        top.push_back(std::move(row));
    }

    for (auto& t : top) {
        if (append_note_lines(t.lines, t.imported.task)) ++out.kept_in_notes;
        out.tasks.push_back(std::move(t.imported));
    }
    for (std::size_t c = 0; c < header.size(); ++c) {
        if (trim_text(header[c]).empty()) continue;
        // Empty slots hold nullopt and match no index. A column that lost its slot to another of
        // the same meaning is not found here, so it is reported if some row has a value in it.
        if (std::find(columns.begin(), columns.end(), std::optional<std::size_t>(c)) != columns.end()) continue;
        if (std::find(kKnownUnreported.begin(), kKnownUnreported.end(), fold_label(header[c])) !=
            kKnownUnreported.end())
            continue;
        if (std::any_of(records.begin(), records.end(),
                        [&](const CsvRecord& r) { return !trim_text(r.cell(c)).empty(); }))
            out.columns_left_out.push_back(header[c]);
    }
    return out;
}

}  // namespace orvane::archive
