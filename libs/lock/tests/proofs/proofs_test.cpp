/*
 * Checks how a proof of the user is read, chosen and judged, from its JSON form to the code a
 * refusal carries. The first two tests run tables through free functions; the others drive a
 * LockService over the fixture's host and scripted verifier. Outcomes are flattened to strings,
 * "ok" or a code, so that a row can state its expectation as text. Several tests change the
 * database, the vault or the verifier between calls, so the order of their statements matters.
 */
#include <gtest/gtest.h>

#include "orvane/lock/policy/policy.hpp"
#include "orvane/testing/scripted_consent.hpp"
#include "proofs/lock_fixture.hpp"

namespace orvane::lock {
namespace {

namespace fs = std::filesystem;

using namespace std::chrono_literals;
using testing::code_of;

// A proof is an object tagged by "kind" or an array led by the kind. Fields the kind does not use
// are ignored, as the second row shows, while a missing or non-text value, an unknown kind, an
// untagged object, a bare string and null are errors.
TEST(ProofRecord, TaggedObjectOrArray) {
    struct Case {
        std::string json;
        std::string expected;  // the kind, or "error"
    };
    const std::vector<Case> cases = {
        {R"({"kind":"hello"})", "hello"},
        {R"({"kind":"hello","passcode":"1","other":[]})", "hello"},
        {R"({"kind":"passcode","passcode":"246810"})", "passcode"},
        {R"({"kind":"recovery_code","code":"ABCD"})", "recovery_code"},
        {R"(["passcode","246810"])", "passcode"},
        {R"(["hello"])", "hello"},
        {R"({"kind":"recovery_code"})", "error"},
        {R"({"kind":"passcode","passcode":5})", "error"},
        {R"({"kind":"face"})", "error"},
        {R"({"passcode":"1"})", "error"},
        {R"("hello")", "error"},
        {"null", "error"},
    };
    for (const auto& c : cases) {
        auto proof = read_proof(nlohmann::json::parse(c.json));
        std::string got = !proof ? "error"
                          : std::holds_alternative<Proof::Hello>(proof->kind)    ? "hello"
                          : std::holds_alternative<Proof::Passcode>(proof->kind) ? "passcode"
                                                                                 : "recovery_code";
        EXPECT_EQ(got, c.expected) << c.json;
        if (!proof) {
            EXPECT_EQ(proof.error().find("246810"), std::string::npos);
        }
    }
}

// Method "passcode" with a passcode set wins in each hello state. Method "hello" falls back only
// when hello is unavailable, to the passcode or to "none". A silent hello is an error even with a
// passcode set, so a verifier that fails to answer does not switch the user to another proof.
TEST(WhichProofUnlocks, Table) {
    struct Case {
        std::string method;
        HelloState hello;
        bool passcode_set;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"passcode", HelloState::ready, true, "passcode"},   {"hello", HelloState::ready, true, "hello"},
        {"hello", HelloState::ready, false, "hello"},        {"passcode", HelloState::unavailable, true, "passcode"},
        {"hello", HelloState::unavailable, true, "passcode"}, {"hello", HelloState::unavailable, false, "none"},
        {"passcode", HelloState::silent, true, "passcode"},  {"hello", HelloState::silent, true, "HELLO_NO_ANSWER"},
        {"hello", HelloState::silent, false, "HELLO_NO_ANSWER"},
    };
    for (const auto& c : cases) {
        auto r = which_proof_unlocks(c.method, c.hello, c.passcode_set);
        // Three layers are unwrapped: an error gives its code, an empty optional means nothing can
        // unlock, and a value names the choice.
        std::string got = !r ? code_of(r.error()) : !*r ? "none" : **r == UnlockChoice::hello ? "hello" : "passcode";
        EXPECT_EQ(got, c.expected) << c.method << int(c.hello) << c.passcode_set;
    }
    // This mapping decides which rows above apply: a busy hello counts as silent and so ends in
    // HELLO_NO_ANSWER, while one that is not set up is unavailable and leaves room for the
    // passcode.
    EXPECT_EQ(classify_hello(std::unexpected(ipc::Failure::coded("HELLO_BUSY"))), HelloState::silent);
    EXPECT_EQ(classify_hello(std::unexpected(ipc::Failure::coded("HELLO_NOT_SET_UP"))), HelloState::unavailable);
}

struct ProofsTest : testing::LockFixture {
    std::string result(const ipc::Outcome<void>& r) { return r ? "ok" : code_of(r.error()); }
};

TEST_F(ProofsTest, WrongProofsAreRefusedWithTheirCodes) {
    store_passcode("123456");
    struct Case {
        std::string name;
        // Builds the proof when its row runs, so the table itself holds no Proof.
        std::function<Proof()> proof;
        std::deque<VerifierReply> prompts;
        std::string expected;
    };
    const std::string code = recovery_code_text();
    vault::RecoveryCode other{vault::random_secret_16().value()};
    const std::string other_code(vault::format_recovery_code(other).view());
    const std::vector<Case> cases = {
        {"wrong passcode", [] { return Proof{Proof::Passcode{secret("000000")}}; }, {}, "PASSCODE_WRONG"},
        {"right passcode", [] { return Proof{Proof::Passcode{secret("123456")}}; }, {}, "ok"},
        {"not a code", [] { return Proof{Proof::RecoveryCode{secret("XXXX")}}; }, {}, "NOT_A_KIT_CODE"},
        {"another vault's code", [&] { return Proof{Proof::RecoveryCode{secret(other_code)}}; }, {}, "WRONG_KIT_CODE"},
        {"this vault's code", [&] { return Proof{Proof::RecoveryCode{secret(code)}}; }, {}, "ok"},
        {"hello canceled", [] { return Proof{Proof::Hello{}}; }, {VerifierReply{6, 0}}, "HELLO_CANCELED"},
        {"hello gave up", [] { return Proof{Proof::Hello{}}; }, {VerifierReply{5, 0}}, "HELLO_NOT_CONFIRMED"},
        {"hello verified", [] { return Proof{Proof::Hello{}}; }, {VerifierReply{0, 0}}, "ok"},
    };
    verifier.script_availability({testing::kHelloReady});
    for (const auto& c : cases) {
        verifier.script_prompts(c.prompts);
        EXPECT_EQ(result(service->check_proof(database(), "hello-reason-test", c.proof())), c.expected) << c.name;
    }
    // The id passed to check_proof reaches the screen only after the host has formatted it.
    EXPECT_EQ(verifier.prompts_shown().back(), "prompt:hello-reason-test");
    // The code that gave "ok" in the table is now refused: a closed vault has nothing to compare
    // it with, and that is reported as locked, not as a wrong code.
    host.vault_open = false;
    EXPECT_EQ(result(service->check_proof(database(), "r", Proof{Proof::RecoveryCode{secret(code)}})), "ORVANE_LOCKED");
}

// The expected waits fit 400 ms for each wrong code so far, capped at 4000 ms: the first waits
// 400, the fifth 5 * 400 = 2000 and the tenth 10 * 400 = 4000. The twelfth would be 4800 without
// the cap.
TEST_F(ProofsTest, WrongRecoveryCodesBrakeLongerUpToFourSeconds) {
    vault::RecoveryCode other{vault::random_secret_16().value()};
    const std::string wrong(vault::format_recovery_code(other).view());
    for (int i = 0; i < 12; ++i) EXPECT_EQ(result(service->check_recovery_code(wrong)), "WRONG_KIT_CODE");
    (void)service->check_recovery_code("not a code");  // no brake, no count
    // Twelve wrong codes gave twelve waits; the malformed text in between added none.
    ASSERT_EQ(sleeps.size(), 12u);
    EXPECT_EQ(sleeps[0], 400ms);
    EXPECT_EQ(sleeps[4], 2000ms);
    EXPECT_EQ(sleeps[9], 4000ms);
    EXPECT_EQ(sleeps[11], 4000ms);
    // A right code clears the count, so the wrong one after it waits 400 ms again and not 4000.
    EXPECT_EQ(result(service->check_recovery_code(recovery_code_text())), "ok");
    (void)service->check_recovery_code(wrong);
    EXPECT_EQ(sleeps.back(), 400ms);
}

TEST_F(ProofsTest, OneHelloPromptAtATime) {
    verifier.script_availability({testing::kHelloReady});
    verifier.script_prompts({VerifierReply{0, 0}});
    std::string inner;
    // Runs inside the outer confirm_with_hello, while its prompt is up. The inner call has to be
    // turned away without showing a prompt, which is why one scripted reply is enough and one
    // prompt is counted.
    verifier.during_prompt = [&] { inner = result(service->confirm_with_hello("hello-reason-unlock")); };
    EXPECT_EQ(result(service->confirm_with_hello("hello-reason-unlock")), "ok");
    EXPECT_EQ(inner, "HELLO_BUSY");
    EXPECT_EQ(verifier.prompts_shown().size(), 1u);
}

// The service makes the same choice from stored settings, the stored passcode and a live
// availability reply. Where the table function says "none", this reports NEEDS_VERIFIER.
TEST_F(ProofsTest, ChoosingAVerifier) {
    struct Case {
        std::string method;
        bool passcode;
        ScriptedUserConsentVerifier::Availability hello;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"hello", false, testing::kHelloMissing, "NEEDS_VERIFIER"},
        {"hello", true, testing::kHelloBusy, "HELLO_NO_ANSWER"},
        {"passcode", true, testing::kHelloBusy, "passcode"},
        {"hello", false, testing::kHelloReady, "hello"},
        {"hello", true, testing::kHelloMissing, "passcode"},
    };
    for (const auto& c : cases) {
        store_settings("off", 5, c.method);
        // Clears the passcode an earlier row stored, so `passcode` alone decides whether there is
        // one. Deleting must also succeed when nothing is stored, as in the first row.
        ASSERT_TRUE(database().delete_secret(kPasscodeSecret));
        if (c.passcode) store_passcode("123456");
        verifier.script_availability({c.hello});
        auto r = service->choose_user_verifier(database());
        std::string got = !r ? code_of(r.error()) : *r == UnlockChoice::hello ? "hello" : "passcode";
        EXPECT_EQ(got, c.expected) << c.method << c.passcode;
    }
}

