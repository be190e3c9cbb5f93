// The one road of every sync, sharing and linking call to the backend: the
// request, one repeat with a fresh token after a 401, and the sorting of
// every failure into the kind that tells the caller whether to wait, give up
// or report the account as refused. Holds no state of its own: the session
// and the HTTP client are the account layer's. Calls block their caller (a
// worker of the blocking pool).
#pragma once

#include <cstdint>
#include <expected>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/base/log.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/sync/backend.hpp"

namespace orvane::sync {

class Session;

// Numbered from 0 in this order; several tables are keyed by it.
enum class TransportKind : std::uint8_t { Auth, Refused, Offline, Quota, RetryLater, Rejected, Server, Malformed };

struct TransportError {
    TransportKind kind = TransportKind::Offline;
    std::optional<std::uint16_t> status;  // RetryLater, Server, and Rejected for a 413
    std::string detail;                   // all but Auth and Quota; Offline: why no answer came

    // The text form for logs and messages: "signed_out", "forbidden: …",
    // "offline", "quota", "transient 429: …", "refused: …", "server 503: …", "malformed: …".
    std::string text() const;
    // For a log: the text, and why no answer came when it is known.
    std::string log_text() const;
    friend bool operator==(const TransportError&, const TransportError&) = default;
};

// The server refuses every request of a computer removed from the account
// with this text, whatever the route: it tells the program that it was.
inline constexpr std::string_view kComputerRemovedRefusal = "this computer was removed from the account";
bool tells_computer_removed(const TransportError& error);

// The page's code for a failed call: SYNC_SERVER, SYNC_REFUSED, SYNC_QUOTA
// or SYNC_MALFORMED.
std::string_view transport_error_code(TransportKind kind);
// The same for a failure at hand, where the account's rate answer (429)
// reads SYNC_BUSY: it passes in a minute, with nothing lost.
std::string_view transport_failure_code(const TransportError& error);

TransportError malformed(std::string detail);
// What an unexpected answer was, for a malformed failure's text: "nothing",
// "a boolean", "a number", "a string", "an array" or "an object".
std::string_view value_kind(const nlohmann::json& value);

// An RPC answer that says ok: an object whose "ok" is true. Otherwise the
// refusal's reason: its "reason" when a text (empty stays empty), else "refused".
std::expected<void, std::string> check_ok_answer(const nlohmann::json& answer);

struct BackendRequest {
    std::string_view method;  // GET, POST, PATCH or DELETE
    std::string path;         // begins with "/", query included
    const base::SecretString* bearer = nullptr;  // none: the anonymous key
    std::optional<nlohmann::json> body;
    std::optional<std::string_view> prefer;
    std::string computer_proof;  // the computer's proof sent with its own row
    std::string kit_proof;       // and the Recovery Kit key's, beside it
};

using TransportAnswer = std::expected<nlohmann::json, TransportError>;

// The rules of the answer's status in order; the two warnings go to `log`.
TransportError classify_backend_response(std::string_view path, const BackendFailure& failure,
                                         const base::Logger& log);

class Transport {
public:
    // `session` may be null: a 401 is then final.
    Transport(Backend& backend, Session* session, base::Logger log = {});

    // The exchange and its one repeat, unclassified, for callers that must
    // look at a status first (409 on a list key, 429 on the invite mail).
    BackendAnswer send_with_session_retry(const BackendRequest& request);
    // Success is the answer's JSON as it came (null for an empty body).
    TransportAnswer send_backend_request(const BackendRequest& request);

    const base::Logger& log() const { return log_; }

private:
    Backend& backend_;
    Session* session_;
    base::Logger log_;
};

// The request sent on a thread of its own, its answer the future's; with no
// thread to be had it is sent when the answer is first asked for. The
// transport and the request's bearer outlive the future.
std::future<TransportAnswer> send_in_background(Transport& transport, BackendRequest request);

// A table read's answer must be an array of rows: else Malformed with
// "expected an array of rows, got <kind of value>".
std::expected<const nlohmann::json::array_t*, TransportError> expect_rows(const nlohmann::json& answer);

// "/rest/v1/<table>?<query>" with `column=eq.<value>` filters percent-encoded.
std::string eq_filter(std::string_view column, std::string_view value);
// And `column=gt.<value>`, for reading on past the last row of a page.
std::string gt_filter(std::string_view column, std::string_view value);

}  // namespace orvane::sync
