/*
 * Checks how a device gets its id and its shown name, working on real files in a temporary folder.
 * The id tests give DeviceIdentity an account folder, a sandbox flag and a machine-id path, then
 * compare device_id() with what the device-id file in that folder holds, across new objects, bad
 * content and a failed read. The name tests call device_display_name with a machine-info path and
 * a host-name callback. They also set or clear COMPUTERNAME, which belongs to the whole process,
 * so a value left behind would reach later tests.
 */
#include "orvane/sync/device_identity.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "orvane/testing/temp_folder.hpp"

namespace orvane::sync {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, closed at the end of the statement, so the text is on disk before the
// code under test reads it. The parent folder must already exist.
void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

// The size check is needed because an empty string also has no character outside the set.
bool is_hex_id(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(DeviceIdentity, MachineIdMixedWithTheInstallValue) {
    orvane::testing::TempFolder dir;
    write(dir.path() / "machine-id", "0123456789abcdef0123456789abcdef\n");
    DeviceIdentity one(dir.path() / "a" / "account", false, dir.path() / "machine-id");
    DeviceIdentity clone(dir.path() / "b" / "account", false, dir.path() / "machine-id");
    // Both ids are taken before a file is removed, and neither account folder exists yet: asking
    // for the id creates what it needs.
    auto a = one.device_id();
    auto b = clone.device_id();
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(is_hex_id(*a)) << *a;
    EXPECT_NE(*a, *b) << "two installs on one machine id are two devices";
    // Cached for the run, even with the file gone.
    fs::remove(dir.path() / "a" / "account" / "device-id");
    EXPECT_EQ(one.device_id(), a);
    // A later run reads the same file: the same id.
    DeviceIdentity again(dir.path() / "b" / "account", false, dir.path() / "machine-id");
    EXPECT_EQ(again.device_id(), b);
}

TEST(DeviceIdentity, TheInstallFileAlone) {
    struct Case {
        const char* name;
        // An engaged but unusable content must end like an absent file: a new id is made and
        // stored.
        std::optional<std::string> content;  // none: no file
        bool kept;
    } cases[] = {{"absent", std::nullopt, false},
                 {"trimmed", std::string("  abcdefghij \n"), true},
                 {"too short", std::string(" abc \n"), false},
                 {"not text", std::string("\xff\xfe\xfd\xfc\xfb\xfa\xf9\xf8\xf7"), false}};
    for (const auto& k : cases) {
        orvane::testing::TempFolder dir;
        const auto folder = dir.path() / "account";
        fs::create_directories(folder);
        if (k.content) write(folder / "device-id", *k.content);
        DeviceIdentity id(folder, false, dir.path() / "no-machine-id");
        auto got = id.device_id();
        ASSERT_TRUE(got) << k.name;
        if (k.kept) {
            EXPECT_EQ(*got, "abcdefghij") << k.name;
        } else {
            // A new id made without a machine id has 36 characters, not the 32 hex digits of the
            // mixed one.
            EXPECT_EQ(got->size(), 36u) << k.name;
        }
        std::ifstream in(folder / "device-id");
        std::string on_disk((std::istreambuf_iterator<char>(in)), {});
        // A kept file is not compared byte for byte, since the id is its trimmed form: "
        // abcdefghij \n" gives "abcdefghij".
        if (!k.kept) {
            EXPECT_EQ(on_disk, *got) << k.name;
        }
    }
}

TEST(DeviceIdentity, AReadErrorNeverReplacesTheIdentity) {
    orvane::testing::TempFolder dir;
    const auto folder = dir.path() / "account";
    fs::create_directories(folder / "device-id");  // unreadable as a file
    DeviceIdentity id(folder, false, dir.path() / "no-machine-id");
    EXPECT_FALSE(id.device_id());
    EXPECT_TRUE(fs::is_directory(folder / "device-id"));
    // The directory is empty, so remove() deletes it and the path becomes simply absent, the case
    // in which a new id may be made.
    fs::remove(folder / "device-id");
    auto got = id.device_id();  // nothing was cached: this call tries again
    ASSERT_TRUE(got);
    EXPECT_EQ(got->size(), 36u);
}

TEST(DeviceIdentity, SandboxAndDisplayName) {
    orvane::testing::TempFolder dir;
    DeviceIdentity id(dir.path() / "account", true, dir.path() / "no-machine-id");
    // The sandbox refusal comes before any disk work, so the account folder must not appear.
    EXPECT_EQ(id.device_id().error(), R"({"code":"SANDBOX_NO_ACCOUNT","args":{}})");
    EXPECT_FALSE(fs::exists(dir.path() / "account"));
    ::setenv("COMPUTERNAME", "Ada's laptop", 1);
    // COMPUTERNAME wins over the callback's "vm".
    EXPECT_EQ(device_display_name({dir.path() / "no-machine-info", [] { return std::string("vm"); }}),
              "Ada's laptop");
    ::unsetenv("COMPUTERNAME");
}

// Without a name given outright, the host's pretty name, else its host name.
TEST(DeviceIdentity, DisplayNameFromTheHost) {
    orvane::testing::TempFolder dir;
    const struct {
        const char* name;
        std::optional<std::string> machine_info;  // none: no file
        std::string host;
        std::string shown;
    } cases[] = {
        {"pretty name", "PRETTY_HOSTNAME=Ada's laptop\n", "ada-lt", "Ada's laptop"},
        {"quoted, among other keys", "CHASSIS=laptop\nPRETTY_HOSTNAME=\"Grace \\\"G\\\" Desk\"\n", "g",
         "Grace \"G\" Desk"},
        {"no pretty name", "CHASSIS=laptop\n", "ada-lt", "ada-lt"},
        {"empty pretty name", "PRETTY_HOSTNAME=\n", "ada-lt", "ada-lt"},
        {"no file", std::nullopt, "ada-lt", "ada-lt"},
        {"pretty name not UTF-8", "PRETTY_HOSTNAME=\xff\xfe\n", "ada-lt", "ada-lt"},
        {"nothing at all", std::nullopt, "", "This device"},
    };
    ::unsetenv("COMPUTERNAME");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir.path() / "machine-info";
        // The cases share one folder, so the file of the case before must go or a "no file" case
        // would read it. Removing a missing file is no error.
        fs::remove(file);
        if (c.machine_info) write(file, *c.machine_info);
        EXPECT_EQ(device_display_name({file, [&] { return c.host; }}), c.shown);
    }
    // The real host has a name of its own.
    EXPECT_NE(device_display_name(), "This device");
}

}  // namespace
}  // namespace orvane::sync
