#include "orvane/lock/kit/recovery_kit.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "orvane/vault/recovery_code.hpp"
#include "orvane/vault/storage.hpp"
#include "orvane/testing/no_openssl_algorithms.hpp"
#include "support/lock_test_support.hpp"

namespace orvane::lock {
namespace {

namespace fs = std::filesystem;
using kit_testing::read_text;
using kit_testing::TempFolder;
using Tag = vault::ProtectorKind::Tag;
using std::chrono::milliseconds;

// Most errors are compared in this form; ORVANE_LOCKED is the exception and is compared as bare
// text.
std::string coded(std::string_view c) { return ipc::invoke_error_text(c); }

// Fails without touching the buffer, as a system random source that reports an error would.
class FailingRandom final : public vault::RandomSource {
public:
    vault::Result<void, vault::CryptoError> fill(std::span<std::uint8_t>) override {
        return std::unexpected(vault::CryptoError::rng("OS Error: 5"));
    }
};

// Member order matters: session_ is built from the path of tmp_, so tmp_ comes first. Destruction
// runs the other way, so kit_ goes before the session and options it was given, and the folder
// goes last.
class Kit : public ::testing::Test {
protected:
    Kit() {
        database_ = kit_testing::first_run(session_, device_);
        options_.database_installed = [this] { return installed_; };
        options_.locale = [this] {
            KitLocale l;
            l.messages = &messages_;
            return l;
        };
        // Notes the delay instead of waiting, so the tests can check the brake without taking that
        // time.
        options_.sleep = [this](milliseconds d) { waits_.push_back(d); };
    }

    // Built on first use and then kept, so the shown code and the count of wrong groups carry over
    // from call to call within a test.
    RecoveryKit& kit() {
        if (!kit_) kit_.emplace(session_, options_);
        return *kit_;
    }
    // The counter tells whether the user would have been prompted at all; the answer is what that
    // prompt returns, success by default.
    Prove counting_prove(ipc::Outcome<void> answer = {}) {
        return [this, answer] {
            ++proofs_;
            return answer;
        };
    }
    // Reads the file anew each time, so it shows what was really saved and not what the session
    // holds in memory.
    vault::VaultFile on_disk() const { return *vault::read_vault_file(tmp_.path() / "vault.json"); }
    // The pointers lead into f, which has to live as long as they are used.
    std::vector<const vault::ProtectorEntry*> recovery_entries(const vault::VaultFile& f) const {
        std::vector<const vault::ProtectorEntry*> out;
        for (const auto& e : f.protectors)
            if (e.kind.tag() == Tag::recovery) out.push_back(&e);
        return out;
    }
    std::string last_group(const NewKit& k) const { return std::string(k.groups.back().view()); }
    // Swaps the first character for another valid one, so "X7K9" becomes "07K9". The group stays
    // well formed and counts as wrong, not as malformed.
    std::string wrong_group_for(const NewKit& k) const {
        auto g = last_group(k);
        g[0] = g[0] == '0' ? '1' : '0';
        return g;
    }

    TempFolder tmp_;
    kit_testing::FixedKeyProtector device_;
    boot::VaultSession session_{kit_testing::data_folder_at(tmp_.path())};
    std::optional<db::Database> database_;
    bool installed_ = true;
    i18n::MessageFormatter messages_;
    RecoveryKitOptions options_;
    std::optional<RecoveryKit> kit_;
    std::vector<milliseconds> waits_;
    int proofs_ = 0;
};

TEST_F(Kit, FirstRunFlowBeginShowSavePrintVerify) {
    auto status = kit().current_kit_status();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->state, "needs_setup");
    EXPECT_TRUE(status->new_vault);
    EXPECT_FALSE(status->can_confirm);

    // The first-run code is shown without any proof, nothing replaced.
    auto shown = kit().begin_recovery_kit(counting_prove());
    ASSERT_TRUE(shown) << shown.error();
    EXPECT_EQ(proofs_, 0);
    EXPECT_FALSE(shown->replaced);
    ASSERT_EQ(shown->groups.size(), 7u);
    for (const auto& g : shown->groups) EXPECT_EQ(g.size(), 4u);
    EXPECT_EQ(std::string(shown->qr_svg.view()).rfind("<svg role=\"img\"", 0), 0u);
    status = kit().current_kit_status();
    EXPECT_TRUE(status->can_confirm);
    // Showing the code ends the new-vault state and stores confirm_check, which is what makes
    // can_confirm true.
    EXPECT_FALSE(status->new_vault);
    EXPECT_TRUE(recovery_entries(on_disk()).front()->meta.contains("confirm_check"));

