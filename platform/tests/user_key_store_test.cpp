/*
 * Exercises the file-backed key store against real folders and files, and checks how the default
 * key path is chosen. The store tests go through store, load, remove and lock, then compare
 * returned keys, status codes and file modes. Tests of refusal plant a key by hand with write_key
 * instead of the store, so that one property at a time can be wrong. Each test builds its own
 * temporary folder, but the umask and the environment belong to the whole process and are put back
 * after use.
 */
#include <gtest/gtest.h>

#include "orvane/testing/capture_log_sink.hpp"
#include "orvane/testing/temp_folder.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "orvane/base/log_sinks.hpp"
#include "orvane/platform/user_key_store.hpp"

namespace orvane::platform {
namespace {

namespace fs = std::filesystem;

struct Dir : ::orvane::testing::TempFolder {
    Dir() : ::orvane::testing::TempFolder("orvane-keystore") {}
};

// Fills the whole key with one byte, so key_of(1) and key_of(2) differ everywhere and equals()
// tells at once which writer's key came back.
base::SecretBuffer key_of(std::uint8_t b) {
    base::SecretBuffer k(kWrappingKeyBytes);
    for (auto& x : k.mutable_span()) x = b;
    return k;
}

// Plants a key file without going through the store. The stream is a temporary, closed at the end
// of its statement, so the bytes are written before the mode changes. The chmod sets the exact
// mode, which the umask could otherwise have narrowed at creation.
void write_key(const fs::path& p, std::uint8_t b, mode_t mode) {
    auto k = key_of(b);
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(k.data()), 32);
    ASSERT_EQ(::chmod(p.c_str(), mode), 0);
}

// Uses lstat so that a symbolic link would report itself and not its target. The mask drops the
// file type bits: a regular file with st_mode 0100600 gives 0600.
mode_t mode_of(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

// Sets or clears an environment variable for one scope.
struct EnvVar {
    // The destructor needs the name again to restore the variable, so it is kept here.
    std::string name;
    std::optional<std::string> before;
    EnvVar(std::string n, const char* value) : name(std::move(n)) {
        // The old value is copied into a string, because the pointer from getenv may no longer be
        // valid after the setenv below.
        if (const char* v = std::getenv(name.c_str())) before = v;
        if (value) ::setenv(name.c_str(), value, 1);
        else ::unsetenv(name.c_str());
    }
    // An empty `before` means the variable did not exist, so it is removed again and not left set
    // to something.
    ~EnvVar() {
        if (before) ::setenv(name.c_str(), before->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
};

TEST(FileKeyStoreTest, MakesAPrivateFolderAndFileWhateverTheUmask) {
    Dir dir;
    fs::path file = dir.path() / "cfg" / "com.orvane.todo" / "user-protection.key";
    // With this umask a plain mkdir or open would give mode 0000, so the modes 0700 and 0600
    // expected below can't come from creation alone. The old mask is restored before the first
    // ASSERT, which could leave the test early and pass the mask on to later tests.
    mode_t old = ::umask(0777);
    FileKeyStore store(file);
    auto kept = store.store(key_of(7));
    ::umask(old);
    ASSERT_TRUE(kept) << std::hex << kept.error();
    EXPECT_TRUE(kept->equals(key_of(7)));
    EXPECT_EQ(mode_of(file.parent_path()), 0700u);
    EXPECT_EQ(mode_of(file), 0600u);
    auto back = store.load();
    // The result has two layers: the outer one says whether loading worked, the inner one whether
    // a key exists. A missing file is therefore a success with nothing inside, as the check after
    // remove() shows.
    ASSERT_TRUE(back && *back);
    EXPECT_TRUE((*back)->equals(key_of(7)));
    // No temporary file is left beside the key.
    for (const auto& e : fs::directory_iterator(file.parent_path()))
        EXPECT_TRUE(e.path() == file) << e.path();
    ASSERT_TRUE(store.remove());
    EXPECT_FALSE(*store.load());
    EXPECT_TRUE(store.remove()) << "removing a missing key is no failure";
}

TEST(FileKeyStoreTest, TheFirstKeyInPlaceWins) {
    Dir dir;
    fs::path file = dir.path() / "k" / "user.key";
    // Two separate objects on one path share nothing but the file, like two creators that don't
    // know of each other.
    FileKeyStore a(file), b(file);
    ASSERT_TRUE(a.store(key_of(1)));
    // Storing over an existing key succeeds but hands back the key in place: b offers 2 and gets
    // 1. A caller must go on with the returned key, not with the one it passed in.
    auto kept = b.store(key_of(2));
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->equals(key_of(1))) << "a second creator takes the key already there";
    EXPECT_TRUE((*b.load())->equals(key_of(1)));
}

TEST(FileKeyStoreTest, TheLockKeepsASecondHolderOut) {
    Dir dir;
    FileKeyStore a(dir.path() / "k" / "user.key"), b(dir.path() / "k" / "user.key");
    {
        auto held = a.lock();
        ASSERT_TRUE(held);
        // A wait of zero milliseconds makes the attempt fail at once while `held` is alive.
        // Leaving the block destroys `held`, which is what lets the next attempt succeed.
        EXPECT_EQ(b.lock(std::chrono::milliseconds(0)).error(), status::NTE_DEVICE_NOT_READY);
    }
    EXPECT_TRUE(b.lock(std::chrono::milliseconds(0)));
}

TEST(FileKeyStoreTest, RefusesWhatAnotherUserCouldHavePlanted) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*arrange)(const fs::path& folder, const fs::path& file);
    };
    const Case cases[] = {
        {"folder open to others",
         [](const fs::path& d, const fs::path& f) {
             // The file itself is in order here, so the folder's mode is the sole reason for a
             // refusal.
             write_key(f, 1, 0600);
             ASSERT_EQ(::chmod(d.c_str(), 0755), 0);
         }},
        {"folder open to the group",
         [](const fs::path& d, const fs::path& f) {
             write_key(f, 1, 0600);
             ASSERT_EQ(::chmod(d.c_str(), 0770), 0);
         }},
        {"file readable by others", [](const fs::path&, const fs::path& f) { write_key(f, 1, 0604); }},
        {"file writable by the group", [](const fs::path&, const fs::path& f) { write_key(f, 1, 0620); }},
        {"file is a symbolic link",
         [](const fs::path& d, const fs::path& f) {
             // The link's target is a regular file with mode 0600, so a check that followed the
             // link would find nothing to object to.
             write_key(d / "elsewhere", 1, 0600);
             fs::create_symlink(d / "elsewhere", f);
         }},
        {"file is a fifo", [](const fs::path&, const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"folder is a symbolic link",
         [](const fs::path& d, const fs::path&) {
             fs::path real = d.parent_path() / "real";
             fs::create_directory(real);
             ::chmod(real.c_str(), 0700);
             // The real folder is 0700 and its key 0600, which leaves the link in place of the
             // folder as the one thing wrong. The folder made by the loop has to go first, or the
             // link could not take its name.
             write_key(real / "user.key", 1, 0600);
             fs::remove_all(d);
             fs::create_directory_symlink(real, d);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dir dir;
        fs::path folder = dir.path() / "cfg";
        fs::create_directory(folder);
        ::chmod(folder.c_str(), 0700);
        fs::path file = folder / "user.key";
        c.arrange(folder, file);
        auto sink = std::make_shared<base::CaptureLogSink>();
        auto router = std::make_shared<base::LogRouter>();
        router->add_sink(sink);
        FileKeyStore store(file, base::Logger(router, "orvane_platform::dpapi"));
        EXPECT_EQ(store.load().error(), status::E_ACCESSDENIED);
        // Storing must be refused as well, not just loading: it neither replaces the planted file
        // nor adopts its key.
        EXPECT_EQ(store.store(key_of(2)).error(), status::E_ACCESSDENIED);
        EXPECT_TRUE(sink->contains("wrapping key folder refused") || sink->contains("wrapping key file refused"));
    }
}

TEST(FileKeyStoreTest, RefusesAFileOrFolderOfAnotherOwner) {
    // Changing a file's owner needs privilege. Root can also read a 0600 file of another user, so
    // the refusal has to come from the store's own check and not from the system.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand a file to another user";
    for (bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "folder" : "file");
        Dir dir;
        fs::path d = dir.path() / "cfg";
        fs::create_directory(d);
        ::chmod(d.c_str(), 0700);
        write_key(d / "user.key", 1, 0600);
        ASSERT_EQ(::chown((folder ? d : d / "user.key").c_str(), 65534, 65534), 0);
        FileKeyStore store(d / "user.key");
        EXPECT_EQ(store.load().error(), status::E_ACCESSDENIED);
    }
}

TEST(FileKeyStoreTest, AShortOrLongKeyFileIsABadKey) {
    // The sizes are nothing at all and one byte either side of the 32 that write_key uses. Folder
    // and file modes are right, so the length alone decides.
    for (std::size_t size : {std::size_t{0}, std::size_t{31}, std::size_t{33}}) {
        Dir dir;
        fs::path d = dir.path() / "cfg";
        fs::create_directory(d);
        ::chmod(d.c_str(), 0700);
        std::ofstream(d / "k", std::ios::binary) << std::string(size, 'x');
        ::chmod((d / "k").c_str(), 0600);
        EXPECT_EQ(FileKeyStore(d / "k").load().error(), status::NTE_BAD_KEY_STATE) << size;
    }
}

TEST(DefaultKeyFileTest, NeverASharedFolder) {
    struct passwd* pw = ::getpwuid(::geteuid());
    ASSERT_NE(pw, nullptr);
    // The home folder from the user database is the last resort, used when neither variable gives
    // a usable folder. A relative XDG_CONFIG_HOME is passed over in favour of HOME.
    fs::path from_db = fs::path(pw->pw_dir) / ".config" / "com.orvane.todo" / "user-protection.key";
    struct Case {
        const char* xdg;
        const char* home;
        fs::path want;
    };
    const Case cases[] = {
        {"/x/cfg", "/h", "/x/cfg/com.orvane.todo/user-protection.key"},
        {"relative", "/h", "/h/.config/com.orvane.todo/user-protection.key"},
        {nullptr, "/h", "/h/.config/com.orvane.todo/user-protection.key"},
        {"", "", from_db},
        {nullptr, nullptr, from_db},
    };
    for (const Case& c : cases) {
        EnvVar xdg("XDG_CONFIG_HOME", c.xdg), home("HOME", c.home);
        auto got = default_user_protection_key_file();
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, c.want) << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
}  // namespace orvane::platform
