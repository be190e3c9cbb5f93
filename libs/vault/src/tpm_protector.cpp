/*
 * Wraps an ark with a key held by the platform's TPM provider, unwraps it, and deletes that key.
 * The key's name is derived from the vault and entry ids, so the same context must be given to all
 * three operations. Each of them first asks whether a TPM is available; TpmProbe answers by
 * running the provider query on its own thread and waiting for a limited time. Raw status codes
 * are sorted into a few classes, which map_status turns into a ProtectorError that depends on the
 * step that failed.
 */
#include "orvane/vault/tpm_protector.hpp"


#include <cstring>
#include <thread>

#include "orvane/base/unicode.hpp"
#include "orvane/platform/protector_status.hpp"

namespace orvane::vault {

namespace st = platform::status;
using platform::OaepHash;

namespace {

enum class Step { open_key, create_key, encrypt, decrypt, remove };

// The same class can mean different things at different steps. An unrecognised status becomes
// unavailable when opening a key but not_accepted when decrypting, and a cancellation while
// encrypting is reported as unavailable.
ProtectorError map_status(Step step, std::uint32_t s) {
    TpmStatusClass c = tpm_status_class(s);
    switch (step) {
        case Step::open_key:
        case Step::remove:
            if (c == TpmStatusClass::key_gone) return ProtectorError::key_gone();
            if (c == TpmStatusClass::cancelled) return ProtectorError::not_accepted();
            return ProtectorError::unavailable();
        case Step::create_key:
            return c == TpmStatusClass::cancelled ? ProtectorError::not_accepted() : ProtectorError::unavailable();
        case Step::encrypt:
            return c == TpmStatusClass::key_gone ? ProtectorError::key_gone() : ProtectorError::unavailable();
        case Step::decrypt:
            if (c == TpmStatusClass::key_gone) return ProtectorError::key_gone();
            if (c == TpmStatusClass::unavailable) return ProtectorError::unavailable();
            return ProtectorError::not_accepted();
    }
    return ProtectorError::unavailable();
}

Result<std::unique_ptr<platform::TpmKey>, ProtectorError> open_tpm_key(platform::TpmProvider& provider,
                                                                       std::string_view name) {
    auto key = provider.open_key(name);
    if (!key) return std::unexpected(map_status(Step::open_key, key.error()));
    return std::move(*key);
}

// The 2048-bit length fixes the ciphertext at 2048 / 8 = 256 bytes, a size that wrap and unwrap
// both check. Changing it here means changing those checks too.
std::vector<platform::TpmKeyProperty> key_properties() {
    return {{"Length", 2048}, {"Key Usage", 1}, {"PCP_KEY_USAGE_POLICY", 2}, {"Export Policy", 0}};
}

}  // namespace

// The masks match families of codes. For example, 0x8028018B keeps 0x80280080 under the first mask
// and its low six bits are 0x0B, so it is key_gone. The order matters: 0x8028098B also fits the
// 0x900 range tested further down, but is caught here first.
TpmStatusClass tpm_status_class(std::uint32_t s) {
    if (s == st::NTE_NO_KEY || s == st::NTE_NOT_FOUND || s == st::NTE_BAD_KEYSET || s == 0x8029040E ||
        ((s & 0xFFFFF080u) == 0x80280080u && ((s & 0x3F) == 0x0B || (s & 0x3F) == 0x1F)))
        return TpmStatusClass::key_gone;
    if (s == st::NTE_BAD_PROVIDER || s == st::NTE_PROV_TYPE_NOT_DEF || s == st::NTE_PROV_DLL_NOT_FOUND ||
        s == st::NTE_DEVICE_NOT_READY || s == st::NTE_DEVICE_NOT_FOUND || s == st::TPM_E_PCP_DEVICE_NOT_READY ||
        (s & 0xFFFFF000u) == 0x80284000u)
        return TpmStatusClass::unavailable;
    if ((s & 0xFFFFF000u) == 0x80280000u && ((s & 0xF00) == 0x900 || ((s & 0xFFF) >= 6 && (s & 0xFFF) <= 8)))
        return TpmStatusClass::unavailable;
    if (s == st::NTE_USER_CANCELLED) return TpmStatusClass::cancelled;
    return TpmStatusClass::other;
}

// The name is the only link between a vault entry and its key, so a changed format would leave
// existing keys unfound. Ids containing a NUL are refused, because a name read as a NUL-terminated
// string would end there and different entries could share one key.
Result<std::string, ProtectorError> tpm_key_name(const ProtectorContext& ctx) {
    TRY(protector_context(ctx, ProtectorKind(ProtectorKind::Tag::tpm)));
    if (ctx.vault_id.find('\0') != std::string::npos || ctx.entry_id.find('\0') != std::string::npos)
        return std::unexpected(ProtectorError::damaged());
    return "Orvane-" + ctx.vault_id + "-" + ctx.entry_id;
}

// The layout is a byte of 1, a byte naming the OAEP hash (1 for SHA-256, 2 for SHA-1), then the
// ciphertext. With 256 bytes of ciphertext this gives the 258 bytes that unwrap insists on.
Bytes encode_tpm_wrap(OaepHash hash, ByteView ciphertext) {
    Bytes out{1, static_cast<std::uint8_t>(hash == OaepHash::sha256 ? 1 : 2)};
    out.insert(out.end(), ciphertext.begin(), ciphertext.end());
    return out;
}

// Reads little-endian pairs up to the first zero unit and ignores an odd last byte. For example,
// 54 00 50 00 4D 00 00 00 gives "TPM".
std::string decode_utf16_text(ByteView bytes) {
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto u = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (u == 0) break;
        units.push_back(u);
    }
    return base::utf16_to_utf8(units);
}

