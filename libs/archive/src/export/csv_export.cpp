/*
 * Writes tasks as CSV text with a translated header row and one record per task. Lists and tags
 * are first indexed by id, then each task's cells go through a RecordWriter that appends to the
 * output string and handles commas and quoting. User and translated text goes through guarded,
 * which may add an apostrophe, while fixed words, dates and numbers go through field. The finished
 * text is checked as UTF-8 once, and a failure discards the whole export.
 */
#include "orvane/archive/export/csv_export.hpp"

#include <array>
#include <charconv>
#include <unordered_map>

#include "orvane/archive/import/labels.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::archive {
namespace {

// The order here must match the order of the cells in write_csv_export, as nothing else ties a
// heading to its column.
constexpr std::array<std::string_view, 12> kHeaderIds{
    "csv-header-list",     "csv-header-title",     "csv-header-description",       "csv-header-status",
    "csv-header-horizon",  "csv-header-do-date",   "csv-header-due-date",          "csv-header-priority",
    "csv-header-estimated-minutes", "csv-header-tags", "csv-header-subtasks", "csv-header-completed-at"};

// Fixed English words whatever the locale; only the header row is translated.
std::string_view status_word(domain::TaskStatus s) {
    switch (s) {
        case domain::TaskStatus::active: return "Active";
        case domain::TaskStatus::completed: return "Completed";
        case domain::TaskStatus::let_go: return "LetGo";
        case domain::TaskStatus::archived: return "Archived";
    }
    return "Active";
}

std::string_view horizon_word(domain::Horizon h) {
    switch (h) {
        case domain::Horizon::inbox: return "Inbox";
        case domain::Horizon::today: return "Today";
        case domain::Horizon::upcoming: return "Upcoming";
        case domain::Horizon::later: return "Later";
        case domain::Horizon::someday: return "Someday";
    }
    return "Inbox";
}

std::string_view weight_word(domain::EmotionalWeight w) {
    switch (w) {
        case domain::EmotionalWeight::quick_win: return "QuickWin";
        case domain::EmotionalWeight::low_energy: return "LowEnergy";
        case domain::EmotionalWeight::medium_energy: return "MediumEnergy";
        case domain::EmotionalWeight::high_energy: return "HighEnergy";
        case domain::EmotionalWeight::heavy_admin: return "HeavyAdmin";
    }
    return "";
}

// Keeps a reference to the output string, so the string must outlive it. count_ is the number of
// cells so far in the current record, and end() must close each record or the next one begins with
// a comma.
class RecordWriter {
public:
    explicit RecordWriter(std::string& out) : out_(out) {}

    void field(std::string_view text) { write(text, false); }
    void guarded(std::string_view text) { write(text, needs_formula_guard(text)); }
    void end() {
        out_.push_back('\n');
        count_ = 0;
    }

private:
    // A comma, a quote or a line break makes the cell quoted, and inner quotes are doubled: a "b",
    // c becomes "a ""b"", c". The apostrophe goes inside the opening quote so that it is the first
    // character of the cell's value.
    void write(std::string_view text, bool apostrophe) {
        if (count_++ > 0) out_.push_back(',');
        bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos;
        if (quoted) out_.push_back('"');
        if (apostrophe) out_.push_back('\'');
        if (!quoted) {
            out_.append(text);
            return;
        }
        for (char c : text) {
            if (c == '"') out_.push_back('"');
            out_.push_back(c);
        }
        out_.push_back('"');
    }

    std::string& out_;
    int count_ = 0;
};

// The names are views into records, which must stay alive while the map is used. A repeated id
// keeps the later name.
template <class Record>
std::unordered_map<base::Uuid, std::string_view> names_by_id(std::span<const Record> records) {
    std::unordered_map<base::Uuid, std::string_view> names;
    names.reserve(records.size());
    for (const auto& r : records) names.insert_or_assign(r.id, r.name);
    return names;
}

}  // namespace

base::Result<std::string, CsvExportError> write_csv_export(const i18n::Localisation& texts, std::string_view locale,
                                                           std::span<const domain::Task> tasks,
                                                           std::span<const domain::List> lists,
                                                           std::span<const domain::Tag> tags) {
    const auto list_names = names_by_id(lists);
    const auto tag_names = names_by_id(tags);

    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding.
    std::string out = "\xEF\xBB\xBF";
    out.reserve(64 + tasks.size() * 160);
    RecordWriter row(out);
    for (auto id : kHeaderIds) row.guarded(texts.t_plain_in(locale, id));
    row.end();

    std::string cell;
    for (const auto& task : tasks) {
        // No list gives an empty cell, while an id missing from lists is written out itself, so
        // the reference is not lost.
        if (!task.list_id) {
            row.field("");
        } else if (auto it = list_names.find(*task.list_id); it != list_names.end()) {
            row.guarded(it->second);
        } else {
            row.guarded(task.list_id->to_string());
        }
        row.guarded(task.title);
        row.guarded(task.description.value_or(""));
        row.field(status_word(task.status));
        row.field(horizon_word(task.horizon));
        row.field(task.do_date ? domain::format_civil_date(*task.do_date) : "");
        row.field(task.due_date ? domain::format_timestamp_rfc3339(*task.due_date) : "");
        row.field(task.emotional_weight ? weight_word(*task.emotional_weight) : "");
        if (task.estimated_minutes) {
            char digits[16];
            auto end = std::to_chars(digits, digits + sizeof digits, *task.estimated_minutes).ptr;
            row.field(std::string_view(digits, end - digits));
        } else {
            row.field("");
        }

        // The buffer is shared by two columns and has to be cleared for each. Two tags come out as
        // "a, b", which write then quotes because of the comma.
        cell.clear();
        for (std::size_t i = 0; i < task.tag_ids.size(); ++i) {
            if (i > 0) cell += ", ";
            if (auto it = tag_names.find(task.tag_ids[i]); it != tag_names.end()) cell += it->second;
            else cell += task.tag_ids[i].to_string();
        }
        row.guarded(cell);

        cell.clear();
        for (std::size_t i = 0; i < task.subtasks.size(); ++i) {
            if (i > 0) cell += " | ";
            cell += task.subtasks[i].is_completed ? "[x] " : "[ ] ";
            cell += task.subtasks[i].title;
        }
        row.guarded(cell);

        // One column serves both endings: the completion time if there is one, otherwise the time
        // the task was let go.
        const auto& finished = task.completed_at ? task.completed_at : task.let_go_at;
        row.field(finished ? domain::format_timestamp_rfc3339(*finished) : "");
        row.end();
    }
    if (!base::is_valid_utf8(out)) return std::unexpected(CsvExportError::invalid_utf8());
    return out;
}

}  // namespace orvane::archive
