/*
 * Turns raw import text into a ParsedImport. resolve_import_format picks a format key from the
 * source name or, failing that, from the content, and parse_import runs the reader for that key.
 * Archives go through read_archive, which can carry lists, tags, groups and a completion log; the
 * other formats give a ReaderOutput that finish_reader_output completes and turns into warnings.
 * Both paths shorten oversized text with cut_to_fit before the result is returned.
 */
#include "orvane/archive/import/parse_import.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "orvane/archive/import/apple_reminders.hpp"
#include "orvane/archive/import/dates.hpp"
#include "orvane/archive/import/format_clues.hpp"
#include "orvane/archive/import/generic_csv.hpp"
#include "orvane/archive/import/markdown_import.hpp"
#include "orvane/archive/import/other_apps.hpp"
#include "orvane/archive/import/white_space.hpp"
#include "orvane/archive/lossless_archive.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/domain/notes_cap.hpp"

namespace orvane::archive {
namespace {

// The mark has to go before detection, or the test for a leading "{" or "[" would fail. Text
// without it passes unchanged, so parse_import and the functions it calls can each strip it.
std::string_view without_bom(std::string_view s) {
    if (s.starts_with("\xEF\xBB\xBF")) s.remove_prefix(3);
    return s;
}

// At most `n` scalars from the start.
std::string_view first_chars(std::string_view s, std::size_t n) { return base::truncate_scalars(s, n); }

// `name` is a spelling a caller may give, `key` the format it selects.
struct SourceName {
    std::string_view name, key;
};
// Names must be lower case, because resolve_import_format lowers the given name before comparing.
// "json" and "csv" are not listed, since for them the content also has a say.
constexpr SourceName kSourceNames[] = {
    {"orvane", "orvane"},          {"orvane_json", "orvane"},       {"archive", "orvane"},
    {"lossless", "orvane"},        {"todoist", "todoist"},          {"todoist_csv", "todoist"},
    {"todoist_json", "todoist"},   {"things", "things3"},           {"things3", "things3"},
    {"things_3", "things3"},       {"ticktick", "ticktick"},        {"ticktick_csv", "ticktick"},
    {"markdown", "markdown"},      {"md", "markdown"},              {"obsidian", "markdown"},
    {"checklist", "markdown"},     {"google", "google_tasks"},      {"gtasks", "google_tasks"},
    {"google_tasks", "google_tasks"}, {"apple", "apple_reminders"}, {"vtodo", "apple_reminders"},
    {"ics", "apple_reminders"},    {"reminders", "apple_reminders"}, {"apple_reminders", "apple_reminders"},
    {"generic", "csv"},            {"generic_csv", "csv"},
};

// Notes, a title, a step or a list's or group's name past what it may hold
// (it could never sync) are cut rather than the task left out: the rest of
// the row still comes in, and a warning says so.
struct Cuts {
    // A task counts once, however many of its parts were cut.
    std::size_t tasks = 0;
    std::size_t list_names = 0;  // names as cut, each once
    std::size_t group_names = 0;
};

// Cut after its outer white space, so that the name kept is the one cut;
// true when it was.
bool fit_name(std::string& name, std::size_t most) {
    const auto trimmed = trim_text(name);
    // A scalar takes at least one byte, so a name of no more than `most` bytes fits without
    // counting. A name that fits is left untouched, outer white space included.
    if (trimmed.size() <= most || base::count_scalars(trimmed) <= most) return false;
    name = std::string(base::truncate_scalars(trimmed, most));
    return true;
}

// Shortens everything in place and reports how much was cut. Lists and the list names on tasks go
// through the same cut, so a task still names its list afterwards, and the shared set counts that
// name once.
Cuts cut_to_fit(std::vector<ImportedTask>& tasks, std::vector<domain::List>& lists,
                std::vector<domain::ListGroup>& groups) {
    Cuts cuts;
    std::set<std::string> names, group_names;
    const auto fit_list_name = [&](std::string& name) {
        if (fit_name(name, domain::kMaxListNameChars)) names.insert(name);
    };
    for (auto& list : lists) fit_list_name(list.name);
    for (auto& group : groups)
        if (fit_name(group.name, domain::kMaxGroupNameChars)) group_names.insert(group.name);
    cuts.group_names = group_names.size();
    for (auto& imported : tasks) {
        auto& notes = imported.task.description;
        auto& title = imported.task.title;
        const bool long_notes = notes && domain::notes_too_long(*notes);
        const bool long_title = domain::title_too_long(title);
        // truncate_scalars returns a prefix, so its byte size is where to resize. The cut falls
        // between scalars and never splits a UTF-8 sequence.
        if (long_notes) notes->resize(base::truncate_scalars(*notes, domain::kMaxNotesChars).size());
        if (long_title) title.resize(base::truncate_scalars(title, domain::kMaxTitleChars).size());
        bool long_step = false;
        for (auto& step : imported.task.subtasks) {
            if (!domain::step_too_long(step.title)) continue;
            step.title.resize(base::truncate_scalars(step.title, domain::kMaxStepChars).size());
            long_step = true;
        }
        // The three flags combine to 0 or 1, which keeps this a count of tasks and not of cuts.
        cuts.tasks += long_notes || long_title || long_step;
        if (imported.list_name) fit_list_name(*imported.list_name);
    }
    cuts.list_names = names.size();
    return cuts;
}

// A zero count adds no warning, so an import where everything fitted stays silent.
void warn_cut(ParsedImport& parsed, const Cuts& cuts) {
    if (cuts.tasks > 0)
        parsed.warnings.push_back({"import-warning-cut-to-fit", {{"count", static_cast<std::int64_t>(cuts.tasks)}}});
    if (cuts.list_names > 0)
        parsed.warnings.push_back(
            {"import-warning-list-names-cut", {{"count", static_cast<std::int64_t>(cuts.list_names)}}});
    if (cuts.group_names > 0)
        parsed.warnings.push_back(
            {"import-warning-group-names-cut", {{"count", static_cast<std::int64_t>(cuts.group_names)}}});
}

// Tries the lossless form first. If that fails, read_archive_json gets the same text, and its
// error is the one the caller sees. The second path fills in tasks only and does not set
// is_lossless.
base::Result<ParsedImport, ImportError> read_archive(std::string_view content) {
    ParsedImport parsed;
    parsed.format_key = "orvane";
    if (auto archive = parse_lossless_archive(content)) {
        // Tasks refer to lists and tags by id, while ImportedTask carries names. These maps copy
        // the names, and are built before the lists and tags are moved out below.
        std::map<base::Uuid, std::string> list_names, tag_names;
        for (const auto& l : archive->lists) list_names.emplace(l.id, l.name);
        for (const auto& t : archive->tags) tag_names.emplace(t.id, t.name);
        for (auto& task : archive->tasks) {
            ImportedTask imported;
            // An id that matches no list in the archive leaves the list name unset; an unmatched
            // tag id is skipped in the same way.
            if (task.list_id)
                if (auto it = list_names.find(*task.list_id); it != list_names.end()) imported.list_name = it->second;
            for (const auto& id : task.tag_ids)
                if (auto it = tag_names.find(id); it != tag_names.end()) imported.tag_names.push_back(it->second);
            // Moved only after list_id and tag_ids have been read from it.
            imported.task = std::move(task);
            parsed.tasks.push_back(std::move(imported));
        }
        parsed.lists = std::move(archive->lists);
        parsed.tags = std::move(archive->tags);
        parsed.completion_log = std::move(archive->completion_log);
        parsed.members = std::move(archive->members);
        parsed.list_groups = std::move(archive->list_groups);
        parsed.is_lossless = true;
        // Runs once the names have been copied onto the tasks, so that both copies are cut alike.
        warn_cut(parsed, cut_to_fit(parsed.tasks, parsed.lists, parsed.list_groups));
        return parsed;
    }
    auto tasks = read_archive_json(content);
    if (!tasks) return std::unexpected(std::move(tasks.error()));
    for (auto& task : *tasks) parsed.tasks.push_back(ImportedTask{std::move(task), {}, std::nullopt});
    warn_cut(parsed, cut_to_fit(parsed.tasks, parsed.lists, parsed.list_groups));
    return parsed;
}

}  // namespace

// Goes from the most distinctive signs to the loosest, and the first match wins; empty or
// unrecognised text ends as "csv".
std::string_view sniff_import_format(std::string_view raw) {
    std::string_view content = trim_text(without_bom(raw));
    if (content.empty()) return "csv";
    if (content.front() == '{' || content.front() == '[') return detect_json_format(content);
    // Only the first 512 characters are searched, in upper case, so a calendar marker is found in
    // any letter case but not deep inside other text.
    std::string head = base::to_upper(first_chars(content, 512));
    if (head.find("BEGIN:VCALENDAR") != std::string::npos || head.find("BEGIN:VTODO") != std::string::npos)
        return "apple_reminders";
    std::string lower = base::to_lower(first_chars(content, 1024));
    // Either the quoted column "folder name" is enough, or "list name" and "is check list" must
    // both appear within the first 1024 characters.
    if (lower.find("\"folder name\"") != std::string::npos ||
        (lower.find("list name") != std::string::npos && lower.find("is check list") != std::string::npos))
        return "ticktick";
    std::string_view first_line = content.substr(0, content.find('\n'));
    if (first_line.ends_with('\r')) first_line.remove_suffix(1);
    std::string upper_line = base::to_upper(first_line);
    // All three words must be in the first line. They are matched as substrings, so column order
    // and quoting do not matter.
    if (upper_line.find("TYPE") != std::string::npos && upper_line.find("CONTENT") != std::string::npos &&
        upper_line.find("PRIORITY") != std::string::npos)
        return "todoist";
    // Checkboxes alone do not decide it: a table headed "name,notes" with "- [ ]" inside a cell
    // has a delimited first line and stays "csv".
    if (has_markdown_checkboxes(content) && !looks_like_delimited_line(first_line)) return "markdown";
    return "csv";
}

// A name in the table wins without a look at the content. Blank or unknown names fall through to
// sniffing.
std::string_view resolve_import_format(std::string_view source_name, std::string_view raw) {
    std::string_view content = without_bom(raw);
    std::string name = base::to_lower(trim_text(source_name));
    for (const auto& row : kSourceNames)
        if (name == row.name) return row.key;
    if (name == "json") return detect_json_format(content);
    // Content may refine "csv" only to the two app formats that are themselves delimited. A file
    // sniffed as markdown, say, is still read as "csv" because the caller said so.
    if (name == "csv") {
        std::string_view sniffed = sniff_import_format(content);
        return sniffed == "todoist" || sniffed == "ticktick" ? sniffed : "csv";
    }
    return sniff_import_format(content);
}

// Applies the steps common to every reader except the archive. `output` is taken by value and
// emptied piece by piece, so its counts must be read before the moves at the end.
ParsedImport finish_reader_output(std::string format_key, ReaderOutput output, domain::CivilDate today,
                                  const date::time_zone* zone) {
    // Readers deliver no lists or groups of their own here, so empty ones are passed; the list
    // names on tasks are still cut and counted.
    std::vector<domain::List> no_lists;
    std::vector<domain::ListGroup> no_groups;
    const Cuts cuts = cut_to_fit(output.tasks, no_lists, no_groups);
    for (auto& imported : output.tasks) {
        auto& rule = imported.task.recurrence_rule;
        if (!rule) continue;
        auto* fixed = std::get_if<domain::FixedScheduleMode>(&rule->mode.value);
        auto* weekly = fixed ? std::get_if<domain::PatternWeekly>(&fixed->rule.value) : nullptr;
        // A weekly rule without days gets one: the weekday of the do date, else of the local due
        // date, else of today. Rules that already name days are left alone.
        if (!weekly || !weekly->days_of_week.empty()) continue;
        domain::CivilDate day = imported.task.do_date ? *imported.task.do_date
                                                      : local_due_date(imported.task, zone).value_or(today);
        // Stored days are one higher than weekday_of gives, so 0 is stored as 1.
        weekly->days_of_week = {static_cast<std::uint8_t>(domain::weekday_of(day) + 1)};
    }
    ParsedImport parsed;
    parsed.format_key = std::move(format_key);
    // A count of zero adds nothing, which lets the calls below go unconditionally. For
    // "import-warning-no-tasks" the count is only a yes or no, so it is not passed on as an
    // argument.
    auto warn = [&](std::string id, std::size_t count, std::optional<std::string> columns = std::nullopt) {
        if (count == 0) return;
        LocalizedMessage m{std::move(id), {}};
        if (m.id != "import-warning-no-tasks") m.args.emplace("count", static_cast<std::int64_t>(count));
        if (columns) m.args.emplace("columns", std::move(*columns));
        parsed.warnings.push_back(std::move(m));
    };
    warn("import-warning-no-tasks", output.tasks.empty() ? 1 : 0);
    warn("import-warning-skipped", output.skipped.count);
    warn("import-warning-kept-in-notes", output.kept_in_notes);
    std::string columns;
    for (const auto& c : output.columns_left_out) columns += (columns.empty() ? "" : ", ") + c;
    warn("import-warning-columns", output.columns_left_out.size(), columns);
    warn("import-warning-lines", output.lines_left_out);
    warn_cut(parsed, cuts);
    // Moved last, since the no-tasks warning above looks at output.tasks.
    parsed.tasks = std::move(output.tasks);
    parsed.skipped_row_reasons = std::move(output.skipped.english);
    parsed.skipped_row_messages = std::move(output.skipped.reasons);
    parsed.skipped_rows = output.skipped.count;
    return parsed;
}

// Reader errors are passed on unchanged. Markdown is handled apart because its reader returns its
// output directly and has no error to check.
base::Result<ParsedImport, ImportError> parse_import(i18n::Localisation& texts, std::string_view source_name,
                                                     std::string_view raw, const ImportOptions& options) {
    std::string_view content = without_bom(raw);
    std::string_view key = resolve_import_format(source_name, content);
    if (key == "orvane") return read_archive(content);
    if (key == "markdown")
        return finish_reader_output(std::string(key), read_markdown_tasks(texts, content, options), options.today,
                                    options.zone);
    // The explicit return type gives all branches one result type. "csv", and any key not named
    // here, goes to the generic CSV reader.
    base::Result<ReaderOutput, ImportError> output = [&]() -> base::Result<ReaderOutput, ImportError> {
        if (key == "todoist") return read_todoist(texts, content, options);
        if (key == "ticktick") return read_ticktick_csv(texts, content, options);
        if (key == "google_tasks") return read_google_tasks(texts, content, options);
        if (key == "things3") return read_things(texts, content, options);
        if (key == "apple_reminders")
            return read_apple_reminders(content, options, default_locale_hints(texts, options.today));
        return read_generic_csv(texts, content, options);
    }();
    if (!output) return std::unexpected(std::move(output.error()));
    return finish_reader_output(std::string(key), std::move(*output), options.today, options.zone);
}

}  // namespace orvane::archive
