// A full boot to an opened database of 50,000 tasks: scanning the data
// folder, reading and unlocking the vault, opening the encrypted database
// with its pool, and finishing the unlock. Aim: under 150 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "orvane/boot/vault_boot.hpp"
#include "core/connection.hpp"
#include "orvane/vault/crypto.hpp"

namespace {

using namespace orvane;

// The bootstrap protector of the benchmark: the ARK sealed under a fixed key.
class BenchProtector final : public vault::Protector {
public:
    BenchProtector() {
        // Fixed bytes from 3 up to 31 * 7 + 3 = 220, so what one boot wraps a later boot can
        // unwrap.
        for (std::size_t i = 0; i < 32; ++i) key_[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    // Reports the dpapi kind, but the wrapping below is done with key_ alone and calls no platform
    // service.
    vault::ProtectorKind kind() const override { return vault::ProtectorKind(vault::ProtectorKind::Tag::dpapi); }
    bool is_available() override { return true; }
    vault::Result<vault::Bytes, vault::ProtectorError> wrap(const vault::Key& ark, const vault::ProtectorContext& ctx) override {
        // The vault and entry ids are bound into the seal as associated data. unwrap must build
        // exactly the same string, or opening fails; a change to its form has to be made in both
        // places.
        auto sealed = vault::seal(key_, ark.view(), vault::as_bytes(ctx.vault_id + "|" + ctx.entry_id));
        if (!sealed) return std::unexpected(vault::ProtectorError::unavailable());
        return vault::sealed_blob_to_bytes(*sealed);
    }
    // Tells two failures apart: bytes that do not read as a sealed blob are damaged, while a blob
    // that does not open under this key and these ids is not accepted.
    vault::Result<vault::Key, vault::ProtectorError> unwrap(vault::ByteView wrap, const vault::ProtectorContext& ctx) override {
        auto blob = vault::sealed_blob_from_bytes(wrap);
        if (!blob) return std::unexpected(vault::ProtectorError::damaged());
        auto key = vault::open_key(key_, *blob, vault::as_bytes(ctx.vault_id + "|" + ctx.entry_id));
        if (!key) return std::unexpected(vault::ProtectorError::not_accepted());
        return std::move(*key);
    }
    // There is no stored key to remove, so this just reports success.
    vault::Result<void, vault::ProtectorError> delete_key(const vault::ProtectorContext&) override { return {}; }

private:
    vault::Key key_;
};

// Fills 50,000 tasks in one statement, with times one minute apart; every fourth is completed and
// every third has a description.
constexpr const char* kFill = R"sql(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000)
INSERT INTO tasks (id, list_id, title, description, status, horizon, order_key, created_at, updated_at,
                   hlc_timestamp, device_id)
SELECT printf('%08x-0000-4000-a000-%012x', i, i), '00000000-0000-4000-8000-000000000001',
       'Task number ' || i, CASE WHEN i % 3 = 0 THEN 'Some notes about task ' || i ELSE NULL END,
       CASE WHEN i % 4 = 0 THEN 'completed' ELSE 'active' END, 'later', printf('t%06d', i),
       strftime('%Y-%m-%dT%H:%M:%S+00:00', '2023-01-01', '+' || i || ' minutes'),
       strftime('%Y-%m-%dT%H:%M:%S+00:00', '2023-01-01', '+' || i || ' minutes'),
       printf('%013d:0000000000:bench', i), 'bench'
FROM n;
)sql";

class BootData {
public:
    // Made at the first call and kept until exit, so the seeding happens once even if the
    // benchmark function is called several times to settle its iteration count.
    static BootData& get() {
        static BootData data;
        return data;
    }
    boot::BootInputs inputs() {
        boot::BootInputs in;
        in.folder.path = dir_;
        // A plain pointer to the member, so the BootData object has to outlive the boots that use
        // these inputs; being static, it does. The constructor may call this too, as members are
        // built before its body runs.
        in.protectors.bootstrap = &protector_;
        return in;
    }

private:
    BootData() {
        dir_ = std::filesystem::temp_directory_path() / ("orvane-bench-boot-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        // The folder has just been removed, so this first boot starts with no vault or database,
        // and must end with one open.
        auto first = boot::run_vault_boot(inputs(), boot::BootServices{});
        auto* unlocked = std::get_if<boot::BootUnlocked>(&first);
        if (!unlocked) {
            std::fprintf(stderr, "the first run did not open a database\n");
            std::abort();
        }
        // The key is taken out before the next line replaces `first`: `unlocked` points into that
        // variant and must not be used after it.
        const db::DataKey key(unlocked->vault.dek.span());
        first = boot::BootFailed{};  // closes the database
        auto conn = db::Connection::open(dir_ / "orvane.db");
        if (!conn || !db::configure_connection(*conn, key)) std::abort();
        if (auto filled = conn->execute_batch(std::string("BEGIN;") + kFill + "COMMIT;"); !filled) {
            std::fprintf(stderr, "seeding failed: %s\n", db::to_string(filled.error()).c_str());
            std::abort();
        }
        // Closed before any timed boot, so those open the file without this connection beside
        // them.
        conn->close();
    }
    ~BootData() {
        // The error code form reports a failed removal without throwing, which a destructor must
        // not do.
        std::error_code ec;
        if (!std::getenv("ORVANE_BENCH_KEEP")) std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_;
    BenchProtector protector_;
};

void BM_BootToOpenedDatabase(benchmark::State& state) {
    auto& data = BootData::get();
    const boot::BootServices services;
    for (auto _ : state) {
        // The result is destroyed at the end of each round, so the next boot starts without the
        // previous one's result, and that teardown is part of the time.
        auto result = boot::run_vault_boot(data.inputs(), services);
        if (!std::holds_alternative<boot::BootUnlocked>(result)) {
            state.SkipWithError("the boot did not open the database");
            return;
        }
        benchmark::DoNotOptimize(result);
    }
    // After the timed loop: the database that opened holds every task.
    auto result = boot::run_vault_boot(data.inputs(), services);
    // The count shows that the boots timed above worked on the filled database and not on an empty
    // one.
    if (auto* u = std::get_if<boot::BootUnlocked>(&result))
        if (auto tasks = u->database.live_tasks()) state.counters["tasks"] = static_cast<double>(tasks->size());
}
BENCHMARK(BM_BootToOpenedDatabase)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
