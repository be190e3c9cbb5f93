// Linking a new computer against a running orvane-server: two computers of
// one account, each with its own folder and keys, the approving one holding
// the account's ARK. By code end to end, a wrong code and the third request,
// expired, taken and self-approved requests, a removed computer, and a byte
// of a link message changed on the server. Run by live_server_test.py.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <sstream>
#include <thread>

#include "../identity_fixture.hpp"
#include "orvane/sync/backend.hpp"
#include "orvane/sync/identity/device_rows.hpp"
#include "orvane/boot/vault_session.hpp"
#include "orvane/lock/kit/recovery_kit.hpp"
#include "orvane/sync/identity/vault_ark.hpp"
#include "orvane/sync/link/approve_link.hpp"
#include "orvane/sync/link/complete_link.hpp"
#include "orvane/sync/link/kit_linking.hpp"
#include "orvane/sync/link/link_serving.hpp"
#include "orvane/sync/link/link_step_signal.hpp"
#include "orvane/sync/realtime/live_channel.hpp"
#include "orvane/lock/kit/protector_json.hpp"
#include "orvane/testing/recovery_codes.hpp"
#include "orvane/vault/recovery_code.hpp"
#include "orvane/testing/fixed_key_protector.hpp"
#include "orvane/vault/data_key.hpp"
#include "orvane/vault/protector.hpp"
#include "orvane/vault/storage.hpp"
#include "orvane/sync/link/new_link.hpp"
#include "orvane/testing/captured_logs.hpp"
#include "orvane/testing/kit_linker_probe.hpp"
#include "test_driver.hpp"

namespace orvane::sync::link {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

struct AccountLogin {
    std::string token, user;
};

// One fresh account per test: the server allows a few link requests an hour.
std::optional<AccountLogin> account_for(int index) {
    // The variable holds token:user pairs with semicolons between them, and index counts the pairs
    // from 0.
    const char* all = std::getenv("ORVANE_TEST_LINK_ACCOUNTS");
    if (!all) return std::nullopt;
    std::stringstream list(all);
    std::string item;
    for (int i = 0; std::getline(list, item, ';'); ++i) {
        if (i != index) continue;
        // Split at the first colon, so a token can't hold one.
        auto colon = item.find(':');
        return AccountLogin{item.substr(0, colon), item.substr(colon + 1)};
    }
    // An index past the end of the list reads like a missing variable, and the test that asked for
    // it is skipped.
    return std::nullopt;
}

vault::Instant wall_now() { return vault::Instant::from_time_point(std::chrono::system_clock::now()); }

// The order of the members matters: the guard keeps run() from returning for lack of work, so it
// stands before the thread, and the backend and the transport come after both. Destruction goes
// the other way, once the destructor has joined the thread.
struct Backend_ {
    boost::asio::io_context io;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work{io.get_executor()};
    std::thread runner{[this] { io.run(); }};
    Backend backend{io.get_executor(), BackendSettings::from_environment()};
    Transport transport{backend, nullptr};
    AccountTables tables{transport};
    ~Backend_() {
        // The guard is let go first, stop() then ends run() even with operations pending, and the
        // join makes sure no handler still runs while the members are destroyed.
        work.reset();
        io.stop();
        runner.join();
    }
};

struct Approving : sync::testing::IdentityFixture {
    vault::Identity device_keys;
    // Optional because an Approver needs the device keys, which are only made in the constructor's
    // body.
    std::optional<Approver> approver;
    // The party calls this through a lambda, so a test can put in another clock at any time after
    // the approver is built. The lambda holds this object's address, so the object must stay where
    // it is.
    std::function<vault::Instant()> clock = wall_now;
    Approving(Backend_& b, const base::SecretString& token, const std::string& user, const std::string& device_id) {
        device_keys = keys.device_keys_or_new(db).value();
        approver.emplace(Approver{LinkParty{b.tables, b.transport, token, user, device_id, log,
                                            [this] { return clock(); }, {}},
                                  keys.ark(), device_keys, {}});
        // The account row, once per account, and this computer's device row.
        json entry = {{"id", "0b7e8f52-7a39-4d0c-a3b7-2f0e6b1c9d44"},
                      {"kind", "recovery"},
                      {"created_at", "2026-01-01T00:00:00Z"},
                      {"wrap", vault::base64_encode(std::vector<std::uint8_t>(72, 4))}};
        // The answer to this post is dropped: a second Approving for the same account finds the
        // row already there, and that is no failure.
        auto account = build_account_row(vault.ark, user, vault.vault_id.to_string(), ark_kcv(keys.ark()).value(), entry);
        (void)b.transport.send_backend_request(
            {"POST", "/rest/v1/orvane_sync_account", &token, account_row_to_json(account.value()), "return=minimal"});
        auto row = build_device_row(vault.ark, user, device_id, "Laptop", vault::public_identity_of(device_keys),
                                    std::nullopt);
        // EXPECT and not ASSERT, since ASSERT returns from its function and can't be used in a
        // constructor.
        EXPECT_TRUE(b.tables.register_device(token, row.value()));
    }
    // Blocks until the link is decided or 20 seconds have passed, reading the request every 50 ms.
    // The new computer has to be stepped meanwhile, so tests that expect it to get past the first
    // checks run it on a second thread.
    LinkResult<LinkApproveOutcome> approve(const std::string& id, std::string_view code) {
        return approve_link_request(*approver, id, code, 50ms, 20s);
    }
};

// The new computer's own vault and database, opened before it joins.
struct NewComputerVault : sync::testing::IdentityFixture {
    orvane::testing::FixedKeyProtector device;
    vault::Instant now{1'800'000'000, 0};
    vault::Key dek = *vault::generate_key();
    // Stands before kit and own_keys because both are built on it, and after the fixture's own
    // folder, whose path it takes.
    boot::VaultSession session{boot::DataFolder{dir.path()}};
    lock::RecoveryKit kit{session, {}};
    AccountKeys account_keys{base::Logger{}};
    SyncKeyCache own_keys{ArkAccess(with_vault_keys_of(session)), log};
    NewComputerVault() {
        // A fresh ARK, different from the account's, so that a test can tell whether joining
        // really replaced it.
        vault::Key ark = *vault::generate_key();
        auto file = *vault::new_vault_file(ark, dek, now);
        EXPECT_TRUE(vault::add_protector(file, ark, device, now));
        EXPECT_TRUE(vault::save_vault_file(file, dir.path(), false, false));
        // The opened vault is put straight into the session with the same ARK and data key that
        // went into the saved file, so memory and disk agree without an unlock.
        session.with_open_vault([&](std::optional<boot::OpenedVault>& v) {
            v.emplace();
            v->file = file;
            v->ark = ark;
            v->dek = dek;
            return 0;
        });
    }
};

// One account's whole scene. The parties are built from the login, the token and the backend, so
// these stand first, and laptop registers its rows on the server before desk exists.
struct Fixture {
    orvane::testing::CapturedLogs desk_logs;
    AccountLogin login;
    base::SecretString token;
    Backend_ b;
    Approving laptop;
    // Read at each call through the lambda in desk's party, so setting it changes the desk's clock
    // from then on. It stands before desk for that reason.
    std::function<vault::Instant()> desk_clock = wall_now;
    NewComputerLink desk;
    explicit Fixture(AccountLogin l)
        : login(std::move(l)), token(base::SecretString::copy_of(login.token)),
          laptop(b, token, login.user, "dev-laptop"),
          desk(LinkParty{b.tables, b.transport, token, login.user, "dev-desk", desk_logs.logger(),
                         [this] { return desk_clock(); }, {}},
               "Desk") {}

