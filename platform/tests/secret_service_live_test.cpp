// Runs against a real gnome-keyring-daemon on a private session bus. Each
// case re-runs this test binary as a child whose bus is that private one, so
// the GLib bus and libsecret service that the child caches die with it; the
// parent waits on the child under a deadline and kills it past that.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "orvane/platform/credential_store.hpp"
#include "orvane/platform/dpapi.hpp"
#include "orvane/platform/user_key_store.hpp"

#include <gio/gio.h>
#include <libsecret/secret.h>

extern char** environ;

namespace orvane::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kChildFlag = "ORVANE_TEST_PRIVATE_KEYRING";

std::optional<fs::path> find_program(const char* name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t at = 0;
    while (at <= dirs.size()) {
        std::size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        fs::path p = fs::path(dirs.substr(at, end - at)) / name;
        if (::access(p.c_str(), X_OK) == 0) return p;
        at = end + 1;
    }
    return std::nullopt;
}

struct Spawned {
    pid_t pid = -1;
    ~Spawned() { stop(); }
    void stop() {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        for (int i = 0; i < 100 && ::waitpid(pid, nullptr, WNOHANG) == 0; ++i) std::this_thread::sleep_for(20ms);
        if (::waitpid(pid, nullptr, WNOHANG) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
};

std::vector<char*> c_strings(std::vector<std::string>& v) {
    std::vector<char*> out;
    for (auto& s : v) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Spawns `argv` with `env`; `stdin_fd` and `out_fd` (to fd 3) when given.
pid_t spawn(std::vector<std::string> argv, std::vector<std::string> env, int stdin_fd = -1, int out_fd = -1) {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (stdin_fd >= 0) posix_spawn_file_actions_adddup2(&fa, stdin_fd, 0);
    if (out_fd >= 0) posix_spawn_file_actions_adddup2(&fa, out_fd, 3);
    auto a = c_strings(argv);
    auto e = c_strings(env);
    pid_t pid = -1;
    int rc = ::posix_spawn(&pid, a[0], &fa, nullptr, a.data(), e.data());
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : -1;
}

// What the child's session has: no bus, a bus alone, or a bus with a keyring.
enum class Session { no_bus, bus_alone, keyring };

// A private bus (no service activation, so nothing starts behind the test's
// back) with an unlocked gnome-keyring-daemon on it, or alone, or no bus.
class PrivateSession {
public:
    fs::path root;
    std::string bus_address;
    std::vector<std::string> env;
    std::string skip_reason;

    explicit PrivateSession(Session kind) {
        const bool with_keyring = kind == Session::keyring;
        auto dbus = find_program("dbus-daemon");
        auto keyring = find_program("gnome-keyring-daemon");
        if (!dbus || (with_keyring && !keyring)) {
            skip_reason = "dbus-daemon or gnome-keyring-daemon is not installed; the live keyring test is skipped";
            return;
        }
        std::string t = (fs::temp_directory_path() / "orvane-keyring-XXXXXX").string();
        root = ::mkdtemp(t.data());
        fs::create_directories(root / "home" / ".config");
        fs::create_directories(root / "run");
        ::chmod((root / "run").c_str(), 0700);
        std::ofstream(root / "bus.conf")
            << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type><listen>unix:path="
            << (root / "run" / "bus").string()
            << "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
               "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
        env = {"HOME=" + (root / "home").string(), "XDG_RUNTIME_DIR=" + (root / "run").string(),
               "XDG_DATA_HOME=" + (root / "home" / ".local" / "share").string(),
               "XDG_CONFIG_HOME=" + (root / "home" / ".config").string(), "PATH=/usr/bin:/bin", "LANG=C.UTF-8"};
        if (kind == Session::no_bus) {
            bus_address = "unix:path=" + (root / "run" / "no-bus").string();
            env.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus_address);
            return;
        }
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        bus_.pid = spawn({dbus->string(), "--nofork", "--config-file=" + (root / "bus.conf").string(),
                          "--print-address=3"},
                         env, -1, out[1]);
        ::close(out[1]);
        bus_address = read_line(out[0], 10s);
        ::close(out[0]);
        if (bus_.pid < 0 || bus_address.empty()) return;
        env.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus_address);
        if (!with_keyring) return;
        // An empty line on standard input is the empty login password: the
        // daemon creates the login keyring unlocked (end of input alone
        // leaves it without one, and every store would then prompt).
        int in[2];
        if (::pipe2(in, O_CLOEXEC) != 0) return;
        keyring_.pid = spawn({keyring->string(), "--foreground", "--unlock", "--components=secrets"}, env, in[0]);
        ::close(in[0]);
        bool sent = ::write(in[1], "\n", 1) == 1;
        ::close(in[1]);
        if (!sent) keyring_.stop();
    }

    ~PrivateSession() {
        keyring_.stop();
        bus_.stop();
        if (!root.empty()) fs::remove_all(root);
    }

    bool ready() const { return !bus_address.empty(); }

    // Runs one test of this binary in a child on this session; its exit
    // status. `leaks`: a sanitized child fails on what it leaves unfreed.
    int run_child(const std::string& test, std::chrono::seconds deadline, bool leaks = false) {
        std::vector<std::string> child_env = env;
        child_env.push_back(std::string(kChildFlag) + "=1");
        if (leaks) {
            // The proxies of the items a search finds are libsecret's to keep.
            std::ofstream(root / "leaks.supp") << "leak:secret_item_new_for_dbus_path\n";
            child_env.push_back("ASAN_OPTIONS=detect_leaks=1");
            child_env.push_back("LSAN_OPTIONS=fast_unwind_on_malloc=0:suppressions=" + (root / "leaks.supp").string());
        } else {
            // libsecret and GLib keep one-time allocations whose number depends
            // on the daemons' timing; they are not ours to free.
            child_env.push_back("ASAN_OPTIONS=detect_leaks=0");
        }
        pid_t pid = spawn({fs::read_symlink("/proc/self/exe").string(), "--gtest_filter=" + test}, child_env);
        if (pid < 0) return -1;
        auto until = std::chrono::steady_clock::now() + deadline;
        int st = 0;
        while (::waitpid(pid, &st, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &st, 0);
                ADD_FAILURE() << test << " did not end within " << deadline.count() << " s";
                return -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }

private:
    static std::string read_line(int fd, std::chrono::seconds wait) {
        std::string got;
        auto until = std::chrono::steady_clock::now() + wait;
        while (got.find('\n') == std::string::npos) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left <= 0ms) return {};
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
            char buf[256];
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) return {};
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got.substr(0, got.find('\n'));
    }

