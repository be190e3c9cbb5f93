// The agent bridge's list tools through the catalogue the running bridge
// serves, on encrypted databases: list_lists with 2,000 lists over 20,000
// tasks (target under 10 ms), and update_list renaming a shared list among
// 50 shared lists of 1,000 tasks each, which reads the sharing picture
// before and after the change (target under 20 ms).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "support/agent_catalogue.hpp"
#include "support/task_bench_database.hpp"

using namespace orvane;
using nlohmann::json;

namespace {

// Numbers lists from 1 to `lists` and gives task i the list 1 + i % lists, so the tasks spread
// evenly: with 50 lists, task 49 goes to list 50 and task 50 to list 1, and 50,000 tasks make
// 1,000 in each. A list's number is the hex first group of its id, which lets a benchmark name a
// row without a query.
std::string fill_sql(int lists, int tasks, bool shared) {
    std::string sql = R"sql(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < )sql" + std::to_string(lists) + R"sql()
INSERT INTO lists (id, name, owner_id, order_key, created_at, updated_at, hlc_timestamp)
SELECT printf('%08x-0000-4000-c000-000000000000', i), 'List ' || i, '00000000-0000-4000-8000-0000000000ff',
       printf('l%06d', i), '2023-01-01T00:00:00+00:00', '2023-01-01T00:00:00+00:00',
       printf('%013d:0000000000:bench', i) FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < )sql" + std::to_string(tasks) + R"sql()
INSERT INTO tasks (id, list_id, title, status, horizon, order_key, created_at, updated_at, hlc_timestamp, device_id)
SELECT printf('%08x-0000-4000-a000-%012x', i, i), printf('%08x-0000-4000-c000-000000000000', 1 + i % )sql" +
                      std::to_string(lists) + R"sql(),
       'Task number ' || i, 'active', 'later', printf('t%06d', i), '2023-01-01T00:00:00+00:00',
       '2023-01-01T00:00:00+00:00', printf('%013d:0000000000:bench', i), 'bench' FROM n;
)sql";
    // These inserts read the lists just written, and the members read `share_state`, so their
    // order matters. Each shared list gets two members, the owner `me` and the collaborator `ann`.
    // The list whose id ends in 0001 is left out and stays unshared.
    if (shared)
        sql += R"sql(
INSERT INTO share_state (stream_id, kind, local_id, role, owner_id, owner_public, created_at, updated_at)
SELECT 'stream-' || id, 'list', id, 'owner', 'me', x'00', '2023-01-01', '2023-01-01' FROM lists WHERE is_deleted = 0
  AND id <> '00000000-0000-4000-8000-000000000001';
INSERT INTO share_members (stream_id, user_id, role, display_name)
SELECT stream_id, 'me', 'owner', 'Me' FROM share_state;
INSERT INTO share_members (stream_id, user_id, role, display_name)
SELECT stream_id, 'ann', 'collaborator', 'Ann' FROM share_state;
)sql";
    // The commit comes last, so the share rows land in the same transaction as the lists and
    // tasks.
    return sql + "COMMIT;\n";
}

struct Bench {
    orvane::bench::TaskBenchDatabase data;
    bridge::AdmittedClient client;
    Bench(const std::string& name, int lists, int tasks, bool shared) : data(name, fill_sql(lists, tasks, shared)) {
        client.record.id = "bench-agent";
        client.record.name = "Bench agent";
        client.record.token_hash.fill(7);
        client.record.permissions = {db::AgentScope::read, db::AgentScope::write};
        client.record.created_at = *domain::Timestamp::from_unix(1'700'000'000);
        // `call` passes this record on directly, but the database has to hold the client too. A
        // failed insert ends the process before anything is timed.
        if (!data.db().insert_api_client(client.record)) std::abort();
    }
    // Runs a tool by name as the bench client. The result of `find` is dereferenced at once, so
    // `tool` must be a name the catalogue has.
    bridge::ToolOutcome call(std::string_view tool, const json& args) {
        const auto& catalogue = ::orvane::bench::quiet_agent_catalogue();
        return catalogue.run(*catalogue.find(tool), client, args, data.db());
    }
};

// Keeps one filled database per name for the life of the process, since the library calls a
// benchmark function again while it settles the iteration count. Only the name is the key: a later
// call with other sizes gets the first database back.
Bench& bench(const std::string& name, int lists, int tasks, bool shared) {
    static std::map<std::string, std::unique_ptr<Bench>> all;
    auto& slot = all[name];
    if (!slot) slot = std::make_unique<Bench>(name, lists, tasks, shared);
    return *slot;
}

void BM_ListLists2000(benchmark::State& state) {
    auto& b = bench("bridge-lists", 2'000, 20'000, false);
    const json args = {{"limit", 200}};
    for (auto _ : state) {
        auto r = b.call("list_lists", args);
        const auto* answer = std::get_if<json>(&r);
        // There are ten times as many lists as the limit, so anything but a full page of 200 is a
        // failure.
        if (!answer || (*answer)["items"].size() != 200) {
            state.SkipWithError("list_lists failed");
            break;
        }
    }
}
BENCHMARK(BM_ListLists2000)->Unit(benchmark::kMillisecond);

void BM_UpdateSharedList(benchmark::State& state) {
    auto& b = bench("bridge-shared", 50, 50'000, true);
    // It has to go on counting because the database also lives on: starting again at 0 after a run
    // of one iteration would send the name the list already has, which is no rename.
    static int round = 0;  // the benchmark runs this function more than once
    for (auto _ : state) {
        const json args = {{"id", "00000001-0000-4000-c000-000000000000"},
                           {"name", "Shared list " + std::to_string(round++)}};
        auto r = b.call("update_list", args);
        const auto* answer = std::get_if<json>(&r);
        if (!answer || (*answer)["changed"] != true) {
            // A failure has two shapes: an answer that reports no change, cut to 300 characters,
            // or a bridge error with its own message.
            const auto text = answer ? answer->dump().substr(0, 300) : std::get<bridge::BridgeError>(r).message;
            state.SkipWithError(text.c_str());
            break;
        }
    }
}
BENCHMARK(BM_UpdateSharedList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
