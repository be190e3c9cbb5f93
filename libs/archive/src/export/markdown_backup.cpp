/*
 * Writes a Markdown backup of the tasks and recognises its headings and marks when it is read
 * back. Active tasks go under a section for their horizon and then under their list; completed and
 * let-go ones go into a logbook, and archived ones are not written. For reading,
 * markdown_backup_headings builds a table of folded headings from each catalogue language, and
 * match_backup_heading and split_let_go_suffix compare against it. Both directions use kSections
 * and the same message ids, so a change to the written form has to be matched in the readers.
 */
#include "orvane/archive/export/markdown_backup.hpp"

#include <array>
#include <charconv>
#include <map>

#include "orvane/archive/import/dates.hpp"
#include "orvane/archive/import/labels.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/domain/time/patterns.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::archive {
namespace {

struct ViewSection {
    domain::Horizon view;
    std::string_view message_id;
};

// The order the sections are written and the headings are tabled in.
constexpr std::array<ViewSection, 5> kSections{{
    {domain::Horizon::today, "md-backup-today"},
    {domain::Horizon::upcoming, "md-backup-upcoming"},
    {domain::Horizon::later, "md-backup-later"},
    {domain::Horizon::someday, "md-backup-someday"},
    {domain::Horizon::inbox, "md-backup-inbox-section"},
}};

// A line break inside one line's text would end the item there and let the
// rest read back as a heading or another task: each break becomes a blank.
void append_on_one_line(std::string& out, std::string_view text) {
    // A carriage return and line feed together count as one break, so lines joined by the pair get
    // one blank, not two.
    while (true) {
        auto cut = text.find_first_of("\r\n");
        if (cut == std::string_view::npos) {
            out.append(text);
            return;
        }
        out.append(text.substr(0, cut));
        out.push_back(' ');
        text.remove_prefix(cut + (text.substr(cut, 2) == "\r\n" ? 2 : 1));
    }
}

void append_number(std::string& out, std::uint64_t n) {
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

// Position of the "(" of a trailing "(digits)" group, when the text has one.
std::optional<std::size_t> count_group_start(std::string_view text) {
    if (text.empty() || text.back() != ')') return std::nullopt;
    auto open = text.rfind('(');
    // At least one digit must stand between the brackets: "()" has open 0 and size 2, and 2 > 1
    // refuses it; "(5)" passes because 2 > 2 is false.
    if (open == std::string_view::npos || open + 2 > text.size() - 1) return std::nullopt;
    for (std::size_t i = open + 1; i + 1 < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    return open;
}

// The heading without its trailing count, end-trimmed; none without a count.
std::optional<std::string_view> counted_form(std::string_view trimmed) {
    // "Today (12)" gives "Today"; "Today (new)" gives nothing.
    auto open = count_group_start(trimmed);
    if (!open) return std::nullopt;
    return base::trim_white_space_end(trimmed.substr(0, *open));
}

}  // namespace

// Appends the task line, then its notes as quoted lines, then its subtasks as indented checkboxes.
// The let-go mark has to be last on the task line, because split_let_go_suffix looks for it at the
// end.
void write_backup_task_line(std::string& out, const domain::Task& task, const TagNames& tags,
                            std::string_view let_go_text, const date::time_zone* default_zone) {
    out += "- ";
    out += task.status == domain::TaskStatus::completed ? "[x]"
           : task.status == domain::TaskStatus::let_go  ? "[-]"
                                                         : "[ ]";
    out.push_back(' ');
    append_on_one_line(out, task.title);
    if (!tags.empty()) {
        for (const auto& id : task.tag_ids) {
            auto it = tags.find(id);
            // A tag id without a name is dropped here; the task itself is still written.
            if (it == tags.end()) continue;
            out += " #";
            std::size_t start = out.size();
            append_on_one_line(out, it->second);
            // Starts at the name just added, so blanks earlier in the line stay. "deep work"
            // becomes #deep-work, one word that cannot be cut at the blank.
            for (std::size_t i = start; i < out.size(); ++i)
                if (out[i] == ' ') out[i] = '-';
        }
    }
    if (task.do_date) {
        out += " @do(";
        out += domain::format_civil_date(*task.do_date);
        out.push_back(')');
    }
    if (task.due_date) {
        out += " @due(";
        // Only the calendar day is kept, so which zone is used can decide the date.
        out += domain::format_civil_date(*local_due_date(task, default_zone));
        out.push_back(')');
    }
    if (task.estimated_minutes) {
        out += " ~";
        append_number(out, *task.estimated_minutes);
        out.push_back('m');
    }
    if (task.status == domain::TaskStatus::let_go) {
        out += " *(";
        out += let_go_text;
        out += ")*";
    }
    out.push_back('\n');

    if (task.description) {
        // A lone carriage return ends a line for Markdown readers too, so it
        // cuts the notes as a line feed does.
        std::string_view rest = *task.description;
        while (!rest.empty()) {
            auto cut = rest.find_first_of("\r\n");
            std::string_view line = rest.substr(0, cut);
            if (cut == std::string_view::npos) rest = {};
            else rest.remove_prefix(cut + (rest.substr(cut, 2) == "\r\n" ? 2 : 1));
            // Lines are trimmed and blank ones left out, so indentation and paragraph gaps in the
            // notes are not kept.
            line = base::trim_white_space(line);
            if (line.empty()) continue;
            out += "  > ";
            out += line;
            out.push_back('\n');
        }
    }
    for (const auto& step : task.subtasks) {
        out += step.is_completed ? "  - [x] " : "  - [ ] ";
        append_on_one_line(out, step.title);
        out.push_back('\n');
    }
}

std::string write_markdown_backup(const i18n::Localisation& texts, std::string_view locale,
                                  std::span<const domain::Task> tasks, std::span<const domain::List> lists,
                                  std::span<const domain::Tag> tags, const date::time_zone* default_zone,
                                  const base::Clock& clock) {
    std::unordered_map<base::Uuid, std::string_view> list_names;
    list_names.reserve(lists.size());
    for (const auto& l : lists) list_names.insert_or_assign(l.id, l.name);
    TagNames tag_names;
    tag_names.reserve(tags.size());
    for (const auto& t : tags) tag_names.insert_or_assign(t.id, t.name);

    auto text = [&](std::string_view id, const i18n::MessageArgs& args = {}) {
        return texts.t_plain_in(locale, id, args);
    };
    const std::string let_go = text("md-backup-let-go");
    const std::string inbox_label = text("md-backup-inbox");

    std::string out;
    out.reserve(256 + tasks.size() * 96);
    out += "# ";
    out += text("md-backup-title");
    out += "\n\n*";
    auto now = domain::timestamp_now(clock);
    out += text("md-backup-exported-at", {{"time", domain::format_timestamp_utc(now, "%Y-%m-%d %H:%M:%S")}});
    out += "*\n\n";

    // Each task's list label, worked out once for all sections.
    std::unordered_map<base::Uuid, std::string> unknown_labels;
    // The returned views must last as long as groups uses them. They point into lists, inbox_label
    // or unknown_labels, whose elements an unordered_map does not move when it grows.
    auto label_of = [&](const domain::Task& task) -> std::string_view {
        if (!task.list_id) return inbox_label;
        if (auto it = list_names.find(*task.list_id); it != list_names.end()) return it->second;
        auto [it, fresh] = unknown_labels.try_emplace(*task.list_id);
        if (fresh) it->second = text("md-backup-unknown-list", {{"id", task.list_id->to_string()}});
        return it->second;
    };

    // Sorted by the bytes of the label, and keyed by label rather than id: two lists with the same
    // name share one heading.
    std::map<std::string_view, std::vector<const domain::Task*>> groups;
    for (const auto& section : kSections) {
        groups.clear();
        std::size_t count = 0;
        for (const auto& task : tasks) {
            if (task.status != domain::TaskStatus::active || task.horizon != section.view) continue;
            ++count;
            groups[label_of(task)].push_back(&task);
        }
        // A horizon without active tasks gets no heading.
        if (count == 0) continue;
        out += "## ";
        // Plain digits: a grouped count ("1,234", "1 234") would not read back
        // as a count, and the section would return as a list of that name.
        std::string digits;
        append_number(digits, count);
        out += text(section.message_id, {{"count", std::move(digits)}});
        out += "\n\n";
        for (const auto& [label, members] : groups) {
            out += "### ";
            append_on_one_line(out, label);
            out += "\n\n";
            for (const auto* task : members) write_backup_task_line(out, *task, tag_names, let_go, default_zone);
            out.push_back('\n');
        }
    }

    // The logbook heading is written even when there is nothing to list, with no count and no list
    // headings.
    out += "## ";
    out += text("md-backup-logbook");
    out += "\n\n";
    bool any_finished = false;
    for (const auto& task : tasks) {
        if (task.status != domain::TaskStatus::completed && task.status != domain::TaskStatus::let_go) continue;
        any_finished = true;
        write_backup_task_line(out, task, tag_names, let_go, default_zone);
    }
    if (!any_finished) {
        out += "*";
        out += text("md-backup-logbook-empty");
        out += "*\n";
    }
    return out;
}

BackupHeadings markdown_backup_headings(const i18n::Localisation& texts) {
    BackupHeadings table;
    for (const auto& language : catalog_languages(texts.environment())) {
        auto text = [&](std::string_view id, const i18n::MessageArgs& args = {}) {
            return texts.t_plain_in(language, id, args);
        };
        table.headings.push_back({fold_label(text("md-backup-title")), std::nullopt});
        table.headings.push_back({fold_label(text("md-backup-logbook")), std::nullopt});
        for (const auto& section : kSections) {
            // The number itself does not matter, since counted_form strips it: "Today (0)" is
            // stored as "Today". A translation without a trailing count is stored whole.
            std::string heading = text(section.message_id, {{"count", 0.0}});
            std::string_view trimmed = base::trim_white_space(heading);
            table.headings.push_back({fold_label(counted_form(trimmed).value_or(trimmed)), section.view});
        }
        table.let_go_texts.push_back(fold_label(text("md-backup-let-go")));
    }
    // An empty entry could match an empty heading, or an empty mark such as "*()*".
    std::erase_if(table.headings, [](const BackupHeading& h) { return h.folded.empty(); });
    std::erase_if(table.let_go_texts, [](const std::string& t) { return t.empty(); });
    return table;
}

// Level 1 and uncounted headings can only leave a section; a view needs level 2 and a trailing
// count. With Today in the table, "## Today (3)" selects the view, while "## Today" matches
// nothing and stays free for a list of that name. Entries are tried in table order and the first
// match wins.
HeadingMatch match_backup_heading(const BackupHeadings& table, int level, std::string_view text) {
    if (level > 2) return HeadingMatch::none();
    std::string_view trimmed = base::trim_white_space(text);
    auto counted = counted_form(trimmed);
    std::string whole = fold_label(trimmed);
    if (table.headings.empty()) return HeadingMatch::none();
    if (level == 1 || !counted) {
        for (const auto& h : table.headings)
            if (!h.view && h.folded == whole) return HeadingMatch::leave_section();
        return HeadingMatch::none();
    }
    // The title and logbook are compared with the count still on, because they are written without
    // one.
    std::string folded_count = fold_label(*counted);
    for (const auto& h : table.headings) {
        if (!h.view && h.folded == whole) return HeadingMatch::leave_section();
        if (h.view && h.folded == folded_count) return HeadingMatch::of(*h.view);
    }
    return HeadingMatch::none();
}

// Cuts the mark that write_backup_task_line puts at the end: "Buy milk *(let go)*" gives "Buy
// milk" and true when the table holds that text. rfind picks the last opening, so an earlier one
// inside the title stays. Without a match the text comes back as it was, trailing blanks included.
LetGoSplit split_let_go_suffix(const BackupHeadings& table, std::string_view text) {
    std::string_view trimmed = base::trim_white_space_end(text);
    if (trimmed.size() >= 2 && trimmed.ends_with(")*")) {
        std::string_view rest = trimmed.substr(0, trimmed.size() - 2);
        if (auto open = rest.rfind("*("); open != std::string_view::npos) {
            std::string mark = fold_label(rest.substr(open + 2));
            for (const auto& t : table.let_go_texts)
                if (t == mark) return {std::string(base::trim_white_space_end(rest.substr(0, open))), true};
        }
    }
    return {std::string(text), false};
}

}  // namespace orvane::archive
