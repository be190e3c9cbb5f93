/*
 * Checks how secrets are sealed under a wrapping key and where that key is kept. protect makes a
 * key when there is none, while unprotect only looks for one; the keyring is preferred, and a
 * private file serves until the keyring answers. Stores ties a keyring double, a key file and a
 * log sink to one temporary folder, and each protection() call acts like a new start of the
 * program over that shared state. Tests flip the double's switches between calls, so the order of
 * their steps matters.
 */
#include <gtest/gtest.h>

#include "orvane/testing/capture_log_sink.hpp"
#include "orvane/testing/temp_folder.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "fake_keyring.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/platform/dpapi.hpp"
#include "orvane/platform/protector_status.hpp"
#include "orvane/platform/tpm.hpp"

namespace orvane::platform {
namespace {

namespace fs = std::filesystem;

struct Dir : ::orvane::testing::TempFolder {
    Dir() : ::orvane::testing::TempFolder("orvane-dpapi") {}
};

// The span borrows the text and copies nothing. The string literals passed here live as long as
// the program; a temporary string would be gone after the full expression.
std::span<const std::uint8_t> bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(UserKeyDataProtectionTest, KeyIsPrivateAndSurvivesAnotherInstance) {
    Dir dir;
    fs::path key = dir.path() / "cfg" / "user.key";
    UserKeyDataProtection a(key);
    // No key exists yet, but the error is about the data: these 60 bytes lack the OUP1 mark, and
    // the form of a blob is checked before a key is looked for.
    EXPECT_EQ(a.unprotect(std::vector<std::uint8_t>(60, 1), bytes("e")).error(), status::ERROR_INVALID_DATA);
    auto blob = a.protect(bytes("secret"), bytes("entropy"));
    ASSERT_TRUE(blob);
    struct stat st {};
    ASSERT_EQ(::stat(key.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ::stat(key.parent_path().c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    UserKeyDataProtection b(key);
    auto plain = b.unprotect(*blob, bytes("entropy"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(std::string(plain->data(), plain->data() + plain->size()), "secret");
    // Wrong entropy and a blob one byte short give the same error as malformed data, so a caller
    // cannot tell these cases apart by the status.
    EXPECT_EQ(b.unprotect(*blob, bytes("other")).error(), status::ERROR_INVALID_DATA);
    auto cut = *blob;
    cut.resize(cut.size() - 1);
    EXPECT_EQ(b.unprotect(cut, bytes("entropy")).error(), status::ERROR_INVALID_DATA);

    fs::remove(key);
    // The same object opened this blob a moment ago, so the key is looked up in its file again and
    // not kept from the earlier call.
    EXPECT_EQ(b.unprotect(*blob, bytes("entropy")).error(), status::ERROR_FILE_NOT_FOUND);
}

std::string text(const base::SecretBuffer& b) { return std::string(b.data(), b.data() + b.size()); }

// The protection over a keyring double and a key file in one folder.
struct Stores {
    // Must stay the first member: the key file's path and the keyring item are both initialised
    // from dir.path(), and members are initialised in the order they are declared.
    Dir dir;
    fs::path key_file = dir.path() / "cfg" / "user-protection.key";
    std::shared_ptr<testing::FakeKeyring> keyring = std::make_shared<testing::FakeKeyring>(dir.path() / "keyring-item");
    std::shared_ptr<base::CaptureLogSink> sink = std::make_shared<base::CaptureLogSink>();

    // Each call builds a new file store and logger but shares the keyring and the sink, so stored
    // keys and log lines carry over from one protection to the next.
    UserKeyDataProtection protection() {
        auto router = std::make_shared<base::LogRouter>();
        router->add_sink(sink);
        base::Logger log(router, "orvane_platform::dpapi");
        return UserKeyDataProtection(keyring, std::make_shared<FileKeyStore>(key_file, log), log);
    }
};

TEST(UserKeyDataProtectionTest, KeepsTheKeyInTheKeyringWhereOneAnswers) {
    Stores s;
    auto p = s.protection();
    auto blob = p.protect(bytes("secret"), bytes("e"));
    ASSERT_TRUE(blob);
    EXPECT_TRUE(s.keyring->holds_key());
    EXPECT_FALSE(fs::exists(s.key_file)) << "no key file where the keyring keeps the key";

    // A copied config folder alone opens nothing: the key is in the keyring.
    auto q = s.protection();
    auto plain = q.unprotect(*blob, bytes("e"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(text(*plain), "secret");
    ASSERT_TRUE(q.protect(bytes("more"), bytes("e")));
    // The second object also called protect, so it must have loaded the key already there instead
    // of making another.
    EXPECT_EQ(s.keyring->stores, 1) << "one key, made once";
}

TEST(UserKeyDataProtectionTest, FallsBackToTheFileAndMovesTheKeyOnceTheKeyringAnswers) {
    Stores s;
    // Load and store now both report a device that is not ready, so protect has to put its new key
    // in the file.
    s.keyring->answers = false;
    auto p = s.protection();
    auto blob = p.protect(bytes("secret"), bytes("e"));
    ASSERT_TRUE(blob);
    ASSERT_TRUE(fs::exists(s.key_file));

    // The keyring takes the key but gives nothing back: the file stays.
    s.keyring->answers = true;
    // The double's store reports success but keeps nothing. The file may go only after the key has
    // been read back, or the sole copy would be lost here.
    s.keyring->forgets = true;
    ASSERT_TRUE(p.unprotect(*blob, bytes("e")));
    EXPECT_TRUE(fs::exists(s.key_file));
    EXPECT_TRUE(s.sink->contains("wrapping key stays in its file"));

    s.keyring->forgets = false;
    // The move is tried again on this ordinary unprotect; no separate call is needed to start it.
    auto plain = p.unprotect(*blob, bytes("e"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(text(*plain), "secret");
    EXPECT_FALSE(fs::exists(s.key_file)) << "the file goes once the keyring's copy reads back";
    EXPECT_TRUE(s.keyring->holds_key());
    EXPECT_TRUE(s.sink->contains("wrapping key moved into the keyring"));
    // The file is gone by now, so this opens with the keyring's copy alone.
    ASSERT_TRUE(p.unprotect(*blob, bytes("e")));
}

TEST(UserKeyDataProtectionTest, AFileLeftBesideTheKeyringKey) {
    Stores s;
    fs::create_directories(s.key_file.parent_path());
    ::chmod(s.key_file.parent_path().c_str(), 0700);
    UserKeyDataProtection file_only(s.key_file);
    auto old_blob = file_only.protect(bytes("old"), bytes("e"));
    ASSERT_TRUE(old_blob);
    auto file_key = FileKeyStore(s.key_file).load();
    // Two checks, as the load may fail or may succeed and find no key.
    ASSERT_TRUE(file_key && *file_key);

    // The same key in both: the move had finished but for the removal.
    s.keyring->put((*file_key)->span());
    auto p = s.protection();
    ASSERT_TRUE(p.unprotect(*old_blob, bytes("e")));
    EXPECT_FALSE(fs::exists(s.key_file));

    // A different key in the keyring: the file is kept and still opens what it sealed.
    ASSERT_TRUE(FileKeyStore(s.key_file).store(**file_key));
    // Thirty-two nines stand in for a key that did not seal old_blob. Opening it below therefore
    // proves that the file's key is still tried.
    std::vector<std::uint8_t> other(32, 9);
    s.keyring->put(other);
    auto plain = p.unprotect(*old_blob, bytes("e"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(text(*plain), "old");
    EXPECT_TRUE(fs::exists(s.key_file));
    EXPECT_TRUE(s.sink->contains("wrapping key file differs from the keyring's key"));
}

TEST(UserKeyDataProtectionTest, UnprotectNeverMakesAKey) {
    Stores s;
    auto p = s.protection();
    std::vector<std::uint8_t> blob(60, 1);
    // With the mark in place the blob passes the check of its form, and the call gets as far as
    // looking for a key.
    std::memcpy(blob.data(), "OUP1", 4);
    EXPECT_EQ(p.unprotect(blob, bytes("e")).error(), status::ERROR_FILE_NOT_FOUND);
    // A keyring that does not answer is not a lost key.
    s.keyring->answers = false;
    EXPECT_EQ(p.unprotect(blob, bytes("e")).error(), status::NTE_DEVICE_NOT_READY);
    EXPECT_FALSE(s.keyring->holds_key());
    EXPECT_FALSE(fs::exists(s.key_file));
    // Where no keyring runs at all, a missing key file is a lost key.
    s.keyring->absent = true;
    EXPECT_EQ(p.unprotect(blob, bytes("e")).error(), status::ERROR_FILE_NOT_FOUND);
}

TEST(UserKeyDataProtectionTest, WithoutAKeyringServiceTheKeyLivesInTheFile) {
    Stores s;
    s.keyring->absent = true;
    auto p = s.protection();
    auto blob = p.protect(bytes("secret"), bytes("e"));
    ASSERT_TRUE(blob);
    EXPECT_EQ(s.keyring->stores, 0) << "no store is tried where no keyring runs";
    auto plain = p.unprotect(*blob, bytes("e"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(text(*plain), "secret");
    EXPECT_TRUE(fs::exists(s.key_file));
    fs::remove(s.key_file);
    EXPECT_EQ(p.unprotect(*blob, bytes("e")).error(), status::ERROR_FILE_NOT_FOUND);
}

TEST(UserKeyDataProtectionTest, APlantedKeyFileIsRefusedAndNeverUsed) {
    Stores s;
    s.keyring->answers = false;
    fs::create_directories(s.key_file.parent_path());
    // Another's key, there before the folder was closed.
    std::ofstream(s.key_file, std::ios::binary) << std::string(kWrappingKeyBytes, 'p');
    // The file has the right length and private permissions, which leaves the open folder as the
    // reason for the refusal.
    ASSERT_EQ(::chmod(s.key_file.c_str(), 0600), 0);
    ASSERT_EQ(::chmod(s.key_file.parent_path().c_str(), 0777), 0);
    auto p = s.protection();
    EXPECT_EQ(p.protect(bytes("secret"), bytes("e")).error(), status::E_ACCESSDENIED);
    auto line = s.sink->find("wrapping key folder refused", base::LogLevel::error);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->field("reason"), "open to group or others");
    EXPECT_NE(line->field("advice").value_or("").find("chmod 700"), std::string::npos);
    // Left open, so that the next start refuses it too.
    EXPECT_EQ(fs::status(s.key_file.parent_path()).permissions() & fs::perms::others_all, fs::perms::others_all);
    // Even where the keyring answers, nothing is made beside a planted file.
    s.keyring->answers = true;
    EXPECT_EQ(p.protect(bytes("secret"), bytes("e")).error(), status::E_ACCESSDENIED);
    EXPECT_FALSE(s.keyring->holds_key());
}

// The counterpart of the planted file: the folder is just as open, but it holds no key, so it can
// be closed and used.
TEST(UserKeyDataProtectionTest, AFirstStartInAnOpenFolderMakesItPrivateAndKeepsTheKeyThere) {
    Stores s;
    s.keyring->answers = false;
    const fs::path folder = s.key_file.parent_path();
    fs::create_directories(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    // Set outright, so that the later check of the parent does not depend on how the temporary
    // folder was made.
    ASSERT_EQ(::chmod(folder.parent_path().c_str(), 0755), 0);
    auto p = s.protection();
    auto blob = p.protect(bytes("secret"), bytes("e"));
    ASSERT_TRUE(blob) << blob.error();
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    // The folder alone: its parent is left as it was.
    EXPECT_EQ(fs::status(folder.parent_path()).permissions() & fs::perms::all, fs::perms(0755));
    EXPECT_TRUE(fs::exists(s.key_file));
    EXPECT_TRUE(s.sink->find("wrapping key folder was open to others and held no key; made private"));
    auto plain = p.unprotect(*blob, bytes("e"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(text(*plain), "secret");
}

TEST(UserKeyDataProtectionTest, ARivalCreatorWaitsForTheKeyringKey) {
    // The keyring replaces an item on store, so only the lock keeps a second
    // process from making a key of its own while the first one's is in flight.
    Stores s;
    auto first = s.protection();
    std::vector<std::uint8_t> rival_blob;
    std::thread rival;
    std::future<void> rival_done;
    // Runs within the first protect, after it has chosen its key and before the keyring holds it.
    // The double clears the hook before calling it, so a store by the rival would not start a
    // further rival.
    s.keyring->before_store = [&] {
        std::packaged_task<void()> task([&] {
            auto p = s.protection();
            if (auto r = p.protect(bytes("rival"), bytes("e"))) rival_blob = std::move(*r);
        });
        // The future has to be taken before the task is moved into the thread. Unlike one from
        // std::async, it does not block when destroyed, so the wait can time out and let the first
        // store go on.
        rival_done = task.get_future();
        rival = std::thread(std::move(task));
        // Without the lock the rival finishes here, inside the first store.
        rival_done.wait_for(std::chrono::milliseconds(500));
    };
    auto blob = first.protect(bytes("first"), bytes("e"));
    // Joined before rival_blob is read, since the other thread writes it.
    rival.join();
    ASSERT_TRUE(blob);
    ASSERT_FALSE(rival_blob.empty());
    auto p = s.protection();
    EXPECT_TRUE(p.unprotect(*blob, bytes("e")));
    EXPECT_TRUE(p.unprotect(rival_blob, bytes("e")));
    // The count of one shows that the rival, once let in, loaded the first key.
    EXPECT_EQ(s.keyring->stores, 1);
}

TEST(UserKeyDataProtectionTest, TwoCreatorsEndWithOneKey) {
    Stores s;
    s.keyring->answers = false;
    // Sized in advance, so the references held by the threads stay valid and each thread writes to
    // its own element.
    std::vector<std::vector<std::uint8_t>> blobs(8);
    std::vector<std::thread> threads;
    for (auto& b : blobs)
        threads.emplace_back([&s, &b] {
            UserKeyDataProtection p(s.key_file);
            if (auto r = p.protect(bytes("x"), bytes("e"))) b = std::move(*r);
        });
    for (auto& t : threads) t.join();
    UserKeyDataProtection p(s.key_file);
    // A single reader opens all eight blobs, which works only if every thread sealed with the same
    // key.
    for (const auto& b : blobs) EXPECT_TRUE(p.unprotect(b, bytes("e")));
}

TEST(AbsentTpmKeyStorageTest, ReportsNoProvider) {
    AbsentTpmKeyStorage s;
    // The storage ignores the name, so even that of the Windows TPM provider is refused.
    EXPECT_EQ(s.open_provider("Microsoft Platform Crypto Provider").error(), status::NTE_PROV_DLL_NOT_FOUND);
}

}  // namespace
}  // namespace orvane::platform