std::optional<std::string> probe_tpm_provider(platform::TpmKeyStorage& storage, std::string_view provider_name) {
    auto provider = storage.open_provider(provider_name);
    if (!provider) return std::nullopt;
    auto raw = (*provider)->platform_type();
    if (!raw) return std::nullopt;
    std::string text = decode_utf16_text(*raw);
    // Opening the provider is not enough: its platform type must also mention "TPM".
    if (text.find("TPM") == std::string::npos) return std::nullopt;
    return text;
}

std::optional<std::shared_future<bool>> TpmProbe::start(std::string provider) {
    auto promise = std::make_shared<std::promise<bool>>();
    std::shared_future<bool> answer = promise->get_future().share();
    // The lambda holds its own copies and not this, so a probe that outlasts the wait does not
    // reach back into the TpmProbe. Once start returns, the thread's copy of the promise is the
    // one left, and dropping it without a value wakes the waiter with a future_error.
    const bool started = threads_.start("orvane-tpm-probe", [storage = storage_, promise, provider = std::move(provider)] {
        bool found = probe_tpm_provider(*storage, provider).has_value();
        promise->set_value(found);
    });
    if (!started) return std::nullopt;
    return answer;
}

// The answered flag separates a timeout from a real no, since both return false.
bool TpmProbe::wait_for(std::shared_future<bool>& answer, bool& answered) {
    answered = false;
    if (answer.wait_for(wait_) != std::future_status::ready) return false;
    answered = true;
    try {
        return answer.get();
    } catch (const std::future_error&) {
        return false;  // the probe went away without an answer
    }
}

// Only a yes for the platform provider is remembered; after a no, the next call probes again. The
// mutex is held during the wait, so concurrent callers queue up and share one probe instead of
// starting several. Other providers get a fresh probe on each call.
bool TpmProbe::is_available(std::string_view provider) {
    if (provider != kPlatformCryptoProvider) {
        auto answer = start(std::string(provider));
        if (!answer) return false;
        bool answered;
        return wait_for(*answer, answered);
    }
    if (available_.load(std::memory_order_acquire)) return true;
    std::lock_guard lock(mutex_);
    if (available_.load(std::memory_order_acquire)) return true;
    std::optional<std::shared_future<bool>> answer = std::move(pending_);
    // Moving from an optional leaves it engaged, so without this reset the next call would find an
    // emptied future here and wait on it.
    pending_.reset();
    if (!answer) answer = start(std::string(provider));
    if (!answer) return false;
    bool answered;
    bool yes = wait_for(*answer, answered);
    if (!answered) {
        pending_ = std::move(answer);  // the next call waits on the same probe
        return false;
    }
    if (yes) available_.store(true, std::memory_order_release);
    return yes;
}

Result<std::unique_ptr<platform::TpmProvider>, ProtectorError> TpmProtector::open_provider() {
    auto provider = storage_->open_provider(provider_);
    if (!provider) return std::unexpected(ProtectorError::unavailable());
    return std::move(*provider);
}

