// The Markdown backup: a human-readable file of every task, one section per
// view with the open tasks grouped by list, and a logbook of finished ones;
// and the pieces with which a Markdown reader knows such a backup again in
// any built-in language. Built in memory; nothing here touches a file or a
// database. Any thread may call these.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "orvane/base/clock.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/domain/list.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/domain/task_records.hpp"
#include "orvane/i18n/localisation.hpp"

namespace date {
class time_zone;
}

namespace orvane::archive {

// `default_zone` dates the due instants of tasks without a known zone of
// their own (null reads them at UTC); the export time comes from `clock`.
std::string write_markdown_backup(const i18n::Localisation& texts, std::string_view locale,
                                  std::span<const domain::Task> tasks, std::span<const domain::List> lists,
                                  std::span<const domain::Tag> tags, const date::time_zone* default_zone,
                                  const base::Clock& clock);

using TagNames = std::unordered_map<base::Uuid, std::string_view>;

// Appends the lines of one task: its item line, its note lines, its steps.
// Line breaks inside a title, a step title or a tag name are written as a
// blank, so that one task stays one item.
void write_backup_task_line(std::string& out, const domain::Task& task, const TagNames& tags,
                            std::string_view let_go_text, const date::time_zone* default_zone);

// What a heading of a backup means: one of the five views, or "no view" (the
// title and the logbook: leave any section and list).
struct BackupHeading {
    std::string folded;
    std::optional<domain::Horizon> view;
};

struct BackupHeadings {
    std::vector<BackupHeading> headings;
    std::vector<std::string> let_go_texts;
};

// Every backup heading and let-go mark of every catalogue language, folded.
BackupHeadings markdown_backup_headings(const i18n::Localisation& texts);

struct HeadingMatch {
    enum class Kind : std::uint8_t { no_match, no_view, view };
    Kind kind = Kind::no_match;
    domain::Horizon view = domain::Horizon::inbox;  // meaningful for Kind::view

    static HeadingMatch none() { return {}; }
    static HeadingMatch leave_section() { return {Kind::no_view, domain::Horizon::inbox}; }
    static HeadingMatch of(domain::Horizon h) { return {Kind::view, h}; }
    friend bool operator==(const HeadingMatch&, const HeadingMatch&) = default;
};

// `level` is 1 for "#". Views are known only at level 2 with a count.
HeadingMatch match_backup_heading(const BackupHeadings& table, int level, std::string_view text);

struct LetGoSplit {
    std::string title;
    bool let_go = false;
    friend bool operator==(const LetGoSplit&, const LetGoSplit&) = default;
};

// Takes a trailing " *(Let Go)*" mark of any built-in language off an item.
LetGoSplit split_let_go_suffix(const BackupHeadings& table, std::string_view text);

}  // namespace orvane::archive
