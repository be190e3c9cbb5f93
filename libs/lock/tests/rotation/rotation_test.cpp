/*
 * Checks the gates in front of an account key rotation: the typed word and sync being off, then
 * the proof, then the time since the last rotation. The rotation is a double that records its
 * calls, and the proof is a callback that counts them. Together the two counters show at which
 * gate a request stopped, which the error code alone would not. The matching of the confirm word
 * has a table of its own.
 */
#include "orvane/lock/rotation/rotation.hpp"

#include <gtest/gtest.h>

#include "orvane/lock/rotation/confirm_word.hpp"
#include "support/lock_test_support.hpp"

namespace orvane::lock {
namespace {

using kit_testing::TempFolder;

std::string coded(std::string_view c) { return ipc::invoke_error_text(c); }

// Stands in for the sync engine's rotation: records the call and shows a
// kit for the current recovery entry.
class RecordingRotation final : public AccountKeyRotation {
public:
    int calls = 0;
    RotationOptions seen;
    // Writes the request's time into the open vault's record as keys_rotated_at, so later calls on
    // the same session find a last rotation there. It needs an open vault with at least one
    // protector, since it dereferences `v` and takes back() of the list.
    ipc::Outcome<NewKit> rotate_account_keys(RecoveryKit& kit, const RotationOptions& options) override {
        ++calls;
        seen = options;
        return kit.session().with_open_vault([&](std::optional<boot::OpenedVault>& v) {
            v->file.extra["keys_rotated_at"] = vault::format_instant_z(options.now);
            vault::Secret16 secret;
            return kit.show_recovery_kit(v->file, std::move(secret), v->file.protectors.back().id, true);
        });
    }
};

// The English word is accepted in a German locale too, but a translation only in its own:
// "erneuern" passes for "de" and fails for "fr". Blanks around the word are dropped while those
// inside count, so "  rotate " passes and "rotate now" or "e r a s e" does not. Blank input never
// confirms.
TEST(ConfirmWord, EnglishOrTranslatedIgnoringCaseAndBlanks) {
    i18n::MessageFormatter messages;
    struct Case {
        std::string_view locale, typed;
        bool ok;
    };
    const Case cases[] = {
        {"en", "ROTATE", true},   {"en", "  rotate ", true}, {"en", "Rotate", true},  {"de", "erneuern", true},
        {"de", "rotate", true},   {"en", "", false},         {"en", "   ", false},     {"en", "rotate now", false},
        {"en", "ROTAT", false},   {"fr", "erneuern", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matches_confirm_word(rotate_confirm_word, messages, c.locale, c.typed), c.ok) << c.typed;
    EXPECT_TRUE(matches_confirm_word(erase_confirm_word, messages, "es", "  borrar"));
    EXPECT_TRUE(matches_confirm_word(erase_confirm_word, messages, "en", "e r a s e") == false);
}

// Member order matters: `session_` is built from the path of `tmp_`, and `kit_` refers to
// `session_`, so each must stay below what it uses. `kit_` is an optional because its options are
// put together in the constructor body.
class Rotate : public ::testing::Test {
protected:
    Rotate() {
        database_ = kit_testing::first_run(session_, device_);
        RecoveryKitOptions options;
        // Looks at `database_` on each call, not once when the kit is made.
        options.database_installed = [this] { return database_.has_value(); };
        options.locale = [this] {
            KitLocale l;
            l.messages = &messages_;
            return l;
        };
        kit_.emplace(session_, options);
    }
    // A request that passes each gate if `confirm` is right, the database has sync off and
    // `proof_` is left alone. Tests spoil one part at a time.
    RotateRequest request(std::string_view confirm) {
        RotateRequest r;
        r.confirm = confirm;
        r.messages = &messages_;
        r.database = database_;
        // Counts the call before giving the answer, so refused proofs are counted too. `proof_`
        // starts out as success, the default of an expected without a value type.
        r.prove = [this]() -> ipc::Outcome<void> {
            ++proofs_;
            return proof_;
        };
        r.options.now = vault::Instant::from_time_point(std::chrono::system_clock::now());
        r.options.bootstrap = &device_;
        return r;
    }

    TempFolder tmp_;
    kit_testing::FixedKeyProtector device_;
    boot::VaultSession session_{kit_testing::data_folder_at(tmp_.path())};
    std::optional<db::Database> database_;
    i18n::MessageFormatter messages_;
    std::optional<RecoveryKit> kit_;
    RecordingRotation rotation_;
    ipc::Outcome<void> proof_;
    int proofs_ = 0;
};

TEST_F(Rotate, ConfirmedProvenRotationHandsOverOnceThenWaitsTenMinutes) {
    auto first = run_rotate_keys(*kit_, &rotation_, request(" rotate "));
    ASSERT_TRUE(first) << first.error();
    EXPECT_TRUE(first->replaced);
    EXPECT_EQ(rotation_.calls, 1);
    // The ten minutes are also handed to the rotation as 600 seconds, so it can apply the limit
    // itself.
    EXPECT_EQ(rotation_.seen.min_interval_seconds, 600);
    EXPECT_TRUE(kit_->holds_shown_secret());

    // Within ten minutes: refused after the proof, without reaching the rotation.
    auto again = run_rotate_keys(*kit_, &rotation_, request("ROTATE"));
    EXPECT_EQ(again.error(), coded("KEYS_JUST_ROTATED"));
    // The second proof was asked for although the rotation was then refused, so the interval is
    // judged after the proof.
    EXPECT_EQ(proofs_, 2);
    EXPECT_EQ(rotation_.calls, 1);

    auto later = request("ROTATE");
    // The time comes from the request, not from a clock read later, so 601 more seconds clear the
    // limit of 600 without waiting.
    later.options.now.seconds += 601;
    EXPECT_TRUE(run_rotate_keys(*kit_, &rotation_, later));
    EXPECT_EQ(rotation_.calls, 2);
}

TEST_F(Rotate, RefusalsComeBeforeAnyProof) {
    EXPECT_EQ(run_rotate_keys(*kit_, &rotation_, request("")).error(), coded("KEYS_NOT_CONFIRMED"));
    EXPECT_EQ(run_rotate_keys(*kit_, &rotation_, request("erase")).error(), coded("KEYS_NOT_CONFIRMED"));
    ASSERT_TRUE(database_->set_meta("sync_enabled", "1"));
    EXPECT_EQ(run_rotate_keys(*kit_, &rotation_, request("ROTATE")).error(), coded("KEYS_ROTATE_SYNC_ON"));
    // Neither the wrong words nor the sync refusal reached the proof callback.
    EXPECT_EQ(proofs_, 0);
    // Sync has to be off again, or the next calls would be refused before their proof.
    ASSERT_TRUE(database_->set_meta("sync_enabled", "0"));

    proof_ = std::unexpected(ipc::Failure::coded("HELLO_CANCELED"));
    EXPECT_EQ(run_rotate_keys(*kit_, &rotation_, request("ROTATE")).error(), coded("HELLO_CANCELED"));
    // This is the one proof failure that lets the rotation go on: a user with nothing to prove
    // with is not shut out. The canceled prompt before it stopped the call, so the count ends at
    // 1.
    proof_ = std::unexpected(ipc::Failure::coded("NEEDS_VERIFIER"));
    EXPECT_TRUE(run_rotate_keys(*kit_, &rotation_, request("ROTATE")));
    EXPECT_EQ(rotation_.calls, 1);

    // The call comes within ten minutes of the rotation above, yet the answer is the erase refusal
    // and not KEYS_JUST_ROTATED. It is the bare text, without the wrapping coded() adds.
    session_.set_erasing(true);
    EXPECT_EQ(run_rotate_keys(*kit_, &rotation_, request("ROTATE")).error(), "ORVANE_LOCKED");
}

// Two setups cannot rotate: no rotation object at all, or a request without a bootstrap protector.
// Both must refuse for the same reasons and in the same order as a working one, and report
// KEYS_NOT_SAVED only after exactly one proof.
TEST_F(Rotate, WithoutTheAccountRotationTheWordSyncAndProofAreStillAskedFirst) {
    auto no_protector = request("ROTATE");
    no_protector.options.bootstrap = nullptr;
    for (const auto& [rotation, req] : {std::pair<AccountKeyRotation*, RotateRequest>{nullptr, request("ROTATE")},
                                        std::pair<AccountKeyRotation*, RotateRequest>{&rotation_, no_protector}}) {
        EXPECT_EQ(run_rotate_keys(*kit_, rotation, request("")).error(), coded("KEYS_NOT_CONFIRMED"));
        EXPECT_EQ(run_rotate_keys(*kit_, rotation, request(" ")).error(), coded("KEYS_NOT_CONFIRMED"));
        ASSERT_TRUE(database_->set_meta("sync_enabled", "1"));
        EXPECT_EQ(run_rotate_keys(*kit_, rotation, req).error(), coded("KEYS_ROTATE_SYNC_ON"));
        // Lets the next call get past the sync gate, and leaves sync off for the second pair of
        // the loop.
        ASSERT_TRUE(database_->set_meta("sync_enabled", "0"));
        const int proofs_before = proofs_;
        EXPECT_EQ(run_rotate_keys(*kit_, rotation, req).error(), coded("KEYS_NOT_SAVED"));
        EXPECT_EQ(proofs_, proofs_before + 1);
    }
    EXPECT_EQ(rotation_.calls, 0);
}

}  // namespace
}  // namespace orvane::lock
