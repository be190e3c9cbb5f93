/*
 * Runs a whole key rotation against a temporary directory, with fakes for the hardware store, the
 * lock policy and the database. The fixture saves a vault with three protectors plus a backup
 * copy. Its rotate() then builds a second vault file around a fresh account key and the same data
 * key, and hands it to rotate_vault_keys, which updates the files and the session. The tests read
 * the results back from the disk, the session, the hardware store, the policy and the captured
 * log. The last two tests need no fixture and check the conditions under which a rotation may
 * start.
 */
#include <gtest/gtest.h>

#include "fake_protector.hpp"
#include "fake_tpm.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/testing/capture_log_sink.hpp"
#include "orvane/testing/recovery_codes.hpp"
#include "orvane/vault/data_key.hpp"
#include "orvane/vault/recovery_code.hpp"
#include "orvane/vault/rotation.hpp"
#include "orvane/vault/tpm_protector.hpp"
#include "temp_dir.hpp"
#include "test_util.hpp"

namespace orvane::vault {
namespace {

namespace fs = std::filesystem;
using testing::read_text;
using Tag = ProtectorKind::Tag;

// Records what the rotation sealed, so a test can compare the vault id and the key with the
// session afterwards. open() ignores its arguments and reports an opened policy.
class FakeLockPolicy final : public LockPolicyStore {
public:
    std::optional<std::string> sealed_for;  // vault id text of the last seal
    Key sealed_under;
    Opened open(const Key&, std::string_view) override { return {State::opened, {{"app_lock", true}}}; }
    Result<void, SourceError> seal(const Key& ark, std::string_view vault_id, const nlohmann::json&) override {
        sealed_for = std::string(vault_id);
        sealed_under = ark;
        return {};
    }
};

// A key that is absent from meta is a success holding an empty optional, which differs from a
// database error. Setting failure makes every get_meta call fail, whatever meta holds, but
// has_list_keys doesn't look at it.
class FakeDb final : public RotationDatabase {
public:
    std::map<std::string, std::string> meta;
    bool list_keys = false;
    std::optional<std::string> failure;
    Result<std::optional<std::string>, SourceError> get_meta(std::string_view key) override {
        if (failure) return std::unexpected(SourceError::of(*failure));
        auto it = meta.find(std::string(key));
        if (it == meta.end()) return std::optional<std::string>{};
        return std::optional<std::string>{it->second};
    }
    Result<bool, SourceError> has_list_keys() override { return list_keys; }
};

class Rotation : public ::testing::Test {
protected:
    testing::TempDir dir;
    std::shared_ptr<base::CaptureLogSink> sink = std::make_shared<base::CaptureLogSink>();
    // This initialiser runs while the fixture is being constructed and reads sink, so sink must
    // stay declared above log.
    base::Logger log = [this] {
        auto router = std::make_shared<base::LogRouter>();
        router->add_sink(sink);
        return base::Logger(router, "orvane_vault::rotation");
    }();
    testing::FakeProtector dpapi{ProtectorKind(Tag::dpapi)};
    std::shared_ptr<testing::FakeTpmStorage> tpm_store = std::make_shared<testing::FakeTpmStorage>();
    // The protector and its probe share one store, and the tests count the keys in that same store
    // to see which were deleted.
    TpmProtector tpm{tpm_store, std::make_shared<TpmProbe>(tpm_store, std::chrono::seconds(2))};
    FakeLockPolicy policy;
    // Captures the fixture and deletes through tpm, so a deletion shows up as a smaller key count
    // in tpm_store.
    KeyDeleter deleter = [this](const ProtectorContext& ctx) { return tpm.delete_key(ctx); };
    Key dek = testing::key_of(40);
    RecoveryCode code = ::orvane::testing::random_recovery_code();
    VaultSession session;
    Instant now{1700000000, 0};