    // Steps the new computer until something other than waiting happens.
    LinkStep step_until_moved() {
        // At most 400 tries with 50 ms between them, so some 20 seconds plus the time of the steps
        // themselves.
        for (int i = 0; i < 400; ++i) {
            auto s = desk.step();
            EXPECT_TRUE(s) << s.error().code << " " << s.error().message;
            // The failure was recorded just above; the default step only lets the caller's next
            // check fail instead of stopping the run here.
            if (!s) return {};
            if (s->kind != LinkStep::Kind::waiting) return std::move(*s);
            std::this_thread::sleep_for(50ms);
        }
        ADD_FAILURE() << "the new computer never moved on";
        return {};
    }
    // The step tells a test only that the link restarted or ended. The reason is found in the new
    // computer's captured log, where message and reason must match word for word.
    bool failed_because(std::string_view why) const {
        for (const auto& line : desk_logs.sink->lines()) {
            if (line.message == "a link attempt failed" && line.field("why") == why) return true;
        }
        return false;
    }
    LinkRequestStatus status_of(const std::string& id) {
        auto row = b.tables.get_link_request(token, id).value();
        // A request that is gone from the server counts as expired, so a caller can't tell a
        // deleted row from one marked so.
        return row ? row->status : LinkRequestStatus::expired;
    }
    // Compares for the exact state every 50 ms, so a state that passes quickly would be missed.
    // The tests wait for confirming and approved, which stand until the desk is stepped again, and
    // the desk is stepped only by the test.
    bool wait_for(const std::string& id, LinkRequestStatus s) {
        for (int i = 0; i < 400; ++i) {
            if (status_of(id) == s) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
};

class LinkServer : public ::testing::Test {
protected:
    std::unique_ptr<Fixture> f;
    // GTEST_SKIP returns from this helper alone and the test body would carry on, which is why
    // each test checks f right after calling it.
    void use_account(int index) {
        auto login = account_for(index);
        if (!login) GTEST_SKIP() << "needs live_server_test.py";
        f = std::make_unique<Fixture>(*login);
    }
};

TEST_F(LinkServer, ByCodeTheNewComputerGetsTheAccountKeys) {
    use_account(0);
    if (!f) return;
    // Each LinkServing remembers what it has announced, so the laptop and the desk need one each,
    // kept for the whole test.
    LinkServing laptop_serving, desk_serving;
    auto started = f->desk.start();
    ASSERT_TRUE(started);
    EXPECT_EQ(started->code.size(), 8u);
    // The laptop announces the request once; the desk never announces its own.
    auto announced = laptop_serving.turn(f->laptop.approver->party);
    ASSERT_EQ(announced.size(), 1u);
    json event = link_request_event_json(announced[0]);
    EXPECT_EQ(event["request_id"], started->request_id);
    EXPECT_EQ(event["new_device_id"], "dev-desk");
    EXPECT_EQ(event["new_device_name"], "Desk");
    EXPECT_TRUE(event["expires_at"].get<std::string>().ends_with("+00:00"));
    // A turn reports only what changed since the one before it, so the second, with nothing new,
    // is empty.
    EXPECT_TRUE(laptop_serving.turn(f->laptop.approver->party).empty());
    // Carries the id the request was opened under, which makes the request the desk's own.
    LinkParty desk_party{f->b.tables, f->b.transport, f->token, f->login.user, "dev-desk", base::Logger(), wall_now, {}};
    EXPECT_TRUE(desk_serving.turn(desk_party).empty());
    // The approval waits for the new computer's answer, so it needs a thread of its own while this
    // one steps the desk. If a check fails and the test returns early, the future's destructor
    // waits for that thread, so the references it captured stay valid.
    auto approval = std::async(std::launch::async, [&] { return f->laptop.approve(started->request_id, started->code.view()); });
    // The desk moves twice: first it answers the laptop's message, then it takes the sealed keys.
    // Only after that is the approval's result collected.
    EXPECT_EQ(f->step_until_moved().kind, LinkStep::Kind::confirmed);
    LinkStep done = f->step_until_moved();
    ASSERT_EQ(done.kind, LinkStep::Kind::linked);
    auto outcome = approval.get();
    ASSERT_TRUE(outcome) << outcome.error().code;
    EXPECT_EQ(*outcome, LinkApproveOutcome::approved);

    EXPECT_TRUE(std::ranges::equal(done.linked->ark.view(), f->laptop.vault.ark.view()));
    // The id of the recovery entry that Approving put on the account row: it travels with the
    // keys.
    EXPECT_EQ(done.linked->recovery_entry.id.to_string(), "0b7e8f52-7a39-4d0c-a3b7-2f0e6b1c9d44");
    // The approver listed the new computer under the account's keys, with the keys made for the link.
    auto rows = f->b.tables.fetch_devices(f->token).value();
    // Only rows that verify under the account's ARK are left after this, so finding the desk here
    // means the laptop vouched for it.
    auto verified = verified_devices(f->laptop.keys.ark(), f->login.user, rows).value();
    auto desk = std::ranges::find(verified, std::string("dev-desk"), &VerifiedDevice::device_id);
    ASSERT_NE(desk, verified.end());
    EXPECT_EQ(desk->name, "Desk");
    EXPECT_EQ(desk->keys, vault::public_identity_of(*done.linked->device_keys));

    // The new computer's vault now opens to the account's ARK, and the link's identity is its sync identity.
    NewComputerVault desk_vault;
    // Taken now because done.linked is moved into the completion below.
    const auto linked_keys = vault::public_identity_of(*done.linked->device_keys);
    LinkCompletion completion{desk_vault.account_keys, desk_vault.kit, desk_vault.own_keys, desk_vault.db,
                              "dev-desk", desk_vault.log, desk_vault.now, &desk_vault.device, nullptr, {}};
    auto completed = complete_device_link(completion, std::move(*done.linked));
    ASSERT_TRUE(completed) << completed.error().code << " " << completed.error().message;
    EXPECT_TRUE(*completed);  // sync was off: the engine turns it on
    // The ARK is lent only inside the callback, so the comparison is made there. It starts as
    // false, so a callback that never ran would fail the check too.
    bool same_ark = false;
    EXPECT_TRUE(desk_vault.own_keys.ark().with_ark(
        [&](const vault::Key& ark) { same_ark = std::ranges::equal(ark.view(), f->laptop.vault.ark.view()); }));
    EXPECT_TRUE(same_ark);
    // Loaded from the desk's own database, so the link's keys have been stored and not just held
    // in memory.
    EXPECT_EQ(vault::public_identity_of(desk_vault.own_keys.load_sync_device_keys(desk_vault.db).value()), linked_keys);
    EXPECT_EQ(desk_vault.db.get_meta("sync_device_id").value(), std::optional<std::string>("dev-desk"));
    EXPECT_EQ(desk_vault.db.get_meta("vault_id").value(), std::optional<std::string>(f->laptop.vault.vault_id.to_string()));
    EXPECT_EQ(desk_vault.db.get_meta("link_kit_notice").value(), std::optional<std::string>("1"));
    // Read back from disk: the file itself now carries the account's vault id, so the next start
    // opens the joined vault.
    auto stored = vault::read_vault_file(desk_vault.dir.path() / "vault.json");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->vault_id, f->laptop.vault.vault_id);

    // Once the keys are taken over, the served request goes: to the laptop it has ended,
    // as "expired" since its row is gone.
    EXPECT_EQ(f->status_of(started->request_id), LinkRequestStatus::approved);
    // The request stays at approved up to this call. Calling it before the keys are stored would
    // remove the sealed copy while it may still be needed.
    f->desk.served();
    EXPECT_EQ(f->b.tables.get_link_request(f->token, started->request_id).value(), std::nullopt);
    // The laptop's serving last saw the request pending and had no turn while it was approved, so
    // all it can tell is that the row has gone.
    auto ended = laptop_serving.turn(f->laptop.approver->party);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(link_request_event_json(ended[0]), (json{{"request_id", started->request_id}, {"ended", "expired"}}));
}

// A mismatch ends a request but not the link: the new computer opens another request with a new
// code, twice, and gives up after the third.
TEST_F(LinkServer, AWrongCodeStartsANewRequestAndTheThirdEndsTheLink) {
    use_account(1);
    if (!f) return;
    auto started = f->desk.start();
    ASSERT_TRUE(started);
    std::string id = started->request_id;
    // Kept across the attempts, so each turn shows one piece of news: the new request, then its
    // end.
    LinkServing serving;
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto announced = serving.turn(f->laptop.approver->party);
        ASSERT_EQ(announced.size(), 1u);
        EXPECT_EQ(announced[0].request_id, id);
        std::string code = std::string(started->code.view());
        // Changes the last of the eight characters and always gives a different one: a 0 becomes 1
        // and anything else becomes 0. The code keeps its length and passes as well formed, so the
        // approval goes on to the exchange.
        code[7] = code[7] == '0' ? '1' : '0';
        auto approval = std::async(std::launch::async, [&] { return f->laptop.approve(id, code); });
        // The desk can't tell yet that the code is wrong; it answers as usual, and the laptop
        // finds the mismatch from that answer.
        EXPECT_EQ(f->step_until_moved().kind, LinkStep::Kind::confirmed);
        auto outcome = approval.get();
        ASSERT_TRUE(outcome) << outcome.error().code;
        EXPECT_EQ(*outcome, LinkApproveOutcome::code_mismatch);
        // The refusal is written on the row, which is how the desk learns why its request ended.
        EXPECT_EQ(f->b.tables.get_link_request(f->token, id).value()->refusal, std::optional<std::string>("code"));
        auto ended = serving.turn(f->laptop.approver->party);
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_EQ(ended[0].ended, std::optional<std::string>("refused"));
        LinkStep next = f->step_until_moved();
        // Attempts 0 and 1 restart and report 1 and 2 as their number; attempt 2 takes the other
        // branch and closes the link.
        if (attempt < 2) {
            ASSERT_EQ(next.kind, LinkStep::Kind::restarted);
            EXPECT_EQ(next.restarted->attempt, static_cast<std::uint32_t>(attempt + 1));
            EXPECT_NE(next.restarted->request_id, id);
            // The old request is deleted when the next one opens.
            EXPECT_EQ(f->b.tables.get_link_request(f->token, id).value(), std::nullopt);
            // The id has to be copied before the next line moves the whole request, with its new
            // code, into started.
            id = next.restarted->request_id;
            started = std::move(*next.restarted);
        } else {
            EXPECT_EQ(next.kind, LinkStep::Kind::ended);
            EXPECT_EQ(next.code, "SYNC_LINK_FAILED");
            EXPECT_FALSE(f->desk.open());
        }
    }
}

TEST_F(LinkServer, RequestsThatCannotBeApproved) {
    use_account(2);
    if (!f) return;
    auto started = f->desk.start();
    ASSERT_TRUE(started);
    const std::string id = started->request_id;
    const std::string code(started->code.view());
    // Says "ok" for any outcome that isn't an error, a code mismatch included.
    auto code_of = [](const LinkResult<LinkApproveOutcome>& r) { return r ? std::string("ok") : r.error().code; };

    // Seven characters instead of eight, and then the right code with a space behind it: the code
    // is neither filled up nor trimmed. Both fail while the request stays open for the checks that
    // follow.
    EXPECT_EQ(code_of(f->laptop.approve(id, "1234567")), "SYNC_LINK_BAD_CODE");
    EXPECT_EQ(code_of(f->laptop.approve(id, code + " ")), "SYNC_LINK_BAD_CODE");
    // An id no request has gets the same answer as one that is no longer pending.
    EXPECT_EQ(code_of(f->laptop.approve("6c1d8a0e-0000-4000-8000-000000000000", code)), "SYNC_LINK_NOT_PENDING");
    // The approving computer finds it among the account's open requests.
    auto open = pending_link_requests(f->laptop.approver->party).value();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].request_id, id);
    EXPECT_EQ(open[0].new_device_name, "Desk");
    // A computer never approves its own request.
    Approving self(f->b, f->token, f->login.user, "dev-desk");
    EXPECT_EQ(code_of(self.approve(id, code)), "SYNC_LINK_NOT_PENDING");
    // None of the failed calls above touched the request, so it can still be approved below.
    EXPECT_EQ(f->status_of(id), LinkRequestStatus::pending);
    // Once another computer took the request, a second approval fails at once.
    auto approval = std::async(std::launch::async, [&] { return f->laptop.approve(id, code); });
    // The first approval has now claimed the request and waits for the desk, which isn't stepped
    // until the second approval has been tried. That keeps the two from racing.
    ASSERT_TRUE(f->wait_for(id, LinkRequestStatus::confirming));
    Approving other(f->b, f->token, f->login.user, "dev-other");
    EXPECT_EQ(code_of(other.approve(id, code)), "SYNC_LINK_NOT_PENDING");
    EXPECT_EQ(f->step_until_moved().kind, LinkStep::Kind::confirmed);
    EXPECT_EQ(f->step_until_moved().kind, LinkStep::Kind::linked);
    EXPECT_EQ(code_of(approval.get()), "ok");
    // An approved request is no longer listed as open, though its row may still be there.
    EXPECT_TRUE(pending_link_requests(f->laptop.approver->party).value().empty());
}

