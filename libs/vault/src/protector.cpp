/*
 * Adds, removes and opens the entries of a vault file, each of which holds the vault's key wrapped
 * by some protector. add_protector wraps the key, proves that the wrap opens and only then appends
 * an entry, while unlock_with_protectors matches the given protectors to entries by kind and tries
 * them until one opens. Both build the context from the vault id, entry id and file version, so
 * these must be the same at unwrap as they were at wrap. When nothing opens, the rank of the
 * errors decides which one is reported.
 */
#include "orvane/vault/protector.hpp"

#include <algorithm>
#include <limits>

#include "orvane/vault/data_key.hpp"

namespace orvane::vault {

// Unwrap becomes NotAccepted, the answer a wrong key or code should get, and MalformedKey becomes
// Damaged. The other kinds say nothing about the key itself and become Unavailable, as does a
// value outside the enum through the last return.
ProtectorError ProtectorError::from_crypto(const CryptoError& e) {
    switch (e.kind) {
        case CryptoError::Kind::Rng: return unavailable();
        case CryptoError::Kind::Unwrap: return not_accepted();
        case CryptoError::Kind::MalformedKey: return damaged();
        case CryptoError::Kind::Encryption: return unavailable();
        case CryptoError::Kind::Derivation: return unavailable();
    }
    return unavailable();
}

std::string ProtectorError::text() const {
    switch (kind) {
        case Kind::Unavailable: return "This way of unlocking isn't available on this PC";
        case Kind::KeyGone: return "The key that unlocks this vault on this PC is gone";
        case Kind::NotAccepted: return "The key or code was not accepted";
        case Kind::Damaged: return "The stored key data is damaged";
    }
    return {};
}

std::string_view protector_error_kind_name(ProtectorError::Kind k) {
    switch (k) {
        case ProtectorError::Kind::Unavailable: return "Unavailable";
        case ProtectorError::Kind::KeyGone: return "KeyGone";
        case ProtectorError::Kind::NotAccepted: return "NotAccepted";
        case ProtectorError::Kind::Damaged: return "Damaged";
    }
    return "Unavailable";
}

// The joined fields tie a wrap to its place. RecoveryProtector authenticates this text along with
// the key, so a wrap copied to another entry or vault doesn't open. Changing the field order or a
// kind's text would make existing wraps unreadable.
Result<std::string, ProtectorError> protector_context(const ProtectorContext& ctx, const ProtectorKind& kind) {
    std::string version = std::to_string(ctx.version);
    auto text = join_context_fields({ctx.vault_id, ctx.entry_id, kind.text(), version});
    if (!text) return std::unexpected(ProtectorError::from_crypto(text.error()));
    return std::move(*text);
}

// The file is changed only by the final push_back, so every failure before it leaves the file as
// it was. The id is drawn before wrapping because it is part of the context.
Result<base::Uuid, ProtectorError> add_protector(VaultFile& file, const Key& ark, Protector& protector,
                                                 Instant now, RandomSource& rng) {
    if (!protector.is_available()) return std::unexpected(ProtectorError::unavailable());
    auto id = random_uuid(rng);
    if (!id) return std::unexpected(ProtectorError::from_crypto(id.error()));
    // The context holds a 32-bit version. A plain cast would turn 4294967297 into 1 and bind the
    // wrap to the wrong number, so larger versions are refused.
    if (file.version > std::numeric_limits<std::uint32_t>::max())
        return std::unexpected(ProtectorError::damaged());
    ProtectorContext ctx{file.vault_id.to_string(), id->to_string(), static_cast<std::uint32_t>(file.version)};
    Bytes wrap = TRY(protector.wrap(ark, ctx));
    {
        // The new wrap is opened again before it is stored. Otherwise an entry that can't give the
        // key back would be noticed only when it was needed to unlock. The second copy of the key
        // is cleared before either outcome.
        Key back = TRY(protector.unwrap(wrap, ctx));
        bool same = ct_equal(back.view(), ark.view());
        back.clear();
        if (!same) return std::unexpected(ProtectorError::damaged());
    }
    ProtectorEntry entry;
    entry.id = *id;
    entry.kind = protector.kind();
    entry.created_at = now;
    entry.wrap = std::move(wrap);
    entry.meta = protector.meta();
    file.protectors.push_back(std::move(entry));
    return *id;
}

// On success, attempts still lists the entries that failed before the one that opened. An entry
// whose kind matches none of the given protectors leaves no attempt.
UnlockResult unlock_with_protectors(const VaultFile& file, std::span<Protector* const> protectors) {
    UnlockResult result;
    struct Given {
        Protector* p;
        ProtectorKind kind;
        bool available;
    };
    std::vector<Given> given;
    for (Protector* p : protectors) {
        // Kind and availability are asked once for each protector and reused below, so a device
        // that comes or goes midway can't lead to mixed conclusions.
        ProtectorKind k = p->kind();
        bool available = p->is_available();
        given.push_back({p, std::move(k), available});
    }
    bool any_available = std::any_of(given.begin(), given.end(), [](const Given& g) { return g.available; });
    if (file.protectors.empty()) {
        // With no entries there is nothing to try. If a protector is usable, what is missing is
        // its key, not the means to unlock.
        result.outcome = std::unexpected(any_available ? ProtectorError::key_gone() : ProtectorError::unavailable());
        return result;
    }
    std::vector<const ProtectorEntry*> order;
    for (const auto& e : file.protectors) order.push_back(&e);
    // Entries are tried by kind index, and the stable sort keeps those of one kind in file order,
    // so the sequence is fixed for a given file. Pointers are sorted because the file itself is
    // const.
    std::stable_sort(order.begin(), order.end(),
                     [](const ProtectorEntry* a, const ProtectorEntry* b) { return a->kind.index() < b->kind.index(); });

    const bool version_fits = file.version <= std::numeric_limits<std::uint32_t>::max();
    for (const ProtectorEntry* entry : order) {
        std::optional<ProtectorError> worst;
        // Several given protectors may share the entry's kind. The entry then reports the highest
        // ranked of their errors, and the first of them on a tie.
        auto note = [&](ProtectorError e) {
            if (!worst || e.rank() > worst->rank()) worst = e;
        };
        for (const Given& g : given) {
            if (!(g.kind == entry->kind)) continue;
            if (!g.available) {
                note(ProtectorError::unavailable());
                continue;
            }
            if (!version_fits) {
                note(ProtectorError::damaged());
                continue;
            }
            ProtectorContext ctx{file.vault_id.to_string(), entry->id.to_string(),
                                 static_cast<std::uint32_t>(file.version)};
            auto ark = g.p->unwrap(entry->wrap, ctx);
            if (ark) {
                result.outcome = Unlocked{std::move(*ark), entry->id};
                return result;
            }
            note(ark.error());
        }
        if (worst) result.attempts.push_back({entry->kind, entry->id, *worst});
    }
    std::optional<ProtectorError> overall;
    for (const auto& a : result.attempts)
        if (!overall || a.error.rank() > overall->rank()) overall = a.error;
    for (const Given& g : given) {
        if (!g.available) continue;
        bool matches = std::any_of(file.protectors.begin(), file.protectors.end(),
                                   [&](const ProtectorEntry& e) { return e.kind == g.kind; });
        // An available protector without an entry of its kind suggests that its key is gone. That
        // replaces no error or Unavailable, but not NotAccepted or Damaged, which say more. If the
        // file has only a recovery entry and the only protector given is an available hardware
        // one, there are no attempts and the result is KeyGone.
        if (!matches && (!overall || overall->kind == ProtectorError::Kind::Unavailable))
            overall = ProtectorError::key_gone();
    }
    result.outcome = std::unexpected(overall.value_or(ProtectorError::unavailable()));
    return result;
}

Result<Unlocked, ProtectorError> unlock_vault(const VaultFile& file, std::span<Protector* const> protectors) {
    // Keeps the outcome and drops the list of attempts, for callers that don't report on single
    // entries.
    return std::move(unlock_with_protectors(file, protectors).outcome);
}

Result<ProtectorEntry, RemoveEntryError> remove_protector_entry(VaultFile& file, const base::Uuid& id) {
    auto it = std::find_if(file.protectors.begin(), file.protectors.end(),
                           [&](const ProtectorEntry& e) { return e.id == id; });
    if (it == file.protectors.end()) return std::unexpected(RemoveEntryError{RemoveEntryError::Kind::NotFound, id});
    // The last entry stays, since without it nothing could unlock the vault. The id is looked up
    // first, so an unknown id gives NotFound even when one entry is left.
    if (file.protectors.size() == 1)
        return std::unexpected(RemoveEntryError{RemoveEntryError::Kind::LastEntry, id});
    // The entry is moved out before erase, which invalidates the iterator.
    ProtectorEntry removed = std::move(*it);
    file.protectors.erase(it);
    return removed;
}

}  // namespace orvane::vault