    // Leaves vault.json and backups/vault.backup.json on disk, both of which open with code. Since
    // this is the first save, there is no vault.json.bak yet.
    void SetUp() override {
        session.ark = *generate_key();
        session.file = *new_vault_file(session.ark, dek, now);
        ASSERT_TRUE(add_protector(session.file, session.ark, tpm, now));
        ASSERT_TRUE(add_protector(session.file, session.ark, dpapi, now));
        RecoveryProtector rec = RecoveryProtector::from_secret(code.secret).value();
        ASSERT_TRUE(add_protector(session.file, session.ark, rec, now));
        ASSERT_TRUE(save_vault_file(session.file, dir.path(), false, false));
        fs::create_directories(dir / "backups");
        ASSERT_TRUE(save_vault_backup_copy(session.file, dir / "backups", false));
    }

    // The flow of the account-key code around the operations under test.
    Result<void, RotationError> rotate(RecoveryCode& new_code, const StorageHooks& hooks = StorageHooks::system()) {
        Key new_ark = *generate_key();
        // The data key is opened with the old account key and wrapped again under the new one
        // below. Data encrypted with it therefore needs no change.
        Key opened = *unwrap_dek(session.file, session.ark);
        PreparedVault prepared;
        prepared.file = session.file;
        // The old entries wrap the old account key, so none may be carried over. The vault id and
        // the extra fields stay from the copy.
        prepared.file.protectors.clear();
        if (!wrap_dek(prepared.file, new_ark, opened)) return std::unexpected(RotationError::not_saved());
        // Needs the old key, so it has to run while session still holds it; rotate_vault_keys
        // replaces session.ark at the end.
        TRY(record_previous_export_keys(prepared.file, session, session.ark, new_ark, now, log));
        prepared.file.extra["keys_rotated_at"] = format_stored_instant(now);
        auto protectedKeys = TRY(protect_rotated_keys(prepared.file, new_ark, dpapi, &tpm, now, log));
        prepared.hardware_enrolled = protectedKeys.hardware_enrolled;
        // The caller gets this code even when the save below fails, which lets
        // AFailedSaveChangesNothing check that it opens nothing.
        new_code = ::orvane::testing::random_recovery_code();
        RecoveryProtector rec = RecoveryProtector::from_secret(new_code.secret).value();
        if (!add_protector(prepared.file, new_ark, rec, now)) return std::unexpected(RotationError::not_saved());
        prepared.new_ark = new_ark;
        // Moves one second past the 600-second cooldown, after the stamps above were taken. Three
        // rotations in a row are thus stamped 1700000000, 1700000601 and 1700001202.
        now.seconds += 601;
        return rotate_vault_keys(dir.path(), session, std::move(prepared), deleter, policy, log, hooks);
    }