TEST_F(LinkServer, OnlyTheServersClockEndsARequest) {
    use_account(13);
    if (!f) return;
    auto started = f->desk.start();
    ASSERT_TRUE(started);
    const std::string id = started->request_id;
    // Either computer's clock well ahead has no say in the request's life.
    for (std::int64_t ahead : {11 * 60, 2 * 3600}) {
        SCOPED_TRACE(ahead);
        // ahead is captured by value because the clocks are kept in f and are still called after
        // this lambda has gone.
        const auto shifted = [ahead] { return vault::Instant{wall_now().seconds + ahead, 0}; };
        f->laptop.clock = shifted;
        f->desk_clock = shifted;
        auto open = pending_link_requests(f->laptop.approver->party);
        ASSERT_TRUE(open);
        ASSERT_EQ(open->size(), 1u);
        EXPECT_EQ((*open)[0].request_id, id);
        // A desk that judged by its own clock would end the link here instead of waiting on.
        auto step = f->desk.step();
        ASSERT_TRUE(step);
        EXPECT_EQ(step->kind, LinkStep::Kind::waiting);
    }
    f->laptop.clock = wall_now;
    f->desk_clock = wall_now;
    // Past its expiry by the server's clock, neither computer reads it.
    ASSERT_TRUE(orvane::testing::ask_driver("expire " + id));
    EXPECT_TRUE(pending_link_requests(f->laptop.approver->party).value().empty());
    auto approved = f->laptop.approve(id, started->code.view());
    ASSERT_FALSE(approved);
    EXPECT_EQ(approved.error().code, "SYNC_LINK_NOT_PENDING");
    auto step = f->desk.step();
    ASSERT_TRUE(step);
    // Expiry closes the link for good, unlike a wrong code, which opens a new request. The user
    // has to start again.
    EXPECT_EQ(step->kind, LinkStep::Kind::ended);
    EXPECT_EQ(step->code, "SYNC_LINK_EXPIRED");
    EXPECT_FALSE(f->desk.open());
}

