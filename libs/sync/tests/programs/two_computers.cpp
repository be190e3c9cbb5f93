// Two computers of one account keep each other up to date through a
// running orvane-server: each makes tasks, both push and pull until
// nothing is left to send, a title edited on both ends the same on both, a
// task deleted on one while edited on the other is gone from both,
// while the server is stopped nothing leaves an outbox and nothing is lost,
// and at the end both outboxes are empty and the tasks are identical.
// Run by two_computers_test.py, which starts the server and signs up the
// account; the settings and the session arrive in the environment. The
// script stops and starts the server when asked on stdout ("stop",
// "start"), answering with a line on stdin once it did; it also kills the
// program again and again while both computers sync ("crash-round"), then
// checks that they still come to the same tasks ("converge").
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <iostream>
#include <thread>

#include "cycle_computer.hpp"
#include "orvane/base/asio.hpp"
#include "orvane/base/clock.hpp"
#include "orvane/platform/credential_store.hpp"
#include "orvane/sync/cycle/pull.hpp"
#include "orvane/sync/cycle/push.hpp"
#include "orvane/sync/session.hpp"
#include "orvane/testing/memory_credential_store.hpp"

namespace {

using namespace orvane;
using namespace orvane::sync;
using nlohmann::json;

int failures = 0;

void check(bool ok, const std::string& what) {
    if (ok) return;
    ++failures;
    std::cerr << "FAILED: " << what << "\n";
}

std::string text_of(const SyncError& e) {
    if (const auto* t = e.transport_error()) return t->text();
    if (const auto* s = std::get_if<std::string>(&e.detail)) return *s;
    if (const auto* s = e.store_error()) return s->message;
    return "sync error " + std::to_string(static_cast<int>(e.kind));
}

// The account's keys and writers as the server keeps them. The wrapping is
// the test computers' own (plain base64): what is checked here is the
// exchange, not the key code.
struct ServerKeySteps : sync::testing::MemoryKeySteps {
    Transport& transport;
    const base::SecretString& token;
    ServerKeySteps(Transport& t, const base::SecretString& k) : transport(t), token(k) {}

    KeyStep fetch_list_keys(CycleKeys& keys) override {
        auto rows = transport.send_backend_request(
            {.method = "GET", .path = "/rest/v1/orvane_sync_list_keys?select=*", .bearer = &token});
        if (!rows) return std::unexpected(SyncError::transport(rows.error()));
        for (const json& row : *rows) {
            auto key = adopt_list_key(row.at("list_id").get<std::string>(), row.at("epoch").get<std::uint32_t>(),
                                      row.at("wrapped").get<std::string>());
            if (!key) return std::unexpected(key.error());
            keys.open.list_keys.insert_or_assign(
                std::pair{row.at("list_id").get<std::string>(), row.at("epoch").get<std::uint32_t>()}, *key);
        }
        return {};
    }
    KeyStep reload_writers(CycleKeys& keys) override {
        auto rows = transport.send_backend_request(
            {.method = "GET", .path = "/rest/v1/orvane_sync_devices?select=*", .bearer = &token});
        if (!rows) return std::unexpected(SyncError::transport(rows.error()));
        keys.open.writers.clear();
        for (const json& row : *rows) {
            auto pub = vault::base64_decode(row.at("ed25519_pub").get<std::string>());
            if (!pub || pub->size() != 32) continue;
            vault::PublicKey32 key{};
            std::copy(pub->begin(), pub->end(), key.begin());
            keys.open.writers[row.at("device_id").get<std::string>()] = KnownWriter{.keys = {key}};
        }
        keys.open.writers_fresh = true;
        return {};
    }
};

struct Account {
    boost::asio::io_context io;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work{io.get_executor()};
    std::thread runner{[this] { io.run(); }};
    Backend backend{io.get_executor(), BackendSettings::from_environment()};
    orvane::testing::MemoryCredentialStore store;
    base::SystemClock clock;
    Session session{backend, RefreshTokenEntry(&store, false), clock};
    Transport transport{backend, &session};
    base::SecretString token;
    std::string user_id;
    PushState push_state;

    ~Account() {
        work.reset();
        io.stop();
        runner.join();
    }