    // Goes through the full unlock: the code yields the account key, and that key must unwrap the
    // data key. A missing or unreadable file also gives false, so a false result alone doesn't
    // show that the code was refused.
    static bool opens_with(const fs::path& file, const RecoveryCode& c) {
        auto vault = read_vault_file(file);
        if (!vault) return false;
        RecoveryProtector p = RecoveryProtector::from_secret(c.secret).value();
        // The recovery protector is the only one offered, so the file can't be opened through a
        // device entry instead.
        Protector* ps[] = {&p};
        auto ark = unlock_vault(*vault, ps);
        return ark && unwrap_dek(*vault, ark->ark).has_value();
    }
};

TEST_F(Rotation, NoKeptCopyOpensWithTheOldRecoveryCode) {
    RecoveryCode new_code;
    ASSERT_TRUE(rotate(new_code));
    // An ordinary save would leave the old vault in vault.json.bak, where the old code still
    // works. All three files must therefore hold the new vault.
    for (const fs::path& f : {dir / "vault.json", dir / "vault.json.bak", dir / "backups" / "vault.backup.json"}) {
        EXPECT_FALSE(opens_with(f, code)) << f;
        EXPECT_TRUE(opens_with(f, new_code)) << f;
    }
    // session.ark is the new key by now, yet it unwraps the data key that SetUp put in.
    EXPECT_TRUE(ct_equal(unwrap_dek(session.file, session.ark)->view(), dek.view())) << "the data key stays";
    EXPECT_TRUE(session.tpm_proven);
    EXPECT_EQ(policy.sealed_for, session.file.vault_id.to_string());
    EXPECT_TRUE(ct_equal(policy.sealed_under.view(), session.ark.view()));
    // The old hardware key went once the new vault was on disk.
    EXPECT_EQ(tpm_store->state->keys.size(), 1u);
    EXPECT_FALSE(fs::exists(dir / "tpm-delete-pending.json"));
    EXPECT_TRUE(session.file.protectors[0].meta.contains("key_name"));
}

TEST_F(Rotation, ABackupCopyThatCannotBeRewrittenIsRemoved) {
    // A directory occupies the temporary name of the backup copy only, so vault.json is still
    // saved and the rotation as a whole succeeds.
    fs::create_directories(dir / "backups" / "vault.backup.json.tmp");  // makes the write fail
    RecoveryCode new_code;
    ASSERT_TRUE(rotate(new_code));
    EXPECT_TRUE(sink->contains("vault.backup.json could not be rewritten; the next daily backup does it"));
    // The stale copy would still open with the old code, so having no copy is preferred to keeping
    // it.
    EXPECT_FALSE(fs::exists(dir / "backups" / "vault.backup.json"));
    EXPECT_FALSE(opens_with(dir / "vault.json.bak", code));
}

TEST_F(Rotation, AFailedSaveChangesNothing) {
    std::string live = read_text(dir / "vault.json");
    VaultFile before = session.file;
    StorageHooks hooks = StorageHooks::system();
    hooks.rename = [](const char* a, const char* b) {
        // The leading slash and the suffix match select just the final rename onto vault.json.
        // Renames onto vault.json.bak still go through, so the failure comes after part of the
        // work is done.
        if (std::string_view(b).ends_with("/vault.json")) {
            errno = EIO;
            return -1;
        }
        return ::rename(a, b);
    };
    RecoveryCode new_code;
    auto r = rotate(new_code, hooks);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().text(), R"({"code":"KEYS_NOT_SAVED","args":{}})");
    EXPECT_EQ(read_text(dir / "vault.json"), live);
    // The session must not have adopted the prepared file, so its serialized form is compared with
    // the one taken before.
    EXPECT_EQ(*serialize_vault_file(session.file), *serialize_vault_file(before));
    EXPECT_FALSE(fs::exists(dir / "tpm-delete-pending.json"));
    EXPECT_EQ(tpm_store->state->keys.size(), 1u) << "the new key was deleted, the old one kept";
    EXPECT_TRUE(opens_with(dir / "vault.json", code));
    EXPECT_TRUE(opens_with(dir / "vault.json.bak", code)) << "the previous generation is the old vault again";
    EXPECT_FALSE(opens_with(dir / "vault.json.bak", new_code));
    EXPECT_TRUE(sink->contains("vault.json could not be saved under the new keys", base::LogLevel::warn));
}

TEST_F(Rotation, ExportKeysOfEarlierRotationsStillOpen) {
    // Collects every account key in use: the first one, then one after each rotation, four in all.
    std::vector<Key> arks = {session.ark};
    for (int i = 0; i < 3; ++i) {
        RecoveryCode c;
        ASSERT_TRUE(rotate(c));
        arks.push_back(session.ark);
    }
    const auto& history = session.file.extra.at("previous_export_keys");
    ASSERT_EQ(history.size(), 3u);
    // Only the current account key is at hand here, so each rotation must carry the older entries
    // over to its new key for all of them to open.
    auto keys = export_key_candidates(session, log).value();
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_TRUE(ct_equal(keys[0].view(), export_key_of(arks[3])->view()));
    // The current key comes first and the retired ones follow, oldest first: keys[1] belongs to
    // arks[0] and keys[3] to arks[2].
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(ct_equal(keys[static_cast<std::size_t>(i + 1)].view(), export_key_of(arks[static_cast<std::size_t>(i)])->view()));
    EXPECT_EQ(history[0].at("retired_at"), "2023-11-14T22:13:20+00:00");

    // One entry sealed under another key is dropped with its log line.
    VaultFile tampered = session.file;
    // The context is the right one and only the key differs, so it is the unwrapping that fails.
    auto other = *seal(*generate_key(), testing::key_of(1).view(), as_bytes(*export_history_context(tampered)));
    tampered.extra["previous_export_keys"][1]["wrap"] = encode_sealed_blob(other);
    tampered.extra["previous_export_keys"].push_back(42);
    auto opened = open_previous_export_keys(tampered, session.ark, log);
    // Four entries minus the foreign wrap and the number 42 leave two. A bad entry costs only
    // itself, not the rest of the list.
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_TRUE(sink->contains("a previous export key didn't unwrap; it was dropped", base::LogLevel::warn));
}

TEST_F(Rotation, DeviceProtectorsForTheNewKeys) {
    Key new_ark = *generate_key();
    VaultFile prepared = session.file;
    prepared.protectors.clear();
    testing::FakeProtector broken(ProtectorKind(Tag::dpapi));
    // The fake hands back a different key from the one it was given, so it can't count as a
    // working protector.
    broken.return_other_key = true;
    auto with_hw = protect_rotated_keys(prepared, new_ark, broken, &tpm, now, log);
    // A working hardware entry is enough: the broken bootstrap protector costs only a warning.
    ASSERT_TRUE(with_hw);
    EXPECT_TRUE(with_hw->hardware_enrolled);
    EXPECT_TRUE(sink->contains("no bootstrap protector for the new keys", base::LogLevel::warn));

    // The first call enrolled a hardware entry in this file, so it is emptied before the case
    // without hardware. With a null hardware protector no device entry is left, and that is an
    // error.
    prepared.protectors.clear();
    auto without = protect_rotated_keys(prepared, new_ark, broken, nullptr, now, log);
    ASSERT_FALSE(without);
    EXPECT_EQ(without.error().text(), R"({"code":"KEYS_NO_DEVICE","args":{"os":"linux"}})");
}

TEST(RotationChecks, CooldownOfTenMinutes) {
    JsonMap extra;
    Instant at{1700000000, 0};
    extra["keys_rotated_at"] = format_stored_instant(at);
    // With one second left the end is reported, as start plus 600. At exactly 600 seconds the
    // cooldown is over and the result is empty.
    auto end = rotation_cooldown_end(extra, Instant{at.seconds + 599, 0}, kRotationCooldownSeconds);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->seconds, at.seconds + 600);
    EXPECT_FALSE(rotation_cooldown_end(extra, Instant{at.seconds + 600, 0}, kRotationCooldownSeconds));
    // A negative length means no cooldown, even at the moment of the rotation.
    EXPECT_FALSE(rotation_cooldown_end(extra, at, -1));
    // A stamp in another format or of another type counts as no stamp, so a damaged field can't
    // block rotation.
    extra["keys_rotated_at"] = "2023-11-14 22:13:20 UTC";
    EXPECT_FALSE(rotation_cooldown_end(extra, at, kRotationCooldownSeconds));
    extra["keys_rotated_at"] = 5;
    EXPECT_FALSE(rotation_cooldown_end(extra, at, kRotationCooldownSeconds));
}

