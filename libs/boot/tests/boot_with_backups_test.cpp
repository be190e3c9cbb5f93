/*
 * Boots a vault in a temporary folder with the backup services attached and checks the two boots
 * that change what they find on disk: a damaged database replaced from a backup, and a plaintext
 * database turned into an encrypted one. Each test puts files in the folder, boots through the
 * fixture and reads the result as BootUnlocked. Folder, protector and services stay the same
 * within a test, so a second boot meets what the first one left.
 */
#include <gtest/gtest.h>

#include "backup_test_support.hpp"
#include "boot_test_support.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/boot/backup_services.hpp"
#include "orvane/testing/capture_log_sink.hpp"
#include "orvane/testing/make_list.hpp"

namespace orvane::boot {
namespace {

using testing::data_folder_at;
using testing::dump_of;
using testing::FixedKeyProtector;
using testing::TempFolder;

// The boot with the real migration and restore behind its hooks.
class BootWithBackups : public ::testing::Test {
protected:
    BootInputs inputs() const {
        BootInputs in;
        in.folder = data_folder_at(tmp_.path());
        // In this const method dpapi_ is const, but the bootstrap pointer is not. The cast is well
        // defined because the fixture's own object is not const.
        in.protectors.bootstrap = const_cast<FixedKeyProtector*>(&dpapi_);
        return in;
    }
    BootResult boot() { return run_vault_boot(inputs(), services_); }
    fs::path at(std::string_view name) const { return tmp_.path() / name; }

    TempFolder tmp_;
    FixedKeyProtector dpapi_;
    BootServices services_ = with_backup_services({});
};

TEST_F(BootWithBackups, ADamagedDatabaseIsReplacedByTheNewestGoodBackupAndKeptInQuarantine) {
    {
        // The block destroys the first result, and the database object in it, before the file is
        // overwritten below.
        auto first = boot();
        auto* u = std::get_if<BootUnlocked>(&first);
        ASSERT_NE(u, nullptr);
        ASSERT_TRUE(orvane::testing::make_list(u->database, "Errands", "#ff0000"));
        // The backup must come after the list is made, since "Errands" is looked for in the
        // restored database.
        auto written = u->database.write_backup(at("backups"), db::DailyBackup{}, *domain::new_civil_date(2026, 3, 7));
        ASSERT_TRUE(written) << db::to_string(written.error());
    }
    // The garbage keeps the old length, so the size can identify the file in quarantine later.
    const auto size = fs::file_size(at("orvane.db"));
    testing::write_text(at("orvane.db"), std::string(size, 'x'));
    auto router = std::make_shared<base::LogRouter>();
    auto sink = std::make_shared<base::CaptureLogSink>();
    router->add_sink(sink);
    // Set only now, so the sink hears the second boot and not the first.
    services_.log = base::Logger(router, "vault_boot");

    auto second = boot();
    // A restore replaced the user's newest changes: said as a warning.
    EXPECT_TRUE(sink->find("database was damaged; quarantined and restored from a backup", base::LogLevel::warn));
    auto* u = std::get_if<BootUnlocked>(&second);
    ASSERT_NE(u, nullptr) << second.index();
    EXPECT_EQ(u->vault.opening, OpeningNote::RestoredDamaged);
    auto lists = u->database.lists();
    ASSERT_TRUE(lists);
    EXPECT_TRUE(std::any_of(lists->begin(), lists->end(), [](const auto& l) { return l.name == "Errands"; }));
    bool kept = false;
    // The quarantined name carries a suffix, so it is matched by its start. The dot after
    // "orvane.db" leaves out companions such as "orvane.db-wal.".
    for (const auto& e : fs::directory_iterator(at("quarantine")))
        if (e.path().filename().string().starts_with("orvane.db.") && fs::file_size(e.path()) == size) kept = true;
    EXPECT_TRUE(kept) << "the damaged file waits in quarantine";
}

TEST_F(BootWithBackups, ALegacyPlaintextDatabaseIsEncryptedAtTheFirstBoot) {
    const auto key = testing::test_key();
    testing::make_plaintext_database(at("orvane_todo.db"), key, 12);
    // Counted before the boot, because the plaintext file is gone afterwards.
    const auto rows = dump_of(at("orvane_todo.db")).at("tasks");

    auto booted = boot();
    auto* u = std::get_if<BootUnlocked>(&booted);
    ASSERT_NE(u, nullptr) << booted.index();
    EXPECT_EQ(u->vault.opening, OpeningNote::Encrypted);
    EXPECT_FALSE(fs::exists(at("orvane_todo.db")));
    EXPECT_FALSE(fs::exists(at("migration.json")));
    auto live = u->database.live_tasks();
    ASSERT_TRUE(live);
    EXPECT_EQ(live->size(), rows.size());
}

}  // namespace
}  // namespace orvane::boot
