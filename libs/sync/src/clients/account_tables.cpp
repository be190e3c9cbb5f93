/*
 * Reads and writes the account, device, link request and list key tables over REST, one request
 * per call except for the two paged reads. A call builds its path from a table constant and
 * filters, hands the request to transport_ and passes a transport error on; a good answer goes
 * through the row readers, or is dropped where only success matters. The two calls that return a
 * count put the expected old value in the filter, so the server changes a row only while it still
 * holds that value.
 */
#include "orvane/sync/clients/account_tables.hpp"

#include <iterator>
#include <string>

namespace orvane::sync {
namespace {

constexpr std::string_view kAccount = "/rest/v1/orvane_sync_account";
constexpr std::string_view kDevices = "/rest/v1/orvane_sync_devices";
constexpr std::string_view kLinkRequests = "/rest/v1/orvane_link_requests";
constexpr std::string_view kListKeys = "/rest/v1/orvane_sync_list_keys";

// A page holds at most this many rows: far below what one answer may hold, whatever the rows weigh.
constexpr std::size_t kPageRows = 200;

// For "device_id.asc" this gives select=*&order=device_id.asc&limit=200. The order must fit the gt
// filter the caller adds, or pages would skip or repeat rows.
std::string page_of(std::string_view order) {
    return "select=*&order=" + std::string(order) + "&limit=" + std::to_string(kPageRows);
}

// A server that did not move past the page before answers it again: reading on would never end.
TransportError stuck() { return malformed("a page of rows did not move past the one before"); }

// An empty query leaves the bare table path, with no "?".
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

// Turns a list into zero or one row: an empty list is a good answer holding nullopt, not an error,
// and rows after the first are dropped.
template <class Row>
TableAnswer<std::optional<Row>> first_of(RowList<Row> rows) {
    if (!rows) return std::unexpected(std::move(rows).error());
    if (rows->empty()) return std::optional<Row>{};
    return std::optional<Row>(std::move(rows->front()));
}

}  // namespace

// ignore-duplicates makes PostgREST skip a row that collides with a stored one, so registering a
// device again succeeds and leaves the stored row as it was. The proofs travel as request fields
// of their own, not inside the row.
TableAnswer<void> AccountTables::register_device(const base::SecretString& token, const DeviceRow& row,
                                                 std::string proof, std::string kit_proof) {
    auto body = device_row_to_json(row);
    if (auto bad = unwritable(body)) return std::unexpected(std::move(*bad));
    auto sent = transport_.send_backend_request({"POST", std::string(kDevices), &token, std::move(body),
                                                 "resolution=ignore-duplicates,return=minimal", std::move(proof),
                                                 std::move(kit_proof)});
    if (!sent) return std::unexpected(std::move(sent).error());
    return {};
}

TableAnswer<void> AccountTables::publish_kit_key(const base::SecretString& token, std::string_view key) {
    auto sent = transport_.send_backend_request({.method = "POST",
                                                 .path = "/rest/v1/rpc/orvane_kit_key_put",
                                                 .bearer = &token,
                                                 .body = nlohmann::json{{"p_key", std::string(key)}}});
    if (!sent) return std::unexpected(std::move(sent).error());
    return {};
}

TableAnswer<std::optional<AccountRow>> AccountTables::fetch_sync_account(const base::SecretString& token) {
    auto answer = transport_.send_backend_request({"GET", path_of(kAccount, "select=*"), &token});
    if (!answer) return std::unexpected(std::move(answer).error());
    return first_of(read_account_rows(*answer));
}

// Compare and swap on row_mac: the PATCH matches only while the stored row still carries
// expected_mac. The result counts the rows replaced, so 1 means the write took and 0 means no row
// with that value was found. 0 is not an error, so the caller has to look at it.
TableAnswer<std::size_t> AccountTables::replace_account_row(const base::SecretString& token,
                                                            std::string_view expected_mac, const AccountRow& row) {
    auto body = account_row_to_json(row);
    body.erase("user_id");
    if (auto bad = unwritable(body)) return std::unexpected(std::move(*bad));
    // return=representation makes the server send back the rows it changed; without them there
    // would be nothing to count.
    auto answer = transport_.send_backend_request(
        {"PATCH", path_of(kAccount, eq_filter("row_mac", expected_mac)), &token, std::move(body),
         "return=representation"});
    if (!answer) return std::unexpected(std::move(answer).error());
    auto rows = expect_rows(*answer);
    if (!rows) return std::unexpected(std::move(rows).error());
    return (*rows)->size();
}

template <class Row>
TableAnswer<std::vector<Row>> AccountTables::fetch_page(std::string_view table, const std::string& query,
                                                        const base::SecretString& token,
                                                        RowList<Row> (*read)(const nlohmann::json&)) {
    auto answer = transport_.send_backend_request({"GET", path_of(table, query), &token});
    if (!answer) return std::unexpected(std::move(answer).error());
    return read(*answer);
}

// Each request asks for ids after the last one held, so rows added or removed in between do not
// shift the pages. 450 devices come as 200, 200 and 50 rows, and the short page ends the loop;
// with exactly 400, a third, empty page ends it. An error on any page drops the rows read so far.
TableAnswer<std::vector<DeviceRow>> AccountTables::fetch_devices(const base::SecretString& token) {
    std::vector<DeviceRow> all;
    while (true) {
        std::string query = page_of("device_id.asc");
        if (!all.empty()) query += "&" + gt_filter("device_id", all.back().device_id);
        auto page = fetch_page(kDevices, query, token, &read_device_rows);
        if (!page) return std::unexpected(std::move(page).error());
        if (!all.empty() && !page->empty() && page->front().device_id <= all.back().device_id)
            return std::unexpected(stuck());
        const bool last = page->size() < kPageRows;
        std::move(page->begin(), page->end(), std::back_inserter(all));
        if (last) return all;
    }
}

// Two loops, because list_id alone cannot mark the place when a list spans pages. Say a full page
// ends in list B at epoch 7: the inner loop reads the epochs of B above 7 until a short page, then
// the outer loop goes on with the lists after B. Without the inner loop, the next gt filter would
// skip the rest of B.
TableAnswer<std::vector<ListKeyRow>> AccountTables::fetch_list_keys(const base::SecretString& token) {
    std::vector<ListKeyRow> all;
    // By (list, epoch): the lists after the last one read, and when a page ends inside a list,
    // the rest of that list on its own.
    std::optional<std::string> after;
    while (true) {
        std::string query = page_of("list_id.asc,epoch.asc");
        if (after) query += "&" + gt_filter("list_id", *after);
        auto page = fetch_page(kListKeys, query, token, &read_list_key_rows);
        if (!page) return std::unexpected(std::move(page).error());
        if (after && !page->empty() && page->front().list_id <= *after) return std::unexpected(stuck());
        const bool last = page->size() < kPageRows;
        std::move(page->begin(), page->end(), std::back_inserter(all));
        if (last) return all;
        // Copied, not referenced: appending to all may reallocate it. If the page ended exactly
        // with the last key of this list, the first inner request comes back empty and ends the
        // inner loop.
        const std::string list = all.back().list_id;
        while (true) {
            const std::int64_t epoch = all.back().epoch;
            auto rest = fetch_page(kListKeys,
                                   page_of("epoch.asc") + "&" + eq_filter("list_id", list) + "&" +
                                       gt_filter("epoch", std::to_string(epoch)),
                                   token, &read_list_key_rows);
            if (!rest) return std::unexpected(std::move(rest).error());
            if (!rest->empty() && (rest->front().list_id != list || rest->front().epoch <= epoch))
                return std::unexpected(stuck());
            const bool done = rest->size() < kPageRows;
            std::move(rest->begin(), rest->end(), std::back_inserter(all));
            if (done) break;
        }
        after = list;
    }
}

TableAnswer<std::vector<DeviceRow>> AccountTables::fetch_device(const base::SecretString& token,
                                                               std::string_view device_id) {
    auto answer =
        transport_.send_backend_request({"GET", path_of(kDevices, eq_filter("device_id", device_id) + "&select=*"), &token});
    if (!answer) return std::unexpected(std::move(answer).error());
    return read_device_rows(*answer);
}

// Marks the row instead of deleting it, and sends revoked_at alone. With return=minimal no rows
// come back, so success does not tell whether the id matched a device.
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
    // nullopt holds the body's place, so that the return=minimal text lands in the field after it.
    auto sent = transport_.send_backend_request({"DELETE", path_of(kLinkRequests, eq_filter("request_id", request_id)),
                                                 &token, std::nullopt, "return=minimal"});
    if (!sent) return std::unexpected(std::move(sent).error());
    return {};
}

// The expected status is part of the filter: when two callers move a request on from the same
// status to another, the first gets 1 and the second 0. As with replace_account_row, 0 is a result
// and not an error.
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
