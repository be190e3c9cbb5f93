// The agent bridge's task operations through the catalogue the running
// bridge serves, on encrypted databases: create_tasks of 100 items with three
// tags each over 10,000 tasks and 1,000 tags (target under 150 ms), and
// get_task with 500 lists and 2,000 tags (target under 5 ms), a
// search_tasks page for a word only one of 50,000 tasks has (target under
// 20 ms), and add_steps of 100 on a task with 500 steps (target under
// 100 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "support/agent_catalogue.hpp"
#include "support/task_bench_database.hpp"

using namespace orvane;
using nlohmann::json;

namespace {

// Tasks all go into the list whose id ends in 0001, which this script refers to but does not
// insert. Each task gets three neighbouring tags, (rowid + 0, 1, 2) % tags: with 1,000 tags, rowid
// 999 gets tags 999, 0 and 1. `tags` must be at least 3, or a task would get the same tag twice.
// Creation times step by a minute, so task 1440 falls on 2023-01-02 at midnight.
std::string fill_sql(int tasks, int tags, int lists) {
    // The bound is one less than the count. Tags start at 0, so 1,000 tags run from 0 to 999.
    // Lists start at 1, so 500 adds 499 beside the list the tasks use. A recursion's first row
    // comes before the bound is tested, so a count of 1 still adds one list.
    auto n = [](int v) { return std::to_string(v - 1); };
    return R"sql(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < )sql" + n(tags) + R"sql()
INSERT INTO tags (id, name, color_hex, created_at, hlc_timestamp)
SELECT printf('%08x-0000-4000-b000-000000000000', i), 'tag ' || i, '#7c8c74', '2023-01-01T00:00:00+00:00',
       printf('%013d:0000000000:bench', i) FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < )sql" + n(lists) + R"sql()
INSERT INTO lists (id, name, owner_id, order_key, created_at, updated_at, hlc_timestamp)
SELECT printf('%08x-0000-4000-c000-000000000000', i), 'List ' || i, '00000000-0000-4000-8000-0000000000ff', printf('l%06d', i),
       '2023-01-01T00:00:00+00:00', '2023-01-01T00:00:00+00:00', '' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < )sql" + std::to_string(tasks) + R"sql()
INSERT INTO tasks (id, list_id, title, status, horizon, order_key, created_at, updated_at, hlc_timestamp, device_id)
SELECT printf('%08x-0000-4000-a000-%012x', i, i), '00000000-0000-4000-8000-000000000001',
       'Task number ' || i, 'active', 'later', printf('t%06d', i),
       strftime('%Y-%m-%dT%H:%M:%S+00:00', '2023-01-01', '+' || i || ' minutes'),
       strftime('%Y-%m-%dT%H:%M:%S+00:00', '2023-01-01', '+' || i || ' minutes'),
       printf('%013d:0000000000:bench', i), 'bench'
FROM n;
INSERT INTO task_tags (task_id, tag_id, assigned_at, hlc_timestamp)
SELECT t.id, printf('%08x-0000-4000-b000-000000000000', (t.rowid + k.k) % )sql" + std::to_string(tags) + R"sql(),
       t.created_at, t.hlc_timestamp
FROM tasks t, (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2) k;
COMMIT;
)sql";
}

// 500 steps on each of the first `tasks` tasks.
std::string steps_sql(int tasks) {
    // Pairs every chosen task with the numbers 0 to 499. The rowid and the step number together
    // make the id unique: step 255 of rowid 3 starts with 00000003-00ff. It selects from `tasks`,
    // so it can only run after the fill has inserted them.
    return R"sql(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499)
INSERT INTO subtasks (id, task_id, title, order_index, created_at, hlc_timestamp)
SELECT printf('%08x-%04x-4000-d000-000000000000', t.rowid, n.i), t.id, 'Step ' || n.i, n.i, t.created_at, t.hlc_timestamp
FROM tasks t, n WHERE t.rowid <= )sql" + std::to_string(tasks) + R"sql(;
COMMIT;
)sql";
}