TEST(RotationChecks, RefusedWhileSyncSharesTheKey) {
    FakeDb db;
    EXPECT_TRUE(check_rotation_allowed(db));
    // "0" and an empty vault_id mean the same as absent entries. Below, each of the three
    // conditions is switched on alone, to show that any one refuses.
    db.meta["sync_enabled"] = "0";
    db.meta["vault_id"] = "";
    EXPECT_TRUE(check_rotation_allowed(db));
    const std::string refused = R"({"code":"KEYS_ROTATE_SYNC_ON","args":{}})";
    db.meta["sync_enabled"] = "1";
    EXPECT_EQ(check_rotation_allowed(db).error().text(), refused);
    db.meta["sync_enabled"] = "0";
    db.meta["vault_id"] = "x";
    EXPECT_EQ(check_rotation_allowed(db).error().text(), refused);
    db.meta["vault_id"] = "";
    db.list_keys = true;
    EXPECT_EQ(check_rotation_allowed(db).error().text(), refused);
    // list_keys is still true here, yet the database error is returned with its own text instead
    // of the refusal.
    db.failure = "The database key is wrong or the database file is damaged";
    EXPECT_EQ(check_rotation_allowed(db).error().text(), *db.failure);
}

}  // namespace
}  // namespace orvane::vault
