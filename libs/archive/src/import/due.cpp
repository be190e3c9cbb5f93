/*
 * Fills the due instant, local day, time of day and recurrence rule of an imported task from its
 * due text. Parsing is left to the DueReaders passed in; the code here decides which reader is
 * asked, which fields its answer fills and when the source text is kept as a note line instead.
 * read_due_string looks at the dates and time already on the task, so a plain due value has to be
 * read into the task first if it is to anchor the repeat.
 */
#include "orvane/archive/import/due.hpp"

#include <array>

#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::archive {
namespace {

// The day and the time are set together or not at all: a text with a day but no time of day leaves
// the task as it was.
void take_local_date_and_time(domain::Task& task, std::string_view text, const DueReaders& readers) {
    auto local = readers.local_date_time(text);
    if (!local || !local->time_of_day) return;
    task.do_date = local->date;
    task.scheduled_time = local->time_of_day;
}

// Words that say the rule read leaves something out (an end, a start, an exception).
bool names_a_range_or_exception(std::string_view text) {
    static constexpr std::array<std::string_view, 8> kWords{"for",    "till",   "from",    "until",
                                                           "ending", "except", "through", "starting"};
    std::string lower = base::to_lower(text);
    std::string_view rest = lower;
    std::size_t start = 0;
    bool in_word = false;
    for (std::size_t i = 0; i <= rest.size();) {
        // The extra pass at i == rest.size() stands for a closing space, so a word that ends the
        // text is still compared. No character is decoded on that pass.
        bool space = i == rest.size();
        std::size_t len = 1;
        if (!space) {
            auto d = base::decode_utf8_at(rest, i);
            space = is_text_white_space(d.scalar);
            len = d.length;
        }
        if (space && in_word) {
            auto word = rest.substr(start, i - start);
            for (auto w : kWords)
                if (word == w) return true;
            in_word = false;
        } else if (!space && !in_word) {
            in_word = true;
            start = i;
        }
        i += len;
    }
    return false;
}

}  // namespace

// Joins day and time into one text so that the pair goes through the same datetime reader as a
// value that came whole.
std::optional<domain::Timestamp> parse_date_and_time(domain::CivilDate date, std::string_view time_text,
                                                     const DueReaders& readers) {
    return readers.datetime(domain::format_civil_date(date) + " " + std::string(time_text));
}

void read_todoist_due(const DueReaders& readers, domain::Task& task, NoteLines& lines, std::string_view text) {
    // Only a capital T counts, so "Tomorrow" takes this path too.
    if (text.find_first_of("T:") != std::string_view::npos) {
        task.due_date = readers.datetime(text);
        auto local = readers.local_date_time(text);
        // The local fields need a time of day. A text read without one still may have set due_date
        // above, and only a text from which nothing was read becomes a note.
        if (local && local->time_of_day) {
            task.do_date = local->date;
            task.scheduled_time = local->time_of_day;
        } else if (!local && !task.do_date && !task.due_date) {
            push_note_line(lines, "due", text);
        }
        return;
    }
    task.do_date = readers.date(text);
    if (!task.do_date && !task.due_date) push_note_line(lines, "due", text);
}

void read_csv_due(domain::Task& task, std::string_view text, const DueReaders& readers) {
    task.due_date = readers.datetime(text);
    take_local_date_and_time(task, text, readers);
}

void read_due_string(const ZoneDay& zone_day, domain::Task& task, std::string_view label, std::string_view text,
                     std::string_view language, NoteLines& lines, const DueReaders& readers) {
    // The day a repeat counts from: the do date, else the local day of the due instant. The phrase
    // reader needs a definite day, so for it today stands in when both are missing.
    std::optional<domain::CivilDate> anchor = task.do_date ? task.do_date : local_due_date(task, zone_day.zone);
    auto rule = readers.rrule(text, anchor);
    if (!rule) {
        auto phrase = readers.repeat_phrase(text, language, anchor.value_or(zone_day.today));
        if (!phrase) {
            push_note_line(lines, label, text);
            return;
        }
        task.recurrence_rule = std::move(phrase->rule);
        if (!task.scheduled_time) task.scheduled_time = std::move(phrase->time_of_day);
        return;
    }
    // A time already taken from the due value wins over one found in the words.
    if (!task.scheduled_time) task.scheduled_time = find_time_of_day(text);
    // The rule is kept and the words are noted beside it, so "every day until Friday" does not
    // lose its end.
    if (names_a_range_or_exception(text)) push_note_line(lines, label, text);
    task.recurrence_rule = std::move(*rule);
}

}  // namespace orvane::archive