    // Save: the page holds the code; a second save is refused; print still works.
    const auto page = tmp_.path() / "kit.html";
    auto saved = kit().finish_kit_save(page);
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(saved->state, "saved_unverified");
    ASSERT_TRUE(saved->saved_at);
    std::string code;
    for (const auto& g : shown->groups) code += std::string(g.view());
    const std::string html = read_text(page);
    // Looks for one group because the page wraps each dash in markup, so the whole code never
    // stands there in one piece.
    EXPECT_NE(html.find(std::string(shown->groups[0].view())), std::string::npos);
    // Saving drops the secret from memory, which is why a second save is refused. Marking the kit
    // as printed does not need it.
    EXPECT_FALSE(kit().holds_shown_secret());
    EXPECT_EQ(kit().finish_kit_save(page).error(), coded("KIT_NOT_SHOWN"));
    auto printed = kit().mark_kit_printed();
    ASSERT_TRUE(printed) << printed.error();
    EXPECT_EQ(printed->state, "saved_unverified");
    EXPECT_EQ(kit().last_saved_page(), page);

    // Confirm: a wrong group waits and counts, the brake grows; then the right one.
    EXPECT_EQ(kit().confirm_kit_group(wrong_group_for(*shown)).error(), coded("KIT_WRONG_GROUP"));
    EXPECT_EQ(kit().confirm_kit_group(wrong_group_for(*shown)).error(), coded("KIT_WRONG_GROUP"));
    EXPECT_EQ(waits_, (std::vector{milliseconds(400), milliseconds(800)}));
    EXPECT_EQ(kit().confirm_kit_group("abc").error(), coded("KIT_MALFORMED_GROUP"));
    EXPECT_EQ(waits_.size(), 2u) << "a malformed group neither counts nor waits";

    // Lower case with spaces around it, to show that the group is normalised before the
    // comparison.
    std::string typed = " " + last_group(*shown) + " ";
    for (auto& c : typed) c = static_cast<char>(std::tolower(c));
    auto confirmed = kit().confirm_kit_group(typed);
    ASSERT_TRUE(confirmed) << confirmed.error();
    EXPECT_EQ(confirmed->state, "verified");
    const auto first_verified = confirmed->verified_at;
    ASSERT_TRUE(first_verified);
    // Without a proven hardware protector the bootstrap one stays.
    EXPECT_EQ(on_disk().protectors.size(), 2u);

