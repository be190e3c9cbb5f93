/*
 * Checks the lock on single tasks: revealing a locked one after a proof, concealing it, and
 * setting or removing the lock. Reveals live in the service and end with the app lock, while the
 * lock itself is stored with the task and repeated in the policy file. Each test starts with the
 * app lock on, a passcode stored and the app already unlocked, so a refusal comes from the task's
 * own lock.
 */
#include <gtest/gtest.h>

#include "orvane/lock/policy/policy.hpp"
#include "proofs/lock_fixture.hpp"

namespace orvane::lock {
namespace {

using testing::code_of;

struct TaskLockTest : testing::LockFixture {
    // Takes any result whose error is a text or a Failure, since code_of has an overload for each.
    template <class R>
    std::string refused(const R& r) {
        return r ? "ok" : code_of(r.error());
    }
    // The passcode and settings must be stored before install() applies them to the service. The
    // app is then opened with the recovery code, which uses up no scripted prompt. The method is
    // "hello" but the fixture reports hello missing, which is why the tests below are asked for a
    // passcode.
    void SetUp() override {
        LockFixture::SetUp();
        store_passcode("123456");
        store_settings("hello", 5);
        install();
        ASSERT_TRUE(service->unlock_app_with_recovery_code(secret(recovery_code_text())));
    }
};

TEST_F(TaskLockTest, RevealAsksOnceUntilTheAppLocks) {
    auto open = add_task(false);
    auto locked = add_task(true);
    EXPECT_EQ(refused(service->reveal_task(open.to_string(), std::nullopt)), "ok") << "an unlocked task needs no proof";
    EXPECT_EQ(refused(service->reveal_task(locked.to_string(), std::nullopt)), "PASSCODE_NEEDED");
    EXPECT_EQ(refused(service->reveal_task(locked.to_string(), maybe("000000"))), "PASSCODE_WRONG");
    // The failed attempts must leave nothing behind; only a right proof marks the task as
    // revealed.
    EXPECT_FALSE(service->is_task_revealed(locked));
    auto revealed = service->reveal_task(locked.to_string(), maybe("123456"));
    ASSERT_TRUE(revealed);
    EXPECT_EQ(revealed->id, locked);
    EXPECT_TRUE(service->is_task_revealed(locked));
    EXPECT_EQ(refused(service->reveal_task(locked.to_string(), std::nullopt)), "ok") << "revealed: no second proof";
    // Locking the app forgets the reveal and unlocking does not bring it back, so the same call
    // that passed without a proof asks for one again.
    ASSERT_TRUE(service->lock_app_now());
    ASSERT_TRUE(service->unlock_app_with_recovery_code(secret(recovery_code_text())));
    EXPECT_FALSE(service->is_task_revealed(locked));
    EXPECT_EQ(refused(service->reveal_task(locked.to_string(), std::nullopt)), "PASSCODE_NEEDED");
}

TEST_F(TaskLockTest, ARevealProvedAfterTheAppLockedDoesNotSurviveTheLock) {
    auto locked = add_task(true);
    verifier.script_availability({testing::kHelloReady});
    verifier.script_prompts({VerifierReply{0, 0}});
    // The lock engages while the prompt is on screen.
    verifier.during_prompt = [&] { service->lock_now("session locked"); };
    // The proof itself was good, so the call succeeds, but the lock came in between and the task
    // must not be marked as revealed. Otherwise it would still be open after the next unlock.
    EXPECT_EQ(refused(service->reveal_task(locked.to_string(), std::nullopt)), "ok");
    EXPECT_FALSE(service->is_task_revealed(locked));
}

TEST_F(TaskLockTest, ConcealAndIdChecks) {
    auto locked = add_task(true);
    ASSERT_TRUE(service->reveal_task(locked.to_string(), maybe("123456")));
    EXPECT_TRUE(service->conceal_task(locked.to_string()));
    EXPECT_FALSE(service->is_task_revealed(locked));
    EXPECT_TRUE(service->conceal_task(base::Uuid::new_v4()->to_string())) << "never revealed is fine";
    // Each of the three entry points checks the form of the id first and answers with plain text,
    // not a code.
    for (auto result : {service->conceal_task("abc").error(), service->reveal_task("abc", std::nullopt).error(),
                        service->set_task_lock("abc", true, std::nullopt).error()})
        EXPECT_EQ(result, "not a task id: abc");
    // A well-formed id of no task is reported as such before any proof is asked for.
    EXPECT_EQ(service->reveal_task(base::Uuid::new_v4()->to_string(), std::nullopt).error(), "NOT_FOUND");
    // Even concealing, which needs no proof, is refused once the database is gone.
    host.db.reset();
    EXPECT_EQ(service->conceal_task(locked.to_string()).error(), "ORVANE_LOCKED");
}

TEST_F(TaskLockTest, LockingAndUnlockingATask) {
    auto task = add_task(false);
    // Leaves a learned capture for this task in the database, so the empty result after locking
    // shows that setting the lock removed it.
    ASSERT_TRUE(database().record_capture_signal(std::vector<std::string>{"task:" + task.to_string()}, "list", "x", 1, 0));
    auto locked = service->set_task_lock(task.to_string(), true, std::nullopt);
    ASSERT_TRUE(locked) << locked.error();
    EXPECT_TRUE(locked->is_locked);
    EXPECT_TRUE(task_locked(task));
    EXPECT_GT(locked->version, 0u);
    EXPECT_TRUE(database().capture_learning(std::vector<std::string>{"task:" + task.to_string()})->empty());
    // The reminder tag is written with a dash, "task-" and the id, unlike the "task:" key of the
    // capture signal.
    EXPECT_EQ(host.reminders_cleared, std::vector<std::string>{"task-" + task.to_string()});
    EXPECT_EQ(logs->find("task lock changed")->field("locked"), "true");
    // The policy now carries the locked task.
    EXPECT_EQ(std::get<LockPolicy>(load_lock_policy(dir, host.ark, host.vault_id)).locked_tasks,
              std::vector<std::string>{task.to_string()});

    // Locking again hides a revealed task and asks nothing.
    ASSERT_TRUE(service->reveal_task(task.to_string(), maybe("123456")));
    // Locking a task that is already locked still drops its reveal, but the unchanged version
    // shows that the task was not written again.
    const auto version = (*database().load_task(task))->version;
    EXPECT_EQ(refused(service->set_task_lock(task.to_string(), true, std::nullopt)), "ok");
    EXPECT_FALSE(service->is_task_revealed(task));
    EXPECT_EQ((*database().load_task(task))->version, version) << "nothing written";

    // The two directions differ: setting the lock passed without a proof, removing it needs one.
    EXPECT_EQ(refused(service->set_task_lock(task.to_string(), false, std::nullopt)), "PASSCODE_NEEDED");
    EXPECT_EQ(refused(service->set_task_lock(task.to_string(), false, maybe("123456"))), "ok");
    EXPECT_FALSE(task_locked(task));
}

TEST_F(TaskLockTest, NoLockThatItsOwnerCouldNotOpenAgain) {
    // With the passcode gone and hello missing, nobody could prove themselves later, so the lock
    // is refused and the task stays as it was.
    ASSERT_TRUE(database().delete_secret(kPasscodeSecret));
    auto task = add_task(false);
    EXPECT_EQ(refused(service->set_task_lock(task.to_string(), true, std::nullopt)), "TASK_LOCK_NEEDS_HELLO");
    EXPECT_FALSE(task_locked(task));
    // A stored passcode does not help while hello is busy. With the method "hello" a silent
    // verifier is an error and not a reason to fall back, and here it ends in the same refusal.
    verifier.script_availability({testing::kHelloBusy});
    store_passcode("123456");
    EXPECT_EQ(refused(service->set_task_lock(task.to_string(), true, std::nullopt)), "TASK_LOCK_NEEDS_HELLO");
}

}  // namespace
}  // namespace orvane::lock
