// The user's Undo of agent changes and the activity list, on encrypted
// databases: undoing 200 task changes an agent made (target under 2 s), and
// a quiet client's page of activity among 200,000 rows of a busy one
// (target under 20 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "support/agent_catalogue.hpp"
#include "orvane/domain/time/zones.hpp"
#include "support/task_bench_database.hpp"
#include "undo/activity_list.hpp"
#include "undo/undo_requests.hpp"

using namespace orvane;
using nlohmann::json;

namespace {

// Places the quiet client's rows behind all of the busy one's. Its 60 rows are 99 to 40 minutes
// old, while the busy rows are at most 999 seconds old, with 200 of them on each second when there
// are 200,000. A search that walked back through time over both clients would pass every busy row
// before it met the first quiet one.
std::string activity_sql(int busy_rows) {
    return R"sql(
BEGIN;
INSERT INTO api_clients (id, name, token_hash, created_at) VALUES
  ('busy', 'Busy agent', zeroblob(32), '2025-01-01T00:00:00Z'),
  ('quiet', 'Quiet agent', randomblob(32), '2025-01-01T00:00:00Z');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60)
INSERT INTO api_activity (client_id, action, entity, entity_id, result_code, undo_json, at)
SELECT 'quiet', 'complete_task', 'task', printf('%08x-0000-4000-a000-000000000000', i), 'OK',
       printf('{"after":null,"before":null,"op":"complete_task","task_id":"%08x-0000-4000-a000-000000000000","v":1}', i),
       strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-' || (100 - i) || ' minutes') FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < )sql" +
           std::to_string(busy_rows) + R"sql()
INSERT INTO api_activity (client_id, action, entity, result_code, undo_json, at)
SELECT 'busy', 'read', NULL, 'OK', '{"count":1,"op":"read","v":1}',
       strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-' || (i % 1000) || ' seconds') FROM n;
COMMIT;
)sql";
}

void BM_QuietClientActivityPage(benchmark::State& state) {
    // A static local, so the 200,000 rows are inserted once however often the library calls this
    // function.
    static orvane::bench::TaskBenchDatabase data("bridge-activity", activity_sql(200'000));
    // Read after the fill, whose row times are themselves relative to the moment it ran, so none
    // of the rows lies in the future.
    const auto now = domain::timestamp_now(base::SystemClock{});
    for (auto _ : state) {
        auto page = bridge::undo::list_agent_activity(data.db(), std::string("quiet"), std::nullopt, 50, now, {});
        // The quiet client has 60 rows, so a page of 50 must come back full. Fewer would mean that
        // rows were missed.
        if (!page || (*page)["entries"].size() != 50) std::abort();
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_QuietClientActivityPage)->Unit(benchmark::kMillisecond);

void BM_Undo200TaskChanges(benchmark::State& state) {
    // The fill statement changes nothing; the tasks are made by the agent's own tool calls below,
    // so that each change leaves the activity an undo needs.
    static orvane::bench::TaskBenchDatabase data("bridge-undo", "SELECT 1;");
    bridge::AdmittedClient client;
    client.record.id = "undo-agent";
    client.record.name = "Undo agent";
    client.record.token_hash.fill(9);
    client.record.permissions = {db::AgentScope::read, db::AgentScope::write};
    client.record.created_at = *domain::Timestamp::from_unix(1'700'000'000);
    // Static like the database: the client is inserted on the first call of this function only,
    // since a later call would insert the same id again. The local `client` is rebuilt each time
    // with equal values.
    static const bool made = data.db().insert_api_client(client.record).has_value();
    if (!made) std::abort();
    const auto& catalogue = ::orvane::bench::quiet_agent_catalogue();
    static int round = 0;
    for (auto _ : state) {
        // An undo uses up the changes it reverses, so every iteration needs 200 new ones. They are
        // made while the clock is stopped.
        state.PauseTiming();
        std::vector<std::string> ids;
        for (int batch = 0; batch < 2; ++batch) {
            json items = json::array();
            for (int i = 0; i < 100; ++i)
                items.push_back({{"title", "Undo " + std::to_string(round) + "-" + std::to_string(batch * 100 + i)}});
            auto out = catalogue.run(*catalogue.find("create_tasks"), client, {{"items", items}}, data.db());
            // `std::get` throws if the create call returned an error, so a failed setup cannot
            // pass for a fast undo.
            for (const auto& r : std::get<json>(out)["results"]) ids.push_back(r["task"]["id"]);
        }
        // Every task is completed by a call of its own, after both create batches. That gives 200
        // separate changes, the same number as the page limit below and as the count expected from
        // the undo.
        for (const auto& id : ids) catalogue.run(*catalogue.find("complete_task"), client, {{"id", id}}, data.db());
        auto page = bridge::undo::list_agent_activity(data.db(), std::string("undo-agent"), std::nullopt, 200,
                                                      domain::timestamp_now(base::SystemClock{}), {});
        json rows = json::array();
        // The undo takes activity ids, not task ids, as a JSON array of integers.
        for (const auto& e : (*page)["entries"]) rows.push_back(e["id"].get<std::int64_t>());
        ++round;
        state.ResumeTiming();
        auto reply = bridge::undo::undo_activities(data.db(), rows, domain::timestamp_now(base::SystemClock{}), {}, {});
        // All 200 must be undone in the one timed call; a partial undo aborts.
        if (!reply || (*reply)["undone"] != 200) std::abort();
    }
}
// A fixed count skips the library's search for one, which would repeat the costly untimed setup of
// 202 tool calls for each iteration.
BENCHMARK(BM_Undo200TaskChanges)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
