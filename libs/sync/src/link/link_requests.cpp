/*
 * Reads and writes link request rows through the backend's REST table and turns their text columns
 * into typed key material. Each call carries the party's token, and transport errors pass through
 * unchanged until link_error gives them a link code. The decoders separate a column that can't be
 * read from one of the wrong length, a difference the new computer's key exchange acts on.
 */
#include "orvane/sync/link/link_requests.hpp"

#include <algorithm>
#include <cctype>
#include <tuple>

namespace orvane::sync::link {

using nlohmann::json;

namespace {
constexpr std::string_view kTable = "/rest/v1/orvane_link_requests";

// Whitespace around the text is trimmed before decoding. A missing column and invalid base64 both
// give nothing, so callers can't tell the two apart.
std::optional<vault::Bytes> decode(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string_view t = *text;
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    auto bytes = vault::base64_decode(t);
    if (!bytes) return std::nullopt;
    return std::move(*bytes);
}

template <std::size_t N>
std::optional<std::array<std::uint8_t, N>> decode_exact(const std::optional<std::string>& text) {
    auto bytes = decode(text);
    // The length is checked before the copy below, which would otherwise run past the array on
    // longer input.
    if (!bytes || bytes->size() != N) return std::nullopt;
    std::array<std::uint8_t, N> out{};
    std::copy(bytes->begin(), bytes->end(), out.begin());
    return out;
}
}  // namespace

// The code is derived from the kind of transport failure, the message from its text.
LinkError link_error(TransportError e) { return {std::string(transport_failure_code(e)), e.text()}; }

// Codes listed here get a fixed sentence, two of them with the message appended. Any other code
// shows its message, or the bare code when the message is empty, so the text is blank only if both
// are.
std::string LinkError::text() const {
    if (code == "SYNC_LINK_BAD_CODE") return "the code isn't eight digits";
    if (code == "SYNC_LINK_NOT_PENDING") return "the request isn't pending";
    if (code == "SYNC_LINK_EXPIRED") return "the request expired";
    if (code == "SYNC_LINK_WRONG_KIT") return "the Recovery Kit code doesn't open the account's entry";
    if (code == "SYNC_LINK_NO_ACCOUNT") return "the account has no row to link to";
    if (code == "SYNC_LINK_BAD_KIT") return "the Recovery Kit code isn't well formed: " + message;
    if (code == "SYNC_MALFORMED") return "malformed: " + message;
    return message.empty() ? code : message;
}

json link_request_to_json(const LinkRequestRow& row) {
    // Columns the sealing side fills in are sent as explicit nulls until they have a value.
    auto or_null = [](const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); };
    json out = {{"request_id", row.request_id},
                {"user_id", row.user_id},
                {"new_device_id", row.new_device_id},
                {"new_device_name", row.new_device_name},
                {"pake_msg_a", row.pake_msg_a},
                {"new_x25519_pub", row.new_x25519_pub},
                {"new_ed25519_pub", row.new_ed25519_pub},
                {"new_mlkem_pub", row.new_mlkem_pub.value_or("")},
                {"status", link_request_status_word(row.status)},
                {"pake_msg_b", or_null(row.pake_msg_b)},
                {"sealed_ark", or_null(row.sealed_ark)},
                {"sealer_device_id", or_null(row.sealer_device_id)},
                {"sealer_sig", or_null(row.sealer_sig)}};
    // From here on a column is left out altogether when unset, so a row without timestamps is sent
    // with neither created_at nor expires_at.
    if (row.kem_ct) out["kem_ct"] = *row.kem_ct;
    if (row.confirm_new) out["confirm_new"] = *row.confirm_new;
    if (row.refusal) out["refusal"] = *row.refusal;
    if (row.created_at) out["created_at"] = vault::format_instant_z(*row.created_at);
    if (row.expires_at) out["expires_at"] = vault::format_instant_z(*row.expires_at);
    return out;
}

TableAnswer<void> create_link_request(const LinkParty& p, const LinkRequestRow& row) {
    auto sent = p.transport.send_backend_request(
        {"POST", std::string(kTable), &p.token, link_request_to_json(row), "return=minimal"});
    if (!sent) return std::unexpected(sent.error());
    return {};
}

// Covers the three unfinished statuses, not just pending, so a caller can follow a request through
// its key confirmation. Rows made by the asking computer may be among them; LinkServing filters
// those out.
TableAnswer<std::vector<LinkRequestRow>> pending_link_requests(const LinkParty& p) {
    // The server leaves out the ones past their expiry by its own clock;
    // this computer's may run ahead or behind.
    std::string path = std::string(kTable) + "?status=in.(pending,confirming,confirmed)&select=*";
    auto answer = p.transport.send_backend_request({"GET", path, &p.token});
    if (!answer) return std::unexpected(answer.error());
    return read_link_request_rows(*answer);
}

// The status filter is part of the delete itself, so a request that was approved, refused or
// expired in the meantime stays in place. Success therefore doesn't tell whether a row was
// removed.
TableAnswer<void> delete_unfinished_link_request(const LinkParty& p, std::string_view request_id) {
    const std::string path =
        std::string(kTable) + "?" + eq_filter("request_id", request_id) + "&status=in.(pending,confirming,confirmed)";
    auto sent = p.transport.send_backend_request({"DELETE", path, &p.token, std::nullopt, "return=minimal"});
    if (!sent) return std::unexpected(sent.error());
    return {};
}

// The expected length comes from the message type, so a shorter or longer value gives nothing.
std::optional<vault::Spake2Message> decode_pake_message(const std::optional<std::string>& text) {
    return decode_exact<std::tuple_size_v<vault::Spake2Message>>(text);
}

// Fails in two distinct ways: kPakeReplyUnreadable when the column is absent or not base64,
// "pake_msg_b malformed" when it decodes to the wrong length. NewComputerLink::confirm compares
// against the first to fail before it uses up its exchange state.
std::expected<vault::Spake2Message, std::string_view> decode_pake_reply(const std::optional<std::string>& text) {
    if (!decode(text)) return std::unexpected(kPakeReplyUnreadable);
    auto m = decode_pake_message(text);
    if (!m) return std::unexpected("pake_msg_b malformed");
    return *m;
}

// Makes the same distinction for the ciphertext, with kKemUnreadable for an absent or undecodable
// column.
std::expected<vault::MlkemCiphertext, std::string_view> decode_kem_ciphertext(const std::optional<std::string>& text) {
    if (!decode(text)) return std::unexpected(kKemUnreadable);
    auto ct = decode_exact<std::tuple_size_v<vault::MlkemCiphertext>>(text);
    if (!ct) return std::unexpected("kem_ct malformed");
    return *ct;
}

// All three keys must decode and then be accepted together as one identity; a row lacking its
// ML-KEM key gives nothing.
std::optional<vault::PublicIdentity> decode_new_device_keys(const LinkRequestRow& row) {
    auto x = decode(row.new_x25519_pub), e = decode(row.new_ed25519_pub), m = decode(row.new_mlkem_pub);
    if (!x || !e || !m) return std::nullopt;
    auto keys = vault::public_identity_from_parts(*x, *e, *m);
    if (!keys) return std::nullopt;
    return *keys;
}

}  // namespace orvane::sync::link
