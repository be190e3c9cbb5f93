/*
 * Turns iCalendar event text into busy blocks sorted by start, each with its instants and its
 * local date and times. Events are read into raw records first; a pass over all of them then
 * collects the instants of occurrences that were replaced, and a second pass makes the blocks,
 * stepping each repeating event day by day through the wanted window. The replaced instants must
 * be complete before any series is expanded, since a replacement may stand before or after its
 * series in the text. Ids are made unique at the end, in reading order, and then the blocks are
 * sorted.
 */
#include "orvane/archive/import/calendar_events.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "orvane/archive/import/alarms.hpp"
#include "orvane/archive/import/reminders.hpp"
#include "orvane/archive/import/rrule.hpp"
#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/domain/schedule.hpp"
#include "orvane/domain/time/patterns.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::archive {
namespace {

using domain::CivilDate;
using domain::Timestamp;

constexpr std::int64_t kMaxMinutes = 527'040;  // 366 days
// Bounds the dates walked for one series, those before the window included, so a rule without an
// end still finishes.
constexpr int kMaxSeriesDates = 50'000;

// Lets instants be set keys, so exclusions match by moment even when they were written in
// different zones.
struct InstantHash {
    std::size_t operator()(const Timestamp& t) const noexcept {
        // Unsigned, so instants past 2262 wrap instead of overflowing.
        const auto mixed = static_cast<std::uint64_t>(t.unix_seconds()) * 1'000'000'007ULL +
                           static_cast<std::uint64_t>(t.subsec_nanos());
        return std::hash<std::uint64_t>{}(mixed);
    }
};
using InstantSet = std::unordered_set<Timestamp, InstantHash>;

struct HeadValue {
    std::string head, value;
};

// One event as read, with times still unparsed. exdates is a list because an event may carry
// several EXDATE lines, each with its own parameters.
struct Event {
    std::optional<std::string> uid, summary, duration, rrule;
    std::optional<HeadValue> start, end, recurrence_id;
    std::vector<HeadValue> exdates;
    bool cancelled = false, transparent = false;
};

// An event is stored at its END line, so an unfinished one is dropped. Once a STATUS or TRANSP
// line has set its flag, a later line does not clear it; other repeated properties take the last
// value, save EXDATE, which accumulates.
std::vector<Event> read_events(std::string_view text) {
    std::vector<Event> events;
    std::optional<Event> current;
    bool in_alarm = false;
    for (const auto& raw : unfold_ical_lines(text)) {
        std::string_view line = trim_text(raw);
        if (equals_ascii_nocase(line, "BEGIN:VEVENT")) {
            current.emplace();
            // An alarm left open in the event before must not swallow this event's lines.
            in_alarm = false;
            continue;
        }
        if (!current) continue;
        if (equals_ascii_nocase(line, "END:VEVENT")) {
            events.push_back(std::move(*current));
            current.reset();
            continue;
        }
        if (equals_ascii_nocase(line, "BEGIN:VALARM") || equals_ascii_nocase(line, "END:VALARM")) {
            in_alarm = equals_ascii_nocase(line, "BEGIN:VALARM");
            continue;
        }
        // An alarm can have its own DURATION and SUMMARY, which would otherwise overwrite the
        // event's.
        if (in_alarm) continue;
        auto content = split_content_line(line);
        if (!content) continue;
        const std::string& n = content->name;
        HeadValue hv{std::string(content->head), std::string(content->value)};
        if (n == "UID") current->uid = unescape_ical_text(content->value);
        else if (n == "SUMMARY") current->summary = unescape_ical_text(content->value);
        else if (n == "DTSTART") current->start = std::move(hv);
        else if (n == "DTEND") current->end = std::move(hv);
        else if (n == "RECURRENCE-ID") current->recurrence_id = std::move(hv);
        else if (n == "DURATION") current->duration = std::string(content->value);
        else if (n == "RRULE") current->rrule = std::string(content->value);
        else if (n == "EXDATE") current->exdates.push_back(std::move(hv));
        else if (n == "STATUS") current->cancelled = current->cancelled || equals_ascii_nocase(content->value, "cancelled") ||
                                                    equals_ascii_nocase(content->value, "canceled");
        else if (n == "TRANSP") current->transparent = current->transparent || equals_ascii_nocase(content->value, "transparent");
    }
    return events;
}

// "PT1H30M", "P1DT2H", "P2W"; nothing for months, years, signs or zero.
std::optional<std::int64_t> duration_minutes(std::string_view text) {
    // "PT1H30M" adds 60 and 30 for 90, "P1DT2H" adds 1440 and 120 for 1560, and "P2W" gives 20160.
    std::string s = base::to_upper(trim_text(text));
    if (s.size() < 2 || s.front() != 'P') return std::nullopt;
    bool time_part = false;
    std::int64_t sum = 0;
    std::string digits;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // Sums and products stop at the largest value instead of overflowing; the caller cuts the
    // result down to kMaxMinutes.
    auto add = [&](std::int64_t v) { sum = v > kMax - sum ? kMax : sum + v; };
    for (char c : std::string_view(s).substr(1)) {
        if (c == 'T') {
            time_part = true;
            continue;
        }
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
            continue;
        }
        // A unit needs a number before it. This also turns away signs, since "-" arrives here with
        // no digits collected.
        if (digits.empty()) return std::nullopt;
        std::int64_t n = 0;
        // The limit leaves room for one more digit: n * 10 + 9 still fits when n is at most (kMax
        // - 9) / 10. Once at kMax, n stays there.
        for (char d : digits) n = n > (kMax - 9) / 10 ? kMax : n * 10 + (d - '0');
        digits.clear();
        auto times = [&](std::int64_t k) { return n > kMax / k ? kMax : n * k; };
        // The unit's meaning depends on the T: an M after it is minutes, while an M before it
        // would be months and is refused. Seconds are cut to whole minutes, so "PT90S" adds 1.
        if (!time_part && c == 'D') add(times(1440));
        else if (!time_part && c == 'W') add(times(10'080));
        else if (time_part && c == 'H') add(times(60));
        else if (time_part && c == 'M') add(n);
        else if (time_part && c == 'S') add(n / 60);
        else return std::nullopt;
    }
    // A length under a minute, such as "PT45S", sums to 0 and counts as no duration.
    if (sum <= 0) return std::nullopt;
    return sum;
}

// A plain step and a rolled one both carry a date; any other outcome gives nothing, which ends the
// caller's walk.
std::optional<CivilDate> occurrence_after(const domain::RecurrenceRule& rule, CivilDate day) {
    auto step = domain::next_occurrence(rule, std::nullopt, day);
    if (const auto* s = std::get_if<domain::ScheduleStep::Next>(&step.value)) return s->date;
    if (const auto* s = std::get_if<domain::ScheduleStep::Rolled>(&step.value)) return s->date;
    return std::nullopt;
}

// The repeat model moves a day a month lacks (the 31st, 29 February) to the
// month's last day; a calendar's rule has no occurrence there, and a block on
// that day would mark the user busy when they are not.
bool calendar_has_day(const domain::SchedulePattern& pattern, CivilDate d) {
    // For a rule on the 31st, a step landing on 30 April has day 30, not 31, and is refused.
    if (const auto* m = std::get_if<domain::PatternMonthly>(&pattern.value)) return d.day() == m->day_of_month;
    if (const auto* y = std::get_if<domain::PatternYearly>(&pattern.value)) return d.day() == y->day;
    if (const auto* days = std::get_if<domain::PatternMonthlyDays>(&pattern.value)) {
        // -1 stands for the month's last day, so a list of 31 and -1 accepts 30 April through the
        // -1.
        const std::uint32_t last = domain::days_in_month(d.year(), d.month());
        return std::ranges::any_of(days->days, [&](std::int8_t x) {
            return (x > 0 && d.day() == static_cast<std::uint32_t>(x)) || (x == -1 && d.day() == last);
        });
    }
    return true;
}

// Where the walk of a series starts: its first date, or an occurrence just
// before the window when the walk's bound cannot bite on the way, so an old
// series is not stepped day by day. A series whose walk cannot reach the
// window has none.
std::optional<CivilDate> first_walked_date(const domain::RecurrenceRule& rule, CivilDate start,
                                           std::int64_t first_day, std::int64_t last_day) {
    // Every step moves at least one day.
    const std::int64_t span = first_day - 1 - domain::day_number(start);
    if (span >= kMaxSeriesDates) return std::nullopt;
    // The sum is the number of dates from the start through the day after the window, both
    // included, for a daily series. If that could reach the limit, the walk begins at the real
    // start so that the limit counts from there.
    if (span + (last_day - first_day) + 3 >= kMaxSeriesDates) return start;
    // Two days before the window, because the caller already looks at the day before it.
    auto target = domain::civil_date_from_day_number(first_day - 2);
    if (!target || *target <= start) return start;
    // std::get throws for any other mode, so the rule has to be a fixed schedule.
    const auto& pattern = std::get<domain::FixedScheduleMode>(rule.mode.value).rule;
    auto jumped = domain::fast_forward_schedule(domain::pattern_kind(pattern), domain::pattern_interval(pattern),
                                                start, *target);
    if (!jumped || *jumped <= start) return start;
    // The jump knows the pattern but not the rest of the rule, so the date to start from is taken
    // by a step with the whole rule. No step from there means no dates.
    auto next = occurrence_after(rule, *jumped);
    if (!next || *next <= start) return std::nullopt;
    return next;
}

// Written by hand: a block has three such texts and a series many blocks.
void put_two(std::string& out, std::uint32_t n) {
    out.push_back(static_cast<char>('0' + n / 10 % 10));
    out.push_back(static_cast<char>('0' + n % 10));
}

std::string hh_mm(domain::CivilTime t) {
    std::string out;
    put_two(out, t.hour());
    out.push_back(':');
    put_two(out, t.minute());
    return out;
}

// "2025-03-14"; years before 1000 and negative ones as the date pattern writes them.
std::string iso_date(CivilDate d) {
    if (d.year() < 1000) return domain::format_date(d, "%Y-%m-%d");
    std::string out = std::to_string(d.year());
    out.push_back('-');
    put_two(out, d.month());
    out.push_back('-');
    put_two(out, d.day());
    return out;
}

// Passes on a failure to make an id as an empty result, which read_calendar_events reports as an
// error.
std::optional<std::string> random_id() {
    auto id = base::Uuid::new_v4();
    if (!id) return std::nullopt;
    return id->to_string();
}

}  // namespace

// Gives nothing if the start or the end has no valid instant. The id is left for the caller, and
// the duration must not be negative, as the minutes are cast to unsigned.
std::optional<CalendarBusyBlock> make_busy_block(std::string_view title, const CompactDateTime& start,
                                                 std::int64_t duration_seconds, const date::time_zone* user_zone) {
    auto start_at = compact_instant(start, user_zone);
    if (!start_at) return std::nullopt;
    auto end_at = domain::add_seconds(*start_at, duration_seconds);
    if (!end_at) return std::nullopt;
    domain::CivilDateTime local_start, local_end;
    // A floating time belongs to no zone, so its wall clock is kept and the end is counted on that
    // same clock: 01:00 plus three hours shows 04:00 even over a clock change. Other kinds are
    // converted to the user's zone, where the shown end may shift.
    if (start.kind == IcalZoneKind::floating) {
        auto wall = domain::timestamp_from_civil(start.civil, 0);
        auto wall_end = wall ? domain::add_seconds(*wall, duration_seconds) : std::nullopt;
        if (!wall_end) return std::nullopt;
        local_start = start.civil;
        local_end = domain::civil_utc(*wall_end);
    } else {
        local_start = to_local_datetime(*start_at, user_zone);
        local_end = to_local_datetime(*end_at, user_zone);
    }
    CalendarBusyBlock block;
    block.title = title;
    block.start_at = *start_at;
    block.end_at = *end_at;
    block.start_time_local = hh_mm(local_start.time);
    block.end_time_local = hh_mm(local_end.time);
    block.date_local = local_start.date;
    std::int64_t minutes = duration_seconds / 60;
    // Above 12 hours the length is stored as 120 minutes, while end_at keeps the real end: a
    // 24-hour event has 1440 minutes and stores 120.
    block.duration_minutes = minutes <= 720 ? static_cast<std::uint32_t>(minutes) : 120;
    return block;
}

// The window, both ends included, limits repeats by their local date; a single event is added
// whatever its date. Blank text gives no blocks, and text without a calendar or event marker is an
// error.
base::Result<std::vector<CalendarBusyBlock>, ImportError> read_calendar_events(
    std::string_view raw, const date::time_zone* user_zone, CivilDate first, CivilDate last,
    const ImportLocaleHints& hints) {
    // Removes a UTF-8 byte order mark before the text is trimmed.
    if (raw.starts_with("\xEF\xBB\xBF")) raw.remove_prefix(3);
    std::string_view text = trim_text(raw);
    std::vector<CalendarBusyBlock> blocks;
    if (text.empty()) return blocks;
    std::string upper = base::to_upper(text);
    if (upper.find("BEGIN:VCALENDAR") == std::string::npos && upper.find("BEGIN:VEVENT") == std::string::npos)
        return std::unexpected(
            ImportError::invalid_format(std::string(kCalendarFormatName), std::string(kCalendarFormatDetail)));

    const std::vector<Event> events = read_events(text);
    std::unordered_map<std::string, InstantSet> overridden;
    // Cancelled replacements are collected too. Such an event makes no block below, yet it still
    // takes its date out of the series.
    for (const auto& e : events) {
        if (!e.uid || !e.recurrence_id) continue;
        auto at = read_event_time(e.recurrence_id->head, e.recurrence_id->value, hints);
        if (!at) continue;
        if (auto instant = compact_instant(*at, user_zone)) overridden[*e.uid].insert(*instant);
    }

    const std::int64_t first_day = domain::day_number(first), last_day = domain::day_number(last);
    for (const auto& e : events) {
        if (e.cancelled || e.transparent || !e.start) continue;
        auto start = read_event_time(e.start->head, e.start->value, hints);
        if (!start) continue;
        auto start_at = compact_instant(*start, user_zone);
        if (!start_at) continue;

        std::int64_t minutes = 0;
        if (e.end) {
            auto end = read_event_time(e.end->head, e.end->value, hints);
            auto end_at = end ? compact_instant(*end, user_zone) : std::nullopt;
            if (!end_at) continue;
            // An end before the start gives a negative length, which the next test drops along
            // with anything under a minute. An event with an end ignores its DURATION.
            std::int64_t seconds = domain::nanos_between(*start_at, *end_at) / 1'000'000'000;
            if (seconds < 60) continue;
            minutes = seconds / 60;
        } else if (e.duration) {
            auto m = duration_minutes(*e.duration);
            if (!m) continue;
            minutes = *m;
        } else {
            continue;
        }
        // Capped before the multiplication, because duration_minutes can return the largest 64-bit
        // value and 60 times that would overflow.
        const std::int64_t duration_seconds = std::min(minutes, kMaxMinutes) * 60;

        std::string base_id;
        // An empty UID counts as missing, or unrelated events would share one id.
        if (e.uid && !e.uid->empty()) {
            base_id = *e.uid;
        } else if (auto fresh = random_id()) {
            base_id = std::move(*fresh);
        } else {
            return std::unexpected(ImportError::generic("no random source for event ids"));
        }
        const std::string title = e.summary && !e.summary->empty() ? *e.summary : "Busy";
        // Gives ids such as "abc#2025-03-14", with the date as seen in the user's zone.
        auto dated_id = [&](const CalendarBusyBlock& b) {
            return base_id + "#" + iso_date(b.date_local);
        };

        // A rule that cannot be parsed leaves the event as a single block instead of dropping it.
        auto rule = e.rrule ? parse_rrule(*e.rrule, start->civil.date, hints) : std::nullopt;
        if (!rule) {
            auto block = make_busy_block(title, *start, duration_seconds, user_zone);
            if (!block) continue;
            // A replacement shares its UID with the series, so it gets a dated id like the series'
            // own blocks.
            block->id = e.recurrence_id ? dated_id(*block) : base_id;
            blocks.push_back(std::move(*block));
            continue;
        }

        InstantSet excluded;
        if (auto it = overridden.find(base_id); it != overridden.end()) excluded = it->second;
        // Whole-day exclusions are matched against the series' own date, before any move to the
        // user's zone; timed ones are matched by instant.
        std::unordered_set<std::int64_t> excluded_days;
        for (const auto& ex : e.exdates) {
            std::string_view list = ex.value;
            for (std::size_t from = 0; from <= list.size();) {
                std::size_t comma = list.find(',', from);
                std::string_view piece = list.substr(from, comma - from);
                from = comma == std::string_view::npos ? list.size() + 1 : comma + 1;
                if (auto c = read_ical_compact_datetime(ex.head, piece)) {
                    if (auto at = compact_instant(*c, user_zone)) excluded.insert(*at);
                    continue;
                }
                // Takes the forms the compact reader turned down. The reading without a zone is
                // tried for an instant, then the one in the user's zone for a plain date.
                auto at_utc = read_ical_date(ex.head, piece, nullptr, hints);
                if (const auto* dt = std::get_if<IcalDateTime>(&at_utc)) {
                    excluded.insert(dt->instant);
                    continue;
                }
                auto local = read_ical_date(ex.head, piece, user_zone, hints);
                if (const auto* d = std::get_if<CivilDate>(&local)) excluded_days.insert(domain::day_number(*d));
            }
        }

        const auto& pattern = std::get<domain::FixedScheduleMode>(rule->mode.value).rule;
        auto day = first_walked_date(*rule, start->civil.date, first_day, last_day);
        for (int walked = 0; day && walked < kMaxSeriesDates; ++walked) {
            const std::int64_t n = domain::day_number(*day);
            // The walk looks one day past each end of the window, since the user's zone can move
            // the date. An event at 23:30 on 9 March in New York falls on 10 March in Berlin. The
            // exact test on the local date follows below.
            if (n > last_day + 1) break;
            // The event's own start date counts even when it does not fit the rule.
            const bool stand_in = *day != start->civil.date && !calendar_has_day(pattern, *day);
            if (n >= first_day - 1 && !excluded_days.contains(n) && !stand_in) {
                // Each occurrence keeps the start's wall-clock time and zone and gets its instant
                // anew, so a 09:00 meeting stays at 09:00 after a clock change.
                CompactDateTime occurrence{{*day, start->civil.time}, start->kind, start->zone};
                auto at = compact_instant(occurrence, user_zone);
                if (at && !excluded.contains(*at)) {
                    auto block = make_busy_block(title, occurrence, duration_seconds, user_zone);
                    const std::int64_t local_day = block ? domain::day_number(block->date_local) : 0;
                    if (block && local_day >= first_day && local_day <= last_day) {
                        block->id = dated_id(*block);
                        blocks.push_back(std::move(*block));
                    }
                }
            }
            auto next = occurrence_after(*rule, *day);
            // A step that does not move forward would repeat the same date, so it ends the series.
            if (!next || *next <= *day) break;
            day = next;
        }
    }

    // The first block keeps its id and later ones get a number: three blocks "a" become "a", "a#2"
    // and "a#3". New ids are entered as well, so a later block that is really named "a#2" moves on
    // to "a#2#2".
    std::unordered_set<std::string> used;
    for (auto& b : blocks) {
        if (used.insert(b.id).second) continue;
        for (std::size_t k = 2;; ++k) {
            std::string candidate = b.id + "#" + std::to_string(k);
            if (used.insert(candidate).second) {
                b.id = std::move(candidate);
                break;
            }
        }
    }
    // Sorting positions moves each block once, not at every merge.
    std::vector<std::size_t> order(blocks.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Stable, so blocks with the same start keep their reading order.
    std::ranges::stable_sort(order, {}, [&](std::size_t i) { return blocks[i].start_at; });
    std::vector<CalendarBusyBlock> sorted;
    sorted.reserve(blocks.size());
    for (std::size_t i : order) sorted.push_back(std::move(blocks[i]));
    return sorted;
}

// The window runs from 7 days before today to 90 days after, 98 days in all, with today taken in
// the user's zone. If an end falls outside the date range, a fixed far date takes its place.
base::Result<std::vector<CalendarBusyBlock>, ImportError> read_calendar_busy_times(
    std::string_view text, const date::time_zone* user_zone, Timestamp now, const ImportLocaleHints& hints) {
    const CivilDate today = domain::civil_in_zone(now, user_zone).date;
    const CivilDate first = domain::add_days(today, -7).value_or(*domain::new_civil_date(-9999, 1, 1));
    const CivilDate last = domain::add_days(today, 90).value_or(*domain::new_civil_date(9999, 12, 31));
    return read_calendar_events(text, user_zone, first, last, hints);
}

}  // namespace orvane::archive
