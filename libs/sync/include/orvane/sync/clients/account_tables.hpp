// The calls on the backend tables that describe the account and its
// computers: the account row, the device rows, the device-link requests and
// the wrapped list keys.
// They know nothing of keys, MACs or the link protocol; their callers fill
// and check the rows. Each call blocks its caller (a worker of the blocking
// pool) for one exchange through the transport.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>
#include <vector>

#include "orvane/base/secret.hpp"
#include "orvane/sync/clients/table_rows.hpp"
#include "orvane/sync/transport/transport.hpp"
#include "orvane/vault/instant.hpp"

namespace orvane::sync {

template <class T>
using TableAnswer = std::expected<T, TransportError>;

class AccountTables {
public:
    explicit AccountTables(Transport& transport) : transport_(transport) {}

    // Inserted only when no row has its key: registering again never
    // overwrites keys, MAC or times. `proof` is the computer's own (computer_proof),
    // sent only when the row is the sending computer's; `kit_proof` goes beside
    // it when the account published the Recovery Kit key it is signed with.
    TableAnswer<void> register_device(const base::SecretString& token, const DeviceRow& row, std::string proof = {},
                                      std::string kit_proof = {});
    // Publishes the Recovery Kit key's public half in the account row; the
    // server takes it only from a computer of the account that proved itself.
    TableAnswer<void> publish_kit_key(const base::SecretString& token, std::string_view key);
    // The first row, or none when the account has no sync record yet.
    TableAnswer<std::optional<AccountRow>> fetch_sync_account(const base::SecretString& token);
    // A compare-and-set on the row's MAC: 0 tells that another computer
    // changed the row first and nothing changed.
    TableAnswer<std::size_t> replace_account_row(const base::SecretString& token, std::string_view expected_mac,
                                                 const AccountRow& row);
    // Every row the account may see, revoked ones included, by device id; read a page at a time,
    // so that however many rows an account holds no one answer outgrows what the transport reads.
    TableAnswer<std::vector<DeviceRow>> fetch_devices(const base::SecretString& token);
    // Every list key of the account, by list and epoch, a page at a time.
    TableAnswer<std::vector<ListKeyRow>> fetch_list_keys(const base::SecretString& token);
    // The rows under one device id: the light check a cycle makes of this
    // computer's own standing between full reads.
    TableAnswer<std::vector<DeviceRow>> fetch_device(const base::SecretString& token, std::string_view device_id);
    // `now` becomes the row's revocation time; whether a row matched is not learnt.
    TableAnswer<void> revoke_device(const base::SecretString& token, std::string_view device_id,
                                    const vault::Instant& now);
    TableAnswer<std::optional<LinkRequestRow>> get_link_request(const base::SecretString& token,
                                                                std::string_view request_id);
    TableAnswer<void> delete_link_request(const base::SecretString& token, std::string_view request_id);
    // A compare-and-set: 0 tells that the request was no longer in
    // `expected` (moved on, expired or gone) and nothing changed.
    TableAnswer<std::size_t> set_link_request_status(const base::SecretString& token, std::string_view request_id,
                                                     LinkRequestStatus expected, const nlohmann::json& body);

private:
    // The rows of one GET of `table` with `query`.
    template <class Row>
    TableAnswer<std::vector<Row>> fetch_page(std::string_view table, const std::string& query,
                                             const base::SecretString& token,
                                             RowList<Row> (*read)(const nlohmann::json&));

    Transport& transport_;
};

}  // namespace orvane::sync
