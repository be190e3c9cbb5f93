// The hardware protector: the ARK wrapped by a per-entry RSA-2048 key kept in
// a TPM-backed key store, with the availability probe (its own thread, waited
// on at most a bounded time, a positive answer for the default provider kept).
// TpmProbe is safe from any thread; protectors run on the caller's thread.
#pragma once

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "orvane/base/threads.hpp"
#include "orvane/platform/tpm.hpp"
#include "orvane/vault/protector.hpp"

namespace orvane::vault {

inline constexpr std::string_view kPlatformCryptoProvider = "Microsoft Platform Crypto Provider";

enum class TpmStatusClass { key_gone, unavailable, cancelled, other };
TpmStatusClass tpm_status_class(std::uint32_t status);

// "Orvane-" + vault id + "-" + entry id.
Result<std::string, ProtectorError> tpm_key_name(const ProtectorContext& ctx);
// [1, hash (1 = SHA-256, 2 = SHA-1), 256 bytes of ciphertext]
Bytes encode_tpm_wrap(platform::OaepHash hash, ByteView ciphertext);
// The platform type text when the provider opens and names a TPM.
std::optional<std::string> probe_tpm_provider(platform::TpmKeyStorage& storage, std::string_view provider);
// UTF-16LE up to the first NUL, unpaired surrogates as U+FFFD.
std::string decode_utf16_text(ByteView bytes);

// The per-process probe state; the application context owns one.
class TpmProbe {
public:
    explicit TpmProbe(std::shared_ptr<platform::TpmKeyStorage> storage,
                      std::chrono::milliseconds wait = std::chrono::seconds(5))
        : storage_(std::move(storage)), wait_(wait) {}

    bool is_available(std::string_view provider);

private:
    std::optional<std::shared_future<bool>> start(std::string provider);
    bool wait_for(std::shared_future<bool>& answer, bool& answered);

    std::shared_ptr<platform::TpmKeyStorage> storage_;
    std::chrono::milliseconds wait_;
    std::mutex mutex_;
    std::atomic<bool> available_{false};
    std::optional<std::shared_future<bool>> pending_;
    // A probe that outlives its wait is joined when the probe goes.
    base::Threads threads_;
};

class TpmProtector final : public Protector {
public:
    TpmProtector(std::shared_ptr<platform::TpmKeyStorage> storage, std::shared_ptr<TpmProbe> probe,
                 std::string provider = std::string(kPlatformCryptoProvider))
        : storage_(std::move(storage)), probe_(std::move(probe)), provider_(std::move(provider)) {}

    ProtectorKind kind() const override { return ProtectorKind(ProtectorKind::Tag::tpm); }
    bool is_available() override { return probe_->is_available(provider_); }
    Result<Bytes, ProtectorError> wrap(const Key& ark, const ProtectorContext& ctx) override;
    Result<Key, ProtectorError> unwrap(ByteView wrap, const ProtectorContext& ctx) override;
    Result<void, ProtectorError> delete_key(const ProtectorContext& ctx) override;

private:
    Result<std::unique_ptr<platform::TpmProvider>, ProtectorError> open_provider();

    std::shared_ptr<platform::TpmKeyStorage> storage_;
    std::shared_ptr<TpmProbe> probe_;
    std::string provider_;
};

}  // namespace orvane::vault
