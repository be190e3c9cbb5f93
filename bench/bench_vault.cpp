// Vault crypto throughput: sync operations sealed and signed, verified and
// opened; ML-KEM-1024 encapsulations and decapsulations.
#include <benchmark/benchmark.h>

#include "orvane/vault/identity.hpp"
#include "orvane/vault/sync_crypto.hpp"

namespace {

using namespace orvane::vault;

// Times sync operations on a fixed 180-byte payload, and ML-KEM on a generated identity, with keys
// made before each timed loop. On the way out a payload is sealed, turned into bytes and signed
// over those bytes; on the way in the bytes are verified, parsed and opened. Both directions must
// use the same context and device name, since these go into the signature, and the context into
// the seal as well.
struct OpFixture {
    Key list_key = *generate_key();
    Identity device = *generate_identity();
    OpContext ctx{std::string("0f8fad5b-d9cb-469f-a165-70867728950e"), 1, "7c9e6679-7425-40de-944b-e07fc1f90ae7",
                  "2025-03-14T09:30:00.250Z-0001-16fd2706"};
    Bytes payload = Bytes(180, 'x');  // a typical field change
};

void BM_SyncOpSealAndSign(benchmark::State& state) {
    OpFixture f;
    for (auto _ : state) {
        auto sealed = seal_op_payload(f.list_key, f.ctx, f.payload);
        Bytes bytes = sealed_blob_to_bytes(*sealed);
        auto sig = sign_op(f.device, "device-1", f.ctx, bytes);
        benchmark::DoNotOptimize(sig);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SyncOpSealAndSign);

void BM_SyncOpVerifyAndOpen(benchmark::State& state) {
    OpFixture f;
    // Sealed and signed once, so each iteration reads the same bytes.
    auto sealed = *seal_op_payload(f.list_key, f.ctx, f.payload);
    Bytes bytes = sealed_blob_to_bytes(sealed);
    auto sig = *sign_op(f.device, "device-1", f.ctx, bytes);
    for (auto _ : state) {
        bool ok = verify_op_signature(f.device.ed25519_pub, "device-1", f.ctx, bytes, sig);
        // Parsing is timed too, because a receiver starts from bytes and not from a sealed blob.
        auto blob = sealed_blob_from_bytes(bytes);
        auto plain = open_op_payload(f.list_key, f.ctx, *blob);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(plain);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SyncOpVerifyAndOpen);

void BM_MlKemEncapsulate(benchmark::State& state) {
    // Encapsulation needs only the public half, so the full identity is dropped here.
    PublicIdentity to = public_identity_of(*generate_identity());
    for (auto _ : state) {
        auto enc = kem_encapsulate(to);
        benchmark::DoNotOptimize(enc);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MlKemEncapsulate);

void BM_MlKemDecapsulate(benchmark::State& state) {
    Identity id = *generate_identity();
    auto enc = *kem_encapsulate(public_identity_of(id));
    // Expanding the seed outside the loop leaves decapsulation alone to be timed. The gap to the
    // benchmark that starts from the seed shows what rebuilding the key pair costs.
    MlkemKeyPair kp = mlkem_keypair_from_seed(id.mlkem_seed);
    for (auto _ : state) {
        Key ss = mlkem_decapsulate(kp.secret_key, enc.ciphertext);
        benchmark::DoNotOptimize(ss);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MlKemDecapsulate);

// As an identity opens a ciphertext: the key pair is rebuilt from the seed.
void BM_MlKemDecapsulateFromSeed(benchmark::State& state) {
    Identity id = *generate_identity();
    auto enc = *kem_encapsulate(public_identity_of(id));
    for (auto _ : state) {
        Key ss = kem_decapsulate(id, enc.ciphertext);
        benchmark::DoNotOptimize(ss);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MlKemDecapsulateFromSeed);

}  // namespace

BENCHMARK_MAIN();
