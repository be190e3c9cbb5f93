// A server put back from an older copy of its data folder: its counters went
// back with it, so it numbers again what this computer has already pulled
// past, and every later pull would skip what the others push. A push's answer
// shows it (the numbers it gave out, at or below this computer's cursor of
// that stream), and so do the account pull's counter and a shared list's
// below the cursor.
// Once seen it is marked on this computer, and sync stays
// stopped (no push, no pull, no share ended or deleted on the server's word)
// until the user switches sync off and on, which reads every stream again
// from its start. The shares made since the copy are not on the restored
// server: none ends for being unlisted until the server lists every share
// this computer holds again, and the owner's computer makes them again.
#pragma once

#include <cstdint>
#include <expected>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/db/database.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/cycle/stream_context.hpp"
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync {

// The mark in the meta table; its value names the stream that showed it.
inline constexpr std::string_view kServerRestoredMark = "sync_server_restored";
// Set when the mark is cleared: shares the server does not list stay.
inline constexpr std::string_view kSharesKeptMark = "sync_shares_kept_after_restore";
// Set when the mark is cleared: the list keys the server lost are given back.
inline constexpr std::string_view kListKeysOwedMark = "sync_list_keys_owed_after_restore";
// Set when the mark is cleared: this computer's certificate is given back.
inline constexpr std::string_view kCertificateOwedMark = "sync_certificate_owed_after_restore";
// Set when the mark is cleared, or when the server lacked the sharing identity
// this computer holds: the identity is given back whole.
inline constexpr std::string_view kIdentityOwedMark = "sync_identity_owed_after_restore";

// Whether an accepted push's answer shows the stream's counter behind
// `cursor`, the last seq this computer pulled of it. A fresh operation's seq
// at or below the cursor can only come from a counter that went back; so can
// a top below it. A top equal to it is a push of repeats only, as a lost
// answer brings.
bool push_answer_went_back(const nlohmann::json& answer, std::int64_t cursor);

// Marks the server restored (`stream`: "account" or the share stream's id)
// and gives the error that stops the cycle.
SyncError note_server_restored(const db::Database& db, std::string_view stream, std::int64_t cursor,
                               const base::Logger& log);

// The error while the mark stands; a failure to read it is that failure.
std::expected<void, SyncError> unless_server_restored(const db::Database& db);

// Sync switched on again: the mark goes, and the account's stream and every
// share stream are read again from their start, so that what the others
// pushed to the restored server under numbers this computer had passed
// reaches it; what this computer holds is given back to it as a first
// computer seeds it (its rows and deletions by sync's switch-on, its list
// keys by `give_back_list_keys`, its certificate and the account's sharing
// identity by the next share pass;
// its own row by each turn's registration). True when there was a mark.
db::DbResult<bool> clear_server_restored(const db::Database& db);

// While owed: every list key this computer holds that the server lacks is
// put to it, so that the rows given back can be read by the account's other
// computers, a new one too. A key another computer gave back first stays.
std::expected<void, SyncError> give_back_list_keys(StreamContext& ctx);

// Whether shares the server does not list stay, after a restore: until the
// server lists every live share here again, which clears it.
std::expected<bool, SyncError> keeps_unlisted_shares(const db::Database& db, const std::vector<StreamRow>& listed,
                                                     const base::Logger& log);

}  // namespace orvane::sync