struct Bench {
    orvane::bench::TaskBenchDatabase data;
    bridge::AdmittedClient client;
    // `more` is appended after the fill's COMMIT, so it must bring its own transaction if it wants
    // one, and it can read all the rows of the fill.
    Bench(const std::string& name, int tasks, int tags, int lists, const std::string& more = {})
        : data(name, fill_sql(tasks, tags, lists) + more) {
        client.record.id = "bench-agent";
        client.record.name = "Bench agent";
        client.record.token_hash.fill(7);
        // Both scopes are granted so that one client can run the reading tools and the writing
        // tools alike.
        client.record.permissions = {db::AgentScope::read, db::AgentScope::write};
        client.record.created_at = *domain::Timestamp::from_unix(1'700'000'000);
        // Without a stored client there is nothing worth timing, so a failed insert stops the
        // process.
        if (!data.db().insert_api_client(client.record)) std::abort();
    }
    // The outcome is a variant of the JSON answer or a `BridgeError`, and each benchmark checks
    // which one it holds. `tool` must exist in the catalogue, as the lookup is dereferenced
    // unchecked.
    bridge::ToolOutcome call(std::string_view tool, const json& args) {
        const auto& catalogue = ::orvane::bench::quiet_agent_catalogue();
        return catalogue.run(*catalogue.find(tool), client, args, data.db());
    }
};

// The first call for a name builds the database, and later calls return it with whatever earlier
// iterations wrote. The sizes and `more` count only on that first call, so two benchmarks that
// need different data need different names.
Bench& bench(const std::string& name, int tasks, int tags, int lists, const std::string& more = {}) {
    static std::map<std::string, std::unique_ptr<Bench>> all;
    auto& slot = all[name];
    if (!slot) slot = std::make_unique<Bench>(name, tasks, tags, lists, more);
    return *slot;
}

void BM_CreateTasks100With3Tags(benchmark::State& state) {
    auto& b = bench("bridge-create", 10'000, 1'000, 1);
    static int round = 0;  // the benchmark runs this function more than once
    for (auto _ : state) {
        // The batch is rebuilt in every iteration because the call below moves it away, and the
        // building is part of the measured time. Item i uses tags i, i + 300 and i + 600, so item
        // 99 has 99, 399 and 699: 300 different tags, all among the 1,000 already filled in.
        json items = json::array();
        for (int i = 0; i < 100; ++i)
            items.push_back({{"title", "New task " + std::to_string(round) + "-" + std::to_string(i)},
                             {"tags", {"tag " + std::to_string(i), "tag " + std::to_string(i + 300),
                                       "tag " + std::to_string(i + 600)}}});
        ++round;
        auto r = b.call("create_tasks", {{"items", std::move(items)}});
        const auto* answer = std::get_if<json>(&r);
        // A batch can succeed in part, so the count is checked as well as the kind of answer. One
        // missing item stops the benchmark and shows the start of the reply.
        if (!answer || (*answer)["succeeded"] != 100) {
            const auto text = answer ? answer->dump().substr(0, 400) : std::get<bridge::BridgeError>(r).message;
            state.SkipWithError(text.c_str());
            break;
        }
    }
}
BENCHMARK(BM_CreateTasks100With3Tags)->Unit(benchmark::kMillisecond);

void BM_GetTask(benchmark::State& state) {
    auto& b = bench("bridge-get", 10'000, 2'000, 500);
    // Hex 1388 is 5000, written in both the first and the last group as the fill writes it, so
    // this is the task in the middle of the 10,000.
    const json args = {{"id", "00001388-0000-4000-a000-000000001388"}};
    for (auto _ : state) {
        auto r = b.call("get_task", args);
        if (auto* e = std::get_if<bridge::BridgeError>(&r)) {
            state.SkipWithError(e->message.c_str());
            break;
        }
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_GetTask)->Unit(benchmark::kMicrosecond);

void BM_SearchRareWordAt50000(benchmark::State& state) {
    auto& b = bench("bridge-search", 50'000, 30, 1);
    // No task number has more than five digits, so 31337 cannot be part of a longer one and only
    // the title `Task number 31337` contains this text. That is why exactly one item is expected.
    const json args = {{"text", "number 31337"}};
    for (auto _ : state) {
        auto r = b.call("search_tasks", args);
        const auto* answer = std::get_if<json>(&r);
        if (!answer || (*answer)["items"].size() != 1) {
            state.SkipWithError("search_tasks failed");
            break;
        }
    }
}
BENCHMARK(BM_SearchRareWordAt50000)->Unit(benchmark::kMillisecond);

// Each round steps a task that still has its 500; past the last one the
// tasks grow and the figure with them.
void BM_AddSteps100On500(benchmark::State& state) {
    // Used both for the fill and for the choice of task below, so a round never picks a task that
    // began without its 500 steps.
    constexpr int kStepped = 64;
    auto& b = bench("bridge-steps", 1'000, 10, 1, steps_sql(kStepped));
    // Carries on across runs as the database does. Starting again at 0 would return to task 1,
    // which already has 600 steps after its first round.
    static int round = 0;
    for (auto _ : state) {
        // Making the id and the 100 steps is kept out of the figure; the clock runs again just
        // before the call.
        state.PauseTiming();
        char id[40];
        // Rounds 0 to 63 take tasks 1 to 64, and round 64 comes back to task 1.
        const int task = round % kStepped + 1;
        // Must match the id format of the fill: task 10 becomes
        // 0000000a-0000-4000-a000-00000000000a. The text is 36 characters and a terminator, which
        // fits the 40 bytes.
        std::snprintf(id, sizeof id, "%08x-0000-4000-a000-%012x", task, task);
        json steps = json::array();
        for (int i = 0; i < 100; ++i) steps.push_back({{"title", "Added " + std::to_string(round) + "-" + std::to_string(i)}});
        ++round;
        const json args = {{"task_id", id}, {"steps", std::move(steps)}};
        state.ResumeTiming();
        auto r = b.call("add_steps", args);
        const auto* answer = std::get_if<json>(&r);
        // Fewer than 100 added steps would make the time look better than it is, so a partial
        // success ends the run.
        if (!answer || (*answer)["succeeded"] != 100) {
            const auto text = answer ? answer->dump().substr(0, 400) : std::get<bridge::BridgeError>(r).message;
            state.SkipWithError(text.c_str());
            break;
        }
    }
}
BENCHMARK(BM_AddSteps100On500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
