// A first sync of a new computer: 10,000 or 50,000 tasks another computer pushed,
// pulled in pages of 2,000 from a scripted backend over TLS, each row's
// signature checked, opened and applied with its cursor. Figures: the time
// of the whole pull, rows per second, and the process's peak resident
// memory during it (reset just before).
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "backend_fixture.hpp"
#include "cycle_computer.hpp"
#include "orvane/base/clock.hpp"
#include "orvane/platform/credential_store.hpp"
#include "orvane/testing/memory_credential_store.hpp"
#include "orvane/sync/cycle/pull.hpp"
#include "orvane/sync/cycle/push.hpp"
#include "orvane/sync/session.hpp"
#include "schema/migrator.hpp"

namespace {

using namespace orvane;
using namespace orvane::sync;
using namespace std::chrono_literals;
using nlohmann::json;
using sync::testing::ScriptedReply;

const std::string kPush = "/rest/v1/rpc/orvane_sync_push";
const std::string kPull = "/rest/v1/rpc/orvane_sync_pull";

std::string task_id(int i) {
    char buf[40];
    // The fixed prefix has 24 characters and the padded number 12, so 7 ends in 000000000007 and
    // the id is 36 characters long, which fits the buffer with its terminator.
    std::snprintf(buf, sizeof buf, "20000000-0000-4000-8000-%012d", i);
    return buf;
}

// Peak resident memory in KiB since the last reset.
long peak_kib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    // Reached when the status file has no VmHWM line or cannot be opened, so a peak of 0 means not
    // measured.
    return 0;
}
// Writing 5 sets the kernel's high-water mark back to what is resident now, not to zero. Later
// readings therefore include memory the process already held, such as the scripted pages.
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The tasks are written straight into the first computer's file; turning
// capture on then queues one whole-task operation for each.
bool seed_tasks(const std::filesystem::path& file, int tasks) {
    auto c = db::Connection::open(file);
    if (!c || !db::configure_connection(*c, sync::testing::test_data_key()) || !db::run_migrations(*c)) return false;
    // One transaction spans all the inserts; without it each row would be committed on its own.
    if (!c->execute_batch("BEGIN")) return false;
    auto task = c->prepare(
        "INSERT INTO tasks (id, title, created_at, updated_at, hlc_timestamp, device_id, order_key) "
        "VALUES (?1, ?2, '2026-01-01T00:00:00+00:00', '2026-01-01T00:00:00+00:00', '1000:0000:dev', 'dev', ?3)");
    if (!task) return false;
    for (int i = 0; i < tasks; ++i) {
        task->reset();
        // Starting at 100000 keeps the order keys equally wide, from n100000 to n149999 for 50,000
        // tasks, so their text order is the order of i.
        if (!task->bind_all(task_id(i), "Task " + std::to_string(i), "n" + std::to_string(100000 + i)) ||
            !task->run())
            return false;
    }
    return c->execute_batch("COMMIT").has_value();
}

// Built once per task count. The constructor has a first computer push its tasks to the scripted
// server, then turns the logged requests into the pages a second computer will pull. A step that
// fails leaves its reason in failure and ends the build; an empty failure means pages is ready.
struct FirstSync : sync::testing::BackendFixture {
    orvane::testing::MemoryCredentialStore store;
    base::SystemClock clock;
    Session session{*backend, RefreshTokenEntry(&store, false), clock};
    Transport transport{*backend, &session};
    base::SecretString token = base::SecretString::copy_of("bench");
    sync::testing::MemoryKeySteps steps;
    std::vector<ScriptedReply> pages;
    std::string failure;

    explicit FirstSync(int tasks) {
        session.store_session(json{{"access_token", "bench"}, {"refresh_token", "r"}, {"expires_in", 36000},
                                   {"user", {{"id", "user-1"}}}});
        ::orvane::testing::TempFolder dir{"orvane-bench-first-sync"};
        if (!seed_tasks(dir.path() / "orvane.db", tasks)) {
            failure = "tasks not written";
            return;
        }
        db::NullProgressSink quiet;
        // Declared after dir, so the database is destroyed before its folder.
        auto opened = db::open_database(dir.path() / "orvane.db", sync::testing::test_data_key(), quiet);
        if (!opened || !opened->enable_sync_capture()) {
            failure = "capture stays off";
            return;
        }
        CycleKeys keys;
        keys.device_id = "dev-a";
        keys.signing = *vault::generate_identity();
        // The public half of the signing key is kept here because the benchmark hands the same
        // writers to the pulling computer, which checks the rows against them.
        steps.account_writers["dev-a"] = KnownWriter{.keys = {keys.signing.ed25519_pub}};
        server.script("/rest/v1/orvane_sync_list_keys", {{201, {}, 0ms, ""}});
        server.script(kPush, {{200, {}, 0ms, R"({"ok":true,"inserted":[],"seq_max":0})"}});
        StreamContext ctx{.db = *opened, .transport = transport, .access_token = token, .user_id = "user-1",
                         .keys = keys, .key_steps = steps};
        PushState state;
        OutboxPushReport report;
        if (!push_outbox(ctx, state, report)) {
            failure = "push failed";
            return;
        }
        // What was pushed, numbered as the backend's pull answers it.
        std::int64_t seq = 0;
        json page = json::array();
        for (const auto& r : server.log()) {
            if (r.target != kPush) continue;
            const json body = json::parse(r.body);
            for (json op : body.at("p_ops")) {
                op["seq"] = ++seq;
                op["created_at"] = "2027-01-15T08:00:00+00:00";
                page.push_back(std::move(op));
                if (page.size() == kPullPageSize) {
                    pages.push_back({200, {}, 0ms, page.dump()});
                    page = json::array();
                }
            }
        }
        // The remainder is added even when empty, so the last page is always shorter than a full
        // one: 10,000 operations in pages of 2,000 give five full pages and then an empty array.
        pages.push_back({200, {}, 0ms, page.dump()});
        server.clear_log();
    }
};

void BM_FirstSync(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    // Google Benchmark may call this function more than once, so the costly setup is kept per task
    // count, a failed one included. Fixtures stay in memory until the process exits.
    static std::map<int, std::unique_ptr<FirstSync>> made;
    auto& slot = made[tasks];
    if (!slot) slot = std::make_unique<FirstSync>(tasks);
    FirstSync& f = *slot;
    if (!f.failure.empty()) return state.SkipWithError(f.failure.c_str());
    long peak = 0;
    std::uint64_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new computer for each iteration, so that no pull meets rows or a cursor left by the
        // one before.
        sync::testing::Computer b{"dev-b"};
        b.keys.open.writers = f.steps.account_writers;
        f.server.script(kPull, f.pages);
        reset_peak();
        state.ResumeTiming();
        StreamContext ctx{.db = *b.db, .transport = f.transport, .access_token = f.token, .user_id = "user-1",
                         .keys = b.keys, .key_steps = f.steps};
        OwnPullReport report;
        auto pulled = pull_operations(ctx, report);
        state.PauseTiming();
        peak = std::max(peak, peak_kib());
        if (!pulled || report.applied < static_cast<std::uint64_t>(tasks)) return state.SkipWithError("the pull did not bring every task");
        rows = report.pulled;
        state.ResumeTiming();
    }
    state.counters["rows_per_s"] =
        benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
}
// Wall time is used because waiting for the server's replies costs this thread no CPU time. The
// fixed count of two stops the library from choosing its own number of iterations.
BENCHMARK(BM_FirstSync)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
