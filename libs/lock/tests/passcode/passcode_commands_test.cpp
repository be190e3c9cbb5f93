/*
 * Tests setting, removing and reporting the passcode through the lock service, with helpers that
 * reduce results to short codes and build the proofs. The tests put settings, tasks and secrets
 * into a state, call the service, then compare the code, the stored secrets or the log line. The
 * order of calls matters, because a passcode saved in one step decides which proof the next step
 * needs.
 */
#include <gtest/gtest.h>

#include "proofs/lock_fixture.hpp"

namespace orvane::lock {
namespace {

namespace fs = std::filesystem;

using testing::code_of;

struct PasscodeCommandsTest : testing::LockFixture {
    // Turns a success into "ok" and a failure into its bare code, so one string comparison covers
    // both outcomes.
    std::string refused(const CommandResult& r) { return r ? "ok" : code_of(r.error()); }
    std::optional<Proof> passcode_proof(std::string_view p) { return Proof{Proof::Passcode{secret(p)}}; }
    std::optional<Proof> code_proof() { return Proof{Proof::RecoveryCode{secret(recovery_code_text())}}; }
    nlohmann::json status() { return nlohmann::json::parse(*service->passcode_status()); }
};

TEST_F(PasscodeCommandsTest, AFirstPasscodeWithoutHelloOrLocksNeedsNoProof) {
    auto r = service->set_passcode(secret("24681357"), std::nullopt);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(*r, R"({"set":true,"kind":"pin","attempts_left":10,"wait_seconds":0})");
    auto stored = *database().get_secret(kPasscodeSecret);
    auto saved = parse_saved_passcode(vault::as_text((*stored).span()));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->phc.starts_with("$argon2id$v=19$m=65536,t=12,p=1$"));
    // Saving a passcode also writes the policy file beside the database, so the two stay in step.
    EXPECT_TRUE(fs::exists(dir / "lock-policy.json"));
    auto line = logs->find("orvane passcode saved");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->field("changed"), "false");
}

TEST_F(PasscodeCommandsTest, WhoMaySetAPasscode) {
    store_settings("hello", 5);  // a lock in use: a first passcode needs a proof
    EXPECT_EQ(refused(service->set_passcode(secret("24681357"), std::nullopt)), "PASSCODE_KIT_CODE_NEEDED");
    // The proof does not excuse a weak passcode: five digits are refused even with the recovery
    // code.
    EXPECT_EQ(refused(service->set_passcode(secret("12345"), code_proof())), "PIN_TOO_SHORT");
    store_passcode("111111");
    EXPECT_EQ(refused(service->set_passcode(secret("24681357"), std::nullopt)), "PASSCODE_PROOF_NEEDED");
    EXPECT_EQ(refused(service->set_passcode(secret("24681357"), passcode_proof("999999"))), "PASSCODE_WRONG");
    EXPECT_EQ(refused(service->set_passcode(secret("24681357"), passcode_proof("111111"))), "ok");
    // Just one call in this test has succeeded so far, so the line found belongs to the change
    // from 111111.
    EXPECT_EQ(logs->find("orvane passcode saved")->field("changed"), "true");
    verifier.script_availability({testing::kHelloBusy});
    // With a passcode still saved, the answer would be PASSCODE_PROOF_NEEDED and the busy Hello
    // would not show.
    ASSERT_TRUE(database().delete_secret(kPasscodeSecret));
    EXPECT_EQ(refused(service->set_passcode(secret("24681357"), std::nullopt)), "HELLO_NO_ANSWER");
}

TEST_F(PasscodeCommandsTest, AnUnreadablePasscodeIsReplacedOnlyByHelloOrTheRecoveryCode) {
    // A lone question mark is no passcode record, yet it still counts as set: the kind is null,
    // and a missing proof is refused as it would not be with nothing saved.
    ASSERT_TRUE(database().put_secret(kPasscodeSecret, vault::as_bytes(std::string_view("?"))));
    EXPECT_EQ(status()["set"], true);
    EXPECT_TRUE(status()["kind"].is_null());
    EXPECT_EQ(refused(service->set_passcode(secret("24681357"), std::nullopt)), "PASSCODE_UNREADABLE");
    EXPECT_EQ(refused(service->set_passcode(secret("24681357"), passcode_proof("111111"))), "PASSCODE_UNREADABLE");
    EXPECT_EQ(refused(service->set_passcode(secret("24681357"), Proof{Proof::Hello{}})), "PASSCODE_UNREADABLE");
    EXPECT_EQ(refused(service->set_passcode(secret("24681357"), code_proof())), "ok");
    EXPECT_EQ(logs->find("orvane passcode saved")->field("replaced_unreadable"), "true");
}

TEST_F(PasscodeCommandsTest, Removing) {
    EXPECT_EQ(*service->remove_passcode(Proof{Proof::Passcode{secret("wrong")}}),
              R"({"set":false,"kind":null,"attempts_left":10,"wait_seconds":0})")
        << "nothing saved: the status, whatever the proof";
    store_passcode("111111");
    // The app lock is off here, so the locked task alone is what still needs the passcode.
    store_settings("off", 5, "passcode");
    add_task(true);
    EXPECT_EQ(refused(service->remove_passcode(*passcode_proof("111111"))), "PASSCODE_STILL_NEEDED");
    auto tasks = *database().live_tasks();
    ASSERT_TRUE(database().delete_task(tasks[0].id));
    // This leaves a counted wrong try behind, so the later check that the attempts record is gone
    // has something to prove.
    EXPECT_EQ(refused(service->remove_passcode(*passcode_proof("000000"))), "PASSCODE_WRONG");
    EXPECT_EQ(refused(service->remove_passcode(*passcode_proof("111111"))), "ok");
    EXPECT_FALSE(*database().get_secret(kPasscodeSecret));
    EXPECT_FALSE(*database().get_secret(kAttemptsSecret));
    // With the passcode gone the method cannot stay "passcode", so it falls back to "hello".
    EXPECT_EQ(settings().lock_method, "hello");
}

TEST_F(PasscodeCommandsTest, StatusWhileLockedOut) {
    host.db.reset();
    EXPECT_EQ(service->passcode_status().error(), "ORVANE_LOCKED");
}

}  // namespace
}  // namespace orvane::lock
