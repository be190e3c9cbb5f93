/*
 * Supplies the bridge with the export identities of the vault that is open at the time of the
 * call. The session is reached through the context's kit services, so the list is empty until
 * those are installed, and also while no vault is open.
 */
#include "orvane/shell/commands/vault_export_keys.hpp"

#include "orvane/archive/export_protection.hpp"
#include "orvane/boot/vault_session.hpp"
#include "orvane/commands/kit/kit_commands.hpp"

namespace orvane::shell {

namespace {

class VaultExportKeys final : public bridge::ExportKeys {
public:
    explicit VaultExportKeys(const commands::Context& context) : context_(context) {}

    std::vector<base::SecretBuffer> identities() const override {
        const auto* cell = context_.kit_services.get();
        if (!cell || !*cell || !(*cell)->session) return {};
        return (*cell)->session->with_open_vault([&](const std::optional<boot::OpenedVault>& open) {
            if (!open) return std::vector<base::SecretBuffer>{};
            // The view is made and used inside the callback, so only the finished identities leave
            // it.
            const vault::VaultSession view{open->file, open->ark, false};
            return archive::export_identities(&view, context_.log());
        });
    }

private:
    const commands::Context& context_;
};

}  // namespace

std::unique_ptr<bridge::ExportKeys> vault_export_keys(const commands::Context& context) {
    // The result keeps a reference to the context, which must outlive it.
    return std::make_unique<VaultExportKeys>(context);
}

}  // namespace orvane::shell
