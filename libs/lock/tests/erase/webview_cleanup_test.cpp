/*
 * Runs the cleanup of a web view profile on temporary folders, covering autofill files, a local
 * store that is wiped once on request, and crash reports. mark_local_storage_for_wipe leaves a
 * pending file in the profile; the next clean_webview_profile settles the request and remembers
 * it, so later requests change nothing. The layout passed in decides which paths are cleaned.
 */
#include "orvane/lock/erase/webview_cleanup.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/lock_test_support.hpp"

namespace orvane::lock {
namespace {

namespace fs = std::filesystem;
using kit_testing::TempFolder;
using kit_testing::write_text;

// An engine that keeps all three kinds: an autofill store, an old local
// store and crash reports.
WebviewLayout layout_with_every_store() {
    return {{"Default/Web Data", "Default/Web Data-journal"},
            "Default/Local Storage/leveldb",
            {"Crashpad/reports", "Crashpad/attachments"}};
}

TEST(WebviewCleanup, NoProfileFolderTouchesNothing) {
    TempFolder tmp;
    const auto report = clean_webview_profile(tmp.path() / "webview", webkitgtk_layout(), {});
    // Both results are empty rather than "nothing to clear", which tells a missing profile from a
    // clean one.
    EXPECT_FALSE(report.web_data);
    EXPECT_FALSE(report.local_storage);
    EXPECT_EQ(report.dumps_removed + report.dumps_kept, 0u);
    EXPECT_FALSE(fs::exists(tmp.path() / "webview"));
}

TEST(WebviewCleanup, LocalStorageWipedOnceAfterTheRequest) {
    TempFolder tmp;
    const auto profile = tmp.path() / "EBWebView";
    const auto old_store = profile / "Default" / "Local Storage" / "leveldb";
    write_text(old_store / "000003.log", "old");
    write_text(profile / "storage" / "kept", "new");

    auto first = clean_webview_profile(profile, layout_with_every_store(), {});
    EXPECT_EQ(first.web_data, WebDataCleanup::Cleared);
    EXPECT_EQ(first.local_storage, LocalStorageWipe::NotRequested);
    // A cleanup without a request leaves the old store alone, though the autofill files are
    // handled on the same call.
    EXPECT_TRUE(fs::exists(old_store));

    // True means that a request is now pending; after the wipe the same call returns false.
    EXPECT_EQ(mark_local_storage_for_wipe(profile), true);
    auto second = clean_webview_profile(profile, layout_with_every_store(), {});
    EXPECT_EQ(second.web_data, WebDataCleanup::AlreadyCleared);
    EXPECT_EQ(second.local_storage, LocalStorageWipe::Wiped);
    EXPECT_FALSE(fs::exists(old_store));
    EXPECT_FALSE(fs::exists(profile / "orvane-local-storage-wipe-pending"));
    EXPECT_TRUE(fs::exists(profile / "storage" / "kept"));

    EXPECT_EQ(mark_local_storage_for_wipe(profile), false);
    // Puts the pending file back by hand, as if an old request had turned up again. The store has
    // new data by now, so the cleanup must drop the file and keep the data.
    write_text(profile / "orvane-local-storage-wipe-pending", "");
    write_text(old_store / "again", "new");
    EXPECT_EQ(clean_webview_profile(profile, layout_with_every_store(), {}).local_storage, LocalStorageWipe::AlreadyWiped);
    EXPECT_TRUE(fs::exists(old_store / "again"));
    EXPECT_FALSE(fs::exists(profile / "orvane-local-storage-wipe-pending"));
}

// WebKitGTK's local storage is the page's live store (theme, language, what
// it has shown): the request is settled once, and the store stays.
TEST(WebviewCleanup, WebKitGtksLiveStoreOutlastsTheRequest) {
    TempFolder tmp;
    const auto profile = tmp.path() / "webview";
    write_text(profile / "localstorage" / "orvane_localhost_0.localstorage", "theme");

    EXPECT_EQ(mark_local_storage_for_wipe(profile), true);
    // Wiped means here that the request is settled, not that files were deleted: this layout's
    // store is still there afterwards.
    EXPECT_EQ(clean_webview_profile(profile, webkitgtk_layout(), {}).local_storage, LocalStorageWipe::Wiped);
    EXPECT_TRUE(fs::exists(profile / "localstorage" / "orvane_localhost_0.localstorage"));
    EXPECT_FALSE(fs::exists(profile / "orvane-local-storage-wipe-pending"));
    EXPECT_EQ(mark_local_storage_for_wipe(profile), false) << "the page is not asked again";
    EXPECT_EQ(clean_webview_profile(profile, webkitgtk_layout(), {}).local_storage, LocalStorageWipe::AlreadyWiped);
    EXPECT_TRUE(fs::exists(profile / "localstorage" / "orvane_localhost_0.localstorage"));
}

TEST(WebviewCleanup, MarkerBeforeTheProfileExistsCreatesItForTheUserAlone) {
    TempFolder tmp;
    // With 022 a plain create would give at most 0755 and 0644, so the modes 0700 and 0600 below
    // must be asked for by the code. The mask belongs to the whole process and is put back right
    // after the call.
    const mode_t umask_before = ::umask(022);
    const auto made = mark_local_storage_for_wipe(tmp.path() / "a" / "webview");
    ::umask(umask_before);
    EXPECT_EQ(made, true);
    // The missing parent folder is checked as well, since it is created on the way and must be
    // just as closed.
    for (const auto& [path, mode] : {std::pair{fs::path("a"), 0700u}, {fs::path("a/webview"), 0700u},
                                     {fs::path("a/webview/orvane-local-storage-wipe-pending"), 0600u}}) {
        struct stat st {};
        ASSERT_EQ(::stat((tmp.path() / path).c_str(), &st), 0) << path;
        // st_mode also holds the file type, so only the permission bits are compared.
        EXPECT_EQ(st.st_mode & 0777, mode) << path;
    }
}

TEST(WebviewCleanup, AutofillJournalAloneAndCrashReportsNeverFollowALink) {
    TempFolder tmp;
    const auto profile = tmp.path() / "EBWebView";
    // Only the journal exists, without the store it belongs to, and that alone must give Cleared.
    write_text(profile / "Default" / "Web Data-journal", "j");
    write_text(profile / "Crashpad" / "reports" / "one.dmp", "d");
    write_text(profile / "Crashpad" / "reports" / "dir" / "two.dmp", "d");
    write_text(tmp.path() / "elsewhere" / "keep.txt", "mine");
    fs::create_symlink(tmp.path() / "elsewhere", profile / "Crashpad" / "reports" / "link");
    auto report = clean_webview_profile(profile, layout_with_every_store(), {});
    EXPECT_EQ(report.web_data, WebDataCleanup::Cleared);
    EXPECT_FALSE(fs::exists(profile / "Default" / "Web Data-journal"));
    // one.dmp, dir with two.dmp inside and the link add up to three. The link itself is removed,
    // but what it points to stays.
    EXPECT_EQ(report.dumps_removed, 3u);
    EXPECT_EQ(report.dumps_kept, 0u);
    EXPECT_TRUE(fs::exists(tmp.path() / "elsewhere" / "keep.txt"));
    // Only the content goes; the reports folder itself is kept.
    EXPECT_TRUE(fs::is_directory(profile / "Crashpad" / "reports"));
    EXPECT_EQ(web_data_cleanup_name(*report.web_data), "Cleared");
}

}  // namespace
}  // namespace orvane::lock
