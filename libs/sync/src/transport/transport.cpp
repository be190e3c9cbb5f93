/*
 * Sends requests to the backend and sorts each failure into a TransportKind that callers act on. A
 * request goes through send_with_session_retry, which may renew the token once, and what still
 * fails is classified by classify_backend_response. From that kind come the log text and the error
 * codes for the caller. The helpers below check the shape of answers and build query filters.
 */
#include "orvane/sync/transport/transport.hpp"

#include <algorithm>
#include <cctype>
#include <memory>
#include <system_error>

#include "orvane/sync/auth_errors.hpp"
#include "orvane/sync/session.hpp"

namespace orvane::sync {
namespace {

constexpr std::string_view kRpcPrefix = "/rest/v1/rpc/";
constexpr std::string_view kNotConfigured = R"({"code":"ACCOUNT_NOT_CONFIGURED","args":{}})";

// SQLSTATE codes have five ASCII letters or digits, such as 42501. This tells a refusal by the
// database from one made before it, whose codes have another form, such as PGRST301.
bool sql_state_like(const std::optional<std::string>& code) {
    return code && code->size() == 5 &&
           std::ranges::all_of(*code, [](unsigned char c) { return std::isalnum(c) != 0 && c < 0x80; });
}


}  // namespace

std::string TransportError::text() const {
    const std::string code = status ? std::to_string(*status) : std::string("0");
    switch (kind) {
    case TransportKind::Auth: return "signed_out";
    case TransportKind::Refused: return "forbidden: " + detail;
    case TransportKind::Offline: return "offline";
    case TransportKind::Quota: return "quota";
    case TransportKind::RetryLater: return "transient " + code + ": " + detail;
    case TransportKind::Rejected: return "refused: " + detail;
    case TransportKind::Server: return "server " + code + ": " + detail;
    case TransportKind::Malformed: return "malformed: " + detail;
    }
    return "offline";
}

// The plain text of an offline error is the fixed word alone, so the reason it failed is shown
// only here.
std::string TransportError::log_text() const {
    if (kind == TransportKind::Offline && !detail.empty()) return "offline: " + detail;
    return text();
}

// Auth, Offline, RetryLater and Server all share the default code.
std::string_view transport_error_code(TransportKind kind) {
    switch (kind) {
    case TransportKind::Refused:
    case TransportKind::Rejected: return "SYNC_REFUSED";
    case TransportKind::Quota: return "SYNC_QUOTA";
    case TransportKind::Malformed: return "SYNC_MALFORMED";
    default: return "SYNC_SERVER";
    }
}

// Adds one distinction that needs the status: a 429 becomes SYNC_BUSY, while a retryable 408 stays
// SYNC_SERVER.
std::string_view transport_failure_code(const TransportError& error) {
    if (error.kind == TransportKind::RetryLater && error.status == 429) return "SYNC_BUSY";
    return transport_error_code(error.kind);
}

// Compares the server's message in full, so its wording is part of the protocol. It works because
// a Refused error carries that message unchanged as its detail.
bool tells_computer_removed(const TransportError& error) {
    return error.kind == TransportKind::Refused && error.detail == kComputerRemovedRefusal;
}

std::string_view value_kind(const nlohmann::json& value) {
    if (value.is_null()) return "nothing";
    if (value.is_boolean()) return "a boolean";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_object()) return "an object";
    return "an array";
}

// Only a boolean true in "ok" passes; {"ok":1} does not. {"ok":false,"reason":"full"} fails with
// "full", and an answer without a text reason fails with "refused".
std::expected<void, std::string> check_ok_answer(const nlohmann::json& answer) {
    if (answer.is_object()) {
        if (auto ok = answer.find("ok"); ok != answer.end() && ok->is_boolean() && ok->get<bool>()) return {};
        if (auto reason = answer.find("reason"); reason != answer.end() && reason->is_string())
            return std::unexpected(reason->get<std::string>());
    }
    return std::unexpected(std::string("refused"));
}

TransportError malformed(std::string detail) { return {TransportKind::Malformed, std::nullopt, std::move(detail)}; }

