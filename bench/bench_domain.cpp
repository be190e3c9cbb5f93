// Task model throughput: tasks written to compact JSON text and read back,
// the JSON value round trip, clock ticks and repeat arithmetic.
#include <benchmark/benchmark.h>

#include <string>

#include "orvane/base/json/writer.hpp"
#include "orvane/domain/hlc.hpp"
#include "orvane/domain/schedule.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/testing/task_json_text.hpp"

namespace {

using namespace orvane::domain;
using orvane::base::Uuid;

// Only the low eight bits of n reach the last byte, so ids stay distinct for n from 0 to 255; the
// tasks, tags and steps here use 1 to 23. Bytes 6 and 8 carry the version 4 and variant bits of a
// UUID, so id(10) reads 00000000-0000-4000-8000-00000000000a.
Uuid id(int n) {
    Uuid::Bytes b{};
    b[15] = static_cast<std::uint8_t>(n);
    b[6] = 0x40;
    b[8] = 0x80;
    return Uuid(b);
}

// A task with three tags, four steps and a weekly repeat rule.
Task sample_task() {
    Task t;
    t.id = id(1);
    t.list_id = id(2);
    // The quotes here and the newline in the description must be escaped in JSON, so each write
    // and read of this task also covers the escape path.
    t.title = "Prepare the \"quarterly\" report";
    t.description = "Collect numbers\nDraft slides";
    t.horizon = Horizon::upcoming;
    t.do_date = new_civil_date(2024, 3, 4);
    t.due_date = parse_timestamp_text("2024-03-08T16:00:00Z").value();
    t.scheduled_time = "09:30";
    t.estimated_minutes = 90;
    t.emotional_weight = EmotionalWeight::high_energy;
    t.reminder_at = parse_timestamp_text("2024-03-04T08:15:00Z").value();
    t.recurrence_rule = RecurrenceRule{
        RecurrenceMode{FixedScheduleMode{SchedulePattern{PatternWeekly{1, {1, 3, 5}}}}}, std::nullopt,
        "every Monday, Wednesday and Friday"};
    // 1 January 2024 is a Monday, and so is the do date of 4 March, so both lie on days the weekly
    // rule names.
    t.recurrence_metadata.base_schedule_date = new_civil_date(2024, 1, 1);
    t.tag_ids = {id(10), id(11), id(12)};
    for (int i = 0; i < 4; ++i) {
        Subtask s;
        s.id = id(20 + i);
        s.task_id = t.id;
        s.title = "Step number " + std::to_string(i + 1);
        s.order_index = i;
        s.created_at = parse_timestamp_text("2024-03-01T08:00:00.250Z").value();
        // Only the fourth step sets a source; the other three keep the default, so both shapes are
        // written and read.
        if (i == 3) s.source = SubtaskSource{AiGeneratedSource{2, "heuristic"}};
        t.subtasks.push_back(std::move(s));
    }
    t.order_key = "n0";
    t.created_at = parse_timestamp_text("2024-03-01T08:00:00Z").value();
    t.updated_at = parse_timestamp_text("2024-03-02T10:11:12.5Z").value();
    // The leading number is Unix time in milliseconds: 1709374272500 is 2024-03-02T10:11:12.5Z,
    // the same moment as updated_at.
    t.hlc_timestamp = "1709374272500:0003:3f2a9c1e77d44b1a";
    t.device_id = "orvane-3f2a9c1e-77d4-4b1a-9e2f-0a1b2c3d4e5f";
    t.version = 7;
    return t;
}

// Gives the read benchmark its input, written by the same write_task_object that the text round
// trip times.
std::string task_text(const Task& t) {
    std::string out;
    orvane::base::json::Writer w(out);
    write_task_object(w, t);
    return out;
}

void BM_TaskWriteJsonText(benchmark::State& state) {
    const TaskView view{sample_task(), {"work", "reports", "q1"}, false};
    std::string out;
    for (auto _ : state) {
        // Clearing empties the text but in practice keeps its buffer, so passes after the first
        // mostly measure writing and not allocation.
        out.clear();
        benchmark::DoNotOptimize(write_task_json(view, out));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
    // The view is constant, so the text left by the last pass has the length of every pass, and
    // one size times the iterations gives the total.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(out.size()));
}
BENCHMARK(BM_TaskWriteJsonText);

void BM_TaskReadJsonText(benchmark::State& state) {
    const std::string text = task_text(sample_task());
    for (auto _ : state) {
        auto task = task_from_json_text(text);
        if (!task) state.SkipWithError(task.error().message.c_str());
        benchmark::DoNotOptimize(task);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_TaskReadJsonText);

void BM_TaskTextRoundTrip(benchmark::State& state) {
    const Task task = sample_task();
    std::string out;
    for (auto _ : state) {
        out.clear();
        orvane::base::json::Writer w(out);
        write_task_object(w, task);
        auto back = task_from_json_text(out);
        if (!back) state.SkipWithError(back.error().message.c_str());
        benchmark::DoNotOptimize(back);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TaskTextRoundTrip);

// Goes through the in-memory JSON value in both directions and makes no text, so comparing it with
// the text round trip separates the cost of the two routes.
void BM_TaskValueRoundTrip(benchmark::State& state) {
    const Task task = sample_task();
    for (auto _ : state) {
        auto back = task_from_json_value(task_to_json_value(task));
        if (!back) state.SkipWithError(back.error().message.c_str());
        benchmark::DoNotOptimize(back);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TaskValueRoundTrip);

void BM_HlcTick(benchmark::State& state) {
    std::string stamp = "1709374272500:0003:3f2a9c1e77d44b1a";
    for (auto _ : state) {
        // Each tick takes the stamp the last one gave, while the wall clock stays at the first
        // stamp's own millisecond. Time therefore never moves ahead of the stamp, and by the usual
        // hybrid clock rule the counter has to carry the order.
        stamp = next_hlc_text(stamp, 1709374272500);
        benchmark::DoNotOptimize(stamp.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HlcTick);

void BM_NextOccurrenceAfterYears(benchmark::State& state) {
    // By the rule's own text this is the second and the last Friday of each month. In June 2024
    // these are the 14th and the 28th, so from 15 June the next one is 28 June.
    const RecurrenceRule rule{RecurrenceMode{FixedScheduleMode{SchedulePattern{PatternMonthlyNth{1, -1, 5, {2}}}}},
                              std::nullopt, "second and last Friday"};
    // The base lies 293 months before the month asked about, so a search that stepped from it
    // month by month would show up in the time.
    const CivilDate base = *new_civil_date(2000, 1, 1);
    const CivilDate from = *new_civil_date(2024, 6, 15);
    for (auto _ : state) benchmark::DoNotOptimize(next_occurrence(rule, base, from));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NextOccurrenceAfterYears);

}  // namespace

BENCHMARK_MAIN();
