// A new computer joining its account with the Recovery Kit code alone: the
// account row's recovery entry opened with the code's secret, and the ARK it
// gives checked against the row's check value. Nothing is written. Pure;
// any thread.
#pragma once

#include <expected>
#include <string>

#include "orvane/sync/clients/table_rows.hpp"
#include "orvane/vault/crypto.hpp"

namespace orvane::sync {

struct KitLinkError {
    std::string code;  // SYNC_MALFORMED, SYNC_LINK_WRONG_KIT, SYNC_LINK_FAILED or SYNC_LOCAL
    std::string message;
    friend bool operator==(const KitLinkError&, const KitLinkError&) = default;
};

std::expected<vault::Key, KitLinkError> open_account_with_recovery_kit(const AccountRow& account,
                                                                       const vault::Secret16& secret);

}  // namespace orvane::sync