TEST_F(ProofsTest, ProveUserLetsAnActionThroughWithoutAVerifier) {
    // Hello is missing and no passcode is stored, so there is nothing to ask for and the action
    // passes. Once a passcode exists the same call demands it.
    EXPECT_EQ(result(service->prove_user("hello-reason-rotate-keys", std::nullopt)), "ok");
    store_passcode("123456");
    EXPECT_EQ(result(service->prove_user("hello-reason-rotate-keys", std::nullopt)), "PASSCODE_NEEDED");
    EXPECT_EQ(result(service->prove_user("hello-reason-rotate-keys", maybe("123456"))), "ok");
    EXPECT_TRUE(fs::exists(dir / kLockPolicyFile)) << "the policy is saved after the proof";
}

TEST_F(ProofsTest, LockedTasksExist) {
    EXPECT_FALSE(*service->locked_tasks_exist(database()));
    add_task(true);
    EXPECT_TRUE(*service->locked_tasks_exist(database()));
    // A deleted locked task does not count.
    auto tasks = *database().live_tasks();
    ASSERT_TRUE(database().delete_task(tasks[0].id));
    EXPECT_FALSE(*service->locked_tasks_exist(database()));
    // No live locked task is left here, yet the answer turns true: an app lock switched on in the
    // settings is enough by itself.
    store_settings("hello", 5);
    EXPECT_TRUE(*service->locked_tasks_exist(database()));
}

