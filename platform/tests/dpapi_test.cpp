#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "orvane/platform/dpapi.hpp"
#include "orvane/platform/protector_status.hpp"
#include "orvane/platform/tpm.hpp"

namespace orvane::platform {
namespace {

namespace fs = std::filesystem;

struct Dir {
    fs::path path;
    Dir() {
        std::string t = (fs::temp_directory_path() / "orvane-dpapi-XXXXXX").string();
        path = ::mkdtemp(t.data());
    }
    ~Dir() { fs::remove_all(path); }
};

std::span<const std::uint8_t> bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(UserKeyDataProtectionTest, KeyIsPrivateAndSurvivesAnotherInstance) {
    Dir dir;
    fs::path key = dir.path / "cfg" / "user.key";
    UserKeyDataProtection a(key);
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
    EXPECT_EQ(b.unprotect(*blob, bytes("other")).error(), status::ERROR_INVALID_DATA);
    auto cut = *blob;
    cut.resize(cut.size() - 1);
    EXPECT_EQ(b.unprotect(cut, bytes("entropy")).error(), status::ERROR_INVALID_DATA);

    fs::remove(key);
    EXPECT_EQ(b.unprotect(*blob, bytes("entropy")).error(), status::ERROR_FILE_NOT_FOUND);
}

TEST(AbsentTpmKeyStorageTest, ReportsNoProvider) {
    AbsentTpmKeyStorage s;
    EXPECT_EQ(s.open_provider("Microsoft Platform Crypto Provider").error(), status::NTE_PROV_DLL_NOT_FOUND);
}

}  // namespace
}  // namespace orvane::platform
