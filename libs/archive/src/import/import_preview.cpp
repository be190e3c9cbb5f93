/*
 * Turns a parsed import into a summary: counts by status, list and tag names, sample titles,
 * warnings and skipped rows. build_import_preview parses the text first and hands the result to
 * preview_parsed_import, which leaves the tasks unchanged and also serves an import that is
 * already parsed. Warnings are rendered in English and kept as messages too, so
 * render_import_warnings can redo them in another language. write_import_preview turns the
 * finished summary into JSON.
 */
#include "orvane/archive/import/import_preview.hpp"

#include <algorithm>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::archive {
namespace {

bool ascii_equal(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        auto low = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return low(x) == low(y);
    });
}

// Names kept in the order first seen, the same name in any ASCII case once;
// a set of the lowered names answers "seen?" for every row of a big file.
class NameList {
public:
    // Holds a reference, so the vector must outlive the list. Names already in it count as seen
    // but are not thinned out among themselves.
    explicit NameList(std::vector<std::string>& names) : names_(names) {
        for (const auto& n : names_) seen_.insert(ascii_lower(n));
    }
    void add(std::string_view name) {
        if (name.empty()) return;
        if (seen_.insert(ascii_lower(name)).second) names_.emplace_back(name);
    }

private:
    static std::string ascii_lower(std::string_view s) {
        std::string out(s);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        return out;
    }
    std::vector<std::string>& names_;
    std::unordered_set<std::string> seen_;
};

// Trims on both sides of the hashes, so " # home" gives "home"; "##" gives an empty name, which
// NameList::add ignores.
std::string_view without_hashes(std::string_view name) {
    name = trim_text(name);
    while (name.starts_with('#')) name.remove_prefix(1);
    return trim_text(name);
}

}  // namespace

ImportPreview preview_parsed_import(const i18n::Localisation& texts, const ParsedImport& parsed, domain::CivilDate today,
                                    domain::Timestamp now, const date::time_zone* zone) {
    ImportPreview p;
    p.detected_provider = parsed.format_key;
    // Archived tasks count here but in no status counter, so the counters can add up to less than
    // the total.
    p.total_tasks = parsed.tasks.size();
    // The file's own list names are taken as they are, Inbox included.
    for (const auto& l : parsed.lists) p.lists_detected.push_back(l.name);
    for (const auto& t : parsed.tags) p.tags_detected.push_back(t.name);
    // Built after the file's own names are in, so that those come first and a task's "work" adds
    // nothing next to a listed "Work".
    NameList lists(p.lists_detected), tags(p.tags_detected);
    // One pass over the tasks, which are big and many.
    for (const auto& imported : parsed.tasks) {
        const auto& t = imported.task;
        switch (t.status) {
            case domain::TaskStatus::active:
                ++p.active_tasks;
                // A task that is late by both dates counts once; a do date of today is not yet
                // late.
                if ((t.do_date && *t.do_date < today) || (t.due_date && *t.due_date < now)) ++p.overdue_count;
                break;
            case domain::TaskStatus::completed: ++p.completed_tasks; break;
            case domain::TaskStatus::let_go: ++p.let_go_tasks; break;
            case domain::TaskStatus::archived: break;
        }
        if (imported.list_name) {
            const std::string_view name = trim_text(*imported.list_name);
            // A task naming the Inbox has no list of its own to announce.
            if (!ascii_equal(name, "inbox")) lists.add(name);
        }
        for (const auto& name : imported.tag_names) tags.add(without_hashes(name));
    }
    for (std::size_t i = 0; i < parsed.tasks.size() && i < 5; ++i) p.sample_titles.push_back(parsed.tasks[i].task.title);

    // Uses the same matching as normalize_imported_tasks, so it must see the tasks before they are
    // merged.
    p.collapsed_recurring_duplicates = count_recurring_duplicates(parsed.tasks, zone);
    for (const auto& m : parsed.warnings) p.warnings.push_back(render_localized_message(texts, m, "en"));
    p.warning_messages = parsed.warnings;
    p.skipped_row_reasons = parsed.skipped_row_reasons;
    p.skipped_row_messages = parsed.skipped_row_messages;
    p.skipped_rows = parsed.skipped_rows;
    return p;
}

base::Result<ImportPreview, ImportError> build_import_preview(i18n::Localisation& texts, std::string_view source_name,
                                                              std::string_view content, domain::CivilDate today,
                                                              domain::Timestamp now, const date::time_zone* zone) {
    auto parsed = parse_import(texts, source_name, content, ImportOptions{zone, today, now});
    if (!parsed) return std::unexpected(std::move(parsed.error()));
    return preview_parsed_import(texts, *parsed, today, now, zone);
}

void render_import_warnings(const i18n::Localisation& texts, std::vector<std::string>& rendered,
                            const std::vector<LocalizedMessage>& messages, std::string_view language) {
    // The two vectors are paired by index; with different sizes no pairing holds, and the old
    // texts stay.
    if (rendered.size() != messages.size()) return;
    for (std::size_t i = 0; i < messages.size(); ++i) rendered[i] = render_localized_message(texts, messages[i], language);
}

std::string write_import_preview(const ImportPreview& p) {
    // The ordered type writes the keys in the order they are set below.
    nlohmann::ordered_json out;
    out["detected_provider"] = p.detected_provider;
    out["total_tasks"] = p.total_tasks;
    out["active_tasks"] = p.active_tasks;
    out["completed_tasks"] = p.completed_tasks;
    out["let_go_tasks"] = p.let_go_tasks;
    out["overdue_count"] = p.overdue_count;
    out["collapsed_recurring_duplicates"] = p.collapsed_recurring_duplicates;
    out["lists_detected"] = p.lists_detected;
    out["tags_detected"] = p.tags_detected;
    out["sample_titles"] = p.sample_titles;
    out["warnings"] = p.warnings;
    out["skipped_rows"] = p.skipped_rows;
    out["skipped_row_reasons"] = p.skipped_row_reasons;
    // Compact output with non-ASCII text left readable; invalid UTF-8 is replaced, where the
    // default handler would throw.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace orvane::archive
