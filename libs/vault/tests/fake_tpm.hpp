// An in-memory stand-in for a TPM key store whose statuses the test scripts.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "orvane/platform/protector_status.hpp"
#include "orvane/platform/tpm.hpp"

namespace orvane::vault::testing {

// Shared through a shared_ptr by the storage, its providers and their keys, so a test can change
// an answer after handing the storage over. The mutex covers the key map, the created list and the
// probe count. The encrypt and decrypt settings, the type string and the delay are read without
// it, so set them before other threads use the fake.
struct FakeTpmState {
    std::mutex mutex;
    std::map<std::string, std::uint8_t> keys;  // name -> key byte
    std::vector<std::vector<platform::TpmKeyProperty>> created;
    std::optional<std::uint32_t> provider_status;
    std::u16string platform_type = u"TPM 2.0 (fake)";
    std::chrono::milliseconds probe_delay{0};
    int probes = 0;
    // An unset status means the normal behaviour. The encrypt status applies to SHA-256 alone, so
    // encryption with another hash still succeeds while it is set.
    std::optional<std::uint32_t> encrypt_sha256_status, decrypt_status, open_status, delete_status;
    // When set, another creator wins the race: its key (this byte) is stored
    // under the name and our create reports that the key exists.
    std::optional<std::uint8_t> rival_key;
    std::size_t plaintext_length = 0;  // when set, decrypt gives this many bytes
};

// A key handle with a toy cipher: each byte is XORed with the one-byte key. It keeps the shared
// state alive by itself, so it may outlive the provider that made it.
class FakeTpmKey final : public platform::TpmKey {
public:
    FakeTpmKey(std::shared_ptr<FakeTpmState> s, std::uint8_t k) : s_(std::move(s)), k_(k) {}
    base::Result<std::vector<std::uint8_t>, std::uint32_t> encrypt(std::span<const std::uint8_t> data,
                                                                   platform::OaepHash hash) override {
        if (hash == platform::OaepHash::sha256 && s_->encrypt_sha256_status)
            return std::unexpected(*s_->encrypt_sha256_status);
        // Byte 0 tells the hash, byte 1 the data length, and the data starts at byte 2, so at most
        // 254 bytes fit. With key 0x5a and SHA-256, the data 01 02 becomes 01 02 5b 58 and then
        // zeros.
        std::vector<std::uint8_t> ct(256, 0);
        ct[0] = static_cast<std::uint8_t>(hash == platform::OaepHash::sha256 ? 1 : 2);
        ct[1] = static_cast<std::uint8_t>(data.size());
        for (std::size_t i = 0; i < data.size(); ++i) ct[2 + i] = data[i] ^ k_;
        return ct;
    }
    base::Result<base::SecretBuffer, std::uint32_t> decrypt(std::span<const std::uint8_t> data,
                                                            platform::OaepHash hash) override {
        if (s_->decrypt_status) return std::unexpected(*s_->decrypt_status);
        std::uint8_t want = hash == platform::OaepHash::sha256 ? 1 : 2;
        // A wrong size or a different hash gives NTE_BAD_DATA. A wrong key byte isn't noticed
        // here: the call succeeds with other plaintext.
        if (data.size() != 256 || data[0] != want) return std::unexpected(platform::status::NTE_BAD_DATA);
        std::size_t n = s_->plaintext_length ? s_->plaintext_length : data[1];
        base::SecretBuffer out(n);
        // The 254 limit keeps the read inside the 256-byte blob when the scripted length is
        // larger. A scripted length beyond the real data decrypts zero padding, which yields the
        // key byte itself.
        for (std::size_t i = 0; i < n && i < 254; ++i) out.data()[i] = data[2 + i] ^ k_;
        return out;
    }
    std::shared_ptr<FakeTpmState> s_;
    std::uint8_t k_;
};

class FakeTpmProvider final : public platform::TpmProvider {
public:
    explicit FakeTpmProvider(std::shared_ptr<FakeTpmState> s) : s_(std::move(s)) {}
    base::Result<std::vector<std::uint8_t>, std::uint32_t> platform_type() override {
        // Sleeps without holding the mutex, so a slow probe doesn't block other threads that open
        // or create keys.
        std::this_thread::sleep_for(s_->probe_delay);
        std::vector<std::uint8_t> out;
        // Writes UTF-16 with the low byte first, so 'T' becomes 54 00, and ends with a two-byte
        // zero terminator.
        for (char16_t c : s_->platform_type) {
            out.push_back(static_cast<std::uint8_t>(c & 0xff));
            out.push_back(static_cast<std::uint8_t>(c >> 8));
        }
        out.push_back(0);
        out.push_back(0);
        return out;
    }
    base::Result<std::unique_ptr<platform::TpmKey>, std::uint32_t> open_key(std::string_view name) override {
        std::lock_guard l(s_->mutex);
        if (s_->open_status) return std::unexpected(*s_->open_status);
        auto it = s_->keys.find(std::string(name));
        if (it == s_->keys.end()) return std::unexpected(platform::status::NTE_BAD_KEYSET);
        return std::make_unique<FakeTpmKey>(s_, it->second);
    }
    base::Result<std::unique_ptr<platform::TpmKey>, std::uint32_t> create_key(
        std::string_view name, std::span<const platform::TpmKeyProperty> props) override {
        std::lock_guard l(s_->mutex);
        // Recorded before the rival check, so an attempt that loses the race still shows which
        // properties were asked for.
        s_->created.emplace_back(props.begin(), props.end());
        if (s_->rival_key) {
            // The rival's key is in the map before NTE_EXISTS is returned, so a following open_key
            // finds it. emplace leaves a key already under that name as it is.
            s_->keys.emplace(std::string(name), *s_->rival_key);
            return std::unexpected(platform::status::NTE_EXISTS);
        }
        // The size is read before the insertion: the first key gets 0x5a and a second one 0x5b, so
        // their ciphertexts differ.
        auto k = static_cast<std::uint8_t>(0x5a + s_->keys.size());
        s_->keys[std::string(name)] = k;
        return std::make_unique<FakeTpmKey>(s_, k);
    }
    // Takes over the handle, which is destroyed on return even when a scripted status makes the
    // deletion fail and the key stays in the map.
    std::uint32_t delete_key(std::unique_ptr<platform::TpmKey> key) override {
        std::lock_guard l(s_->mutex);
        if (s_->delete_status) return *s_->delete_status;
        // The handle must come from this fake for the cast to hold. It knows its key byte but not
        // its name, so the map is searched by value.
        auto* fk = static_cast<FakeTpmKey*>(key.get());
        for (auto it = s_->keys.begin(); it != s_->keys.end(); ++it)
            if (it->second == fk->k_) {
                s_->keys.erase(it);
                break;
            }
        return platform::status::OK;
    }
    std::shared_ptr<FakeTpmState> s_;
};

class FakeTpmStorage final : public platform::TpmKeyStorage {
public:
    std::shared_ptr<FakeTpmState> state = std::make_shared<FakeTpmState>();
    base::Result<std::unique_ptr<platform::TpmProvider>, std::uint32_t> open_provider(std::string_view) override {
        {
            std::lock_guard l(state->mutex);
            // Counted before the scripted status is checked, so failed opens count as probes as
            // well.
            ++state->probes;
            if (state->provider_status) return std::unexpected(*state->provider_status);
        }
        return std::make_unique<FakeTpmProvider>(state);
    }
};

}  // namespace orvane::vault::testing
