/*
 * Checks the list of hardware keys that wait in the vault folder for deletion, and the pass that
 * works through it. That pass compares the list with the current and the previous vault file in
 * the same folder, so a test writes those files before it runs the pass. Its result is the number
 * of keys still waiting. The fixture's deleter records what it is asked to delete, or fails on
 * demand, and a log sink captures the messages.
 */
#include <gtest/gtest.h>

#include "fake_protector.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/testing/capture_log_sink.hpp"
#include "orvane/vault/data_key.hpp"
#include "orvane/vault/recovery_code.hpp"
#include "orvane/vault/retired_keys.hpp"
#include "orvane/vault/storage.hpp"
#include "temp_dir.hpp"
#include "test_util.hpp"

namespace orvane::vault {
namespace {

using testing::read_text;
using testing::write_text;

class RetiredKeys : public ::testing::Test {
protected:
    testing::TempDir dir;
    std::vector<HardwareKeyRef> deleted;
    bool deleter_fails = false;
    // Reads deleter_fails on each call, so a test can switch to failure halfway through. A failed
    // call records nothing.
    KeyDeleter deleter = [this](const ProtectorContext& ctx) -> Result<void, ProtectorError> {
        if (deleter_fails) return std::unexpected(ProtectorError::unavailable());
        deleted.push_back({ctx.vault_id, ctx.entry_id});
        return {};
    };
    std::shared_ptr<base::CaptureLogSink> sink = std::make_shared<base::CaptureLogSink>();
    // Members are initialised in the order they are declared, so sink has to stay above log, whose
    // initialiser adds it to the router.
    base::Logger log = [this] {
        auto router = std::make_shared<base::LogRouter>();
        router->add_sink(sink);
        return base::Logger(router, "orvane_vault::retired_keys");
    }();

    // Each call makes a vault with new ids, so two vaults from here have different key references
    // although their key bytes are equal. The recovery entry is there to show that it yields no
    // hardware key.
    VaultFile vault_with_tpm() {
        Key ark = testing::key_of(1);
        VaultFile f = *new_vault_file(ark, testing::key_of(2), Instant{});
        testing::FakeProtector tpm(ProtectorKind(ProtectorKind::Tag::tpm));
        RecoveryProtector rec(testing::key_of(3));
        add_protector(f, ark, tpm, Instant{});
        add_protector(f, ark, rec, Instant{});
        return f;
    }
};

TEST_F(RetiredKeys, ListFileFormat) {
    // The quote inside the second id checks that ids are escaped on writing and restored on
    // reading.
    std::vector<HardwareKeyRef> refs = {{"v1", "e1"}, {"v\"2", "e2"}};
    ASSERT_TRUE(write_pending_key_deletions(dir.path(), refs));
    EXPECT_EQ(read_text(dir / "tpm-delete-pending.json"), R"([["v1","e1"],["v\"2","e2"]])");
    EXPECT_FALSE(std::filesystem::exists(dir / "tpm-delete-pending.tmp"));
    EXPECT_EQ(read_pending_key_deletions(dir.path()), refs);
    // An empty list is stored as no file at all, and writing it again when there is no file still
    // succeeds.
    ASSERT_TRUE(write_pending_key_deletions(dir.path(), {}));
    EXPECT_FALSE(std::filesystem::exists(dir / "tpm-delete-pending.json"));
    EXPECT_TRUE(write_pending_key_deletions(dir.path(), {}));
}

TEST_F(RetiredKeys, UnreadableListsAreEmpty) {
    // One bad entry makes the whole list empty; nothing is salvaged from it. The rows cover a
    // trailing comma, pairs that are too short or too long, a number as id, a wrong outer type and
    // text after the list.
    for (const char* text : {R"([["a","b"],])", R"([["a"]])", R"([["a","b","c"]])", R"([["a",1]])", "{}", "x",
                             R"([["a","b"]] x)"}) {
        write_text(dir / "tpm-delete-pending.json", text);
        EXPECT_TRUE(read_pending_key_deletions(dir.path()).empty()) << text;
    }
    write_text(dir / "tpm-delete-pending.json", " \n[[\"a\",\"b\"]]\r\n");
    EXPECT_EQ(read_pending_key_deletions(dir.path()).size(), 1u);
}

TEST_F(RetiredKeys, NoListTouchesNothing) {
    EXPECT_EQ(delete_pending_device_keys(dir.path(), deleter, log), 0u);
    EXPECT_TRUE(deleted.empty());
}

TEST_F(RetiredKeys, KeysInUseAreNeverDeleted) {
    VaultFile live = vault_with_tpm();
    VaultFile previous = vault_with_tpm();
    ASSERT_TRUE(save_vault_file(previous, dir.path(), false, false));
    write_text(dir / "vault.json.bak", *serialize_vault_file(previous));
    write_text(dir / "vault.json", *serialize_vault_file(live));
    HardwareKeyRef live_ref = hardware_key_refs(live)[0];
    HardwareKeyRef bak_ref = hardware_key_refs(previous)[0];
    HardwareKeyRef orphan{"v", "e"};
    // Holds a key of the current vault, a key of the previous one, and an unused key listed twice.
    ASSERT_TRUE(write_pending_key_deletions(dir.path(), {live_ref, bak_ref, orphan, orphan}));

    // The 1 is the key of the previous vault, which has to wait while the backup file may still
    // need it. The current vault's key leaves the list without being deleted, and the key listed
    // twice is deleted once.
    EXPECT_EQ(delete_pending_device_keys(dir.path(), deleter, log), 1u);
    EXPECT_EQ(deleted, (std::vector<HardwareKeyRef>{orphan}));
    EXPECT_EQ(read_pending_key_deletions(dir.path()), (std::vector<HardwareKeyRef>{bak_ref}));
    EXPECT_TRUE(sink->contains("an old TPM key left by a rotation was deleted", base::LogLevel::info));

    // Once the previous generation no longer uses it, it goes.
    write_text(dir / "vault.json.bak", *serialize_vault_file(live));
    EXPECT_EQ(delete_pending_device_keys(dir.path(), deleter, log), 0u);
    EXPECT_EQ(deleted.back(), bak_ref);
    // When the last waiting key is gone the list file goes as well.
    EXPECT_FALSE(std::filesystem::exists(dir / "tpm-delete-pending.json"));
}

TEST_F(RetiredKeys, FailedDeletionsWait) {
    ASSERT_TRUE(write_pending_key_deletions(dir.path(), {{"v", "e"}}));
    deleter_fails = true;
    // The key that could not be deleted is counted as still waiting, so a later pass can try
    // again.
    EXPECT_EQ(delete_pending_device_keys(dir.path(), deleter, log), 1u);
    EXPECT_TRUE(sink->contains("an old TPM key could not be deleted yet", base::LogLevel::warn));
}

TEST_F(RetiredKeys, DeleteHardwareKeysWalksHardwareEntriesOnly) {
    VaultFile f = vault_with_tpm();
    delete_hardware_keys(f, deleter, log);
    EXPECT_EQ(deleted, hardware_key_refs(f));
    EXPECT_EQ(deleted.size(), 1u);
    // A failing deleter ends in a warning and not in an error for the caller, as the function
    // returns nothing that the test could check.
    deleter_fails = true;
    delete_hardware_keys(f, deleter, log);
    EXPECT_TRUE(sink->contains("a device key could not be deleted", base::LogLevel::warn));
}

}  // namespace
}  // namespace orvane::vault
