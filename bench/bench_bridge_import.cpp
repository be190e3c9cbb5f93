// An agent's 20 MiB CSV through preview_import, on an encrypted database,
// from the base64 text to the counts (target under 1 s), with the process's
// peak memory afterwards.
#include <benchmark/benchmark.h>

#include <sodium.h>
#include <sys/resource.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/agent_catalogue.hpp"
#include "support/task_bench_database.hpp"

using namespace orvane;
using nlohmann::json;

namespace {

// Rows are added until the text is within 200 bytes of the target. A row is under 60 bytes, so the
// result stays below the requested size. The argument must be at least 200, because the
// subtraction is unsigned.
std::string csv_of(std::size_t bytes) {
    std::string csv = "Title,Notes,List,Tags,Status\n";
    for (std::size_t i = 0; csv.size() < bytes - 200; ++i)
        csv += "Task number " + std::to_string(i) + ",Some notes for the task,List " + std::to_string(i % 40) +
               ",tag" + std::to_string(i % 90) + ",\n";
    return csv;
}

// The encoded length counts sodium's closing NUL, so the last character is dropped: 3 bytes need 5
// places and give 4 characters.
std::string base64(const std::string& text) {
    std::string out(sodium_base64_ENCODED_LEN(text.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.pop_back();
    return out;
}

void BM_PreviewImport20MiBCsv(benchmark::State& state) {
    static orvane::bench::TaskBenchDatabase data("bridge-import", "SELECT 1;");
    bridge::AdmittedClient client;
    client.record.id = "bench-importer";
    client.record.name = "Bench importer";
    client.record.token_hash.fill(9);
    client.record.permissions = {db::AgentScope::read, db::AgentScope::import};
    client.record.created_at = *domain::Timestamp::from_unix(1'700'000'000);
    static const bool added = static_cast<bool>(data.db().insert_api_client(client.record));
    if (!added) std::abort();
    // Built before the loop, so generating and encoding the CSV is not timed.
    const json args = {{"format", "csv"}, {"data", base64(csv_of(20u * 1024 * 1024))}};
    const auto& catalogue = ::orvane::bench::quiet_agent_catalogue();
    for (auto _ : state) {
        auto r = catalogue.run(*catalogue.find("preview_import"), client, args, data.db());
        const auto* answer = std::get_if<json>(&r);
        // The file holds roughly 360,000 rows, so this floor catches a preview that stopped early
        // without fixing the exact count.
        if (!answer || (*answer)["task_count"].get<std::size_t>() < 100'000) {
            state.SkipWithError(answer ? answer->dump().substr(0, 300).c_str()
                                       : std::get<bridge::BridgeError>(r).message.c_str());
            break;
        }
    }
    // The peak covers the whole process so far, including building the CSV and its base64 text.
    // Linux reports it in KiB, hence the single division by 1024.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_PreviewImport20MiBCsv)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
