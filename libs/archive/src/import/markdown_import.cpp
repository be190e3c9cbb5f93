/*
 * Reads a Markdown checklist into tasks. A first sweep gathers the values of the date markers, so
 * that one date order is settled before a task is read. The text is then walked line by line:
 * headings set the running list and section, a checkbox starts a task that takes both, and quotes,
 * indented text and indented checkboxes go to the task before them. Lines that find no place are
 * counted, apart from decoration and empty checkboxes.
 */
#include "orvane/archive/import/markdown_import.hpp"

#include <algorithm>
#include <limits>

#include "orvane/archive/export/markdown_backup.hpp"
#include "orvane/archive/import/amounts.hpp"
#include "orvane/archive/import/csv_records.hpp"
#include "orvane/archive/import/labels.hpp"
#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/gcc_warnings.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"

namespace orvane::archive {
namespace {

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The size check has to come first, because std::equal reads as many characters from b as a has.
bool same_ascii_case_blind(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

// A tag is accepted only when all its characters pass: "#work/home-2" is a tag, while "#c++" stays
// in the title.
bool is_tag_char(char32_t c) {
    return base::is_alphabetic(c) || base::is_numeric(c) || c == U'-' || c == U'/' || c == U'_';
}

// What one checkbox text yields; notes holds the marker values that the date fields can't carry in
// full.
struct TaskText {
    std::string title;
    std::optional<domain::Timestamp> due_date;
    std::optional<domain::CivilDate> do_date;
    std::optional<std::string> scheduled_time;
    std::optional<std::uint32_t> estimated_minutes;
    std::optional<domain::EmotionalWeight> emotional_weight;
    std::vector<std::string> tags;
    NoteLines notes;
};

// Takes the two date markers out first, as their values may contain spaces, and then sorts the
// remaining words into tags, estimate, weight and title. The first marker of each kind is taken; a
// second one stays among the words.
TaskText read_markdown_task_text(std::string_view text, const ImportLocaleHints& hints,
                                 const ImportLocaleHints& default_hints, const date::time_zone* zone) {
    TaskText out;
    // True when the fields hold all that the value says: it is blank, a zoned date and time, or a
    // date with nothing after it. Otherwise the raw value is also noted, even if a date was read
    // from it.
    auto plain = [&](std::string_view v) {
        if (trim_text(v).empty() || parse_zoned_datetime(v)) return true;
        auto r = parse_import_date(v, hints);
        return r && r->nothing_after;
    };
    auto [after_do, do_value] = take_marker_value(text, "@do(");
    if (do_value) {
        if (auto local = split_local_date_time(*do_value, hints, zone)) {
            out.do_date = local->date;
            out.scheduled_time = local->time_of_day;
        }
        if (!plain(*do_value)) push_note_line(out.notes, "@do", *do_value);
    }
    auto [rest, due_value] = take_marker_value(after_do, "@due(");
    if (due_value) {
        out.due_date = parse_import_datetime(*due_value, hints, zone);
        if (!plain(*due_value)) push_note_line(out.notes, "@due", *due_value);
    }
    std::string title;
    // A view into rest, which therefore has to live until the loop ends.
    std::string_view words = rest;
    while (!words.empty()) {
        words = trim_text_start(words);
        if (words.empty()) break;
        std::size_t end = 0;
        while (end < words.size()) {
            auto d = base::decode_utf8_at(words, end);
            if (is_text_white_space(d.scalar)) break;
            end += d.length;
        }
        std::string_view word = words.substr(0, end);
        words.remove_prefix(end);
        // Trailing punctuation is ignored for the test, so "#shop," gives the tag "shop"; a word
        // that stays in the title keeps its comma.
        std::string_view core = word;
        while (!core.empty() && (core.back() == ',' || core.back() == ';')) core.remove_suffix(1);
        bool read = false;
        if (core.size() > 1 && core.front() == '#') {
            std::string_view tag = core.substr(1);
            auto scalars = base::decode_utf8(tag);
            if (std::all_of(scalars.begin(), scalars.end(), is_tag_char)) {
                read = true;
                // The first spelling wins: "#Home #home" gives one tag, "Home".
                if (std::none_of(out.tags.begin(), out.tags.end(),
                                 [&](const std::string& t) { return same_ascii_case_blind(t, tag); }))
                    out.tags.emplace_back(tag);
            }
        } else if (core.size() > 1 && core.front() == '~') {
            std::string_view v = core.substr(1);
            // An estimate is tried before a weight, so a value that could be both is taken as
            // minutes. A later estimate or weight in the same text replaces an earlier one.
            if (auto minutes = parse_estimate_minutes(v, default_hints)) {
                out.estimated_minutes = minutes;
                read = true;
            } else if (auto weight = parse_import_weight(v)) {
                out.emotional_weight = weight;
                read = true;
            }
        } else if (core.size() > 1 && core.front() == '!') {
            if (auto weight = parse_import_weight(core.substr(1))) {
                out.emotional_weight = weight;
                read = true;
            }
        }
        if (read) continue;
        // Words are joined by one space, which closes the gaps left by markers and tags.
        if (!title.empty()) title += ' ';
        title += word;
    }
    out.title = std::string(trim_text(title));
    // A text made up of nothing but markers and tags still needs a title, so the whole text
    // serves: "#shop" gives the title "#shop" and the tag as well.
    if (out.title.empty()) out.title = std::string(trim_text(text));
    return out;
}

// A line under the previous task goes to its description.
bool append_description_line(domain::Task* previous, std::string_view line) {
    // The result says whether the line is accounted for. A blank line is, since nothing is lost;
    // text without a task above it is not, and the caller counts it.
    line = trim_text(line);
    if (line.empty()) return true;
    if (!previous) return false;
    if (previous->description) *previous->description += "\n" + std::string(line);
    else previous->description = std::string(line);
    return true;
}

}  // namespace

// Expects a line already trimmed at its start. White space between bullet and box is optional, so
// "-[x] Call" is read like "- [x] Call".
std::optional<CheckboxItem> parse_checkbox_item(std::string_view line) {
    if (line.empty() || (line[0] != '-' && line[0] != '*' && line[0] != '+')) return std::nullopt;
    std::string_view rest = trim_text_start(line.substr(1));
    // Compared by byte, so the mark must be a single ASCII character.
    if (rest.size() < 3 || rest[0] != '[' || rest[2] != ']') return std::nullopt;
    std::string_view after = rest.substr(3);
    // White space or the end must follow the box; otherwise a link such as "- [x](page)" would
    // become a task.
    if (!after.empty() && !is_text_white_space(base::decode_utf8_at(after, 0).scalar)) return std::nullopt;
    CheckboxItem item;
    switch (rest[1]) {
        case ' ': item.state = CheckboxState::open; break;
        case 'x':
        case 'X': item.state = CheckboxState::completed; break;
        case '-':
        case '~': item.state = CheckboxState::let_go; break;
        default: return std::nullopt;
    }
    item.text = trim_text(after);
    return item;
}

// Cuts out the first marker, found in any ASCII case, with its value up to the next closing
// bracket. "Pay @due( 5 May ) rent" gives the value "5 May". An empty pair of brackets gives an
// empty value, whereas a missing or unclosed marker gives none and leaves the text as it was.
std::pair<std::string, std::optional<std::string>> take_marker_value(std::string_view text, std::string_view marker) {
    auto it = std::search(text.begin(), text.end(), marker.begin(), marker.end(),
                          [](char a, char b) { return ascii_lower(a) == ascii_lower(b); });
    if (it == text.end()) return {std::string(text), std::nullopt};
    std::size_t at = static_cast<std::size_t>(it - text.begin());
    std::size_t close = text.find(')', at + marker.size());
    if (close == std::string_view::npos) return {std::string(text), std::nullopt};
    std::string value(trim_text(text.substr(at + marker.size(), close - at - marker.size())));
    // The added space keeps the words on both sides apart: "a@do(x)b" becomes "a b".
    std::string rest = std::string(text.substr(0, at)) + " " + std::string(text.substr(close + 1));
    return {std::move(rest), std::move(value)};
}

// Tells rules such as "---" and single-star emphasis such as "*Notes*" from real text, so that
// they are not reported as left out. "**bold**" does not count as decoration.
bool is_decorative_line(std::string_view line) {
    if (!line.empty() && line.find_first_not_of("*-=_") == std::string_view::npos) return true;
    return line.size() >= 3 && line.front() == '*' && line.back() == '*' && line[1] != ' ' && line[1] != '*';
}

ReaderOutput read_markdown_tasks(i18n::Localisation& texts, std::string_view text, const ImportOptions& options) {
    ReaderOutput out;
    const ImportLocaleHints default_hints = default_locale_hints(texts, options.today);
    // The date order comes from every date marker of the file.
    std::vector<CsvRecord> marker_values;
    DateMarkers markers(text);
    while (auto value = markers.next()) marker_values.push_back({0, {std::string(*value)}});
    // Settled once for the whole text, so that the same way of writing a date means the same in
    // each task.
    const ImportLocaleHints hints = infer_date_order(default_hints, marker_values, {0});
    const auto inbox_names = inbox_heading_names(texts);
    const BackupHeadings headings = markdown_backup_headings(texts);

    std::optional<std::string> list_name;
    std::optional<domain::Horizon> section;
    // Looked up afresh on each call, because adding a task can move the others in memory.
    auto previous = [&]() -> domain::Task* { return out.tasks.empty() ? nullptr : &out.tasks.back().task; };

    while (!text.empty()) {
        std::size_t cut = text.find('\n');
        // A last line without a line break is handled too: substr takes all that is left, and text
        // becomes empty.
        std::string_view raw = text.substr(0, cut);
        text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
        while (raw.ends_with('\r')) raw.remove_suffix(1);
        std::string_view line = trim_text(raw);
        if (line.empty()) continue;

        // One to three hashes followed by white space make a heading; "#shop" without the space
        // does not.
        std::size_t hashes = line.find_first_not_of('#');
        if (hashes >= 1 && hashes <= 3 && hashes != std::string_view::npos &&
            is_text_white_space(base::decode_utf8_at(line, hashes).scalar)) {
            std::string_view heading = trim_text(line.substr(hashes));
            if (heading.empty()) continue;
            auto match = match_backup_heading(headings, static_cast<int>(hashes), heading);
            // A known backup heading sets or clears the section and ends the current list. An
            // inbox heading just ends the list, and any other heading names a new list; both leave
            // the section as it is.
            if (match.kind == HeadingMatch::Kind::no_view) {
                section.reset();
                list_name.reset();
            } else if (match.kind == HeadingMatch::Kind::view) {
                section = match.view;
                list_name.reset();
            } else if (std::find(inbox_names.begin(), inbox_names.end(), fold_label(heading)) != inbox_names.end()) {
                list_name.reset();
            } else {
                list_name = std::string(heading);
            }
            continue;
        }
        if (line.front() == '>') {
            if (!append_description_line(previous(), line.substr(1))) ++out.lines_left_out;
            continue;
        }
        // Measured on the raw line, as trimming has removed the indent from line. A tab counts as
        // four, so one tab is enough to pass the limit of two.
        std::size_t indent = 0;
        for (char c : raw) {
            if (c == ' ') indent += 1;
            else if (c == '\t') indent += 4;
            else break;
        }
        auto item = parse_checkbox_item(line);
        if (!item) {
            // Without enough indent the append is not even tried, so plain text at the margin
            // never slips into a description.
            bool taken = indent >= 2 && append_description_line(previous(), line);
            if (!taken && !is_decorative_line(line)) ++out.lines_left_out;
            continue;
        }
        if (item->text.empty()) continue;
        // Deeper levels all become steps of the same task. An indented checkbox with no task above
        // it becomes a task itself.
        if (indent >= 2 && previous()) {
            domain::Task& task = *previous();
            domain::Subtask step;
            step.id = *base::Uuid::new_v4();
            step.task_id = task.id;
            step.title = std::string(item->text);
            step.is_completed = item->state == CheckboxState::completed;
            if (step.is_completed) step.completed_at = options.now;
            step.created_at = options.now;
            // The number of steps so far is the next index, so the third step gets 2; it is capped
            // before the cast to stay in range.
            step.order_index = static_cast<std::int32_t>(
                std::min<std::size_t>(task.subtasks.size(), std::numeric_limits<std::int32_t>::max()));
            task.subtasks.push_back(std::move(step));
            continue;
        }
        // Split off before the words are read, or the suffix would end up in the title. It
        // outranks the box, so a ticked item with the suffix is let go, not completed.
        LetGoSplit split = split_let_go_suffix(headings, item->text);
        TaskText read = read_markdown_task_text(split.title, hints, default_hints, options.zone);
        ImportedTask imported = new_imported_task(std::move(read.title), kMarkdownImporter, options.now);
        domain::Task& task = imported.task;
        CheckboxState state = split.let_go ? CheckboxState::let_go : item->state;
        if (state == CheckboxState::completed) {
            task.status = domain::TaskStatus::completed;
            task.completed_at = options.now;
        } else if (state == CheckboxState::let_go) {
            task.status = domain::TaskStatus::let_go;
            task.let_go_at = options.now;
        }
        task.due_date = read.due_date;
        task.do_date = read.do_date;
        task.scheduled_time = read.scheduled_time;
        task.estimated_minutes = read.estimated_minutes;
        task.emotional_weight = read.emotional_weight;
        imported.tag_names = std::move(read.tags);
        // The section decides over the dates; with neither, the horizon keeps its default.
        ORVANE_GCC12_OPTIONAL_FALSE_ALARM_BEGIN
        if (section) task.horizon = *section;
        else if (task.do_date || task.due_date) task.horizon = domain::Horizon::upcoming;
        ORVANE_GCC12_OPTIONAL_FALSE_ALARM_END
        if (append_note_lines(read.notes, task)) ++out.kept_in_notes;
        // Copied, not moved, since the tasks that follow under the same heading need it too.
        imported.list_name = list_name;
        out.tasks.push_back(std::move(imported));
    }
    return out;
}

}  // namespace orvane::archive
