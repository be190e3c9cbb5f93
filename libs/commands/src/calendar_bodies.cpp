// The calendar file import: the busy times of an iCalendar file replace the
// stored ones, so the day planner knows when the user is away.
#include <algorithm>

#include "bodies.hpp"
#include "orvane/archive/import/calendar_events.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/domain/time/zones.hpp"
#include "orvane/ipc/error_codes.hpp"

namespace orvane::commands::detail {

namespace {

constexpr std::size_t kCalendarLimitBytes = 20 * 1024 * 1024;

// Only ASCII letters are raised: the bytes of other scripts stay as they are.
bool has_event_block(std::string_view raw) {
    constexpr std::string_view kMarker = "BEGIN:VEVENT";
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return std::ranges::search(raw, kMarker, {}, upper).begin() != raw.end();
}

}  // namespace

Reply import_calendar_ics(Context& ctx, Invocation call) {
    auto database = open_database(ctx);
    if (!database) return std::unexpected(database.error());
    auto raw = args_of("import_calendar_ics", call).text("rawIcs");
    if (!raw) return std::unexpected(raw.error());
    if (raw->size() > kCalendarLimitBytes)
        return std::unexpected(ipc::Failure::coded(ipc::InvokeError(ipc::code::calendar_too_big).with_count("mb", 20)));

    static const base::SystemTimeZoneProvider zones;
    const auto* zone = zones.zone();
    const domain::Timestamp now = domain::timestamp_now(ctx.clock());
    const domain::CivilDate today = domain::civil_in_zone(now, zone).date;
    archive::ImportLocaleHints hints{.reference_date = today};
    if (auto* texts = ctx.l10n()) hints = archive::default_locale_hints(*texts, today);

    auto blocks = archive::read_calendar_busy_times(*raw, zone, now, hints);
    if (!blocks) return std::unexpected(ipc::Failure::coded(archive::import_invoke_error(blocks.error())));
    if (blocks->empty())
        return std::unexpected(ipc::Failure::text(std::string(
            has_event_block(*raw) ? ipc::ready::calendar_no_busy_times : ipc::ready::calendar_no_events)));
    if (auto stored = database->replace_calendar_blocks(*blocks); !stored)
        return std::unexpected(db_error_text(stored.error()));
    return std::to_string(blocks->size());
}

}  // namespace orvane::commands::detail
