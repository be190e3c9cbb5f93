// The passcode check with the stored hash's full cost (Argon2id, 64 MiB, 12
// passes), and other commands answering while one such check runs: the
// check holds the throttle's lock for its whole length, and nothing else
// may wait on it. The counters give how many status replies came back
// during one check and the slowest of them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "orvane/db/database_files.hpp"
#include "orvane/boot/vault_session.hpp"
#include "orvane/commands/command_table.hpp"
#include "orvane/commands/lock/lock_commands.hpp"
#include "orvane/db/database.hpp"
#include "orvane/lock/lock_service.hpp"
#include "orvane/testing/find_row.hpp"

namespace {

namespace fs = std::filesystem;
using namespace orvane;
using Clock = std::chrono::steady_clock;

// The same digits are hashed at setup and entered in both benchmarks, so each check is of a right
// passcode.
constexpr std::string_view kPasscode = "24681357";

// A data folder with an open database and a working lock service on it. The parts point at each
// other, so the member order matters: dir comes before database, whose initialiser reads it, and
// runtime, host and verifier are declared ahead of the service or context that holds their
// addresses.
struct LockBench {
    fs::path dir;
    ipc::Runtime runtime;
    std::unique_ptr<commands::Context> ctx;
    std::unique_ptr<boot::VaultSession> session;
    std::unique_ptr<commands::ContextLockHost> host;
    lock::NoUserConsentVerifier verifier;
    std::unique_ptr<lock::LockService> service;
    db::Database database;

    static db::Database open(const fs::path& dir) {
        std::array<std::uint8_t, 32> bytes{};
        // The key is the same on each run; the cast wraps values past 255, so the last byte is 31
        // * 13 + 9 = 412, stored as 156.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + 9);
        db::NullProgressSink progress;
        auto opened = db::open_database(dir / "orvane.db", db::DataKey(bytes), progress);
        // The result initialises a member, so a failure can only leave by an exception.
        if (!opened) throw std::runtime_error(db::to_string(opened.error()));
        return *opened;
    }

    explicit LockBench(fs::path folder)
        : dir(std::move(folder)), database((fs::create_directories(dir), open(dir))) {
        commands::ContextOptions o;
        o.runtime = &runtime;
        o.data_folder = dir;
        ctx = std::make_unique<commands::Context>(std::move(o));
        ctx->install_database(database);
        session = std::make_unique<boot::VaultSession>(boot::DataFolder{dir, std::nullopt});
        host = std::make_unique<commands::ContextLockHost>(*ctx, *session);
        lock::LockServiceOptions lo;
        // The options take plain pointers, so LockBench keeps owning the host and the verifier,
        // which must stay alive as long as the service.
        lo.host = host.get();
        lo.verifier = &verifier;
        service = std::make_unique<lock::LockService>(std::move(lo));
        ctx->lock_service.set(service.get());
        auto phc = lock::hash_passcode(kPasscode);
        if (!phc) throw std::runtime_error("hash failed");
        auto record = lock::write_saved_passcode({lock::PasscodeKind::pin, *phc});
        (void)database.put_secret(lock::kPasscodeSecret, vault::as_bytes(record));
        (void)database.update_settings([](db::AppSettings& s) { s.app_lock = "hello"; });
        // The service is told of the database last, once the passcode record and the app lock
        // setting have been stored in it.
        service->on_database_installed(database);
    }
    // The service goes before the context that its host was built on. The error_code form of
    // remove_all keeps a file system error from throwing out of the destructor.
    ~LockBench() {
        service.reset();
        ctx.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// The name separates the two benchmarks and the process id separates runs, so no folder is shared.
fs::path bench_folder(const char* name) {
    return fs::temp_directory_path() / ("orvane-bench-lock-" + std::string(name) + "-" + std::to_string(::getpid()));
}

// Calls the throttle directly, without the service or the command, so the time is that of the
// check alone. The setup, with its own hashing, lies outside the loop.
void BM_PasscodeCheck(benchmark::State& state) {
    LockBench bench(bench_folder("check"));
    lock::SystemLockClock clock;
    lock::PasscodeThrottle throttle;
    for (auto _ : state) {
        auto checked = throttle.verify_passcode(&bench.database, kPasscode, clock.read());
        if (!checked) state.SkipWithError("the right passcode was refused");
    }
}
BENCHMARK(BM_PasscodeCheck)->Unit(benchmark::kMillisecond)->Iterations(5);

// One thread runs the unlock command while this one asks for the status again and again without a
// pause.
void BM_StatusAnswersDuringPasscodeUnlock(benchmark::State& state) {
    LockBench bench(bench_folder("answers"));
    auto* unlock = ::orvane::testing::find_row(commands::lock_command_bodies(), "unlock_app_with_passcode");
    auto* status = ::orvane::testing::find_row(commands::lock_command_bodies(), "app_lock_status");
    std::int64_t answers = 0;
    double slowest_ms = 0;
    for (auto _ : state) {
        // A successful unlock ends each round, so the app is locked again before the next.
        bench.service->lock_now("lock now");
        std::atomic<bool> done{false};
        commands::Reply unlocked;
        std::thread check([&] {
            unlocked = unlock->body(*bench.ctx,
                                             commands::Invocation{{{"passcode", std::string(kPasscode)}}, "main"});
            // Set after unlocked is assigned; the main thread still reads unlocked only after the
            // join.
            done.store(true);
        });
        while (!done.load()) {
            const auto start = Clock::now();
            auto reply = status->body(*bench.ctx, commands::Invocation{});
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (!reply) state.SkipWithError("the status was refused");
            // A reply that comes back after the check has ended is left out of both figures. A
            // status that had to wait for the check can therefore show as a low answers_per_check
            // rather than as a slow answer.
            if (!done.load()) {
                ++answers;
                slowest_ms = std::max(slowest_ms, ms);
            }
        }
        check.join();
        if (!unlocked) state.SkipWithError("the unlock was refused");
    }
    // A mean over the rounds, so 120 answers in 3 rounds give 40, while slowest_answer_ms is the
    // worst of all rounds.
    state.counters["answers_per_check"] = benchmark::Counter(double(answers) / double(state.iterations()));
    state.counters["slowest_answer_ms"] = slowest_ms;
}
// Wall time is used because the check runs on a second thread, whose work the main thread's CPU
// time does not show.
BENCHMARK(BM_StatusAnswersDuringPasscodeUnlock)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