TEST_F(LinkServer, ARemovedComputerCannotApprove) {
    use_account(3);
    if (!f) return;
    // Removed after its approval landed: the new computer does not take the keys it sealed.
    auto started = f->desk.start();
    ASSERT_TRUE(started);
    LinkServing serving;
    // The serving has to announce the request first; only then does it have an end to report
    // further down.
    ASSERT_EQ(serving.turn(f->laptop.approver->party).size(), 1u);
    auto approval = std::async(std::launch::async, [&] { return f->laptop.approve(started->request_id, started->code.view()); });
    EXPECT_EQ(f->step_until_moved().kind, LinkStep::Kind::confirmed);
    // The laptop has sealed the keys and written them, and the desk hasn't read them yet. The
    // removal below has to fall between the two, so the desk isn't stepped until it is done.
    ASSERT_TRUE(f->wait_for(started->request_id, LinkRequestStatus::approved));
    auto ended = serving.turn(f->laptop.approver->party);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].ended, std::optional<std::string>("approved"));
    ASSERT_TRUE(f->b.tables.revoke_device(f->token, "dev-laptop", wall_now()));
    LinkStep next = f->step_until_moved();
    ASSERT_EQ(next.kind, LinkStep::Kind::restarted);
    // The desk looks the sealer up among the account's device rows when it takes the keys, so a
    // removal counts even after the approval was written.
    EXPECT_TRUE(f->failed_because("sealer unknown or revoked"));
    // The approval had ended well by its own measure before the removal.
    ASSERT_TRUE(approval.get());

    // Removed before: it approves nothing.
    started = std::move(*next.restarted);
    // Runs on this thread without stepping the desk: a removed computer is turned away before it
    // claims the request, so there is nothing to wait for.
    auto outcome = f->laptop.approve(started->request_id, started->code.view());
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error().code, "SYNC_THIS_DEVICE_REMOVED");
    EXPECT_EQ(f->status_of(started->request_id), LinkRequestStatus::pending);
}

