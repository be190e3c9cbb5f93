// Figures for the time grammar and writers, which every instant column and
// JSON time member of every row goes through: texts read and written per
// second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "orvane/base/json/reader.hpp"
#include "orvane/domain/json_encodings.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/patterns.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace {

using namespace orvane::domain;

// A spread of stored and page instants with every fraction length.
std::vector<std::string> sample_texts(bool stored) {
    std::vector<std::string> out;
    // Read as nanoseconds, these are no fraction, half a second, 123 microseconds and a full nine
    // digits. With 64 samples each one is used 16 times.
    const std::uint32_t fractions[] = {0, 500'000'000, 123'000, 123'456'789};
    for (int i = 0; i < 64; ++i) {
        // The step of 7,919 seconds is 2 h 11 min 59 s, so hour, minute and second all change from
        // one sample to the next, and the 64 samples span almost six days.
        const auto ts = *Timestamp::from_unix(1'700'000'000 + i * 7'919, fractions[i % 4]);
        out.push_back(stored ? format_timestamp_rfc3339(ts) : format_timestamp_z(ts));
    }
    return out;
}

std::vector<Timestamp> sample_instants() {
    std::vector<Timestamp> out;
    // The instants come from writing the samples and reading them back, so the parser must accept
    // each text that the stored writer produces.
    for (const auto& text : sample_texts(true)) out.push_back(*parse_rfc3339_timestamp(text));
    return out;
}

void BM_ParseRfc3339Timestamp(benchmark::State& state) {
    const auto texts = sample_texts(true);
    std::size_t i = 0;
    // The index runs round the samples, with text 0 following text 63, so the parser does not see
    // one constant input.
    for (auto _ : state) benchmark::DoNotOptimize(parse_rfc3339_timestamp(texts[i++ % texts.size()]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseRfc3339Timestamp);

void BM_ParseTimestampTextRelaxed(benchmark::State& state) {
    // Passing false takes the texts from the Z writer instead of the stored form.
    const auto texts = sample_texts(false);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(parse_timestamp_text(texts[i++ % texts.size()]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseTimestampTextRelaxed);

void BM_ParseTimestampTextLoose(benchmark::State& state) {
    // One text gathers the irregular forms: blanks at both ends, single-digit fields, a blank
    // before the offset and another inside it.
    const std::string text = " 2024-3-1T8:0:0.25 +05 30 ";
    for (auto _ : state) benchmark::DoNotOptimize(parse_timestamp_text(text));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseTimestampTextLoose);

void BM_ParseCivilDate(benchmark::State& state) {
    // The set includes a leap day and a year with leading zeros. The index below wraps at a
    // literal 4, which must follow the number of texts.
    const std::string texts[] = {"2024-01-05", "1999-12-31", "2024-02-29", "0042-07-04"};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(parse_civil_date(texts[i++ % 4]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseCivilDate);

void BM_ReadTimestampJsonMember(benchmark::State& state) {
    // The escaped quotes belong to the JSON string, so the reader gets 26 characters for a
    // 24-character instant.
    const std::string text = "\"2024-03-01T08:00:00.123Z\"";
    for (auto _ : state)
        benchmark::DoNotOptimize(orvane::base::json::read_text(text, [](auto& r) { return read_timestamp(r); }));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadTimestampJsonMember);

void BM_FormatTimestampStored(benchmark::State& state) {
    const auto instants = sample_instants();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(format_timestamp_rfc3339(instants[i++ % instants.size()]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatTimestampStored);

void BM_FormatTimestampMillisZ(benchmark::State& state) {
    // Half of these samples carry digits finer than a millisecond: those with 123 microseconds and
    // those with nine digits.
    const auto instants = sample_instants();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(format_timestamp_millis_z(instants[i++ % instants.size()]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatTimestampMillisZ);

void BM_FormatWithPattern(benchmark::State& state) {
    // The instants are prepared outside the loop, but the pattern is passed as text on each call,
    // so any work spent reading it counts in the time.
    const auto instants = sample_instants();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(format_timestamp_utc(instants[i++ % instants.size()], "%Y-%m-%dT%H:%M:%S%.6fZ"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatWithPattern);

void BM_ParseDateTimeWithPattern(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(parse_datetime_with_pattern("2024-03-01 10:00:30", "%Y-%m-%d %H:%M:%S"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseDateTimeWithPattern);

}  // namespace

BENCHMARK_MAIN();