// The order of the tests matters, since the special statuses must be taken out before the general
// 4xx rule. The status is kept in the error only where later code or the text uses it; elsewhere
// it is left empty.
TransportError classify_backend_response(std::string_view path, const BackendFailure& failure,
                                         const base::Logger& log) {
    if (!failure.status) {
        if (failure.message == kNotConfigured)
            log.warn("sync can't reach the server: this build has no Supabase anon key");
        // Why no answer came, for the log and the status's detail.
        return {TransportKind::Offline, std::nullopt, failure.reason ? *failure.reason : failure.message == "offline" ? std::string() : failure.message};
    }
    const std::uint16_t status = *failure.status;
    // A success status inside a failure means that an answer came but couldn't be used, so it is
    // malformed and not a server error.
    if (status >= 200 && status <= 299) return malformed(failure.message);
    if (status == 401) return {TransportKind::Auth, std::nullopt, {}};
    // With a database code the user is known but not permitted; without one the session itself is
    // taken as refused, like a 401.
    if (status == 403) {
        if (sql_state_like(failure.code)) return {TransportKind::Refused, std::nullopt, failure.message};
        return {TransportKind::Auth, std::nullopt, {}};
    }
    if (status == 404) {
        // A missing function may appear once the server is updated, so it is worth trying again; a
        // 404 on another path is final.
        if (path.starts_with(kRpcPrefix)) {
            log.warn("the sync RPC is not deployed on the server", {{"rpc", path.substr(kRpcPrefix.size())}});
            return {TransportKind::RetryLater, status, failure.message};
        }
        return {TransportKind::Rejected, std::nullopt, failure.message};
    }
    if (status == 408 || status == 425 || status == 429) return {TransportKind::RetryLater, status, failure.message};
    // Too large: the pushes split what they send on this one.
    if (status == 413) return {TransportKind::Rejected, status, failure.message};
    if (status >= 400 && status <= 499) return {TransportKind::Rejected, std::nullopt, failure.message};
    // Takes what is left, such as 500 or 503, but also a 3xx.
    return {TransportKind::Server, status, failure.message};
}

Transport::Transport(Backend& backend, Session* session, base::Logger log)
    : backend_(backend), session_(session), log_(std::move(log)) {}

// Tries again at most once, and only for a 401 on a request that carried a token while a session
// is present. A failure without a status doesn't equal 401 and is returned at once.
BackendAnswer Transport::send_with_session_retry(const BackendRequest& request) {
    BackendCall call{request.method, request.path, request.bearer, request.computer_proof, request.kit_proof};
    auto answer = backend_.rest_request(call, request.body, request.prefer);
    if (answer || answer.error().status != 401 || !session_ || !request.bearer) return answer;
    // The fresh token wipes itself when it leaves this scope.
    auto fresh = session_->refresh_after_rejection(request.bearer->view());
    // If no new token can be had, the first 401 is returned and is later classified as Auth.
    if (!fresh) return answer;
    call.token = &*fresh;
    return backend_.rest_request(call, request.body, request.prefer);
}

TransportAnswer Transport::send_backend_request(const BackendRequest& request) {
    auto answer = send_with_session_retry(request);
    if (answer) return std::move(*answer);
    return std::unexpected(classify_backend_response(request.path, answer.error(), log_));
}

// The transport is captured by reference and must outlive the returned future. The request is
// moved into shared storage, so copying the callable doesn't copy it and the fallback can still
// use it.
std::future<TransportAnswer> send_in_background(Transport& transport, BackendRequest request) {
    auto send = [&transport, held = std::make_shared<const BackendRequest>(std::move(request))] {
        return transport.send_backend_request(*held);
    };
    try {
        return std::async(std::launch::async, send);
    } catch (const std::system_error&) {
        // When no thread can be started, the request runs on the thread that first waits for the
        // future. Nothing is sent until then, and a timed wait reports it as deferred.
        return std::async(std::launch::deferred, send);
    }
}

// The result points into the given answer, which must stay alive and unchanged while the rows are
// read.
std::expected<const nlohmann::json::array_t*, TransportError> expect_rows(const nlohmann::json& answer) {
    if (!answer.is_array())
        return std::unexpected(malformed("expected an array of rows, got " + std::string(value_kind(answer))));
    return &answer.get_ref<const nlohmann::json::array_t&>();
}

// Only the value is percent-encoded, so characters like & or = in it can't start another
// parameter; the column goes in as given and must be a plain name.
std::string eq_filter(std::string_view column, std::string_view value) {
    return std::string(column) + "=eq." + percent_encode(value);
}

std::string gt_filter(std::string_view column, std::string_view value) {
    return std::string(column) + "=gt." + percent_encode(value);
}

}  // namespace orvane::sync
