// The account row carries the Recovery protector entry that a new computer
// opens with the Recovery Kit code. A kit replaced on this computer has to
// reach the row, or the old code would go on linking computers and the new
// one would link none. The newest kit made on any of the account's computers
// holds: a computer that still carries an older one leaves the row alone.
// The row also carries the public half of the key the account key derives,
// which a computer opened with the kit signs its first sign-in with; a
// computer that proved itself puts it there when it is missing.
// Used by the sync engine's cycle, one call at a time; blocking.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/base/log.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/sync/clients/account_tables.hpp"
#include "orvane/sync/identity/ark_access.hpp"
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync {

enum class KitOnRow {
    unchanged,   // the row carries this entry already, or one made later
    published,   // the row now carries this entry
    moved_on,    // another computer changed the row meanwhile; the next call looks again
    no_row,      // nothing to update: the set-up makes the row
};

class AccountKitKeeper {
public:
    // `entry` is this vault's newest Recovery entry as JSON. The row is read
    // only when the entry is not the one the last call settled.
    std::expected<KitOnRow, SyncError> keep(AccountTables& tables, const base::SecretString& token,
                                            const ArkAccess& ark, std::string_view user_id,
                                            std::string_view vault_id, const nlohmann::json& entry,
                                            const base::Logger& log);
    void forget() {
        settled_.reset();
        kit_key_settled_ = false;
    }

private:
    std::optional<std::string> settled_;  // the id of the entry last found settled
    // The key a computer opened with the kit proves itself by is on the row,
    // or this computer may not put it there.
    bool kit_key_settled_ = false;
};

}  // namespace orvane::sync