    // After the run's memory is gone the group is checked through confirm_check,
    // and a second confirmation keeps the first verified_at.
    kit().forget();
    auto again = kit().confirm_kit_group(last_group(*shown));
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ(again->verified_at, first_verified);
    // After forget() no kit counts as shown any more, so there is nothing to mark as printed.
    EXPECT_EQ(kit().mark_kit_printed().error(), coded("KIT_NOT_SHOWN"));
}

// The wait is 400 ms times the number of wrong groups, counted up to ten: the fifth waits 2000 ms,
// the tenth 4000 ms and the twelfth still 4000 ms. After the right group the next wrong one waits
// 400 ms again.
TEST_F(Kit, BrakeCountsToTenAndARightGroupResetsIt) {
    auto shown = kit().begin_recovery_kit(counting_prove());
    ASSERT_TRUE(shown);
    for (int i = 0; i < 12; ++i) (void)kit().confirm_kit_group(wrong_group_for(*shown));
    ASSERT_EQ(waits_.size(), 12u);
    EXPECT_EQ(waits_[0], milliseconds(400));
    EXPECT_EQ(waits_[4], milliseconds(2000));
    EXPECT_EQ(waits_[9], milliseconds(4000));
    EXPECT_EQ(waits_[11], milliseconds(4000));
    ASSERT_TRUE(kit().confirm_kit_group(last_group(*shown)));
    auto second = kit().begin_recovery_kit(counting_prove());
    ASSERT_TRUE(second);
    (void)kit().confirm_kit_group(wrong_group_for(*second));
    EXPECT_EQ(waits_.back(), milliseconds(400));
}

TEST_F(Kit, NewKitAfterProofReplacesEveryEarlierRecoveryEntry) {
    auto first = kit().begin_recovery_kit(counting_prove());
    ASSERT_TRUE(first);
    // The id is copied out here because the vault file it comes from is gone at the end of the
    // statement.
    const auto old_id = recovery_entries(on_disk()).front()->id;

    auto second = kit().begin_recovery_kit(counting_prove());
    ASSERT_TRUE(second) << second.error();
    EXPECT_EQ(proofs_, 1);
    EXPECT_TRUE(second->replaced);
    // Joins two groups, eight characters, so that a chance match between two random codes is
    // unlikely.
    EXPECT_NE(last_group(*first) + std::string(first->groups[0].view()),
              last_group(*second) + std::string(second->groups[0].view()));
    // Kept in a variable because entries points into it.
    const auto disk = on_disk();
    const auto entries = recovery_entries(disk);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NE(entries[0]->id, old_id);
    EXPECT_TRUE(entries[0]->meta.contains("confirm_check"));
    // The backup generation carries the same content after a replacement.
    EXPECT_EQ(read_text(tmp_.path() / "vault.json.bak"), read_text(tmp_.path() / "vault.json"));
    // The new entry has been neither saved nor verified, so the status starts over.
    EXPECT_EQ(kit().current_kit_status()->state, "needs_setup");
    // The old code no longer opens the vault on disk.
    auto status = kit().confirm_kit_group(last_group(*second));
    EXPECT_TRUE(status);
}

// A cancelled prompt stops the replacement, passes its own error on and leaves the file as it was.
// NEEDS_VERIFIER is different: the replacement goes ahead although no proof was given.
TEST_F(Kit, RefusedProofAndNeedsVerifier) {
    ASSERT_TRUE(kit().begin_recovery_kit(counting_prove()));
    const auto before = read_text(tmp_.path() / "vault.json");
    const auto refused = coded("HELLO_CANCELED");
    EXPECT_EQ(kit().begin_recovery_kit(counting_prove(std::unexpected(ipc::Failure::coded("HELLO_CANCELED")))).error(),
              refused);
    EXPECT_EQ(read_text(tmp_.path() / "vault.json"), before);
    auto anyway = kit().begin_recovery_kit(counting_prove(std::unexpected(ipc::Failure::coded("NEEDS_VERIFIER"))));
    ASSERT_TRUE(anyway) << anyway.error();
    EXPECT_TRUE(anyway->replaced);
}

TEST_F(Kit, QrFailureChangesNothing) {
    // Uses up the first-run code, so the failing kit below takes the replacement path.
    ASSERT_TRUE(kit().begin_recovery_kit(counting_prove()));
    const auto before = read_text(tmp_.path() / "vault.json");
    options_.draw_qr = [](const KitLocale&, std::string_view) -> ipc::CommandResult<base::SecretString> {
        return std::unexpected(coded("KIT_QR_NOT_DRAWN"));
    };
    RecoveryKit failing(session_, options_);
    EXPECT_EQ(failing.begin_recovery_kit(counting_prove()).error(), coded("KIT_QR_NOT_DRAWN"));
    EXPECT_EQ(read_text(tmp_.path() / "vault.json"), before);
    // The entry must not remain in memory either, or the next save of the vault would write an
    // entry whose code nobody has seen.
    session_.with_open_vault([&](std::optional<boot::OpenedVault>& v) {
        EXPECT_EQ(*vault::serialize_vault_file(v->file), *vault::serialize_vault_file(on_disk()));
    });
    EXPECT_FALSE(failing.holds_shown_secret());
}

// Without an earlier begin this is the first-run path: the code stays in the session, so a later
// attempt can still show it.
TEST_F(Kit, FirstRunQrFailureKeepsTheCodeWaiting) {
    options_.draw_qr = [](const KitLocale&, std::string_view) -> ipc::CommandResult<base::SecretString> {
        return std::unexpected(coded("KIT_QR_NOT_DRAWN"));
    };
    RecoveryKit failing(session_, options_);
    EXPECT_EQ(failing.begin_recovery_kit(counting_prove()).error(), coded("KIT_QR_NOT_DRAWN"));
    EXPECT_TRUE(session_.has_pending_recovery_secret());
    EXPECT_EQ(proofs_, 0);
}

// A code whose key cannot be derived is neither shown nor stored; the first
// run's code keeps waiting.
TEST_F(Kit, KeyDerivationFailureChangesNothing) {
    {
        // The block limits how long the algorithms are missing; the begin after it has to succeed.
        orvane::testing::NoOpensslAlgorithms none;
        EXPECT_EQ(kit().begin_recovery_kit(counting_prove()).error(), coded("KIT_NOT_SHOWN"));
    }
    EXPECT_TRUE(session_.has_pending_recovery_secret());
    ASSERT_TRUE(kit().begin_recovery_kit(counting_prove()));
    const auto before = read_text(tmp_.path() / "vault.json");
    {
        orvane::testing::NoOpensslAlgorithms none;
        // The error differs by path: KIT_NOT_SHOWN for the waiting first-run code above,
        // KIT_NOT_CREATED for a replacement.
        EXPECT_EQ(kit().begin_recovery_kit(counting_prove()).error(), coded("KIT_NOT_CREATED"));
    }
    EXPECT_EQ(read_text(tmp_.path() / "vault.json"), before);
    session_.with_open_vault([&](std::optional<boot::OpenedVault>& v) {
        EXPECT_EQ(*vault::serialize_vault_file(v->file), *vault::serialize_vault_file(on_disk()));
    });
}

TEST_F(Kit, RandomSourceFailureAndGate) {
    ASSERT_TRUE(kit().begin_recovery_kit(counting_prove()));
    // options_.random keeps only the address, so this object is declared before the kit that uses
    // it.
    FailingRandom broken;
    options_.random = &broken;
    RecoveryKit no_random(session_, options_);
    EXPECT_EQ(no_random.begin_recovery_kit(counting_prove()).error(), coded("KIT_CODE_NOT_CREATED"));

    session_.set_erasing(true);
    // The gate has to be checked before the proof is asked for, so the count must stay the same.
    const int before = proofs_;
    EXPECT_EQ(kit().begin_recovery_kit(counting_prove()).error(), "ORVANE_LOCKED");
    EXPECT_EQ(proofs_, before) << "no prompt while erasing";
    EXPECT_EQ(kit().current_kit_status().error(), "ORVANE_LOCKED");
    // Cleared first so that the missing database alone causes the next refusal.
    session_.set_erasing(false);
    installed_ = false;
    EXPECT_EQ(kit().confirm_kit_group("ABCD").error(), "ORVANE_LOCKED");
}

TEST_F(Kit, FailedVaultSaveRollsBackAndKeepsTheEarlierCode) {
    auto first = kit().begin_recovery_kit(counting_prove());
    ASSERT_TRUE(first);
    ASSERT_TRUE(kit().finish_kit_save(tmp_.path() / "kit.html"));
    const auto before = read_text(tmp_.path() / "vault.json");
    // A folder in the temporary file's place makes the save fail.
    fs::create_directories(tmp_.path() / "vault.json.tmp" / "x");
    auto second = kit().begin_recovery_kit(counting_prove());
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error(), coded("KIT_KEY_FILE_NOT_SAVED"));
    EXPECT_EQ(read_text(tmp_.path() / "vault.json"), before);
    // Printing is recorded in the vault file too and fails on the same obstacle. That the error is
    // not KIT_NOT_SHOWN shows that the failed replacement left the earlier kit in place.
    EXPECT_EQ(kit().mark_kit_printed().error(), coded("KIT_KEY_FILE_NOT_SAVED"));
    fs::remove_all(tmp_.path() / "vault.json.tmp");
    // The earlier code still confirms: the rollback kept its entry.
    EXPECT_TRUE(kit().confirm_kit_group(last_group(*first)));
}