    Spawned bus_, keyring_;
};

bool in_child() { return std::getenv(kChildFlag) != nullptr; }

std::string current_test() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

// In the parent: runs this test again in a child on a private session.
#define RUN_IN_PRIVATE_SESSION_CHECKING(kind, leaks)                            \
    if (!in_child()) {                                                          \
        PrivateSession session(kind);                                           \
        if (!session.skip_reason.empty()) GTEST_SKIP() << session.skip_reason;  \
        ASSERT_TRUE(session.ready()) << "the private session bus did not start"; \
        EXPECT_EQ(session.run_child(current_test(), 90s, leaks), 0);             \
        return;                                                                 \
    }
#define RUN_IN_PRIVATE_SESSION(kind) RUN_IN_PRIVATE_SESSION_CHECKING(kind, false)

base::SecretBuffer key_of(std::uint8_t b) {
    base::SecretBuffer k(kWrappingKeyBytes);
    for (auto& x : k.mutable_span()) x = b;
    return k;
}

// The keyring daemon may still be coming up when the child starts: until it
// owns its name the bus says there is none (the test's bus starts nothing).
std::shared_ptr<UserKeyStore> answering_keyring() {
    auto store = make_secret_service_key_store({}, 5s);
    for (int i = 0; i < 100; ++i) {
        auto r = store->load();
        if (r || (r.error() != status::NTE_DEVICE_NOT_READY && r.error() != status::NTE_DEVICE_NOT_FOUND)) return store;
        std::this_thread::sleep_for(100ms);
    }
    return nullptr;
}

std::span<const std::uint8_t> bytes(std::string_view s) { return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}; }

