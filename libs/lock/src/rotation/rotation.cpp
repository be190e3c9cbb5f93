/*
 * Guards a key rotation and hands it to AccountKeyRotation once the checks pass. run_rotate_keys
 * goes from cheap refusals to costly ones: open database, typed confirmation, the vault's own
 * rules, proof of the user, then the cooldown. The order means nobody is prompted for a rotation
 * that the earlier checks refuse. DatabaseFacts lets the vault library read what it needs without
 * knowing the database type.
 */
#include "orvane/lock/rotation/rotation.hpp"

#include "orvane/ipc/error_codes.hpp"
#include "orvane/lock/rotation/confirm_word.hpp"
#include "orvane/vault/rotation.hpp"

namespace orvane::lock {

namespace {

class DatabaseFacts final : public vault::RotationDatabase {
public:
    explicit DatabaseFacts(const db::Database& db) : db_(db) {}
    vault::Result<std::optional<std::string>, vault::SourceError> get_meta(std::string_view key) override {
        auto v = db_.get_meta(key);
        if (!v) return std::unexpected(vault::SourceError::of(v.error().message));
        return *v;
    }
    vault::Result<bool, vault::SourceError> has_list_keys() override {
        auto keys = db_.list_keys();
        if (!keys) return std::unexpected(vault::SourceError::of(keys.error().message));
        return !keys->empty();
    }

private:
    const db::Database& db_;
};

}  // namespace

ipc::Outcome<NewKit> run_rotate_keys(RecoveryKit& kit, AccountKeyRotation* rotation,
                                           const RotateRequest& request) {
    const auto locked = [] { return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked)); };
    auto& session = kit.session();
    if (!request.database || session.erasing()) return locked();
    // Without a formatter the localized word can't be built, so the request counts as not
    // confirmed.
    if (!request.messages ||
        !matches_confirm_word(rotate_confirm_word, *request.messages, request.message_locale, request.confirm))
        return std::unexpected(ipc::Failure::coded(keys_code::not_confirmed));

    DatabaseFacts facts(*request.database);
    if (auto allowed = vault::check_rotation_allowed(facts); !allowed) return std::unexpected(allowed.error().text());

    if (request.prove) {
        auto proved = request.prove();
        // Having no way to prove the user doesn't block the rotation; another failed proof does.
        if (!proved && !proved.error().is(ipc::code::needs_verifier))
            return std::unexpected(std::move(proved.error()));
    }

    // The account rotation holds to the same interval; asking first keeps a
    // refused request from reaching it at all.
    auto too_soon = session.with_open_vault([&](const std::optional<boot::OpenedVault>& v) -> std::optional<bool> {
        // Empty here means no vault is open, which becomes the locked failure below. An inner
        // false means the cooldown is over or never began.
        if (!v) return std::nullopt;
        return vault::rotation_cooldown_end(v->file.extra, request.options.now, request.options.min_interval_seconds)
            .has_value();
    });
    if (!too_soon) return locked();
    if (*too_soon) return std::unexpected(ipc::Failure::coded(keys_code::just_rotated));

    // Without the account rotation or this computer's protector no new key
    // could be kept; that is the rotation's own failure, after every check.
    if (!rotation || !request.options.bootstrap) return std::unexpected(ipc::Failure::coded(keys_code::not_saved));
    return rotation->rotate_account_keys(kit, request.options);
}

}  // namespace orvane::lock
