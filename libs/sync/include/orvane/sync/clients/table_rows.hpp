// The rows of the account's own backend tables as they travel: the account
// row, the device rows, the device-link requests, the wrapped list keys and
// the invites, with the readers that turn a table answer into a row list.
// A row that does not read fails the whole answer: no partial list. Plain
// values; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/sync/transport/transport.hpp"
#include "orvane/vault/instant.hpp"

namespace orvane::sync {

struct DeviceRow {
    std::string user_id;
    std::string device_id;
    std::string name;  // base64 of the sealed name
    std::string x25519_pub;
    std::string ed25519_pub;
    std::string mlkem_pub;
    std::string row_mac;
    std::int64_t mac_generation = 1;
    std::optional<vault::Instant> enrolled_at;
    std::optional<vault::Instant> last_seen;
    std::optional<vault::Instant> revoked_at;
    friend bool operator==(const DeviceRow&, const DeviceRow&) = default;
};

struct AccountRow {
    std::string user_id;
    std::string vault_id;
    std::string ark_kcv;
    nlohmann::json recovery_entry;  // as received; null allowed
    std::int64_t ark_generation = 1;
    std::int64_t schema_version = 2;
    std::string row_mac;
    std::optional<vault::Instant> created_at;
    std::optional<vault::Instant> updated_at;
    // The Recovery Kit's public key the account published; read, never written with the row.
    std::optional<std::string> kit_key;
    friend bool operator==(const AccountRow&, const AccountRow&) = default;
};

enum class LinkRequestStatus : std::uint8_t { pending, confirming, confirmed, approved, refused, expired };
std::string_view link_request_status_word(LinkRequestStatus status);

struct LinkRequestRow {
    std::string request_id;
    std::string user_id;
    std::string new_device_id;
    std::string new_device_name;
    std::string pake_msg_a;
    std::string new_x25519_pub;
    std::string new_ed25519_pub;
    std::optional<std::string> new_mlkem_pub;
    LinkRequestStatus status = LinkRequestStatus::pending;
    std::int64_t attempts = 0;
    std::optional<std::string> pake_msg_b;
    std::optional<std::string> kem_ct;
    std::optional<std::string> sealed_ark;
    std::optional<std::string> sealer_device_id;
    std::optional<std::string> sealer_sig;
    std::optional<std::string> confirm_new;
    std::optional<std::string> refusal;
    std::optional<vault::Instant> created_at;
    std::optional<vault::Instant> expires_at;
    friend bool operator==(const LinkRequestRow&, const LinkRequestRow&) = default;
};

struct ListKeyRow {
    std::string user_id;
    std::string list_id;
    std::int64_t epoch = 0;
    std::string wrapped;  // base64 of nonce then sealed key
    std::optional<vault::Instant> created_at;
    std::optional<std::string> created_by;
    friend bool operator==(const ListKeyRow&, const ListKeyRow&) = default;
};

struct InviteRow {
    std::string invite_id;
    std::string stream_id;
    std::string kind;
    std::string status;
    std::optional<std::string> bind;
    std::optional<std::string> accepted_by;
    std::optional<std::string> expires_at;
    friend bool operator==(const InviteRow&, const InviteRow&) = default;
};

template <class Row>
using RowList = std::expected<std::vector<Row>, TransportError>;

// Each answers the rows in the array's order, or Malformed with the reader's
// message (the object and the positional array form of a row both read).
RowList<DeviceRow> read_device_rows(const nlohmann::json& answer);
RowList<AccountRow> read_account_rows(const nlohmann::json& answer);
RowList<LinkRequestRow> read_link_request_rows(const nlohmann::json& answer);
RowList<ListKeyRow> read_list_key_rows(const nlohmann::json& answer);
RowList<InviteRow> read_invite_rows(const nlohmann::json& answer);

// Members in the table's order; times only when they have a value, in UTC
// with "Z".
nlohmann::json device_row_to_json(const DeviceRow& row);
nlohmann::json account_row_to_json(const AccountRow& row);
nlohmann::json list_key_row_to_json(const ListKeyRow& row);

}  // namespace orvane::sync
