/*
 * Keeps the account signed in: it hands out access tokens, renews them with the refresh token and
 * calls the backend's functions with them. The session lives in memory, while the refresh token
 * and the renewal key also go to the credential store. A new refresh token stays in memory until a
 * save succeeds, and each request for an access token tries that save again. Four mutexes divide
 * the work: one lets a single renewal run at a time, one orders the store's saves, and two guard
 * the session and the refresh token for short moments.
 */
#include "orvane/sync/session.hpp"

#include <sodium.h>

#include <chrono>

#include "orvane/base/hex.hpp"
#include "orvane/ipc/invoke_error.hpp"
#include "orvane/sync/transport/transport.hpp"

namespace orvane::sync {

namespace {

// Seconds by which a token counts as expired early, so it doesn't run out on the way: one that
// expires at 1000 is handed out up to 939.
constexpr std::uint64_t kFreshMargin = 60;
constexpr std::uint64_t kDefaultLifetime = 3600;

// The pointer leads into the given object and is good only while that object lives unchanged. A
// non-object, a missing key and a value that isn't text all give null.
const std::string* text_member(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

}  // namespace

// A sandbox, no store, a failed read and an empty entry all look the same to the caller: nothing
// stored.
std::optional<base::SecretString> RefreshTokenEntry::read_entry(std::string_view name) const {
    if (sandbox_ || !store_) return std::nullopt;
    auto got = store_->read(name);
    if (!got || !*got || (*got)->empty()) return std::nullopt;
    return std::move(**got);
}

// Unlike reading and removing, which quietly do nothing without a usable store, a write reports
// why it failed, so the caller can keep the secret in memory.
std::expected<void, std::string> RefreshTokenEntry::write_entry(std::string_view name, std::string_view secret) const {
    if (sandbox_) return std::unexpected(ipc::invoke_error_text("SANDBOX_NO_ACCOUNT"));
    if (!store_) return std::unexpected(std::string("no credential store"));
    auto written = store_->write(name, secret);
    if (!written) return std::unexpected(written.error().message);
    return {};
}

void RefreshTokenEntry::remove_entry(std::string_view name) const {
    if (sandbox_ || !store_) return;
    (void)store_->remove(name);
}

std::optional<base::SecretString> RefreshTokenEntry::read() const { return read_entry(kRefreshTokenEntry); }

std::expected<void, std::string> RefreshTokenEntry::write(std::string_view token) const {
    return write_entry(kRefreshTokenEntry, token);
}

void RefreshTokenEntry::remove() const { remove_entry(kRefreshTokenEntry); }

std::optional<base::SecretString> RefreshTokenEntry::read_renewal_key() const { return read_entry(kRenewalKeyEntry); }

std::expected<void, std::string> RefreshTokenEntry::write_renewal_key(std::string_view key) const {
    return write_entry(kRenewalKeyEntry, key);
}

void RefreshTokenEntry::remove_renewal_key() const { remove_entry(kRenewalKeyEntry); }

Session::Session(Backend& backend, RefreshTokenEntry entry, const base::Clock& clock, base::Logger log)
    : backend_(backend), entry_(entry), proofs_(entry.sign_in_proofs()), clock_(clock), log_(std::move(log)) {}

std::uint64_t Session::now() const {
    const auto s = std::chrono::duration_cast<std::chrono::seconds>(clock_.now().time_since_epoch()).count();
    // A clock before 1970 gives 0; a plain cast would wrap to a huge number and make every token
    // look expired.
    return s < 0 ? 0 : static_cast<std::uint64_t>(s);
}

// Hands out a clone, so the caller's token stays usable after the lock is gone and the session is
// replaced.
std::optional<AccessGrant> Session::cached_access_token() const {
    std::lock_guard lock(session_mutex_);
    if (!session_ || !(now() + kFreshMargin < session_->expires_at)) return std::nullopt;
    return AccessGrant{session_->access_token.clone(), session_->user_id};
}

// Returns the cached token while it is fresh, else renews it. Callers get "signed_out", "removed"
// or "offline" as states; an answer without usable tokens gives an error text from store_session
// instead.
std::expected<AccessGrant, std::string> Session::valid_access_token() {
    // Tries again to save a refresh token whose last save failed; with none held it returns at
    // once.
    persist_refresh_token();
    if (auto cached = cached_access_token()) return std::move(*cached);
    std::lock_guard renewal(renewal_mutex_);
    // Checked again because another thread may have renewed while this one waited for the lock;
    // going on would spend a second refresh token for nothing.
    if (auto cached = cached_access_token()) return std::move(*cached);
    auto refresh = held_refresh_token();
    if (!refresh) return std::unexpected(std::string("signed_out"));
    // Must come before the request: the key has to be in the store already if the answer gets
    // lost.
    auto key = renewal_key();
    nlohmann::json body = {{"refresh_token", std::string(refresh->view())}, {"retry_key", std::string(key.view())}};
    auto answer = backend_.backend_request({"POST", "/auth/v1/token?grant_type=refresh_token"}, body);
    // The body's copies go with a wipe too.
    for (const char* member : {"refresh_token", "retry_key"})
        if (auto* t = body[member].get_ptr<std::string*>()) (void)base::SecretString::take(std::move(*t));
    refresh->wipe();
    key.wipe();
    if (!answer) {
        const auto status = answer.error().status.value_or(0);
        // Only the session in memory goes here; the refresh token and the renewal key stay, unlike
        // in the refusal below.
        if (answer.error().message == kComputerRemovedRefusal) {
            clear_session();
            return std::unexpected(std::string("removed"));
        }
        // 408 (timeout) and 429 (too many requests) pass with time, so they don't sign the user
        // out. Neither do server errors, nor a request with no status, which counts as 0; these
        // end as "offline".
        if (status >= 400 && status <= 499 && status != 408 && status != 429) {
            // A refused refresh ends the session too, so nothing shows a
            // signed-in e-mail or user id afterwards.
            clear_session();
            forget_refresh_token();
            return std::unexpected(std::string("signed_out"));
        }
        // Callers read "offline" as a state; why it came stays in the log.
        const auto& e = answer.error();
        log_.warn("the sign-in couldn't be renewed",
                  {{"error", status ? "server " + std::to_string(status) + ": " + e.message
                                    : e.reason.value_or(e.message)}});
        return std::unexpected(std::string("offline"));
    }
    if (auto stored = store_session(*answer); !stored) return std::unexpected(stored.error());
    std::lock_guard lock(session_mutex_);
    // The lock was free after store_session, so the session may have been cleared in between.
    if (!session_) return std::unexpected(std::string("signed_out"));
    return AccessGrant{session_->access_token.clone(), session_->user_id};
}

std::optional<base::SecretString> Session::refresh_after_rejection(std::string_view rejected) {
    {
        std::lock_guard lock(session_mutex_);
        if (!session_) return std::nullopt;
        // Zero fails the freshness check and so forces a renewal. If another thread has already
        // replaced the rejected token, the new one is left alone and used.
        if (session_->access_token.view() == rejected) session_->expires_at = 0;
    }
    auto grant = valid_access_token();
    if (!grant) return std::nullopt;
    // The same token again would only be rejected again, so the caller is told there is none.
    if (grant->access_token.view() == rejected) return std::nullopt;  // the grant wipes itself
    return std::move(grant->access_token);
}

std::expected<nlohmann::json, std::string> Session::call_edge_function(std::string_view name,
                                                                       const nlohmann::json& body) {
    auto grant = valid_access_token();
    if (!grant) return std::unexpected(grant.error());
    const std::string path = "/functions/v1/" + std::string(name);
    auto answer = backend_.backend_request({"POST", path, &grant->access_token}, body);
    // One retry at most. If no fresh token can be had, the first 401 stands and its message is
    // returned.
    if (!answer && answer.error().status == 401) {
        if (auto fresh = refresh_after_rejection(grant->access_token.view()))
            answer = backend_.backend_request({"POST", path, &*fresh}, body);
    }
    if (!answer) return std::unexpected(answer.error().message);
    return std::move(*answer);
}

// Changes nothing unless the answer has both tokens. The session and the refresh token are set in
// memory first and saved afterwards, so a failed save doesn't undo the sign-in.
std::expected<void, std::string> Session::store_session(const nlohmann::json& answer) {
    const std::string* access = text_member(answer, "access_token");
    const std::string* refresh = text_member(answer, "refresh_token");
    if (!access || !refresh) return std::unexpected(ipc::invoke_error_text("ACCOUNT_NO_SESSION"));
    // Stays at the default when expires_in is missing, negative, a fraction or text.
    std::uint64_t lifetime = kDefaultLifetime;
    if (auto it = answer.find("expires_in"); it != answer.end() && (it->is_number_unsigned() ||
                                                                    (it->is_number_integer() && it->get<std::int64_t>() >= 0)))
        lifetime = it->get<std::uint64_t>();
    Held held;
    held.access_token = base::SecretString::copy_of(*access);
    if (auto user = answer.find("user"); user != answer.end() && user->is_object()) {
        if (const auto* id = text_member(*user, "id")) held.user_id = *id;
        if (const auto* email = text_member(*user, "email")) held.email = *email;
    }
    held.expires_at = now() + lifetime;
    // Copied before the move below empties held; the proof at the end still needs it.
    const std::optional<std::string> email = held.email;
    {
        std::lock_guard lock(session_mutex_);
        session_ = std::move(held);  // the previous token wipes itself
    }
    {
        std::lock_guard lock(refresh_token_mutex_);
        held_refresh_ = base::SecretString::copy_of(*refresh);
    }
    persist_refresh_token();
    // Kept past this sign-in's end: it shows the backend that this computer signed in there before.
    if (email && !email->empty())
        if (auto proved = proofs_.write(*email, *refresh); !proved)
            log_.warn("the proof of this sign-in couldn't be saved", {{"error", proved.error()}});
    return {};
}

// Stored before the request goes: a renewal cut off after the backend spent
// the old token is asked again with the same key at the next try, in this
// run or the next, and the backend then answers it instead of taking the
// spent token for a stolen one.
base::SecretString Session::renewal_key() {
    {
        std::lock_guard lock(refresh_token_mutex_);
        if (renewal_key_) return renewal_key_->clone();
    }
    // The store may take seconds (a keyring that does not answer): never under the lock.
    auto stored = entry_.read_renewal_key();
    bool made = false;
    if (!stored) {
        unsigned char raw[32];
        randombytes_buf(raw, sizeof raw);
        // The 32 random bytes become 64 hex characters, and the raw ones are wiped right after.
        stored = base::SecretString::take(base::lower_hex(raw));
        sodium_memzero(raw, sizeof raw);
        made = true;
    }
    {
        std::lock_guard lock(refresh_token_mutex_);
        // Another caller may have set a key during the store read. The first one wins, so that
        // both send the same key.
        if (renewal_key_) return renewal_key_->clone();
        renewal_key_ = stored->clone();
    }
    // A key that can't be saved is still used in this run; only a retry after a restart would lack
    // it.
    if (made)
        if (auto written = entry_.write_renewal_key(stored->view()); !written)
            log_.warn("the renewal key couldn't be saved", {{"error", written.error()}});
    return std::move(*stored);
}

void Session::clear_session() {
    std::lock_guard lock(session_mutex_);
    session_.reset();
}

// Waits for a running save before it removes the entries, so that save can't put the token back
// afterwards. Takes store_mutex_ before refresh_token_mutex_, the same order as
// persist_refresh_token.
void Session::forget_refresh_token() {
    std::lock_guard saving(store_mutex_);
    {
        std::lock_guard lock(refresh_token_mutex_);
        held_refresh_.reset();
        renewal_key_.reset();
    }
    entry_.remove();
    entry_.remove_renewal_key();
}

// The store's calls run under store_mutex_ alone, which readers of the
// session never take: a keyring that does not answer holds up no one but
// the next save, and saves still land in the order they were asked for.
void Session::persist_refresh_token() {
    std::lock_guard saving(store_mutex_);
    std::optional<base::SecretString> token;
    {
        std::lock_guard lock(refresh_token_mutex_);
        // Nothing held means the last token is already saved or was forgotten.
        if (!held_refresh_) return;
        token = held_refresh_->clone();
    }
    auto written = entry_.write(token->view());
    if (written) {
        {
            std::lock_guard lock(refresh_token_mutex_);
            // A newer token that came meanwhile is saved by its own call.
            if (held_refresh_ && held_refresh_->view() == token->view()) held_refresh_.reset();
            // The renewal that brought this token is over.
            renewal_key_.reset();
        }
        // Removed only after the new token is saved: until then the store still holds the old
        // token together with the key it was sent with.
        entry_.remove_renewal_key();
        return;
    }
    log_.warn("the sign-in couldn't be saved; it is kept in memory and saved again later",
              {{"error", written.error()}});
}

// Memory comes first, since a token held there is newer than the stored one, whose replacement
// hasn't been saved yet.
std::optional<base::SecretString> Session::held_refresh_token() const {
    {
        std::lock_guard lock(refresh_token_mutex_);
        if (held_refresh_) return held_refresh_->clone();
    }
    return entry_.read();
}

// Answers as long as a session is held, even when its access token has expired.
std::optional<std::string> Session::session_email() const {
    std::lock_guard lock(session_mutex_);
    if (!session_) return std::nullopt;
    return session_->email;
}

std::optional<std::string> Session::session_user_id() const {
    std::lock_guard lock(session_mutex_);
    if (!session_) return std::nullopt;
    return session_->user_id;
}

}  // namespace orvane::sync
