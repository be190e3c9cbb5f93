/*
 * Manages the account's sharing identity, whose private half is stored on the server wrapped under
 * the vault's key and whose public half is published for other members. Callers take a slot from
 * the holder, fill it with fetch_account_identity, publish from it and put it back under the
 * generation they read first. Rows are inserted once and then read back, so the computers of one
 * account settle on whichever identity arrived first. This computer also keeps the wrapped copy,
 * and gives it back when the server has lost its own. The holder further remembers, under one
 * mutex, what was delivered, told and recently looked at.
 */
#include "orvane/sync/share_pass/account_identity.hpp"

#include <algorithm>
#include <chrono>

#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/cycle/server_restored.hpp"
#include "orvane/vault/crypto.hpp"

namespace orvane::sync {
namespace {

constexpr std::string_view kSecretsPath = "/rest/v1/orvane_identity_secrets";
constexpr std::string_view kIdentitiesPath = "/rest/v1/orvane_identities";
constexpr std::string_view kCertsPath = "/rest/v1/orvane_device_certs";
// A row that already exists is left as it is and the request still succeeds, so a successful post
// doesn't prove that this computer's row was taken. Callers that must know read it back.
constexpr std::string_view kInsertOnce = "resolution=ignore-duplicates,return=minimal";
// This computer's copy of the account's wrapped identity: a server restored
// from a copy older than the identity has none, and the people the account
// shares with hold its public half.
constexpr std::string_view kHeldIdentitySecret = "share-identity";

SyncError local(SyncLocalError::Kind kind, std::string text) { return SyncError::keys({kind, std::move(text)}); }

// Returns a view into the argument, valid no longer than the text itself; text of blanks alone
// gives an empty view.
std::string_view trimmed(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

struct SecretRow {
    std::int64_t generation = 0;
    std::string wrapped;
};

// The first row of the answer, none for no row.
std::expected<std::optional<SecretRow>, SyncError> read_secret_rows(const nlohmann::json& answer) {
    auto rows = expect_rows(answer);
    if (!rows) return std::unexpected(SyncError::transport(rows.error()));
    // No row is a normal answer: the account has no identity on the server yet.
    if ((*rows)->empty()) return std::optional<SecretRow>{};
    const auto& row = (*rows)->front();
    auto bad = [](std::string_view field) {
        return std::unexpected(SyncError::transport(malformed("identity secret row: bad or missing `" +
                                                              std::string(field) + "`")));
    };
    if (!row.is_object()) return bad("user_id");
    auto user = row.find("user_id");
    if (user == row.end() || !user->is_string()) return bad("user_id");
    auto gen = row.find("generation");
    // Negative generations are refused here, because open_wrapped later casts the number to
    // unsigned.
    if (gen == row.end() || !gen->is_number_integer() || gen->get<std::int64_t>() < 0) return bad("generation");
    auto wrapped = row.find("wrapped");
    if (wrapped == row.end() || !wrapped->is_string()) return bad("wrapped");
    return std::optional<SecretRow>(SecretRow{gen->get<std::int64_t>(), wrapped->get<std::string>()});
}

// The private keys stay wrapped in this copy; opening it takes the vault's key, just as for the
// server's row.
struct HeldIdentity {
    std::string user_id;
    std::int64_t generation = 0;
    std::string wrapped;
    std::optional<std::string> display_name;
};

// The copy this computer keeps of the account's identity; none for another
// account's or for a copy that doesn't read.
std::expected<std::optional<HeldIdentity>, SyncError> read_held(const ShareSession& s) {
    auto stored = s.db.get_secret(kHeldIdentitySecret);
    if (!stored) return std::unexpected(SyncError(stored.error()));
    if (!*stored) return std::optional<HeldIdentity>{};
    // Parses without exceptions: broken text gives a discarded value, which isn't an object and so
    // counts as no copy.
    auto value = nlohmann::json::parse(
        std::string_view(reinterpret_cast<const char*>((*stored)->data()), (*stored)->size()), nullptr, false);
    if (!value.is_object()) return std::optional<HeldIdentity>{};
    auto user = value.find("user_id");
    auto gen = value.find("generation");
    auto wrapped = value.find("wrapped");
    auto name = value.find("display_name");
    // A copy of another account is treated as none, and the next keep_held overwrites it, as there
    // is one entry for all accounts.
    if (user == value.end() || !user->is_string() || *user != s.user_id || gen == value.end() ||
        !gen->is_number_integer() || gen->get<std::int64_t>() < 0 || wrapped == value.end() || !wrapped->is_string())
        return std::optional<HeldIdentity>{};
    HeldIdentity held{s.user_id, gen->get<std::int64_t>(), wrapped->get<std::string>(), std::nullopt};
    if (name != value.end() && name->is_string()) held.display_name = name->get<std::string>();
    return std::optional<HeldIdentity>(std::move(held));
}

// Replaces the whole entry. A missing name is written as null, which read_held reads as no name.
std::expected<void, SyncError> keep_held(const ShareSession& s, const HeldIdentity& held) {
    nlohmann::json value = {{"user_id", held.user_id},
                            {"generation", held.generation},
                            {"wrapped", held.wrapped},
                            {"display_name", nullptr}};
    if (held.display_name) value["display_name"] = *held.display_name;
    const std::string text = value.dump();
    auto kept = s.db.put_secret(kHeldIdentitySecret,
                                std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!kept) return std::unexpected(SyncError(kept.error()));
    return {};
}

std::expected<void, SyncError> post(const ShareSession& s, std::string_view path, nlohmann::json body) {
    BackendRequest request{.method = "POST", .path = std::string(path), .bearer = s.token, .body = std::move(body),
                           .prefer = kInsertOnce};
    if (auto sent = s.transport->send_backend_request(request); !sent)
        return std::unexpected(SyncError::transport(std::move(sent).error()));
    return {};
}

// Three answers are possible: no value when there is no row, an empty identity when the row
// doesn't read, and the parsed identity otherwise. The empty one lets callers see a mismatch where
// they would otherwise take the row for missing and publish again.
std::expected<std::optional<vault::PublicIdentity>, SyncError> fetch_published(const ShareSession& s) {
    ShareTables tables(*s.transport);
    auto row = tables.fetch_identities(*s.token, s.user_id);
    if (!row) return std::unexpected(SyncError::transport(std::move(row).error()));
    if (!*row) return std::optional<vault::PublicIdentity>{};
    auto part = [](const std::string& text) { return vault::base64_decode(trimmed(text)); };
    auto x = part((*row)->x25519_pub);
    auto ed = part((*row)->ed25519_pub);
    auto kem = part((*row)->mlkem_pub);
    // A published row that does not read is no identity of this secret either.
    if (!x || !ed || !kem) return std::optional<vault::PublicIdentity>(vault::PublicIdentity{});
    auto id = vault::public_identity_from_parts(*x, *ed, *kem);
    if (!id) return std::optional<vault::PublicIdentity>(vault::PublicIdentity{});
    return std::optional<vault::PublicIdentity>(*id);
}

nlohmann::json identity_row(const ShareSession& s, const vault::PublicIdentity& id,
                            const std::optional<std::string>& display_name) {
    nlohmann::json row = {{"user_id", s.user_id},
                          {"generation", 1},
                          {"x25519_pub", vault::base64_encode(id.x25519_pub)},
                          {"ed25519_pub", vault::base64_encode(id.ed25519_pub)},
                          {"mlkem_pub", vault::base64_encode(id.mlkem_pub)},
                          {"display_name", nullptr}};
    if (display_name) row["display_name"] = *display_name;
    return row;
}

// Posts only the wrapped secret; the fresh keys are dropped on return. The caller must read the
// row back, as another computer's secret may have got there first.
std::expected<void, SyncError> create_identity(const ShareSession& s) {
    auto made = vault::generate_identity();
    if (!made) return std::unexpected(local(SyncLocalError::Kind::KeyNotMade, made.error().text()));
    std::optional<vault::Result<vault::SealedBlob, vault::CryptoError>> wrapped;
    // The wrap is made with the user id and generation 1, the same values the row states, since
    // open_wrapped passes them in again to unwrap it. False from with_ark is reported as a locked
    // vault, and the result is looked at only after that.
    if (!s.keys->ark().with_ark([&](const vault::Key& ark) { wrapped = vault::wrap_identity_keys(ark, s.user_id, 1, *made); }))
        return std::unexpected(local(SyncLocalError::Kind::Locked, {}));
    if (!*wrapped) return std::unexpected(local(SyncLocalError::Kind::Unreadable, wrapped->error().text()));
    return post(s, kSecretsPath,
                {{"user_id", s.user_id},
                 {"generation", 1},
                 {"wrapped", vault::base64_encode(vault::sealed_blob_to_bytes(**wrapped))}});
}

// The published half must be the stored secret's. It is posted only from
// here, after the secret was read back from the backend, so a computer that
// lost the race for the secret never publishes the identity it made.
std::expected<void, SyncError> check_published(const ShareSession& s, const vault::PublicIdentity& mine,
                                               const std::optional<std::string>& display_name,
                                               const base::Logger& log) {
    auto published = fetch_published(s);
    if (!published) return std::unexpected(std::move(published).error());
    if (!*published) {
        auto held = read_held(s);
        if (!held) return std::unexpected(std::move(held).error());
        // The caller's name goes first, then the one kept on this computer, and with neither the
        // row has no name.
        const auto name = display_name ? display_name : *held ? (*held)->display_name : std::nullopt;
        if (auto sent = post(s, kIdentitiesPath, identity_row(s, mine, name)); !sent) return sent;
        // Kept to publish the same name again should a restored server lack the row.
        if (*held && name != (*held)->display_name) {
            (*held)->display_name = name;
            if (auto kept = keep_held(s, **held); !kept) return kept;
        }
        // The post succeeds even when another row was there first, so the row is read again and
        // compared like any other.
        published = fetch_published(s);
        if (!published) return std::unexpected(std::move(published).error());
        if (!*published)
            return std::unexpected(SyncError::transport(malformed("the identity just put isn't there")));
    }
    // Fails rather than overwriting: members would seal to the published keys, and the stored
    // secret couldn't open what they send.
    if (**published != mine) {
        log.error("the account's published identity doesn't match its stored secret");
        return std::unexpected(SyncError{SyncError::Kind::KeyMismatch,
                                         std::string("the account's published identity doesn't match its stored secret")});
    }
    return {};
}

}  // namespace

// Hands out a copy of the cached identity, so the network work that follows runs without the
// cache's lock. With nothing cached the slot is empty and fetch_account_identity fills it.
AccountIdentitySlot AccountIdentityHolder::take() {
    auto copy = cache_.take_copy();
    AccountIdentitySlot slot;
    if (copy.contents.user_id && copy.contents.identity) {
        slot.user_id = *copy.contents.user_id;
        slot.identity = std::move(copy.contents.identity);
    }
    std::lock_guard lock(mutex_);
    // The certificate counts as published only for the same user and the same cache generation;
    // after a reset it is sent again.
    slot.certificate_published = certified_ && certified_->user_id == slot.user_id && !slot.user_id.empty() &&
                                 certified_->generation == copy.generation;
    if (slot.certificate_published) slot.certified_device = certified_->device_id;
    return slot;
}

// Drops the slot if it has no identity, or if the cache was reset since the caller read the
// generation; otherwise keys from before the reset would come back into the cache.
void AccountIdentityHolder::put_back(AccountIdentitySlot slot, std::uint64_t generation) {
    if (!slot.identity || slot.user_id.empty()) return;
    {
        auto locked = cache_.lock();
        if (locked.generation() != generation) return;
        locked.load_identity(slot.user_id, std::move(*slot.identity));
    }
    std::lock_guard lock(mutex_);
    // A slot without a published certificate leaves the earlier record as it is.
    if (slot.certificate_published) certified_ = Certified{slot.user_id, slot.certified_device, generation};
}

std::optional<vault::PublicIdentity> AccountIdentityHolder::cached_public(std::string_view user_id) {
    auto id = cache_.cached_share_identity(user_id);
    if (!id) return std::nullopt;
    return vault::public_identity_of(*id);
}

bool AccountIdentityHolder::delivered(std::string_view stream_id, std::uint32_t epoch, std::string_view user_id) {
    std::lock_guard lock(mutex_);
    return delivered_.contains(std::tuple(std::string(stream_id), epoch, std::string(user_id)));
}

void AccountIdentityHolder::mark_delivered(std::string stream_id, std::uint32_t epoch, std::string user_id) {
    std::lock_guard lock(mutex_);
    delivered_.emplace(std::move(stream_id), epoch, std::move(user_id));
}

// True only the first time a stream and text come together, so a message can be given once instead
// of in each pass.
bool AccountIdentityHolder::first_told(std::string stream_id, std::string what) {
    std::lock_guard lock(mutex_);
    return told_.emplace(std::move(stream_id), std::move(what)).second;
}

PushSize AccountIdentityHolder::share_push_size() {
    std::lock_guard lock(mutex_);
    return share_push_size_;
}

void AccountIdentityHolder::keep_share_push_size(const PushSize& size) {
    std::lock_guard lock(mutex_);
    share_push_size_ = size;
}

// An empty result means that every stream has to be read. That is so before the first whole read,
// once kQuietFor has passed since it, and after a cache reset.
std::map<std::string, std::int64_t, std::less<>> AccountIdentityHolder::quiet_streams(
    std::chrono::steady_clock::time_point now) {
    // Asked before mutex_ is taken, so the cache is never called with that lock held.
    const auto generation = cache_.generation();
    std::lock_guard lock(mutex_);
    // A clock that went back reads everything again, as does a cache reset (keys read before are gone).
    if (!read_whole_at_ || now < *read_whole_at_ || now - *read_whole_at_ >= kQuietFor ||
        quiet_generation_ != generation)
        return {};
    return quiet_;
}

void AccountIdentityHolder::keep_quiet_streams(const std::map<std::string, std::int64_t, std::less<>>& read,
                                               bool whole, std::chrono::steady_clock::time_point now) {
    const auto generation = cache_.generation();
    std::lock_guard lock(mutex_);
    // A whole read, or the first one after a cache reset, starts the map anew. Other reads only
    // add or update their own streams and leave read_whole_at_ alone, so kQuietFor isn't stretched
    // by partial reads.
    if (whole || quiet_generation_ != generation) {
        quiet_.clear();
        read_whole_at_ = now;
        quiet_generation_ = generation;
    }
    for (const auto& [id, moved] : read) quiet_[id] = moved;
}

// A request that no look has answered yet makes it time at once. Otherwise 900 seconds must pass:
// after a look at 1000, 1899 is too early and 1900 is not.
bool AccountIdentityHolder::time_to_look(std::chrono::steady_clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (looks_asked_ != looks_answered_) return true;
    // A clock that went back waits like a recent look.
    return !last_look_ || (now >= *last_look_ && now - *last_look_ >= std::chrono::seconds(900));
}

// To be read before a look starts and given to looked() at its end.
std::uint64_t AccountIdentityHolder::looks_asked() {
    std::lock_guard lock(mutex_);
    return looks_asked_;
}

// Answers only the requests counted before the look began. If asked is 3 and look_again raises the
// count to 4 meanwhile, 3 is noted as answered and another look is due at once.
void AccountIdentityHolder::looked(std::chrono::steady_clock::time_point now, std::uint64_t asked) {
    std::lock_guard lock(mutex_);
    last_look_ = now;
    // The maximum keeps a slow look that ends late from lowering what a later one has already
    // answered.
    looks_answered_ = std::max(looks_answered_, asked);
}

void AccountIdentityHolder::look_again() {
    std::lock_guard lock(mutex_);
    ++looks_asked_;
}

std::optional<vault::Identity> AccountIdentityHolder::copy_identity(std::string_view user_id) {
    return cache_.cached_share_identity(user_id);
}

namespace {

std::expected<std::optional<SecretRow>, SyncError> fetch_secret(const ShareSession& s) {
    BackendRequest request{.method = "GET", .path = std::string(kSecretsPath) + "?select=user_id,generation,wrapped",
                           .bearer = s.token};
    auto answer = s.transport->send_backend_request(request);
    if (!answer) return std::unexpected(SyncError::transport(std::move(answer).error()));
    return read_secret_rows(*answer);
}

// Opens the wrap with the user id and generation it was made with; a wrong one fails just like a
// wrong key.
std::expected<vault::Identity, SyncError> open_wrapped(const ShareSession& s, std::int64_t generation,
                                                       std::string_view wrapped) {
    auto bytes = vault::base64_decode(trimmed(wrapped));
    if (!bytes) return std::unexpected(SyncError::row("the wrapped identity isn't base64"));
    // Checked apart from the decoding below, so the error can name the actual and the needed size.
    if (bytes->size() < vault::kMinSealedBytes)
        return std::unexpected(local(SyncLocalError::Kind::Unreadable,
                                     "wrapped blob is " + std::to_string(bytes->size()) + " bytes, needs at least " +
                                         std::to_string(vault::kMinSealedBytes)));
    auto blob = vault::sealed_blob_from_bytes(*bytes);
    std::optional<vault::Result<vault::Identity, vault::CryptoError>> opened;
    // A blob that doesn't parse never reaches the vault's key. That case, a locked vault and a
    // failed unwrap all end in the same error below.
    const bool ran = blob && s.keys->ark().with_ark([&](const vault::Key& ark) {
        opened = vault::unwrap_identity_keys(ark, s.user_id, static_cast<std::uint64_t>(generation), *blob);
    });
    if (!ran || !opened || !*opened)
        return std::unexpected(SyncError::row("the account's identity doesn't open with this vault's ARK"));
    return std::move(**opened);
}

// The server lacks the secret this computer holds (a restore): the same
// generation and wrap go back, so that members' pinned keys still match.
std::expected<std::optional<SecretRow>, SyncError> give_back_secret(const ShareSession& s, const HeldIdentity& held) {
    // A copy this vault can't open is nobody's to give back.
    if (auto opened = open_wrapped(s, held.generation, held.wrapped); !opened)
        return std::unexpected(std::move(opened).error());
    // Posts the held generation rather than 1, because the wrap only opens together with the
    // generation it was made under.
    if (auto sent = post(s, kSecretsPath,
                         {{"user_id", s.user_id}, {"generation", held.generation}, {"wrapped", held.wrapped}});
        !sent)
        return std::unexpected(std::move(sent).error());
    // Whatever reached the backend first is the account's.
    auto row = fetch_secret(s);
    if (!row) return std::unexpected(std::move(row).error());
    if (!*row) return std::unexpected(SyncError::transport(malformed("the identity just put isn't there")));
    return row;
}

}  // namespace

// Fills the slot with the identity of the session's account. True means that slot.identity is set;
// false means that neither the server nor this computer has a secret, which is where
// ensure_account_identity makes one.
std::expected<bool, SyncError> fetch_account_identity(const ShareSession& s, AccountIdentitySlot& slot) {
    if (slot.identity && slot.user_id == s.user_id) return true;
    // A slot of another account is emptied, certificate state included, so nothing of that account
    // is used for this one.
    if (slot.user_id != s.user_id) slot = AccountIdentitySlot{.user_id = s.user_id};
    auto row = fetch_secret(s);
    if (!row) return std::unexpected(std::move(row).error());
    auto held = read_held(s);
    if (!held) return std::unexpected(std::move(held).error());
    if (!*row) {
        if (!*held) return false;
        // The row that comes back may be another computer's, so everything below works from it and
        // not from the held copy.
        row = give_back_secret(s, **held);
        // The mark is kept in the database, so the debt outlasts a failure or a restart until
        // settle_account_identity clears it.
        if (!row) return std::unexpected(std::move(row).error());
        // Its public half is owed too, until it has gone out.
        if (auto marked = s.db.set_meta(kIdentityOwedMark, "1"); !marked)
            return std::unexpected(SyncError(marked.error()));
    }
    auto opened = open_wrapped(s, (*row)->generation, (*row)->wrapped);
    if (!opened) return std::unexpected(std::move(opened).error());
    slot.identity = std::move(*opened);
    // Compared and kept trimmed, so stray blanks in the server's text don't cause a new write each
    // time.
    const std::string wrapped(trimmed((*row)->wrapped));
    if (!*held || (*held)->generation != (*row)->generation || (*held)->wrapped != wrapped) {
        HeldIdentity kept{s.user_id, (*row)->generation, wrapped, std::nullopt};
        // The kept name is carried over only within the same generation; a new generation starts
        // without one.
        if (*held && (*held)->generation == (*row)->generation) kept.display_name = (*held)->display_name;
        if (auto stored = keep_held(s, kept); !stored) return std::unexpected(std::move(stored).error());
    }
    return true;
}

// Restores whichever half the server lacks, the secret first and then the public identity. It
// needs a loaded slot. A published identity that differs is only logged and still counts as
// success, whereas check_published fails on it.
std::expected<void, SyncError> give_back_account_identity(const ShareSession& s, AccountIdentitySlot& slot,
                                                          const base::Logger& log) {
    if (!slot.identity || slot.user_id != s.user_id)
        return std::unexpected(SyncError::row("the account's identity isn't loaded"));
    auto row = fetch_secret(s);
    if (!row) return std::unexpected(std::move(row).error());
    auto held = read_held(s);
    if (!held) return std::unexpected(std::move(held).error());
    if (!*row) {
        if (!*held) {
            // Loaded before this computer kept a copy: the same keys, wrapped again.
            std::optional<vault::Result<vault::SealedBlob, vault::CryptoError>> wrapped;
            // Wrapped under generation 1, the same number the new held copy states, so that
            // give_back_secret can open it for its check.
            if (!s.keys->ark().with_ark(
                    [&](const vault::Key& ark) { wrapped = vault::wrap_identity_keys(ark, s.user_id, 1, *slot.identity); }))
                return std::unexpected(local(SyncLocalError::Kind::Locked, {}));
            if (!*wrapped) return std::unexpected(local(SyncLocalError::Kind::Unreadable, wrapped->error().text()));
            *held = HeldIdentity{s.user_id, 1, vault::base64_encode(vault::sealed_blob_to_bytes(**wrapped)), std::nullopt};
        }
        row = give_back_secret(s, **held);
        if (!row) return std::unexpected(std::move(row).error());
        log.info("the account's sharing identity the server lacked was given back");
    }
    // Taken from the loaded slot, not from the row just fetched.
    const auto mine = vault::public_identity_of(*slot.identity);
    auto published = fetch_published(s);
    if (!published) return std::unexpected(std::move(published).error());
    if (!*published) {
        const auto name = *held ? (*held)->display_name : std::nullopt;
        if (auto sent = post(s, kIdentitiesPath, identity_row(s, mine, name)); !sent) return sent;
        log.info("the account's public identity the server lacked was published again");
    } else if (**published != mine) {
        // Another computer gave the server another identity first; members read by what it holds.
        log.error("the account's published identity doesn't match its stored secret");
    }
    return {};
}

// Does nothing unless the mark is set. The mark is cleared only after the identity was given back,
// so a failure leaves the debt for the next call.
std::expected<void, SyncError> settle_account_identity(const ShareSession& s, AccountIdentitySlot& slot,
                                                       const base::Logger& log) {
    auto owed = s.db.get_meta(kIdentityOwedMark);
    if (!owed) return std::unexpected(SyncError(owed.error()));
    if (owed->value_or("") != "1") return {};
    if (auto given = give_back_account_identity(s, slot, log); !given) return given;
    if (auto cleared = s.db.set_meta(kIdentityOwedMark, ""); !cleared) return std::unexpected(SyncError(cleared.error()));
    return {};
}

// Makes sure that the account has an identity, that its public half is published and that this
// computer is certified, then returns the public half. Calling it again is harmless, since each
// step first looks at what is already there.
std::expected<vault::PublicIdentity, SyncError> ensure_account_identity(
    const ShareSession& s, AccountIdentityHolder& holder, const std::optional<std::string>& display_name,
    const base::Logger& log) {
    // Read before take(), so that a cache reset during the network calls makes put_back drop the
    // result.
    const auto generation = holder.generation();
    AccountIdentitySlot slot = holder.take();
    // The steps run in a lambda so that an early return still reaches put_back below.
    auto run = [&]() -> std::expected<vault::PublicIdentity, SyncError> {
        auto loaded = fetch_account_identity(s, slot);
        if (!loaded) return std::unexpected(std::move(loaded).error());
        if (!*loaded) {
            if (auto made = create_identity(s); !made) return std::unexpected(std::move(made).error());
            // Whatever reached the backend first is the account's: read it back.
            loaded = fetch_account_identity(s, slot);
            if (!loaded) return std::unexpected(std::move(loaded).error());
            if (!*loaded) return std::unexpected(SyncError::transport(malformed("the identity just put isn't there")));
        }
        // Comes before check_published, so an identity still owed after a restore goes out with
        // its kept name and the mark is cleared.
        if (auto settled = settle_account_identity(s, slot, log); !settled)
            return std::unexpected(std::move(settled).error());
        const auto mine = vault::public_identity_of(*slot.identity);
        if (auto checked = check_published(s, mine, display_name, log); !checked)
            return std::unexpected(std::move(checked).error());
        // Goes last: members need the published identity to check the certificate it signs.
        if (auto cert = publish_device_certificate(s, slot); !cert) return std::unexpected(std::move(cert).error());
        return mine;
    };
    auto result = run();
    // Also after an error, so a loaded identity needn't be fetched again at the next try.
    holder.put_back(std::move(slot), generation);
    return result;
}

// Has the account's identity sign this computer's public keys and posts the result. The slot must
// be loaded first; with a certificate already noted for this device id there is nothing to do.
std::expected<void, SyncError> publish_device_certificate(const ShareSession& s, AccountIdentitySlot& slot) {
    // A computer that rejoined under a new id certifies that one too: members
    // refuse rows of a device with no certificate.
    if (slot.certificate_published && slot.certified_device == s.device_id) return {};
    if (!slot.identity) return std::unexpected(SyncError::row("the account's identity isn't loaded"));
    auto device = s.keys->load_sync_device_keys(s.db);
    if (!device) return std::unexpected(SyncError::keys(std::move(device).error()));
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    // A system clock before 1970 gives 0 instead of wrapping in the cast. The row below sends this
    // same issued_at, since the signature was made over the certificate that holds it.
    vault::DeviceCertificate cert{s.user_id, s.device_id, vault::public_identity_of(*device),
                                  static_cast<std::uint64_t>(std::max<std::int64_t>(seconds, 0))};
    auto sig = vault::sign_device_certificate(*slot.identity, cert);
    if (!sig) return std::unexpected(local(SyncLocalError::Kind::Unreadable, sig.error().text()));
    auto sent = post(s, kCertsPath,
                     {{"user_id", s.user_id},
                      {"device_id", s.device_id},
                      // New device keys come with a new device id (a rejoin),
                      // so one generation per device is enough.
                      {"generation", 1},
                      {"device_pub", vault::base64_encode(vault::encode_public_identity(cert.device))},
                      {"issued_at", cert.issued_at},
                      {"cert_sig", vault::base64_encode(*sig)}});
    if (!sent) return sent;
    // Set only after the post succeeded, so a failed one is tried again with the next slot. The
    // device id is noted as well, as a rejoin changes it.
    slot.certificate_published = true;
    slot.certified_device = s.device_id;
    return {};
}

}  // namespace orvane::sync