// Builds one line for the test driver, its words parted by single spaces, as in "tamper ID
// sealed_ark 3 1".
std::string tampering(const std::string& id, const char* column, int byte, int mask) {
    return "tamper " + id + " " + column + " " + std::to_string(byte) + " " + std::to_string(mask);
}

// A byte of one column changed on the server; the link fails with the
// reason the check gives, and the new computer takes no keys.
TEST_F(LinkServer, AChangedByteFailsTheLink) {
    struct Case {
        const char* column;
        int byte;
        int mask;  // the top bit of a SPAKE2 message's last byte is the point's sign: still a point
        LinkRequestStatus when;  // the state in which it is changed
        const char* why;         // the new computer's reason, or none when the approver refuses the code
    } cases[] = {
        {"pake_msg_a", 32, 128, LinkRequestStatus::pending, nullptr},
        {"pake_msg_b", 32, 128, LinkRequestStatus::confirming, nullptr},
        {"kem_ct", 700, 1, LinkRequestStatus::confirming, nullptr},
        {"sealed_ark", 3, 1, LinkRequestStatus::approved, "unwrap (wrong code, other keys, or tampering)"},
        {"sealed_ark", 60, 1, LinkRequestStatus::approved, "unwrap (wrong code, other keys, or tampering)"},
        {"sealer_sig", 3, 1, LinkRequestStatus::approved, "sealer signature"},
    };
    // The six cases use accounts 4 to 9, one each. The tests below take 10 to 13, so a further
    // case here would run into an account that is already spoken for.
    int index = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        use_account(index++);
        if (!f) return;
        auto started = f->desk.start();
        ASSERT_TRUE(started);
        const std::string id = started->request_id;
        // The new computer wrote this value when it opened the request, so it must be changed
        // before the laptop starts reading it.
        if (c.when == LinkRequestStatus::pending) { ASSERT_TRUE(orvane::testing::ask_driver(tampering(id, c.column, c.byte, c.mask))); }
        auto approval = std::async(std::launch::async, [&] { return f->laptop.approve(id, started->code.view()); });
        // These values are written when the laptop claims the request. The desk reads them in its
        // next step, so the change goes in before that step is made.
        if (c.when == LinkRequestStatus::confirming) {
            ASSERT_TRUE(f->wait_for(id, LinkRequestStatus::confirming));
            ASSERT_TRUE(orvane::testing::ask_driver(tampering(id, c.column, c.byte, c.mask)));
        }
        EXPECT_EQ(f->step_until_moved().kind, LinkStep::Kind::confirmed);
        // The sealed keys and their signature appear only after the desk has confirmed, so this
        // change waits for approved and comes before the desk's next step.
        if (c.when == LinkRequestStatus::approved) {
            ASSERT_TRUE(f->wait_for(id, LinkRequestStatus::approved));
            ASSERT_TRUE(orvane::testing::ask_driver(tampering(id, c.column, c.byte, c.mask)));
        }
        auto outcome = approval.get();
        ASSERT_TRUE(outcome) << outcome.error().code;
        // A change made during the exchange leaves the two sides with different keys, which the
        // laptop sees as a wrong code. One made after the approval can only be noticed by the
        // desk, so the laptop still reports success.
        EXPECT_EQ(*outcome, c.why ? LinkApproveOutcome::approved : LinkApproveOutcome::code_mismatch);
        LinkStep next = f->step_until_moved();
        EXPECT_EQ(next.kind, LinkStep::Kind::restarted);
        EXPECT_FALSE(next.linked);
        if (c.why) { EXPECT_TRUE(f->failed_because(c.why)); }
        // The restart left a new request open, so the link is given up before the next case
        // replaces the fixture.
        f->desk.cancel();
    }
}

