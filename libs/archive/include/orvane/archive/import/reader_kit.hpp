// Pieces the JSON and app-specific readers share: the due, repeat and
// phrase readers bound to one import, tag lists that ignore ASCII case,
// and a sub-item turned into a step of its top-level task. Pure but for new
// ids; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/archive/import/due.hpp"
#include "orvane/archive/import/import_dates.hpp"
#include "orvane/archive/import/imported_task.hpp"
#include "orvane/archive/import/notes.hpp"
#include "orvane/archive/import/repeat_text.hpp"

namespace orvane::archive {

// How the readers of one import read RRULE texts, with its date hints.
RruleReader import_rrule_reader(const ImportLocaleHints& hints);

// What every reader of one import reads dates and repeats with.
struct ImportReading {
    ImportLocaleHints hints;
    const date::time_zone* zone = nullptr;
    domain::CivilDate today;
    std::string app_language;  // the interface language's tag
    RruleReader rrule;

    // An RRULE or English phrase at the anchor day.
    std::optional<domain::RecurrenceRule> repeat_text(std::string_view text,
                                                      std::optional<domain::CivilDate> anchor) const;
    DueReaders due_readers() const;
    ZoneDay zone_day() const { return {zone, today}; }
};

ImportReading import_reading(i18n::Localisation& texts, const ImportOptions& options);

bool same_ascii_case_blind(std::string_view a, std::string_view b);

// 23:59:59 on the day in `zone`, the due time of a date written alone.
std::optional<domain::Timestamp> end_of_day(domain::CivilDate day, const date::time_zone* zone);
// ASCII digits with an optional sign, at most 18 of them.
std::optional<std::int64_t> signed_whole(std::string_view text);
// Trimmed, its leading characters of `marks` dropped, trimmed again; added
// unless blank or already there in any ASCII case.
void add_tag_name(std::vector<std::string>& tags, std::string_view raw, std::string_view marks = "#");
// The pieces of a text split at "," and ";", each through add_tag_name.
void add_tag_names(std::vector<std::string>& tags, std::string_view text, std::string_view marks = "#");

// Blank, or "inbox" in any ASCII case: the Inbox (no name).
std::optional<std::string> list_name_of(std::string_view name);

// The child keeps its notes in its own description, drops tags the parent
// has, leaves what a step cannot hold in the parent's note lines, and
// becomes the parent's next step.
void fold_into_step(ImportedTask& parent, NoteLines& parent_lines, ImportedTask child, NoteLines child_lines,
                    const date::time_zone* zone);

}  // namespace orvane::archive
