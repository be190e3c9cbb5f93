/*
 * Turns the backend's JSON answers into typed rows, and device, account and list key rows back
 * into JSON. One constant record per row type pairs each JSON name with a member and the function
 * that reads it, and the public readers hand that record to read_rows with the answer. The writers
 * don't use the records: they name the fields again by hand, so a renamed field has to change in
 * both places.
 */
#include "orvane/sync/clients/table_rows.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/record.hpp"
#include "orvane/base/unicode.hpp"
#include "row_reading.hpp"

namespace orvane::sync {
namespace {

namespace json = base::json;
using clients::read_any;
using clients::read_i64;
using clients::read_instant;
using clients::read_rows;
using clients::read_text;

// The position of a word is the numeric value of its LinkRequestStatus, in both directions:
// read_status casts the index to the enum, and link_request_status_word indexes with the enum.
// "approved" stands at index 3, so it reads as the enumerator of value 3. Reordering words here
// without the same change in the enum gives rows a wrong status with no error.
constexpr std::array<std::string_view, 6> kStatusWords{"pending",  "confirming", "confirmed",
                                                       "approved", "refused",    "expired"};

json::ReadResult<LinkRequestStatus> read_status(json::Reader& r) {
    auto word = r.read_string("a link request status");
    if (!word) return std::unexpected(std::move(word).error());
    // The match is exact, letter case included, and a word not in the table is an error instead of
    // a default status.
    for (std::size_t i = 0; i < kStatusWords.size(); ++i)
        if (kStatusWords[i] == *word) return static_cast<LinkRequestStatus>(i);
    return std::unexpected(json::JsonError::unknown_variant(*word, kStatusWords));
}

// A counter the backend keeps: never negative.
json::ReadResult<std::int64_t> read_count(json::Reader& r) {
    auto n = r.read_integer<std::uint64_t>();
    if (!n) return std::unexpected(std::move(n).error());
    // The cap comes before the cast: 9223372036854775808 fits the unsigned type but would turn
    // negative as a signed one, so it is returned as 9223372036854775807.
    return static_cast<std::int64_t>(std::min<std::uint64_t>(*n, std::numeric_limits<std::int64_t>::max()));
}

// Base64 as the row carries it, without the white space around it.
json::ReadResult<std::string> read_base64(json::Reader& r) {
    auto text = r.read_string();
    if (!text) return std::unexpected(std::move(text).error());
    // Only the ends are trimmed and nothing is decoded, so the field still holds encoded text.
    return std::string(base::trim_white_space(*text));
}

// The count in array_expected is plain text, so adding a field means changing it too: here eight
// required or defaulted fields and three optional times make 11.
const auto kDeviceRow = json::record<DeviceRow>(
    {.expected = "struct DeviceRow", .array_expected = "struct DeviceRow with 11 elements"},
    json::required("user_id", &DeviceRow::user_id, read_text),
    json::required("device_id", &DeviceRow::device_id, read_text),
    json::required("name", &DeviceRow::name, read_text),
    json::required("x25519_pub", &DeviceRow::x25519_pub, read_text),
    json::required("ed25519_pub", &DeviceRow::ed25519_pub, read_text),
    json::defaulted("mlkem_pub", &DeviceRow::mlkem_pub, read_text),
    json::defaulted("row_mac", &DeviceRow::row_mac, read_text),
    json::defaulted("mac_generation", &DeviceRow::mac_generation, read_i64),
    json::optional("enrolled_at", &DeviceRow::enrolled_at, read_instant),
    json::optional("last_seen", &DeviceRow::last_seen, read_instant),
    json::optional("revoked_at", &DeviceRow::revoked_at, read_instant));

// recovery_entry goes through read_any, not a text reader, so no form is demanded of it at this
// point.
const auto kAccountRow = json::record<AccountRow>(
    {.expected = "struct AccountRow", .array_expected = "struct AccountRow with 10 elements"},
    json::required("user_id", &AccountRow::user_id, read_text),
    json::required("vault_id", &AccountRow::vault_id, read_text),
    json::required("ark_kcv", &AccountRow::ark_kcv, read_text),
    json::required("recovery_entry", &AccountRow::recovery_entry, read_any),
    json::required("ark_generation", &AccountRow::ark_generation, read_i64),
    json::required("schema_version", &AccountRow::schema_version, read_i64),
    json::defaulted("row_mac", &AccountRow::row_mac, read_text),
    json::optional("created_at", &AccountRow::created_at, read_instant),
    json::optional("updated_at", &AccountRow::updated_at, read_instant),
    json::optional("kit_key", &AccountRow::kit_key, read_base64));

// Key, message and signature fields go through read_base64 and lose outer white space. An unlisted
// status word is refused by read_status, while a huge attempts count is only capped. The fields
// from pake_msg_b on are optional, so a request still lacking them can be read.
const auto kLinkRequestRow = json::record<LinkRequestRow>(
    {.expected = "struct LinkRequestRow", .array_expected = "struct LinkRequestRow with 19 elements"},
    json::required("request_id", &LinkRequestRow::request_id, read_text),
    json::required("user_id", &LinkRequestRow::user_id, read_text),
    json::required("new_device_id", &LinkRequestRow::new_device_id, read_text),
    json::required("new_device_name", &LinkRequestRow::new_device_name, read_text),
    json::required("pake_msg_a", &LinkRequestRow::pake_msg_a, read_base64),
    json::required("new_x25519_pub", &LinkRequestRow::new_x25519_pub, read_base64),
    json::required("new_ed25519_pub", &LinkRequestRow::new_ed25519_pub, read_base64),
    json::optional("new_mlkem_pub", &LinkRequestRow::new_mlkem_pub, read_base64),
    json::required("status", &LinkRequestRow::status, read_status),
    json::defaulted("attempts", &LinkRequestRow::attempts, read_count),
    json::optional("pake_msg_b", &LinkRequestRow::pake_msg_b, read_base64),
    json::optional("kem_ct", &LinkRequestRow::kem_ct, read_base64),
    json::optional("sealed_ark", &LinkRequestRow::sealed_ark, read_base64),
    json::optional("sealer_device_id", &LinkRequestRow::sealer_device_id, read_text),
    json::optional("sealer_sig", &LinkRequestRow::sealer_sig, read_base64),
    json::optional("confirm_new", &LinkRequestRow::confirm_new, read_base64),
    json::optional("refusal", &LinkRequestRow::refusal, read_text),
    json::optional("created_at", &LinkRequestRow::created_at, read_instant),
    json::optional("expires_at", &LinkRequestRow::expires_at, read_instant));

const auto kListKeyRow = json::record<ListKeyRow>(
    {.expected = "struct ListKeyRow", .array_expected = "struct ListKeyRow with 6 elements"},
    json::required("user_id", &ListKeyRow::user_id, read_text),
    json::required("list_id", &ListKeyRow::list_id, read_text),
    json::required("epoch", &ListKeyRow::epoch, read_i64),
    json::required("wrapped", &ListKeyRow::wrapped, read_text),
    json::nullable("created_at", &ListKeyRow::created_at, read_instant),
    json::nullable("created_by", &ListKeyRow::created_by, read_text));

// status and expires_at stay text here, unlike in the link request row: an invite status outside
// kStatusWords is no error, and the expiry isn't parsed as an instant.
const auto kInviteRow = json::record<InviteRow>(
    {.expected = "struct InviteRow", .array_expected = "struct InviteRow with 7 elements"},
    json::required("invite_id", &InviteRow::invite_id, read_text),
    json::required("stream_id", &InviteRow::stream_id, read_text),
    json::required("kind", &InviteRow::kind, read_text), json::required("status", &InviteRow::status, read_text),
    json::nullable("bind", &InviteRow::bind, read_text),
    json::nullable("accepted_by", &InviteRow::accepted_by, read_text),
    json::nullable("expires_at", &InviteRow::expires_at, read_text));

// An unset time adds no name at all, instead of a null under that name.
void put_time(nlohmann::json& out, const char* name, const std::optional<vault::Instant>& t) {
    if (t) out[name] = vault::format_instant_z(*t);
}

}  // namespace

std::string_view link_request_status_word(LinkRequestStatus status) {
    // The status must be a value from 0 to 5, the indexes of the table. The view points at a
    // string literal, so it stays valid however long the caller keeps it.
    return kStatusWords[static_cast<std::size_t>(status)];
}

RowList<DeviceRow> read_device_rows(const nlohmann::json& answer) { return read_rows<DeviceRow>(answer, kDeviceRow); }
RowList<AccountRow> read_account_rows(const nlohmann::json& answer) {
    return read_rows<AccountRow>(answer, kAccountRow);
}
RowList<LinkRequestRow> read_link_request_rows(const nlohmann::json& answer) {
    return read_rows<LinkRequestRow>(answer, kLinkRequestRow);
}
RowList<ListKeyRow> read_list_key_rows(const nlohmann::json& answer) {
    return read_rows<ListKeyRow>(answer, kListKeyRow);
}
RowList<InviteRow> read_invite_rows(const nlohmann::json& answer) { return read_rows<InviteRow>(answer, kInviteRow); }

nlohmann::json device_row_to_json(const DeviceRow& row) {
    // nlohmann::json makes an object of this list because each entry is a pair that starts with a
    // string; one entry of another shape would make the whole an array.
    nlohmann::json out = {{"user_id", row.user_id},         {"device_id", row.device_id},
                          {"name", row.name},               {"x25519_pub", row.x25519_pub},
                          {"ed25519_pub", row.ed25519_pub}, {"mlkem_pub", row.mlkem_pub},
                          {"row_mac", row.row_mac},         {"mac_generation", row.mac_generation}};
    put_time(out, "enrolled_at", row.enrolled_at);
    put_time(out, "last_seen", row.last_seen);
    put_time(out, "revoked_at", row.revoked_at);
    return out;
}

nlohmann::json account_row_to_json(const AccountRow& row) {
    nlohmann::json out = {{"user_id", row.user_id},
                          {"vault_id", row.vault_id},
                          {"ark_kcv", row.ark_kcv},
                          {"recovery_entry", row.recovery_entry},
                          {"ark_generation", row.ark_generation},
                          {"schema_version", row.schema_version},
                          {"row_mac", row.row_mac}};
    put_time(out, "created_at", row.created_at);
    put_time(out, "updated_at", row.updated_at);
    return out;
}

nlohmann::json list_key_row_to_json(const ListKeyRow& row) {
    // publish_list_key passes no created_at and its own device id as created_by, so the object it
    // posts has five names: user_id, list_id, epoch, wrapped and created_by.
    nlohmann::json out = {
        {"user_id", row.user_id}, {"list_id", row.list_id}, {"epoch", row.epoch}, {"wrapped", row.wrapped}};
    put_time(out, "created_at", row.created_at);
    if (row.created_by) out["created_by"] = *row.created_by;
    return out;
}

}  // namespace orvane::sync
