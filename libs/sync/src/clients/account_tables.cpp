#include "orvane/sync/clients/account_tables.hpp"

#include <string>

namespace orvane::sync {
namespace {

constexpr std::string_view kAccount = "/rest/v1/orvane_sync_account";
constexpr std::string_view kDevices = "/rest/v1/orvane_sync_devices";
constexpr std::string_view kLinkRequests = "/rest/v1/orvane_link_requests";

std::string path_of(std::string_view table, std::string_view query) {
    std::string out(table);
    if (!query.empty()) out.append("?").append(query);
    return out;
}

// A body that cannot be written (invalid UTF-8 in a text) fails before
// anything is sent, as the writer says.
std::optional<TransportError> unwritable(const nlohmann::json& body) {
    try {
        (void)body.dump();
    } catch (const nlohmann::json::exception& e) {
        return malformed(e.what());
    }
    return std::nullopt;
}

template <class Row>
TableAnswer<std::optional<Row>> first_of(RowList<Row> rows) {
    if (!rows) return std::unexpected(std::move(rows).error());
    if (rows->empty()) return std::optional<Row>{};
    return std::optional<Row>(std::move(rows->front()));
}

}  // namespace

TableAnswer<void> AccountTables::register_device(const base::SecretString& token, const DeviceRow& row) {
    auto body = device_row_to_json(row);
    if (auto bad = unwritable(body)) return std::unexpected(std::move(*bad));
    auto sent = transport_.send_backend_request(
        {"POST", std::string(kDevices), &token, std::move(body), "resolution=ignore-duplicates,return=minimal"});
    if (!sent) return std::unexpected(std::move(sent).error());
    return {};
}

TableAnswer<std::optional<AccountRow>> AccountTables::fetch_sync_account(const base::SecretString& token) {
    auto answer = transport_.send_backend_request({"GET", path_of(kAccount, "select=*"), &token});
    if (!answer) return std::unexpected(std::move(answer).error());
    return first_of(read_account_rows(*answer));
}

TableAnswer<std::size_t> AccountTables::replace_account_row(const base::SecretString& token,
                                                            std::string_view expected_mac, const AccountRow& row) {
    auto body = account_row_to_json(row);
    body.erase("user_id");
    if (auto bad = unwritable(body)) return std::unexpected(std::move(*bad));
    auto answer = transport_.send_backend_request(
        {"PATCH", path_of(kAccount, eq_filter("row_mac", expected_mac)), &token, std::move(body),
         "return=representation"});
    if (!answer) return std::unexpected(std::move(answer).error());
    auto rows = expect_rows(*answer);
    if (!rows) return std::unexpected(std::move(rows).error());
    return (*rows)->size();
}

TableAnswer<std::vector<DeviceRow>> AccountTables::fetch_devices(const base::SecretString& token) {
    auto answer = transport_.send_backend_request({"GET", path_of(kDevices, "select=*"), &token});
    if (!answer) return std::unexpected(std::move(answer).error());
    return read_device_rows(*answer);
}

TableAnswer<std::vector<DeviceRow>> AccountTables::fetch_device(const base::SecretString& token,
                                                               std::string_view device_id) {
    auto answer =
        transport_.send_backend_request({"GET", path_of(kDevices, eq_filter("device_id", device_id) + "&select=*"), &token});
    if (!answer) return std::unexpected(std::move(answer).error());
    return read_device_rows(*answer);
}

TableAnswer<void> AccountTables::revoke_device(const base::SecretString& token, std::string_view device_id,
                                               const vault::Instant& now) {
    nlohmann::json body = {{"revoked_at", vault::format_stored_instant(now)}};
    auto sent = transport_.send_backend_request(
        {"PATCH", path_of(kDevices, eq_filter("device_id", device_id)), &token, std::move(body), "return=minimal"});
    if (!sent) return std::unexpected(std::move(sent).error());
    return {};
}

TableAnswer<std::optional<LinkRequestRow>> AccountTables::get_link_request(const base::SecretString& token,
                                                                           std::string_view request_id) {
    auto answer = transport_.send_backend_request(
        {"GET", path_of(kLinkRequests, eq_filter("request_id", request_id) + "&select=*"), &token});
    if (!answer) return std::unexpected(std::move(answer).error());
    return first_of(read_link_request_rows(*answer));
}

TableAnswer<void> AccountTables::delete_link_request(const base::SecretString& token, std::string_view request_id) {
    auto sent = transport_.send_backend_request({"DELETE", path_of(kLinkRequests, eq_filter("request_id", request_id)),
                                                 &token, std::nullopt, "return=minimal"});
    if (!sent) return std::unexpected(std::move(sent).error());
    return {};
}

TableAnswer<std::size_t> AccountTables::set_link_request_status(const base::SecretString& token,
                                                                std::string_view request_id,
                                                                LinkRequestStatus expected,
                                                                const nlohmann::json& body) {
    if (auto bad = unwritable(body)) return std::unexpected(std::move(*bad));
    const std::string query =
        eq_filter("request_id", request_id) + "&" + eq_filter("status", link_request_status_word(expected));
    auto answer = transport_.send_backend_request(
        {"PATCH", path_of(kLinkRequests, query), &token, body, "return=representation"});
    if (!answer) return std::unexpected(std::move(answer).error());
    auto rows = expect_rows(*answer);
    if (!rows) return std::unexpected(std::move(rows).error());
    return (*rows)->size();
}

}  // namespace orvane::sync
