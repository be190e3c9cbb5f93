// An agent's export_encrypted of 20,000 tasks in 40 lists with three tags
// each, through the catalogue the running bridge serves, on an encrypted
// database: gathered, written as the .orvane archive, sealed to the vault's
// export identity and handed over as base64 (target under 2 s). The seal is
// age's X25519 to the identity's recipient: no passphrase, so no scrypt
// work factor takes part.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "ops/op_frame.hpp"
#include "orvane/bridge/export_keys.hpp"
#include "orvane/bridge/tools/agent_catalogue.hpp"
#include "support/task_bench_database.hpp"

using namespace orvane;
using nlohmann::json;

namespace {

// Used both in the seed SQL and in the check on the answer, so changing it here keeps the two in
// step.
constexpr int kTasks = 20'000;

// Seeds 300 tags numbered from 0 and 40 lists numbered from 1, which is why the tasks use 1 + i %
// 40: task 39 goes to list 40, task 40 to list 1, and each list gets 500. Tags are picked by
// (rowid + k) % 300 for k of 0 to 2, three different ones per task; rowid 299 gets tags 299, 0 and
// 1.
std::string fill_sql() {
    // The literal is split only to splice in the task count; its second half opens with the
    // parenthesis that closes the recursive query.
    return R"sql(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299)
INSERT INTO tags (id, name, color_hex, created_at, hlc_timestamp)
SELECT printf('%08x-0000-4000-b000-000000000000', i), 'tag ' || i, '#7c8c74', '2023-01-01T00:00:00+00:00',
       printf('%013d:0000000000:bench', i) FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40)
INSERT INTO lists (id, name, owner_id, order_key, created_at, updated_at, hlc_timestamp)
SELECT printf('%08x-0000-4000-c000-000000000000', i), 'List ' || i, '00000000-0000-4000-8000-0000000000ff',
       printf('l%06d', i), '2023-01-01T00:00:00+00:00', '2023-01-01T00:00:00+00:00', '' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < )sql" + std::to_string(kTasks) + R"sql()
INSERT INTO tasks (id, list_id, title, description, status, horizon, order_key, created_at, updated_at,
                   hlc_timestamp, device_id)
SELECT printf('%08x-0000-4000-a000-%012x', i, i), printf('%08x-0000-4000-c000-000000000000', 1 + i % 40),
       'Task number ' || i, 'Notes for task ' || i || ' with a few more words in them', 'active', 'later',
       printf('t%06d', i), strftime('%Y-%m-%dT%H:%M:%S+00:00', '2023-01-01', '+' || i || ' minutes'),
       strftime('%Y-%m-%dT%H:%M:%S+00:00', '2023-01-01', '+' || i || ' minutes'),
       printf('%013d:0000000000:bench', i), 'bench'
FROM n;
INSERT INTO task_tags (task_id, tag_id, assigned_at, hlc_timestamp)
SELECT t.id, printf('%08x-0000-4000-b000-000000000000', (t.rowid + k.k) % 300), t.created_at, t.hlc_timestamp
FROM tasks t, (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2) k;
COMMIT;
)sql";
}

// The vault's export identity as an open vault gives it.
class BenchKeys final : public bridge::ExportKeys {
public:
    // Builds a fresh buffer on each call, since the caller receives the secrets by value. The
    // bytes are fixed, so every pass seals to the same recipient.
    std::vector<base::SecretBuffer> identities() const override {
        std::vector<base::SecretBuffer> out;
        out.emplace_back(32);
        std::fill_n(out.back().data(), 32, std::uint8_t{5});
        return out;
    }
};

void BM_ExportEncrypted20kTasks(benchmark::State& state) {
    // Static, so the costly fill happens once even if the library calls this function again.
    static orvane::bench::TaskBenchDatabase data("bridge-export", fill_sql());
    bridge::AdmittedClient client;
    client.record.id = "bench-exporter";
    client.record.name = "Bench exporter";
    client.record.token_hash.fill(3);
    client.record.permissions = {db::AgentScope::read, db::AgentScope::export_encrypted};
    client.record.created_at = *domain::Timestamp::from_unix(1'700'000'000);
    // Also static: a repeated call reuses the first result instead of inserting the same client id
    // twice.
    static const bool added = static_cast<bool>(data.db().insert_api_client(client.record));
    if (!added) std::abort();
    static bridge::ops::NullChangeSink nobody;
    static const BenchKeys keys;
    // The catalogue is given the address of keys, so keys is static too and, being declared
    // earlier, is destroyed after it.
    static const auto catalogue = bridge::tools::make_agent_tool_catalogue(nobody, {}, &keys);
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto r = catalogue->run(*catalogue->find("export_encrypted"), client, json::object(), data.db());
        const auto* answer = std::get_if<json>(&r);
        // A short export would look fast, so a pass counts only if all the tasks were reported.
        if (!answer || (*answer)["tasks"] != kTasks) {
            state.SkipWithError(answer ? answer->dump().substr(0, 300).c_str()
                                       : std::get<bridge::BridgeError>(r).message.c_str());
            // SkipWithError does not leave the loop by itself.
            break;
        }
        // Taken by reference, so the timed pass does not copy the base64 text.
        bytes = (*answer)["data"].get_ref<const std::string&>().size();
    }
    state.counters["base64_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ExportEncrypted20kTasks)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