TEST(SecretServiceLiveTest, KeepsReadsAndClearsTheKey) {
    RUN_IN_PRIVATE_SESSION(Session::keyring);
    auto store = answering_keyring();
    ASSERT_TRUE(store) << "the keyring never answered";
    ASSERT_FALSE(*store->load());
    auto kept = store->store(key_of(5));
    ASSERT_TRUE(kept) << std::hex << kept.error();
    auto back = make_secret_service_key_store({}, 5s)->load();
    ASSERT_TRUE(back && *back);
    EXPECT_TRUE((*back)->equals(key_of(5)));
    ASSERT_TRUE(store->store(key_of(6)));
    EXPECT_TRUE((*store->load())->equals(key_of(6))) << "one item, replaced";
    ASSERT_TRUE(store->remove());
    EXPECT_FALSE(*store->load());
}

TEST(SecretServiceLiveTest, AKeyFileMovesIntoTheKeyring) {
    RUN_IN_PRIVATE_SESSION(Session::keyring);
    ASSERT_TRUE(answering_keyring()) << "the keyring never answered";
    auto path = default_user_protection_key_file();
    ASSERT_TRUE(path);
    UserKeyDataProtection file_only(*path);
    auto blob = file_only.protect(bytes("secret"), bytes("e"));
    ASSERT_TRUE(blob);
    ASSERT_TRUE(fs::exists(*path));

    auto p = open_user_data_protection();
    ASSERT_TRUE(p);
    auto plain = (*p)->unprotect(*blob, bytes("e"));
    ASSERT_TRUE(plain) << std::hex << plain.error();
    EXPECT_EQ(std::string(plain->data(), plain->data() + plain->size()), "secret");
    EXPECT_FALSE(fs::exists(*path));
    auto again = (*open_user_data_protection())->unprotect(*blob, bytes("e"));
    ASSERT_TRUE(again);
}

TEST(SecretServiceLiveTest, NoBusMeansTheKeyFile) {
    RUN_IN_PRIVATE_SESSION(Session::no_bus);
    auto store = make_secret_service_key_store({}, 5s);
    EXPECT_EQ(store->load().error(), status::NTE_DEVICE_NOT_READY);
    auto p = open_user_data_protection();
    ASSERT_TRUE(p);
    ASSERT_TRUE((*p)->protect(bytes("secret"), bytes("e")));
    EXPECT_TRUE(fs::exists(*default_user_protection_key_file()));
}

// Locks the keyring's collections (unlocking would need its prompt).
bool lock_keyring() {
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_LOAD_COLLECTIONS, nullptr, &error);
    if (!service) {
        g_clear_error(&error);
        return false;
    }
    GList* all = secret_service_get_collections(service);
    GList* done = nullptr;
    const gint n = secret_service_lock_sync(service, all, nullptr, &done, &error);
    const bool ok = !error && n > 0;
    g_clear_error(&error);
    g_list_free_full(done, g_object_unref);
    g_list_free_full(all, g_object_unref);
    g_object_unref(service);
    return ok;
}

// A locked keyring shows nothing: its silence is no lost key, and a vault
// sealed by its key waits for it rather than asking for the Recovery Kit.
TEST(SecretServiceLiveTest, ALockedKeyringIsUnavailableNotAKeyGone) {
    RUN_IN_PRIVATE_SESSION(Session::keyring);
    auto store = answering_keyring();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->store(key_of(4)));
    auto p = open_user_data_protection();
    ASSERT_TRUE(p);
    auto blob = (*p)->protect(bytes("secret"), bytes("e"));
    ASSERT_TRUE(blob);
    ASSERT_TRUE(lock_keyring());
    EXPECT_EQ(store->load().error(), status::NTE_DEVICE_NOT_READY);
    EXPECT_EQ((*p)->unprotect(*blob, bytes("e")).error(), status::NTE_DEVICE_NOT_READY);
}