TEST_F(ProofsTest, AGuardedBodyRefusedWhileLockedLeavesThePolicyAlone) {
    // Without a database all three setters stop before they judge the proof, so the passcode "1"
    // is neither accepted nor called wrong.
    host.db.reset();
    EXPECT_EQ(code_of(service->set_passcode(secret("24681357"), std::nullopt).error()), "ORVANE_LOCKED");
    EXPECT_EQ(code_of(service->set_app_lock("hello", 5, maybe("1")).error()), "ORVANE_LOCKED");
    EXPECT_EQ(code_of(service->set_lock_method("hello", maybe("1")).error()), "ORVANE_LOCKED");
    EXPECT_FALSE(fs::exists(dir / kLockPolicyFile));
    // The database is open again, so the refusal that follows can come only from the erase flag.
    open_database();
    host.erase = true;
    EXPECT_EQ(result(service->prove_user("hello-reason-erase", std::nullopt)), "ORVANE_LOCKED");
    EXPECT_FALSE(fs::exists(dir / kLockPolicyFile));
}

TEST_F(ProofsTest, RestoreWhileTheLockPolicySaysLocked) {
    EXPECT_EQ(result(service->prove_user_for_restore(std::nullopt)), "ok") << "no policy file";
    // The settings change reaches the policy file only through persist_lock_policy(). The
    // assertion after it makes sure the file says locked before the restore is tried.
    store_settings("hello", 5);
    service->persist_lock_policy();
    ASSERT_EQ(lock_policy_lock_on(dir), true);
    verifier.script_availability({testing::kHelloMissing});
    EXPECT_EQ(result(service->prove_user_for_restore(std::nullopt)), "RESTORE_NEEDS_KIT_CODE");
    EXPECT_EQ(result(service->prove_user_for_restore(maybe("nonsense"))), "NOT_A_KIT_CODE");
    EXPECT_EQ(result(service->prove_user_for_restore(maybe(recovery_code_text()))), "ok");
    verifier.script_availability({testing::kHelloReady});
    // A canceled prompt does not surface as HELLO_CANCELED here. The restore asks for the kit code
    // instead, and only the log tells that hello was tried.
    verifier.script_prompts({VerifierReply{6, 0}});
    EXPECT_EQ(result(service->prove_user_for_restore(std::nullopt)), "RESTORE_NEEDS_KIT_CODE");
    EXPECT_TRUE(logs->contains("a restore while locked wasn't confirmed by hello"));
    // Switching the lock off needs the same two steps, since the file would otherwise still say
    // locked.
    store_settings("off", 5);
    service->persist_lock_policy();
    EXPECT_EQ(result(service->prove_user_for_restore(std::nullopt)), "ok");
}

}  // namespace
}  // namespace orvane::lock
