// The calendar import's reading half: an .ics of 500 daily series that began
// in 1900, expanded into the busy blocks of the window (target under 200 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "orvane/archive/import/calendar_events.hpp"
#include "orvane/base/clock_zone.hpp"

using namespace orvane;

namespace {

// Builds the text on first use and returns the same string afterwards, so the loop times the
// reading alone.
const std::string& old_series_500() {
    static const std::string text = [] {
        std::string s = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
        for (int i = 0; i < 500; ++i) {
            // Pads to two digits, as the basic time format needs: series 7 starts at 071500. The
            // excluded date repeats the same hour and zone, so it hits a real occurrence of its
            // own series on 10 January 2026.
            const std::string hour = (i % 24 < 10 ? "0" : "") + std::to_string(i % 24);
            s += "BEGIN:VEVENT\r\nUID:series-" + std::to_string(i) + "\r\nSUMMARY:Series " + std::to_string(i) +
                 "\r\nDTSTART;TZID=Europe/Berlin:19000101T" + hour + "1500\r\nDURATION:PT45M\r\n"
                 "RRULE:FREQ=DAILY\r\nEXDATE;TZID=Europe/Berlin:20260110T" + hour + "1500\r\nEND:VEVENT\r\n";
        }
        return s + "END:VCALENDAR\r\n";
    }();
    return text;
}

void BM_CalendarBusyTimes500DailySeriesFrom1900(benchmark::State& state) {
    const auto* zone = base::find_time_zone("America/New_York");
    // A fixed moment keeps the window and the work the same on every day. Each series has 46,021
    // days behind it by then, so stepping through them one by one would take about 23 million
    // steps for the 500.
    const auto now = *domain::Timestamp::from_unix(1'767'225'600);  // 2026-01-01
    const archive::ImportLocaleHints hints{.reference_date = *domain::new_civil_date(2026, 1, 1)};
    std::size_t blocks = 0;
    for (auto _ : state) {
        auto read = archive::read_calendar_busy_times(old_series_500(), zone, now, hints);
        if (!read || read->empty()) state.SkipWithError("the calendar did not read");
        blocks = read ? read->size() : 0;
        benchmark::DoNotOptimize(read);
    }
    state.counters["blocks"] = static_cast<double>(blocks);
    // Only printed beside the result for comparison; nothing here fails when the time is over it.
    state.counters["target_ms"] = 200;
}
BENCHMARK(BM_CalendarBusyTimes500DailySeriesFrom1900)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