// The keyring daemon dies and another takes its name: the cached service is
// dropped and the new daemon asked; while none owns the name the key is
// waited for, never taken as gone. The services made and dropped on the way
// leave nothing unfreed in a sanitized run.
TEST(SecretServiceLiveTest, AKeyringThatChangedOwnerIsAskedAgain) {
    RUN_IN_PRIVATE_SESSION_CHECKING(Session::keyring, true);
    auto store = answering_keyring();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->store(key_of(6)));
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    ASSERT_TRUE(bus) << (error ? error->message : "");
    GVariant* owner = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                                                  g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(u)"),
                                                  G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
    ASSERT_TRUE(owner) << (error ? error->message : "");
    guint32 pid = 0;
    g_variant_get(owner, "(u)", &pid);
    g_variant_unref(owner);
    g_object_unref(bus);
    ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
    for (int i = 0; i < 100 && ::kill(static_cast<pid_t>(pid), 0) == 0; ++i) std::this_thread::sleep_for(20ms);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(store->load().error(), status::NTE_DEVICE_NOT_READY);

    // The same login password opens the login keyring the first daemon kept.
    auto keyring = find_program("gnome-keyring-daemon");
    ASSERT_TRUE(keyring);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    int in[2];
    ASSERT_EQ(::pipe2(in, O_CLOEXEC), 0);
    Spawned second;
    second.pid = spawn({keyring->string(), "--foreground", "--unlock", "--components=secrets"}, env, in[0]);
    ::close(in[0]);
    ASSERT_EQ(::write(in[1], "\n", 1), 1);
    ::close(in[1]);
    std::optional<base::SecretBuffer> back;
    for (int i = 0; i < 100 && !back; ++i) {
        auto r = store->load();
        if (r && *r) back = std::move(**r);
        else {
            if (r) ADD_FAILURE() << "the new daemon's keyring was taken for one without the key";
            else EXPECT_EQ(r.error(), status::NTE_DEVICE_NOT_READY);
            if (r) break;
            std::this_thread::sleep_for(100ms);
        }
    }
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->equals(key_of(6)));
    ASSERT_TRUE(store->remove());
    EXPECT_FALSE(*store->load());
}

// A bus that answers that no keyring runs: the key is in the file or lost,
// never waited for.
TEST(SecretServiceLiveTest, ABusWithoutAKeyringMeansTheKeyFileOrALostKey) {
    RUN_IN_PRIVATE_SESSION(Session::bus_alone);
    EXPECT_EQ(make_secret_service_key_store({}, 5s)->load().error(), status::NTE_DEVICE_NOT_FOUND);
    auto p = open_user_data_protection();
    ASSERT_TRUE(p);
    auto blob = (*p)->protect(bytes("secret"), bytes("e"));
    ASSERT_TRUE(blob);
    ASSERT_TRUE((*p)->unprotect(*blob, bytes("e")));
    fs::remove(*default_user_protection_key_file());
    EXPECT_EQ((*p)->unprotect(*blob, bytes("e")).error(), status::ERROR_FILE_NOT_FOUND);
}

// Named credentials: in the keyring where one answers (an older file copy is
// dropped), in the private file where none does; removal clears both.
TEST(SecretServiceLiveTest, CredentialsInTheKeyringElseTheFile) {
    RUN_IN_PRIVATE_SESSION(Session::keyring);
    ASSERT_TRUE(answering_keyring()) << "the keyring never answered";
    const fs::path folder = fs::path(std::getenv("XDG_CONFIG_HOME")) / "creds";
    FileCredentialStore file(folder);
    ASSERT_TRUE(file.write("account-refresh-token", "from-the-file"));
    KeyringCredentialStore store("com.orvane.todo", folder);
    EXPECT_EQ((*store.read("account-refresh-token"))->view(), "from-the-file");
    ASSERT_TRUE(store.write("account-refresh-token", "in-the-keyring"));
    EXPECT_FALSE(fs::exists(folder / "account-refresh-token"));
    EXPECT_EQ((*KeyringCredentialStore("com.orvane.todo", folder).read("account-refresh-token"))->view(),
              "in-the-keyring");
    EXPECT_FALSE(*KeyringCredentialStore("another.service", folder).read("account-refresh-token"));
    ASSERT_TRUE(store.remove("account-refresh-token"));
    EXPECT_FALSE(*store.read("account-refresh-token"));
}

TEST(SecretServiceLiveTest, CredentialsWithoutABusGoToTheFile) {
    RUN_IN_PRIVATE_SESSION(Session::no_bus);
    const fs::path folder = fs::path(std::getenv("XDG_CONFIG_HOME")) / "creds";
    KeyringCredentialStore store("com.orvane.todo", folder);
    ASSERT_TRUE(store.write("account-refresh-token", "kept"));
    EXPECT_EQ(fs::status(folder / "account-refresh-token").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ((*store.read("account-refresh-token"))->view(), "kept");
    ASSERT_TRUE(store.remove("account-refresh-token"));
    EXPECT_FALSE(fs::exists(folder / "account-refresh-token"));
}

}  // namespace
}  // namespace orvane::platform