    bool sign_in() {
        const char* answer = std::getenv("ORVANE_TEST_SESSION");
        if (!answer || !session.store_session(json::parse(answer))) return false;
        auto grant = session.valid_access_token();
        if (!grant) return false;
        token = std::move(grant->access_token);
        user_id = grant->user_id;
        return true;
    }
    bool enrol(const sync::testing::Computer& c) {
        const json row = {{"user_id", user_id}, {"device_id", c.keys.device_id}, {"name", c.keys.device_id},
                          {"x25519_pub", "-"}, {"ed25519_pub", vault::base64_encode(c.keys.signing.ed25519_pub)}};
        return transport
            .send_backend_request({.method = "POST", .path = "/rest/v1/orvane_sync_devices", .bearer = &token,
                                   .body = row, .prefer = "resolution=ignore-duplicates,return=minimal"})
            .has_value();
    }
    // Both fail with the kind `kind` and leave the outbox as it was.
    void sync_fails(sync::testing::Computer& c, ServerKeySteps& steps, TransportKind kind) {
        StreamContext ctx{.db = *c.db, .transport = transport, .access_token = token, .user_id = user_id,
                         .keys = c.keys, .key_steps = steps};
        const auto queued = c.outbox();
        OutboxPushReport pushed;
        auto p = push_outbox(ctx, push_state, pushed);
        check(!p && p.error().transport_error() && p.error().transport_error()->kind == kind,
              c.keys.device_id + " push with the server away: " + (p ? "succeeded" : text_of(p.error())));
        OwnPullReport pulled;
        auto q = pull_operations(ctx, pulled);
        check(!q && q.error().transport_error() && q.error().transport_error()->kind == kind,
              c.keys.device_id + " pull with the server away: " + (q ? "succeeded" : text_of(q.error())));
        check(c.outbox() == queued, "the outbox kept every change while the server was away");
    }
    // One push and one pull, as a cycle runs them.
    void sync(sync::testing::Computer& c, ServerKeySteps& steps) {
        StreamContext ctx{.db = *c.db, .transport = transport, .access_token = token, .user_id = user_id,
                         .keys = c.keys, .key_steps = steps};
        OutboxPushReport pushed;
        auto p = push_outbox(ctx, push_state, pushed);
        check(p.has_value(), c.keys.device_id + " push: " + (p ? "" : text_of(p.error())));
        OwnPullReport pulled;
        auto q = pull_operations(ctx, pulled);
        check(q.has_value(), c.keys.device_id + " pull: " + (q ? "" : text_of(q.error())));
        std::cout << c.keys.device_id << ": pushed " << pushed.pushed << ", pulled " << pulled.pulled << ", applied "
                  << pulled.applied << ", skipped " << pulled.skipped_sig + pulled.skipped_unreadable << "\n";
    }
};

void retitle(sync::testing::Computer& c, const base::Uuid& id, const std::string& title) {
    auto r = c.db->write_task(id, "#7c8c74", [&](const std::optional<domain::Task>& live) {
        if (!live) return std::optional<db::Database::TaskWrite>{};
        auto t = *live;
        t.title = title;
        return std::optional(db::Database::TaskWrite{t, std::nullopt});
    });
    check(r && *r, "retitle on " + c.keys.device_id);
}

// The computer's signing keys outlive a killed run in its folder.
void keep_identity(sync::testing::Computer& c, const std::filesystem::path& folder) {
    const auto file = folder / "identity";
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() == vault::kIdentitySecretBytes) {
        auto id = vault::decode_identity_keys(bytes);
        if (id) {
            c.keys.signing = std::move(*id);
            return;
        }
    }
    const auto encoded = vault::encode_identity_keys(c.keys.signing);
    {
        std::ofstream out(file.string() + ".tmp", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
    }
    std::filesystem::rename(file.string() + ".tmp", file);
}

struct Pair {
    sync::testing::Computer a, b;
    Pair(const std::filesystem::path& dir) : a("dev-a", dir / "a"), b("dev-b", dir / "b") {
        keep_identity(a, dir / "a");
        keep_identity(b, dir / "b");
    }
};

void ask(const std::string& what) {
    std::cout << what << std::endl;
    std::string done;
    std::getline(std::cin, done);
}

int in_step() {
    Account account;
    if (!account.sign_in()) return 2;
    sync::testing::Computer a{"dev-a"}, b{"dev-b"};
    check(account.enrol(a) && account.enrol(b), "device rows");
    ServerKeySteps steps_a{account.transport, account.token}, steps_b{account.transport, account.token};

    base::Uuid shared = a.add_task("shared 0");
    base::Uuid doomed = a.add_task("doomed");
    for (int i = 2; i < 500; ++i) a.add_task("a " + std::to_string(i));
    for (int i = 0; i < 500; ++i) b.add_task("b " + std::to_string(i));
    account.sync(a, steps_a);
    account.sync(b, steps_b);
    account.sync(a, steps_a);
    check(a.titles().size() == 1000, "a holds " + std::to_string(a.titles().size()) + " tasks");
    check(a.titles() == b.titles(), "the same tasks on both after the first round");

    // One title edited on both: both end with the same one.
    retitle(a, shared, "edited on a");
    retitle(b, shared, "edited on b");
    // Deleted on one while edited on the other: the delete wins on both.
    check(a.db->delete_task(doomed).has_value(), "delete on a");
    retitle(b, doomed, "kept alive on b");
    account.sync(a, steps_a);
    account.sync(b, steps_b);
    account.sync(a, steps_a);
    const auto on_a = a.titles(), on_b = b.titles();
    check(on_a == on_b, "the same tasks on both after the edits");
    check(!on_a.contains(doomed.to_string()), "the deleted task is gone from both");
    check(on_a.at(shared.to_string()) == "edited on a" || on_a.at(shared.to_string()) == "edited on b",
          "the edited title is one of the two");
    std::cout << "the shared task reads \"" << on_a.at(shared.to_string()) << "\"; conflicts kept: a "
              << a.db->sync_conflicts().value_or(std::vector<db::SyncConflict>{}).size() << ", b " << b.db->sync_conflicts().value_or(std::vector<db::SyncConflict>{}).size()
              << "\n";

    // The server away: nothing leaves, nothing is lost; back, both catch up.
    for (int i = 0; i < 50; ++i) a.add_task("offline " + std::to_string(i));
    ask("stop");
    account.sync_fails(a, steps_a, TransportKind::Offline);
    ask("start");
    account.sync(a, steps_a);
    account.sync(b, steps_b);
    check(a.titles() == b.titles() && b.titles().size() == 1049, "the changes made while away reached the other");

    check(a.outbox() == 0 && b.outbox() == 0, "both outboxes empty");
    return failures == 0 ? 0 : 1;
}

// Both computers make tasks and sync without end, until the script kills
// the program with SIGKILL at a moment of its choosing.
int crash_round(const std::filesystem::path& dir, const std::string& round) {
    Account account;
    if (!account.sign_in()) return 2;
    Pair pair(dir);
    check(account.enrol(pair.a) && account.enrol(pair.b), "device rows");
    ServerKeySteps steps_a{account.transport, account.token}, steps_b{account.transport, account.token};
    if (round == "0")
        for (int i = 0; i < 100; ++i) pair.a.add_task("first " + std::to_string(i));
    std::cout << "ready" << std::endl;
    for (int n = 0;; ++n) {
        pair.a.add_task("a " + round + "-" + std::to_string(n));
        pair.b.add_task("b " + round + "-" + std::to_string(n));
        account.sync(pair.a, steps_a);
        account.sync(pair.b, steps_b);
    }
}

// After the kills: a few cycles bring both to the same tasks, none twice.
int converge(const std::filesystem::path& dir) {
    Account account;
    if (!account.sign_in()) return 2;
    Pair pair(dir);
    ServerKeySteps steps_a{account.transport, account.token}, steps_b{account.transport, account.token};
    for (int round = 0; round < 4 && (round < 2 || pair.a.outbox() || pair.b.outbox()); ++round) {
        account.sync(pair.a, steps_a);
        account.sync(pair.b, steps_b);
    }
    const auto on_a = pair.a.titles(), on_b = pair.b.titles();
    check(on_a == on_b, "the same tasks on both after the kills");
    std::set<std::string> distinct;
    for (const auto& [id, title] : on_a) distinct.insert(title);
    check(distinct.size() == on_a.size(), "no task arrived twice");
    check(pair.a.outbox() == 0 && pair.b.outbox() == 0, "both outboxes empty after the kills");
    std::cout << on_a.size() << " tasks on both after the kills\n";
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "crash-round" && argc == 4) return crash_round(argv[2], argv[3]);
    if (mode == "converge" && argc == 3) return converge(argv[2]);
    return in_step();
}