// Both computers on the realtime channel: the approval waits on the new
// computer's link-step broadcast rather than on its next read, which is set
// later than the whole approval may take.
struct LiveAccount : live::LiveHost {
    AccountLogin login;
    explicit LiveAccount(AccountLogin l) : login(std::move(l)) {}
    bool stopped_for_erase() override { return false; }
    bool sync_active() override { return true; }
    bool linking_with_record() override { return false; }
    std::expected<live::LiveCredentials, std::string> valid_access_token() override {
        return live::LiveCredentials{login.user, base::SecretString::copy_of(login.token)};
    }
    std::optional<std::string> signed_in_user_id() override { return login.user; }
    // With no shares given, the set is just the user's own topic, the one link steps are heard on.
    std::set<std::string> wanted_live_topics(const std::string& u) override { return live::live_topic_set(u, {}); }
    // As the channel last told: a connection has joined its topics.
    std::atomic<bool> connected{false};
    void connection_changed(bool now) override { connected = now; }
};

// Passes on nothing but link steps; other wakes are dropped, so they can't end the approval's wait
// by mistake.
struct StepSink : live::RealtimeSink {
    LinkStepSignal signal;
    void wake(live::SyncWake) override {}
    void link_step_signal() override { signal.raise(); }
};

TEST_F(LinkServer, ALinkStepBroadcastWakesTheWaitingApproval) {
    use_account(12);
    if (!f) return;
    auto b = BackendSettings::from_environment();
    const live::LiveSettings settings{b.base_url, b.anon_key, b.extra_ca};
    LiveAccount laptop_host(f->login), desk_host(f->login);
    StepSink laptop_sink, desk_sink;
    // Both channels sign in as the same user and so join the same topic, which is how the desk's
    // broadcast reaches the laptop.
    live::LiveChannel laptop_live(settings, laptop_host, laptop_sink, {}), desk_live(settings, desk_host, desk_sink, {});
    laptop_live.start();
    desk_live.start();
    // Waits up to 200 times 50 ms, about 10 seconds, for both connections.
    for (int i = 0; i < 200 && !(laptop_host.connected && desk_host.connected); ++i) std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(laptop_host.connected && desk_host.connected);
    // The laptop's join may still be on its way: broadcast until it hears one.
    bool hears = false;
    for (int i = 0; i < 40 && !hears; ++i) {
        desk_live.post(live::message::LinkStep{});
        // Each round posts once and listens for half a second, so this gives up after about 20
        // seconds.
        hears = laptop_sink.signal.wait_for(500ms);
    }
    ASSERT_TRUE(hears);
    std::this_thread::sleep_for(2100ms);  // past the throttle's trailing run
    // Takes a signal left over from the loop above; otherwise the approval's first wait could end
    // at once on an old broadcast.
    laptop_sink.signal.wait_for(0ms);

    // The fixture's own desk has no way to broadcast, so this test makes another whose party posts
    // its messages to the desk's channel.
    NewComputerLink desk(LinkParty{f->b.tables, f->b.transport, f->token, f->login.user, "dev-desk", base::Logger(),
                                   wall_now, [&](live::LiveMessage m) { desk_live.post(std::move(m)); }},
                         "Desk");
    // Replaces the approver's plain wait between reads, so that a broadcast can end it early.
    f->laptop.approver->wait_for_step = [&](std::chrono::milliseconds d) { laptop_sink.signal.wait_for(d); };
    auto started = desk.start();
    ASSERT_TRUE(started);
    auto approval = std::async(std::launch::async, [&] {
        // The wait between reads is as long as the whole limit. If no broadcast came, the next
        // read would fall at the deadline, so an approval that succeeds was woken by one.
        return approve_link_request(*f->laptop.approver, started->request_id, started->code.view(), 60s, 60s);
    });
    ASSERT_TRUE(f->wait_for(started->request_id, LinkRequestStatus::confirming));
    // One step is enough, as the request is known to be confirming. It answers the laptop and
    // posts the link step.
    auto confirmed = desk.step();
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(confirmed->kind, LinkStep::Kind::confirmed);
    auto outcome = approval.get();
    ASSERT_TRUE(outcome) << outcome.error().code;
    EXPECT_EQ(*outcome, LinkApproveOutcome::approved);
}

