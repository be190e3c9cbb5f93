// A sync page's crypto on one core: 10,000 operations sealed and signed as
// the push builds them, and verified and opened as the pull reads them,
// next to Ed25519's own signing and verifying rate on the same machine.
#include <benchmark/benchmark.h>

#include <sodium.h>

#include <string>
#include <vector>

#include "orvane/sync/seal/op_seal.hpp"

namespace {

using namespace orvane;

// Times sealing and signing a page of operations, then verifying and opening it, beside bare
// Ed25519 signing and verifying in the same batch size. Both row benchmarks share one static page
// of plaintext, whose reader keys are built from the very key and identity that seal uses. The
// opening benchmark seals its rows ahead of the timed loop, so only the reading side is measured
// there. Each iteration handles kOps items, so the items per second of all four compare directly.
constexpr int kOps = 10'000;

struct Page {
    vault::Key list_key = *vault::generate_key();
    vault::Identity device = *vault::generate_identity();
    sync::OpenKeys keys;
    std::vector<sync::OpPayload> payloads;
    std::vector<std::string> op_ids;

    Page() {
        // The writer id here and the list id below must stay the same literals that seal passes,
        // since the reader looks its keys up under them.
        keys.writers["0f8fad5b-d9cb-469f-a165-70867728950e"] = {.keys = {device.ed25519_pub}};
        keys.list_keys.emplace(std::pair{std::string("7c9e6679-7425-40de-944b-e07fc1f90ae7"), 1u}, list_key);
        for (int i = 0; i < kOps; ++i) {
            // The number is not padded, so sizes differ a little: across id, val and hlc,
            // operation 9999 is nine characters longer than operation 0.
            const std::string n = std::to_string(i);
            payloads.push_back({.v = 1,
                                .e = "task",
                                .id = "3b241101-e2bb-4255-8caf-4136c566a9" + n,
                                .f = "title",
                                .val = "Call the plumber about the kitchen sink " + n,
                                .hlc = "2026-03-14T09:30:00.250Z-" + n + "-16fd2706",
                                .b = "2026-03-14T09:29:00.000Z-0000-16fd2706"});
            op_ids.push_back("a8098c1a-f86e-11da-bd1a-00112444be" + n);
        }
    }

    // The index picks a payload and its operation id together, so it must lie from 0 to kOps - 1.
    sync::SealedOpRow seal(int i) const {
        return *sync::seal_and_sign_op(payloads[i], op_ids[i], std::string("7c9e6679-7425-40de-944b-e07fc1f90ae7"),
                                       list_key, device, "0f8fad5b-d9cb-469f-a165-70867728950e");
    }
};

const Page& page() {
    // Built on the first call and kept until exit; callers fetch it before their timed loop, so
    // building is not measured.
    static const Page p;
    return p;
}

void BM_SealAndSignPage(benchmark::State& state) {
    const Page& p = page();
    for (auto _ : state)
        for (int i = 0; i < kOps; ++i) benchmark::DoNotOptimize(p.seal(i));
    state.SetItemsProcessed(state.iterations() * kOps);
}
BENCHMARK(BM_SealAndSignPage)->Unit(benchmark::kMillisecond);

void BM_VerifyAndOpenPage(benchmark::State& state) {
    const Page& p = page();
    std::vector<sync::PulledRow> rows;
    for (int i = 0; i < kOps; ++i) {
        auto s = p.seal(i);
        rows.push_back({.seq = i, .device_id = s.device_id, .op_id = s.op_id, .list_id = s.list_id,
                        .epoch = s.epoch, .hlc = s.hlc, .ciphertext = s.ciphertext, .sig = s.sig});
    }
    for (auto _ : state) {
        for (const auto& row : rows) {
            auto out = sync::open_pulled_row(row, p.keys);
            // SkipWithError marks the run as failed but does not leave the function, so the inner
            // loop still finishes its rows.
            if (out.fate != sync::RowFate::apply) state.SkipWithError("a row did not open");
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * kOps);
}
BENCHMARK(BM_VerifyAndOpenPage)->Unit(benchmark::kMillisecond);

// The bound the two above are measured against: a bare signature over a
// message of an operation row's signed length.
struct Bare {
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    std::vector<unsigned char> msg = std::vector<unsigned char>(490, 'x');
    unsigned char sig[crypto_sign_BYTES];
    Bare() {
        // sodium_init returns 1 when the library is already initialised, so only a negative result
        // is a failure. It has to come before the key pair is made.
        if (sodium_init() < 0) std::abort();
        crypto_sign_keypair(pk, sk);
        // Signing here gives the verify benchmark a valid signature to check. The length pointer
        // may be null because a detached Ed25519 signature has a fixed size.
        crypto_sign_detached(sig, nullptr, msg.data(), msg.size(), sk);
    }
};

void BM_Ed25519Sign(benchmark::State& state) {
    Bare b;
    for (auto _ : state)
        for (int i = 0; i < kOps; ++i) benchmark::DoNotOptimize(crypto_sign_detached(b.sig, nullptr, b.msg.data(), b.msg.size(), b.sk));
    state.SetItemsProcessed(state.iterations() * kOps);
}
BENCHMARK(BM_Ed25519Sign)->Unit(benchmark::kMillisecond);

void BM_Ed25519Verify(benchmark::State& state) {
    Bare b;
    for (auto _ : state)
        for (int i = 0; i < kOps; ++i)
            benchmark::DoNotOptimize(crypto_sign_verify_detached(b.sig, b.msg.data(), b.msg.size(), b.pk));
    state.SetItemsProcessed(state.iterations() * kOps);
}
BENCHMARK(BM_Ed25519Verify)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