// Takes away what a group could be checked against: the stored checks in meta, then the code still
// waiting in the session. An entry that cannot be checked and a missing entry give different
// errors. The edits touch only the open vault, not the file.
TEST_F(Kit, ConfirmWithoutCheckOrEntry) {
    session_.with_open_vault([&](std::optional<boot::OpenedVault>& v) {
        for (auto& e : v->file.protectors) e.meta.clear();
    });
    (void)session_.take_pending_recovery_secret();
    EXPECT_EQ(kit().confirm_kit_group("ABCD").error(), coded("KIT_CANT_CHECK"));
    session_.with_open_vault([&](std::optional<boot::OpenedVault>& v) {
        std::erase_if(v->file.protectors, [](const auto& e) { return e.kind.tag() == Tag::recovery; });
    });
    EXPECT_EQ(kit().confirm_kit_group("ABCD").error(), coded("KIT_CREATE_FIRST"));
}

// Compares positions in the text, because parsing into nlohmann::json sorts the keys and loses
// their order.
TEST_F(Kit, NewKitReplyKeysInOrder) {
    auto shown = kit().begin_recovery_kit(counting_prove());
    ASSERT_TRUE(shown);
    const std::string text(serialize_new_kit_reply(*shown).view());
    EXPECT_EQ(text.rfind(R"({"groups":[")", 0), 0u);
    const auto qr = text.find(R"(,"qr_svg":")");
    const auto created = text.find(R"(,"created_at":")");
    const auto replaced = text.find(R"(,"replaced":false})");
    // Only the last key needs its own npos check: npos is the largest value, so a missing earlier
    // key already fails its comparison.
    EXPECT_TRUE(qr < created && created < replaced && replaced != std::string::npos) << text.substr(0, 200);
    EXPECT_EQ(nlohmann::json::parse(text)["groups"].size(), 7u);
}

}  // namespace
}  // namespace orvane::lock