Result<Bytes, ProtectorError> TpmProtector::wrap(const Key& ark, const ProtectorContext& ctx) {
    std::string name = TRY(tpm_key_name(ctx));
    if (!is_available()) return std::unexpected(ProtectorError::unavailable());
    auto provider = TRY(open_provider());
    std::unique_ptr<platform::TpmKey> key;
    // An existing key is reused, and a new one is made only when the status says the key is gone.
    // Other failures stop here, so a temporary fault does not lead to a second key.
    if (auto opened = provider->open_key(name); opened) {
        key = std::move(*opened);
    } else if (tpm_status_class(opened.error()) == TpmStatusClass::key_gone) {
        auto props = key_properties();
        // Another caller may create the key after the open above failed. That shows up as
        // NTE_EXISTS, and the key is then opened like any existing one.
        auto created = provider->create_key(name, props);
        if (created) key = std::move(*created);
        else if (created.error() == st::NTE_EXISTS) key = TRY(open_tpm_key(*provider, name));
        else return std::unexpected(map_status(Step::create_key, created.error()));
    } else {
        return std::unexpected(map_status(Step::open_key, opened.error()));
    }
    // SHA-256 is tried first and SHA-1 is the fallback. Each ciphertext is decrypted again before
    // it is accepted, so a wrap is returned only if this key has already given the ark back. A
    // lost key or device ends the loop, as the other hash would not help.
    for (OaepHash hash : {OaepHash::sha256, OaepHash::sha1}) {
        auto ct = key->encrypt(ark.view(), hash);
        if (!ct) {
            auto c = tpm_status_class(ct.error());
            if (c == TpmStatusClass::key_gone || c == TpmStatusClass::unavailable)
                return std::unexpected(map_status(Step::encrypt, ct.error()));
            continue;
        }
        auto back = key->decrypt(*ct, hash);
        if (!back) {
            auto c = tpm_status_class(back.error());
            if (c == TpmStatusClass::key_gone || c == TpmStatusClass::unavailable)
                return std::unexpected(map_status(Step::encrypt, back.error()));
            continue;
        }
        bool same = ct->size() == 256 && back->size() == 32 && ct_equal(back->span(), ark.view());
        back->wipe();
        if (same) return encode_tpm_wrap(hash, *ct);
    }
    return std::unexpected(ProtectorError::unavailable());
}

Result<Key, ProtectorError> TpmProtector::unwrap(ByteView wrap, const ProtectorContext& ctx) {
    std::string name = TRY(tpm_key_name(ctx));
    // The shape is checked before the TPM is used, so a malformed wrap is reported as damaged even
    // on a machine without one. 258 is the two header bytes plus 256 of ciphertext.
    if (wrap.size() != 258 || wrap[0] != 1 || (wrap[1] != 1 && wrap[1] != 2))
        return std::unexpected(ProtectorError::damaged());
    if (!is_available()) return std::unexpected(ProtectorError::unavailable());
    auto provider = TRY(open_provider());
    auto key = TRY(open_tpm_key(*provider, name));
    auto plain = key->decrypt(wrap.subspan(2), wrap[1] == 1 ? OaepHash::sha256 : OaepHash::sha1);
    if (!plain) return std::unexpected(map_status(Step::decrypt, plain.error()));
    if (plain->size() != 32) {
        plain->wipe();
        return std::unexpected(ProtectorError::damaged());
    }
    auto ark = key_from_slice(plain->mutable_span());
    // Wiped before the result is looked at, so the plaintext is cleared on the failing path as
    // well.
    plain->wipe();
    if (!ark) return std::unexpected(ProtectorError::damaged());
    return std::move(*ark);
}

Result<void, ProtectorError> TpmProtector::delete_key(const ProtectorContext& ctx) {
    std::string name = TRY(tpm_key_name(ctx));
    if (!is_available()) return std::unexpected(ProtectorError::unavailable());
    auto provider = TRY(open_provider());
    auto key = provider->open_key(name);
    if (!key) {
        // A key that is already gone counts as deleted, so the call can be repeated.
        if (tpm_status_class(key.error()) == TpmStatusClass::key_gone) return {};
        return std::unexpected(map_status(Step::open_key, key.error()));
    }
    std::uint32_t s = provider->delete_key(std::move(*key));
    if (s != st::OK) return std::unexpected(map_status(Step::remove, s));
    return {};
}

}  // namespace orvane::vault
