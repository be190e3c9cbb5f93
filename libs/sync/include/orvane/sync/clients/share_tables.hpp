// The backend calls of list sharing: the account's share streams, the
// sealed copies of a stream's key, an account's public identity, invites,
// rosters, stream members, new streams and the shared-list operations. They
// keep no state and check nothing; the share code verifies, stores and
// applies what comes back. Each call blocks its caller for one exchange.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/secret.hpp"
#include "orvane/sync/clients/account_tables.hpp"
#include "orvane/sync/clients/table_rows.hpp"
#include "orvane/sync/transport/transport.hpp"
#include "orvane/vault/instant.hpp"

namespace orvane::sync {

struct StreamRow {
    std::string stream_id;
    std::string kind;  // "list" or "group"
    std::string owner_id;
    std::optional<std::string> group_stream_id;
    std::optional<std::string> role;
    // One of the account's own that a sign-in proving none of its computers
    // made: the account's computers leave it alone.
    bool made_up = false;
    // When anything a pass reads of the stream last moved, and its newest
    // operation's number; none from a server that does not say.
    std::optional<std::int64_t> moved;
    std::optional<std::int64_t> last_seq;
    friend bool operator==(const StreamRow&, const StreamRow&) = default;
};

inline bool lists_stream(const std::vector<StreamRow>& listed, std::string_view stream_id) {
    return std::ranges::any_of(listed, [&](const StreamRow& r) { return r.stream_id == stream_id; });
}

struct ShareKeyRow {
    std::string stream_id;
    std::int64_t epoch = 0;
    std::string recipient_id;
    std::string sealed;  // base64
    std::string sig;     // base64
    friend bool operator==(const ShareKeyRow&, const ShareKeyRow&) = default;
};

struct IdentityRow {
    std::string user_id;
    std::int64_t generation = 0;
    std::string x25519_pub;
    std::string ed25519_pub;
    std::string mlkem_pub;
    std::optional<std::string> display_name;
    friend bool operator==(const IdentityRow&, const IdentityRow&) = default;
};

struct RosterRow {
    std::string stream_id;
    std::int64_t version = 0;
    nlohmann::json roster;
    std::string sig;
    friend bool operator==(const RosterRow&, const RosterRow&) = default;
};

struct ShareOpRow {
    std::int64_t seq = 0;
    std::string stream_id;
    std::string user_id;
    std::string device_id;
    std::string op_id;
    std::int64_t epoch = 0;
    std::string hlc;
    std::string ciphertext;
    std::string sig;
    vault::Instant created_at;
    friend bool operator==(const ShareOpRow&, const ShareOpRow&) = default;
};

struct MemberRow {
    std::string stream_id;
    std::string user_id;
    std::string role;
    std::optional<vault::Instant> access_until;
    std::optional<vault::Instant> removed_at;
    std::optional<std::string> invite_id;
    // The epochs whose key the server holds for them; the member rows of a
    // pass's one read carry them, a read of the table alone does not.
    std::vector<std::int64_t> key_epochs;
    friend bool operator==(const MemberRow&, const MemberRow&) = default;
};

RowList<StreamRow> read_stream_rows(const nlohmann::json& answer);
RowList<ShareKeyRow> read_share_key_rows(const nlohmann::json& answer);
RowList<IdentityRow> read_identity_rows(const nlohmann::json& answer);
RowList<RosterRow> read_roster_rows(const nlohmann::json& answer);
RowList<ShareOpRow> read_share_op_rows(const nlohmann::json& answer);
RowList<MemberRow> read_member_rows(const nlohmann::json& answer);

// Stream id to the last sequence number pulled, in stream id order.
using ShareCursors = std::map<std::string, std::int64_t, std::less<>>;

// A page of the shared lists' operations and, when the server gives them,
// their streams' counters.
struct SharePage {
    std::vector<ShareOpRow> rows;
    std::optional<ShareCursors> heads;
};

// Stream id to the key epochs the caller holds already.
using ShareHeldEpochs = std::map<std::string, std::vector<std::uint32_t>, std::less<>>;

// The roster version a stream had at a moment, from the moment the server
// took it until it took the next (none: it is the newest).
struct RosterInForce {
    std::string stream_id;
    std::int64_t version = 0;
    nlohmann::json roster;
    std::string sig;
    vault::Instant taken_at;
    std::optional<vault::Instant> until;
    RosterRow row() const { return {stream_id, version, roster, sig}; }
};

// What a pass reads of its live streams in one call, by stream id then
// version, epoch or user: with the member rows, their people's identities
// and the invites of those streams.
struct ShareUpdates {
    std::vector<RosterRow> rosters;
    std::vector<ShareKeyRow> keys;
    std::vector<MemberRow> members;
    std::vector<IdentityRow> identities;
    std::vector<InviteRow> invites;
};

// The most elements one call of many carries, and about the most bytes of
// them: the server takes 100, and a body far below its limit; half that
// keeps each call within a few seconds on a busy server.
inline constexpr std::size_t kShareBatchItems = 50;
inline constexpr std::size_t kShareBatchBytes = 1024 * 1024;

// The elements cut into the runs one call of many each carries, in order.
std::vector<std::span<const nlohmann::json>> share_batches(std::span<const nlohmann::json> elements);

class ShareTables {
public:
    explicit ShareTables(Transport& transport) : transport_(transport) {}

