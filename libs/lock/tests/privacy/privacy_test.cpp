/*
 * Checks the privacy status, a JSON text that gathers facts from the vault session, the recovery
 * kit, the data folder and a few callbacks. The fixture goes through a first run in a temporary
 * folder and answers the callbacks with fixed values, so the expected text does not depend on the
 * computer. The tests then change the folder, the vault's extra fields or the session and ask for
 * the status again.
 */
#include "orvane/lock/privacy/privacy.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "support/lock_test_support.hpp"

namespace orvane::lock {
namespace {

using kit_testing::TempFolder;
using kit_testing::write_text;

class Privacy : public ::testing::Test {
protected:
    Privacy() {
        // Needs the session and the device protector, which are members and therefore ready before
        // the constructor body starts.
        database_ = kit_testing::first_run(session_, device_);
        // Looks at the member when it is called, not now, so a test that takes the database away
        // is seen by the kit and the options alike.
        kit_options_.database_installed = [this] { return database_.has_value(); };
        kit_options_.locale = [this] {
            KitLocale l;
            l.messages = &messages_;
            return l;
        };
        kit_storage_.emplace(session_, kit_options_);
        options_.database = [this] { return database_; };
        options_.cipher_version = [] { return std::optional<std::string>("4.5.5 community"); };
        options_.app_lock_on = [] { return true; };
        // A fixed day keeps the result from changing with the date of the run.
        options_.today = [] { return std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{10}}; };
        // Answers 2 for any volume, which the status reports as disk encryption "off".
        options_.volume_query = [](const std::filesystem::path&) { return std::optional<std::uint32_t>(2); };
    }
    nlohmann::json status() {
        auto text = privacy_status(*kit_storage_, options_);
        EXPECT_TRUE(text) << text.error();
        // After a failure this returns null JSON, since reading a missing text would end the run
        // instead of reporting the error.
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }

    TempFolder tmp_;
    kit_testing::FixedKeyProtector device_;
    // Has to stay below the temporary folder, because members are built in the order they are
    // declared and this one uses its path.
    boot::VaultSession session_{kit_testing::data_folder_at(tmp_.path())};
    std::optional<db::Database> database_;
    i18n::MessageFormatter messages_;
    RecoveryKitOptions kit_options_;
    std::optional<RecoveryKit> kit_storage_;
    PrivacyOptions options_;
};

TEST_F(Privacy, RightAfterFirstRunKeysInOrder) {
    auto text = privacy_status(*kit_storage_, options_);
    ASSERT_TRUE(text) << text.error();
    std::vector<std::string> keys;
    // The ordered type keeps the keys as they stand in the text; plain json would sort them by
    // name and hide a wrong order. The named variable keeps the parsed data alive while the loop
    // walks over it.
    const auto parsed = nlohmann::ordered_json::parse(*text);
    for (const auto& [k, v] : parsed.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"encrypted", "cipher", "cipher_version", "device_protection", "tpm_proven",
                                              "recovery_kit", "disk_encryption", "last_backup", "backup_count",
                                              "onedrive_warning", "private_reminders", "app_lock", "keys_rotated_at",
                                              "rotate_after", "backup_problem", "integrity", "restore_requested",
                                              "plaintext_leftover", "old_backups_set_aside"}));
    EXPECT_EQ(parsed["device_protection"], "dpapi");
    EXPECT_EQ(parsed["tpm_proven"], false);
    EXPECT_EQ(parsed["recovery_kit"]["state"], "needs_setup");
    EXPECT_EQ(parsed["recovery_kit"]["new_vault"], true);
    EXPECT_EQ(parsed["disk_encryption"], "off");
    EXPECT_EQ(parsed["app_lock"], true);
    EXPECT_EQ(parsed["integrity"], "unchecked");
    EXPECT_EQ(parsed["cipher_version"], "4.5.5 community");
    EXPECT_TRUE(parsed["keys_rotated_at"].is_null());
}

TEST_F(Privacy, FolderFactsAndRotation) {
    write_text(tmp_.path() / "restore-requested.json", "{}");
    std::filesystem::create_directories(tmp_.path() / "backups-old-20260101T000000Z");
    // Read once, so that the stored times and the expected ones are counted from the same second.
    const auto now = vault::Instant::from_time_point(std::chrono::system_clock::now());
    session_.with_open_vault([&](std::optional<boot::OpenedVault>& v) {
        v->file.extra["keys_rotated_at"] = vault::format_instant_z(vault::Instant{now.seconds - 60, 0});
    });
    auto s = status();
    EXPECT_EQ(s["restore_requested"], true);
    EXPECT_EQ(s["old_backups_set_aside"], true);
    EXPECT_EQ(s["plaintext_leftover"], false);
    // Keys may be rotated again 600 s after the last time: a rotation 60 s ago gives now + 540.
    EXPECT_EQ(s["rotate_after"], vault::format_stored_instant(vault::Instant{now.seconds + 540, 0}));
    session_.with_open_vault([&](std::optional<boot::OpenedVault>& v) {
        // One second past the 600, so there is nothing left to wait for and the field becomes
        // null.
        v->file.extra["keys_rotated_at"] = vault::format_instant_z(vault::Instant{now.seconds - 601, 0});
    });
    EXPECT_TRUE(status()["rotate_after"].is_null());
}

TEST_F(Privacy, LockedWhileErasingOrBeforeTheDatabase) {
    session_.set_erasing(true);
    EXPECT_EQ(privacy_status(*kit_storage_, options_).error(), "ORVANE_LOCKED");
    // Ends the erasing again, so the second refusal can come just from the missing database.
    session_.set_erasing(false);
    auto database = std::move(database_);
    // A moved-from optional still says it holds a value, so it has to be emptied before the
    // callbacks report no database.
    database_.reset();
    EXPECT_EQ(privacy_status(*kit_storage_, options_).error(), "ORVANE_LOCKED");
}

}  // namespace
}  // namespace orvane::lock
