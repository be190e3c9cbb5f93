// A stream's keys as the owner makes them and every member opens them: each
// key sealed to one account's public identity and signed by the owner, kept
// on the backend. Calls block for their exchanges; any thread.
#pragma once

#include <cstdint>
#include <expected>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/base/log.hpp"
#include "orvane/db/share/share_records.hpp"
#include "orvane/sync/share_pass/account_identity.hpp"
#include "orvane/sync/share_pass/share_session.hpp"
#include "orvane/sync/sync_error.hpp"
#include "orvane/vault/identity.hpp"

namespace orvane::sync {

// Epoch to key.
using StreamKeys = std::map<std::uint32_t, vault::Key>;

// The keys the backend holds of the stream for the account, taken up here: a
// new epoch moves the share onto it, and what goes out next is sealed under it.
std::expected<void, SyncError> refresh_stream_keys(const ShareSession& session, AccountIdentityHolder& holder,
                                                   const db::ShareState& state, const base::Logger& log);

// Seals `key` of `epoch` to the recipient and stores it; a refusal by the
// backend (the recipient is no member now) is a transport Rejected.
std::expected<void, SyncError> deliver_stream_key(const ShareSession& session, const vault::Identity& account,
                                                  std::string_view stream_id, std::uint32_t epoch,
                                                  const vault::Key& key, std::string_view recipient_id,
                                                  const vault::PublicIdentity& recipient);

// The same key copy as the arguments of orvane_share_key_put, for a call of
// many; `key_put_answered` reads its answer as `deliver_stream_key` does.
std::expected<nlohmann::json, SyncError> sealed_key_put(const ShareSession& session, const vault::Identity& account,
                                                       std::string_view stream_id, std::uint32_t epoch,
                                                       const vault::Key& key, std::string_view recipient_id,
                                                       const vault::PublicIdentity& recipient);
std::expected<void, SyncError> key_put_answered(TableAnswer<nlohmann::json> answer);

// Whether a new epoch's key, sealed to the account itself, became the
// epoch's: the backend keeps the first one stored, so when another computer
// of the account rotated in the same turn this one's key is dropped and the
// stored one is to be taken up instead.
enum class EpochClaim : std::uint8_t { made, taken };
std::expected<EpochClaim, SyncError> claim_stream_epoch(const ShareSession& session, const vault::Identity& account,
                                                        std::string_view stream_id, std::uint32_t epoch,
                                                        const vault::Key& key);

// The keys of the stream sealed to this account by `owner` that open; one
// that does not is left out.
std::expected<StreamKeys, SyncError> open_stream_keys(const ShareSession& session, const vault::Identity& account,
                                                      std::string_view stream_id, std::string_view owner_id,
                                                      const vault::PublicIdentity& owner, const base::Logger& log);

}  // namespace orvane::sync