TEST_F(LinkServer, WithTheRecoveryKit) {
    // The first account gets an account row below; the second stays without one for the last
    // check.
    auto login = account_for(10), bare = account_for(11);
    // Here the skip stands in the test body itself and ends the test directly.
    if (!login || !bare) GTEST_SKIP() << "needs live_server_test.py";
    Backend_ b;
    const auto token = base::SecretString::copy_of(login->token);
    // The account: its ARK, its Recovery entry under the kit's code, and the row that carries both.
    const vault::Instant now{1'800'000'000, 0};
    vault::Key ark = *vault::generate_key();
    vault::RecoveryCode kit = ::orvane::testing::random_recovery_code();
    // This file is never saved; it only serves to make the Recovery entry that goes on the account
    // row.
    auto file = *vault::new_vault_file(ark, *vault::generate_key(), now);
    auto rec = *vault::RecoveryProtector::from_secret(kit.secret);
    ASSERT_TRUE(vault::add_protector(file, ark, rec, now));
    // back() is the entry add_protector has just appended, so nothing may be added to the file in
    // between.
    auto row = build_account_row(ark, login->user, file.vault_id.to_string(),
                                 vault::base64_encode(*vault::compute_ark_kcv(ark)),
                                 lock::protector_entry_to_json(file.protectors.back()));
    ASSERT_TRUE(b.transport.send_backend_request(
        {"POST", "/rest/v1/orvane_sync_account", &token, account_row_to_json(row.value()), "return=minimal"}));

    NewComputerVault desk;
    LinkParty party{b.tables, b.transport, token, login->user, "dev-desk", desk.log, wall_now, {}};
    // A link by code is opened first, to see that linking with the kit withdraws it.
    NewComputerLink by_code(party, "Desk");
    auto opened = by_code.start();
    ASSERT_TRUE(opened);
    LinkCompletion completion{desk.account_keys, desk.kit, desk.own_keys, desk.db, "dev-desk", desk.log, now,
                              &desk.device, nullptr, {}};
    std::vector<long> waits;
    // The pause is recorded instead of slept, so the test can check the waits without taking that
    // long.
    KitLinkRun run{party, &by_code, completion, [&](std::chrono::milliseconds d) { waits.push_back(d.count()); }};
    RecoveryKitLinker linker;
    auto code_of = [](const LinkResult<bool>& r) { return r ? std::string("ok") : r.error().code; };

    // Text that isn't a code at all is turned away without a pause and without counting as a wrong
    // code: the list of waits below holds only the three tries that follow.
    EXPECT_EQ(code_of(linker.link(run, base::SecretString::copy_of("not a kit code"))), "SYNC_LINK_BAD_KIT");
    for (int i = 0; i < 3; ++i) {
        // A well-formed code of some other kit, so it is really tried against the account's entry
        // and fails there.
        auto other = format_recovery_code(::orvane::testing::random_recovery_code());
        EXPECT_EQ(code_of(linker.link(run, std::move(other))), "SYNC_LINK_WRONG_KIT");
    }
    EXPECT_EQ(waits, (std::vector<long>{400, 800, 1200}));
    // The wait grows by 400 ms with each wrong code, and the twelfth would give 4800, but it is
    // held at 4000.
    EXPECT_EQ(RecoveryKitLinker::wrong_code_wait(12).count(), 4000);
    // Wrong kit codes leave the link by code as it was, so the user can still finish that way.
    EXPECT_TRUE(by_code.open());

    auto linked = linker.link(run, format_recovery_code(kit));
    ASSERT_TRUE(linked) << linked.error().code << " " << linked.error().message;
    // A success sets the count of wrong codes back from 3 to 0.
    EXPECT_EQ(RecoveryKitLinkerProbe::failed_codes(linker), 0u);
    // The request opened by code was withdrawn first.
    EXPECT_FALSE(by_code.open());
    EXPECT_EQ(b.tables.get_link_request(token, opened->request_id).value(), std::nullopt);
    bool same_ark = false;
    // The desk started with an ARK of its own; through its key cache it now gives the account's.
    EXPECT_TRUE(desk.own_keys.ark().with_ark([&](const vault::Key& k) { same_ark = std::ranges::equal(k.view(), ark.view()); }));
    EXPECT_TRUE(same_ark);
    EXPECT_EQ(desk.db.get_meta("vault_id").value(), std::optional<std::string>(file.vault_id.to_string()));

    // An account that has no account row yet.
    const auto bare_token = base::SecretString::copy_of(bare->token);
    LinkParty bare_party{b.tables, b.transport, bare_token, bare->user, "dev-desk", desk.log, wall_now, {}};
    // No link by code was opened for this account, so there is none to withdraw and the pointer is
    // null.
    KitLinkRun bare_run{bare_party, nullptr, completion, [&](std::chrono::milliseconds d) { waits.push_back(d.count()); }};
    // The kit code is well formed, but there is no entry to try it on. This gets a code of its own
    // and, as the next check shows, isn't counted as a wrong one.
    EXPECT_EQ(code_of(linker.link(bare_run, format_recovery_code(kit))), "SYNC_LINK_NO_ACCOUNT");
    EXPECT_EQ(RecoveryKitLinkerProbe::failed_codes(linker), 0u);
}

}  // namespace
}  // namespace orvane::sync::link