    TableAnswer<std::vector<StreamRow>> fetch_my_streams(const base::SecretString& token);
    // Lowest epoch first.
    TableAnswer<std::vector<ShareKeyRow>> fetch_share_keys(const base::SecretString& token, std::string_view stream_id,
                                                           std::string_view recipient_id);
    // Every copy of one epoch's key, whoever it is sealed to; only the owner reads them all.
    TableAnswer<std::vector<ShareKeyRow>> fetch_epoch_keys(const base::SecretString& token, std::string_view stream_id,
                                                           std::int64_t epoch);
    // The first row; none when the account has no identity.
    TableAnswer<std::optional<IdentityRow>> fetch_identities(const base::SecretString& token, std::string_view user_id);
    // The answer as it came.
    TableAnswer<nlohmann::json> peek_invite(const base::SecretString& token, std::string_view invite_id);
    TableAnswer<void> stop_stream(const base::SecretString& token, std::string_view stream_id);
    TableAnswer<void> update_invite(const base::SecretString& token, std::string_view invite_id, bool withdraw,
                                    const std::optional<std::string>& link_sealed);

    // Rosters newer than `version`, oldest first.
    TableAnswer<std::vector<RosterRow>> fetch_rosters(const base::SecretString& token, std::string_view stream_id,
                                                      std::int64_t version);
    // The version in force at `at`; none when the server knows of none that
    // old. A server without the call answers a retry-later with status 404.
    TableAnswer<std::optional<RosterInForce>> fetch_roster_in_force(const base::SecretString& token,
                                                                     std::string_view stream_id, vault::Instant at);
    // The new stream's id.
    TableAnswer<std::string> create_stream(const base::SecretString& token, std::string_view kind,
                                           const std::optional<std::string>& group);
    TableAnswer<std::vector<ShareOpRow>> pull_share_ops(const base::SecretString& token, const ShareCursors& cursors,
                                                        std::uint32_t limit);
    // The same page with each asked stream's counter the caller may read
    // beside it; a server too old to give counters gives the rows alone.
    TableAnswer<SharePage> pull_share_page(const base::SecretString& token, const ShareCursors& cursors,
                                           std::uint32_t limit);
    TableAnswer<std::vector<InviteRow>> fetch_invites(const base::SecretString& token, std::string_view stream_id);
    TableAnswer<std::vector<MemberRow>> fetch_stream_members(const base::SecretString& token,
                                                             std::string_view stream_id);
    // For each stream of `rosters` the rosters newer than its version and the
    // keys sealed to the caller, those of `held` with their sealed and sig
    // texts empty; the member rows of the `members` streams, the identities of
    // those members and those streams' invites.
    TableAnswer<ShareUpdates> fetch_share_updates(const base::SecretString& token, const ShareCursors& rosters,
                                                  const ShareHeldEpochs& held,
                                                  const std::vector<std::string>& members);

    // One call that does the work of many calls of `single` (each element its
    // arguments, under `key`): each one's answer, in order.
    TableAnswer<std::vector<nlohmann::json>> call_many(const base::SecretString& token, std::string_view single,
                                                       std::string_view key, std::span<const nlohmann::json> elements);

private:
    TableAnswer<nlohmann::json> rpc(const base::SecretString& token, std::string_view name, nlohmann::json body);
    TableAnswer<nlohmann::json> get(const base::SecretString& token, std::string path);

    Transport& transport_;
};

}  // namespace orvane::sync
