// What both computers of a device link share: the failure they report, the
// table calls the account tables lack (opening a request, listing the
// account's unfinished ones, deleting one only while unfinished), and the transcript that binds the exchange to
// the request, both devices and every message posted. Calls block their
// caller (a worker of the blocking pool).
#pragma once

#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/sync/clients/account_tables.hpp"
#include "orvane/sync/realtime/live_protocol.hpp"
#include "orvane/vault/device_link.hpp"

namespace orvane::sync::link {

struct LinkError {
    std::string code;  // SYNC_LINK_*, SYNC_MALFORMED, SYNC_LOCAL, ORVANE_LOCKED or a transport code
    std::string message;

    // What went wrong in words, for the log: the code's own text, with the detail where the
    // code carries one.
    std::string text() const;
};
template <class T>
using LinkResult = std::expected<T, LinkError>;

LinkError link_error(TransportError e);

// One computer's part in a link: its account, its device and the backend.
struct LinkParty {
    AccountTables& tables;
    Transport& transport;
    const base::SecretString& token;
    std::string user_id;
    std::string device_id;
    base::Logger log;
    std::function<vault::Instant()> now;
    // The realtime channel's queue; none while there is no channel.
    std::function<void(live::LiveMessage)> post_live;

    void link_step() const {
        if (post_live) post_live(live::message::LinkStep{});
    }
};

TableAnswer<void> create_link_request(const LinkParty& p, const LinkRequestRow& row);
// Pending, confirming or confirmed, and not yet expired by the server's clock.
TableAnswer<std::vector<LinkRequestRow>> pending_link_requests(const LinkParty& p);
// Deletes the row only while it is pending, confirming or confirmed.
TableAnswer<void> delete_unfinished_link_request(const LinkParty& p, std::string_view request_id);
// The row's JSON at creation: the approver's columns null, the backend's absent.
nlohmann::json link_request_to_json(const LinkRequestRow& row);

// The decoded columns the transcript is made of.
std::optional<vault::Spake2Message> decode_pake_message(const std::optional<std::string>& text);
// A missing or unreadable column, and base64 of the wrong size, fail with
// the link's own texts.
inline constexpr std::string_view kPakeReplyUnreadable = "pake_msg_b missing or not base64";
inline constexpr std::string_view kKemUnreadable = "kem_ct missing or not base64";
std::expected<vault::Spake2Message, std::string_view> decode_pake_reply(const std::optional<std::string>& text);
std::expected<vault::MlkemCiphertext, std::string_view> decode_kem_ciphertext(const std::optional<std::string>& text);
std::optional<vault::PublicIdentity> decode_new_device_keys(const LinkRequestRow& row);

}  // namespace orvane::sync::link
