/*
 * Moves this computer onto the account it has just been linked to. The account's keys are adopted
 * first; then keys cached for the old vault go, new device keys are stored if the link brought
 * them, and the sync metadata is rewritten under the account's ids. Every step returns on its
 * first failure, so a later write happens only when the earlier ones succeeded.
 */
#include "orvane/sync/link/complete_link.hpp"

#include "orvane/lock/kit/recovery_kit.hpp"

namespace orvane::sync::link {

namespace {
LinkError local(std::string message) { return {"SYNC_LOCAL", std::move(message)}; }
LinkError database(const db::DbError& e) { return local("database: " + db::to_string(e)); }
}  // namespace

LinkResult<bool> complete_device_link(LinkCompletion& c, LinkedKeys linked) {
    // Parsed before anything is changed, so a malformed vault id fails with the old keys still in
    // place.
    auto vault_id = base::Uuid::parse(linked.account.vault_id);
    if (!vault_id) return std::unexpected(LinkError{"SYNC_MALFORMED", "the account's vault_id isn't a UUID"});
    auto adopted = c.account_keys.adopt_account_keys(
        c.kit, AccountAdoption{std::move(linked.ark), std::move(linked.recovery_entry), *vault_id, c.now, c.bootstrap,
                               c.hardware, c.deleter});
    if (!adopted) {
        std::ostringstream text;
        text << adopted.error();
        // The adoption's own code reaches the caller when it has one; an empty code becomes
        // SYNC_LOCAL.
        std::string code(adopted.error().code());
        return std::unexpected(
            LinkError{code.empty() ? "SYNC_LOCAL" : code, "adopting the account's keys failed: " + text.str()});
    }

    c.keys.forget_sync_keys();
    auto dropped = c.db.delete_all_list_keys();
    if (!dropped) return std::unexpected(database(dropped.error()));
    if (*dropped > 0) c.log.info("cached list keys of the old vault dropped", {{"dropped", *dropped}});
    // Linking by Recovery Kit leaves this unset, while linking by request fills it with the
    // identity made for that request.
    if (linked.device_keys) {
        if (auto stored = c.keys.store_sync_device_keys(c.db, std::move(*linked.device_keys)); !stored)
            return std::unexpected(local(stored.error().message));
    }

    for (auto [key, value] : {std::pair<std::string_view, std::string>{"vault_id", linked.account.vault_id},
                              {"sync_device_id", c.device_id},
                              {"link_pending", ""},
                              {"link_kit_notice", "1"}}) {
        if (auto set = c.db.set_meta(key, value); !set) return std::unexpected(database(set.error()));
    }
    if (auto cursor = c.db.save_sync_cursor(0); !cursor) return std::unexpected(database(cursor.error()));
    auto enabled = c.db.get_meta("sync_enabled");
    if (!enabled) return std::unexpected(database(enabled.error()));
    // An unset value differs from "1" just as "0" does, so both count as off. When sync was
    // already on, no snapshots are queued and the result is false.
    const bool turned_on = *enabled != std::optional<std::string>("1");
    if (turned_on) {
        // Queued now, under the account's ids just written, so the first push carries what this computer held.
        auto snapshots = c.db.enable_sync_capture();
        if (!snapshots) return std::unexpected(database(snapshots.error()));
        c.log.info("sync enabled after linking", {{"snapshots", *snapshots}});
    }
    c.log.info("linked: the account's keys are this computer's; its Recovery Kit opens this one too");
    return turned_on;
}

}  // namespace orvane::sync::link
