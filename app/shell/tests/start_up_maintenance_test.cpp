// The start's maintenance on real folders: an erase cut short is finished
// before anything opens the data, a normal start erases nothing, and the web
// view's storage is cleaned or, without a data folder, left with a warning.
#include "orvane/shell/start/start_up_maintenance.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "orvane/base/log_sinks.hpp"
#include "orvane/shell/commands/kit_services.hpp"
#include "orvane/testing/capture_log_sink.hpp"
#include "vault_doubles.hpp"

namespace orvane::shell {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder holding a database file and a file of the page's storage, so what
// a start removed or kept can be read from the disk.
struct Maintenance : ::testing::Test {
    testing::TempFolder folder;
    std::shared_ptr<base::LogRouter> router = std::make_shared<base::LogRouter>();
    std::shared_ptr<base::CaptureLogSink> logs = std::make_shared<base::CaptureLogSink>();
    StartUpMaintenance m;

    void SetUp() override {
        router->add_sink(logs);
        m.data_folder = folder.path();
        m.deleter = no_device_keys_deleter();
        m.log = base::Logger(router, "orvane_app_lib");
        put("orvane.db", "tasks");
        put("webview/localstorage/orvane_localhost_0.localstorage", "kept by the page");
    }
    void put(const std::string& name, std::string_view text) {
        // Opening an ofstream does not create folders, so nested names need their parents made
        // first.
        fs::create_directories((folder.path() / name).parent_path());
        std::ofstream(folder.path() / name, std::ios::binary) << text;
    }
};

TEST_F(Maintenance, ANormalStartErasesNothingAndSaysNothingOfIt) {
    // An empty result means that no erase was pending, which differs from an erase that was tried
    // and failed.
    EXPECT_FALSE(finish_erase_at_start(m));
    EXPECT_TRUE(fs::exists(folder.path() / "orvane.db"));
    EXPECT_FALSE(logs->contains("unfinished erase handled"));
    ASSERT_TRUE(clean_webview_at_start(m));
    auto cleaned = logs->find("webview profile cleaned", base::LogLevel::info);
    // Asserted before cleaned is dereferenced for its field.
    ASSERT_TRUE(cleaned);
    EXPECT_EQ(cleaned->field("dumps_removed"), "0");
    // The page has not asked for its old storage to go.
    EXPECT_TRUE(fs::exists(folder.path() / "webview/localstorage/orvane_localhost_0.localstorage"));
}

TEST_F(Maintenance, TheStartAfterThePageMovedItsOldCopiesKeepsThePagesStore) {
    // Leaves the marker that asks for the wipe. The clean then takes the marker away, yet the
    // page's current store stays.
    ASSERT_EQ(lock::mark_local_storage_for_wipe(folder.path() / "webview"), true);
    ASSERT_TRUE(clean_webview_at_start(m));
    EXPECT_TRUE(fs::exists(folder.path() / "webview/localstorage/orvane_localhost_0.localstorage"));
    EXPECT_FALSE(fs::exists(folder.path() / "webview/orvane-local-storage-wipe-pending"));
}

TEST_F(Maintenance, AnEraseCutShortIsFinishedAtTheNextStart) {
    // The marker file alone is what makes the next start finish the erase; default contents are
    // enough.
    ASSERT_TRUE(lock::write_erase_marker(folder.path(), lock::EraseMarker{}, base::RetryPolicy::standard()));
    auto finished = finish_erase_at_start(m);
    // Two layers are opened in turn: the optional says whether there was an erase to finish, the
    // result inside it whether that worked. Each must hold before the next is read.
    ASSERT_TRUE(finished);
    ASSERT_TRUE(*finished) << finished->error().text();
    EXPECT_TRUE((*finished)->complete);
    EXPECT_FALSE(fs::exists(folder.path() / "orvane.db"));
    EXPECT_FALSE(fs::exists(folder.path() / "webview")) << "no web view runs yet, so its storage goes too";
    // The marker goes with the data; if it stayed, the following start would erase again.
    EXPECT_FALSE(fs::exists(folder.path() / "erase-pending.json"));
    EXPECT_EQ(logs->find("unfinished erase handled")->field("complete"), "true");
}

TEST_F(Maintenance, WithoutADataFolderNothingIsTouched) {
    // Only the path is forgotten. The folder stays on disk, so the last check can still look for
    // the database in it.
    m.data_folder.reset();
    EXPECT_FALSE(finish_erase_at_start(m));
    EXPECT_FALSE(clean_webview_at_start(m));
    // Both calls return nothing, but the skipped clean leaves a warning, unlike a normal start
    // without an erase.
    EXPECT_TRUE(logs->contains("no webview profile of this data folder is known; nothing cleaned", base::LogLevel::warn));
    EXPECT_TRUE(fs::exists(folder.path() / "orvane.db"));
}

}  // namespace
}  // namespace orvane::shell
