#include "orvane/platform/dpapi.hpp"

#include <fcntl.h>
#include <sodium.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "orvane/platform/protector_status.hpp"

namespace orvane::platform {

namespace {

namespace fs = std::filesystem;
constexpr std::uint8_t kMagic[4] = {'O', 'U', 'P', '1'};
constexpr std::size_t kKeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// The system generator; a failure is reported, never fatal.
bool fill_random(std::uint8_t* out, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        ssize_t got = ::getrandom(out + done, n - done, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

base::Result<base::SecretBuffer, std::uint32_t> read_key(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::unexpected(errno == ENOENT ? status::ERROR_FILE_NOT_FOUND : status::from_errno(errno));
    base::SecretBuffer key(kKeyBytes + 1);
    std::size_t got = 0;
    while (got < key.size()) {
        ssize_t n = ::read(fd, key.data() + got, key.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got != kKeyBytes) return std::unexpected(status::NTE_BAD_KEY_STATE);
    return base::SecretBuffer::copy_of(key.span().first(kKeyBytes));
}

base::Result<base::SecretBuffer, std::uint32_t> create_key(const fs::path& file) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return std::unexpected(status::from_errno(ec.value()));
    ::chmod(file.parent_path().c_str(), 0700);
    base::SecretBuffer key(kKeyBytes);
    if (!fill_random(key.data(), key.size())) return std::unexpected(status::E_FAIL);
    fs::path tmp = file;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return std::unexpected(status::from_errno(errno));
    bool ok = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    int e = errno;
    ::close(fd);
    // Two processes may race to make the key: the first one in place wins.
    if (!ok || ::link(tmp.c_str(), file.c_str()) != 0) {
        int le = errno;
        ::unlink(tmp.c_str());
        if (ok && le == EEXIST) return read_key(file);
        return std::unexpected(status::from_errno(ok ? le : e));
    }
    ::unlink(tmp.c_str());
    return key;
}

std::vector<std::uint8_t> associated(std::span<const std::uint8_t> entropy) {
    std::vector<std::uint8_t> ad(kMagic, kMagic + 4);
    ad.insert(ad.end(), entropy.begin(), entropy.end());
    return ad;
}

}  // namespace

base::Result<std::vector<std::uint8_t>, std::uint32_t> UserKeyDataProtection::protect(
    std::span<const std::uint8_t> data, std::span<const std::uint8_t> entropy) {
    auto key = read_key(key_file_);
    if (!key && key.error() == status::ERROR_FILE_NOT_FOUND) key = create_key(key_file_);
    if (!key) return std::unexpected(key.error());
    std::vector<std::uint8_t> blob(4 + kNonceBytes + data.size() + kTagBytes);
    std::memcpy(blob.data(), kMagic, 4);
    if (!fill_random(blob.data() + 4, kNonceBytes)) return std::unexpected(status::E_FAIL);
    auto ad = associated(entropy);
    unsigned long long clen = 0;
    if (crypto_aead_xchacha20poly1305_ietf_encrypt(blob.data() + 4 + kNonceBytes, &clen, data.data(), data.size(),
                                                   ad.data(), ad.size(), nullptr, blob.data() + 4, key->data()) != 0)
        return std::unexpected(status::E_FAIL);
    return blob;
}

base::Result<base::SecretBuffer, std::uint32_t> UserKeyDataProtection::unprotect(
    std::span<const std::uint8_t> blob, std::span<const std::uint8_t> entropy) {
    if (blob.size() < 4 + kNonceBytes + kTagBytes || std::memcmp(blob.data(), kMagic, 4) != 0)
        return std::unexpected(status::ERROR_INVALID_DATA);
    auto key = TRY(read_key(key_file_));
    base::SecretBuffer plain(blob.size() - 4 - kNonceBytes - kTagBytes);
    auto ad = associated(entropy);
    unsigned long long mlen = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &mlen, nullptr, blob.data() + 4 + kNonceBytes,
                                                   blob.size() - 4 - kNonceBytes, ad.data(), ad.size(),
                                                   blob.data() + 4, key.data()) != 0)
        return std::unexpected(status::ERROR_INVALID_DATA);
    return plain;
}

std::filesystem::path default_user_protection_key_file() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    fs::path base;
    if (xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".config";
    else base = "/tmp";
    return base / "com.orvane.todo" / "user-protection.key";
}

}  // namespace orvane::platform
