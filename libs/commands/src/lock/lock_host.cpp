/*
 * Gives the lock service what it needs from the rest of the program: the data folder, the keys of
 * the open vault, checks of recovery secrets, window events and localised prompts. The two secret
 * checks differ in their source: one asks the session, the other reads the vault files on disk and
 * so works without an open vault. Where something is absent, the methods answer with an empty or
 * no-vault result, or do nothing.
 */
#include "orvane/commands/lock/lock_commands.hpp"
#include "orvane/ipc/invoke_error.hpp"
#include "orvane/vault/recovery_code.hpp"
#include "orvane/vault/storage.hpp"

namespace orvane::commands {

std::optional<std::filesystem::path> ContextLockHost::data_folder() const {
    if (ctx_.data_folder().empty()) return std::nullopt;
    return ctx_.data_folder();
}

// Returns false without calling f when no vault is open. The key and id are passed by reference
// from inside the session's callback, so f should use them only during the call.
bool ContextLockHost::with_vault_keys(const std::function<void(const vault::Key&, const base::Uuid&)>& f) {
    return session_.with_open_vault([&](const std::optional<boot::OpenedVault>& open) {
        if (!open) return false;
        f(open->ark, open->file.vault_id);
        return true;
    });
}

lock::RecoveryCheck ContextLockHost::check_recovery_secret(const vault::Secret16& secret) {
    switch (session_.check_recovery_secret(secret)) {
        case boot::RecoverySecretCheck::Opens: return lock::RecoveryCheck::accepted;
        case boot::RecoverySecretCheck::DoesNotOpen: return lock::RecoveryCheck::refused;
        case boot::RecoverySecretCheck::NoOpenVault: return lock::RecoveryCheck::no_vault;
        case boot::RecoverySecretCheck::CannotDerive: return lock::RecoveryCheck::cannot_check;
    }
    // Reached only for a value outside the four cases, which is then treated as a refusal.
    return lock::RecoveryCheck::refused;
}

lock::RecoveryCheck ContextLockHost::check_restore_secret(const vault::Secret16& secret) {
    auto folder = data_folder();
    if (!folder) return lock::RecoveryCheck::no_vault;
    auto protector = vault::RecoveryProtector::from_secret(secret);
    if (!protector) return lock::RecoveryCheck::cannot_check;
    bool any_file = false;
    // The backup is tried as well, so a secret is accepted if it opens either file. With
    // vault.json unreadable and a readable backup that does not open, the answer is refused; with
    // neither readable it is no_vault.
    for (const char* name : {"vault.json", "vault.json.bak"}) {
        auto file = vault::read_vault_file(*folder / name);
        if (!file) continue;
        any_file = true;
        // Leaves only recovery entries in the copy in memory, so the unlock is tried against
        // nothing else.
        std::erase_if(file->protectors, [](const vault::ProtectorEntry& e) {
            return e.kind.tag() != vault::ProtectorKind::Tag::recovery;
        });
        vault::Protector* tried[] = {&*protector};
        // The proof keeps nothing: the unwrapped key goes with the result.
        if (vault::unlock_with_protectors(*file, tried).outcome) return lock::RecoveryCheck::accepted;
    }
    return any_file ? lock::RecoveryCheck::refused : lock::RecoveryCheck::no_vault;
}

void ContextLockHost::emit(std::string_view event) {
    auto* windows = ctx_.desktop().windows;
    if (!windows) return;
    // The payload is the JSON text null, as the event name says it all.
    windows->emit_to("main", event, "null");
    windows->emit_to("quick-add", event, "null");
}

std::string ContextLockHost::format_reason(std::string_view reason_id) {
    auto* l10n = ctx_.l10n();
    if (!l10n) return std::string(reason_id);
    return l10n->t_plain(reason_id, {{"os", i18n::fluent::Argument(std::string(ipc::os_name))}});
}

}  // namespace orvane::commands
