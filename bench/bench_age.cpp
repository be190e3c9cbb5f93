// Our age sealing and opening of a 100 MB file against Debian's age on the
// same bytes, each as a ratio (target: at most 1, not slower). Without the
// age program only our own times are shown.
#include <benchmark/benchmark.h>

#include <sodium.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "orvane/archive/age.hpp"
#include "orvane/testing/age_key_text.hpp"
#include "orvane/testing/age_open.hpp"

using namespace orvane;
namespace fs = std::filesystem;

namespace {

// Decimal megabytes: 100,000,000 bytes, which stays under the 209,715,200 passed as the last
// argument of decrypt.
constexpr std::size_t kBytes = 100u * 1000 * 1000;

// One random plaintext and one identity, held in memory for our code and written to disk for the
// age program, so both sides work on the same bytes and key.
struct Setup {
    fs::path dir;
    archive::age::Bytes plain;
    base::SecretBuffer identity{32};
    bool have_age = false;

    Setup() {
        // The process id in the name keeps two runs at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("orvane-bench-age-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        plain.resize(kBytes);
        randombytes_buf(plain.data(), plain.size());
        randombytes_buf(identity.data(), identity.size());
        write(dir / "plain", plain);
        // The age program reads its identity from a file, so the raw 32 bytes are also written in
        // text form. The stream is a temporary that closes at the end of its statement, so the
        // file is complete before any command reads it.
        const base::SecretString text = archive::age::identity_text(identity);
        std::ofstream(dir / "key.txt") << text.view() << "\n";
        // The shell exits with 0 when it finds the program; the redirections keep its answer out
        // of the benchmark's output.
        have_age = std::system("command -v age >/dev/null 2>&1") == 0;
    }
    ~Setup() { fs::remove_all(dir); }

    static void write(const fs::path& p, const archive::age::Bytes& b) {
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    std::string recipient() const { return archive::age::recipient_text(archive::age::public_key_of(identity)); }
};

// Built at the first call and shared by both benchmarks, so the plaintext is generated once and
// either may run first. Its destructor removes the folder at exit.
Setup& setup() {
    static Setup s;
    return s;
}

double seconds(auto&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_AgeSeal100MB(benchmark::State& state) {
    Setup& s = setup();
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        // Our side seals from memory to memory; the age time below also holds the shell, the
        // process start and the file reading and writing.
        ours += seconds([&] {
            auto sealed = archive::age::encrypt(s.plain, archive::age::KeyRecipient{archive::age::public_key_of(s.identity)});
            benchmark::DoNotOptimize(sealed);
        });
        if (s.have_age) {
            const std::string cmd = "age -r " + s.recipient() + " -o '" + (s.dir / "sealed.age").string() + "' '" +
                                    (s.dir / "plain").string() + "'";
            theirs += seconds([&] { benchmark::DoNotOptimize(std::system(cmd.c_str())); });
        }
    }
    // The counter divides the sum by the iterations: three rounds adding up to 0.6 s give 600 / 3
    // = 200 ms.
    state.counters["ours_ms"] = benchmark::Counter(ours * 1000, benchmark::Counter::kAvgIterations);
    if (s.have_age) {
        state.counters["age_ms"] = benchmark::Counter(theirs * 1000, benchmark::Counter::kAvgIterations);
        // Both sums cover the same rounds, so no averaging is needed: 0.6 s against 0.75 s gives
        // 0.8.
        state.counters["ratio"] = ours / theirs;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}
// The benchmark's own time covers both programs' work in a round, so the counters are what tells
// them apart. Real time is used because a child process's work is not in this process's CPU time.
BENCHMARK(BM_AgeSeal100MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_AgeOpen100MB(benchmark::State& state) {
    Setup& s = setup();
    // Sealed once outside the timed loop and written out below, so both sides open the very same
    // sealed bytes.
    const auto sealed = *archive::age::encrypt(s.plain, archive::age::KeyRecipient{archive::age::public_key_of(s.identity)});
    Setup::write(s.dir / "ours.age", sealed);
    const base::SecretBuffer identities[] = {s.identity.clone()};
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        ours += seconds([&] {
            auto opened = archive::age::decrypt(sealed, identities, 200u * 1024 * 1024);
            benchmark::DoNotOptimize(opened);
        });
        if (s.have_age) {
            const std::string cmd = "age -d -i '" + (s.dir / "key.txt").string() + "' -o '" +
                                    (s.dir / "out").string() + "' '" + (s.dir / "ours.age").string() + "'";
            theirs += seconds([&] { benchmark::DoNotOptimize(std::system(cmd.c_str())); });
        }
    }
    state.counters["ours_ms"] = benchmark::Counter(ours * 1000, benchmark::Counter::kAvgIterations);
    if (s.have_age) {
        state.counters["age_ms"] = benchmark::Counter(theirs * 1000, benchmark::Counter::kAvgIterations);
        state.counters["ratio"] = ours / theirs;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_AgeOpen100MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
