/*
 * Sends JSON calls to the configured backend and returns either the parsed value or a
 * BackendFailure. backend_request and rest_request both go through exchange, which starts the send
 * on the executor and blocks the calling thread until it ends; they differ in how they read the
 * body and map errors. send_email_code builds on backend_request. The HTTP client is made at the
 * first configured call and shared by later ones.
 */
#include "orvane/sync/backend.hpp"

#include <chrono>
#include <cstdlib>
#include <future>

#include "orvane/base/unicode.hpp"
#include "orvane/ipc/invoke_error.hpp"
#include "orvane/sync/auth_errors.hpp"

namespace orvane::sync {

namespace asio = base::asio;

namespace {

constexpr std::size_t kAnswerLimit = 67'108'864;
constexpr auto kWholeRequest = std::chrono::seconds(15);

std::string env_text(const char* name) {
    // getenv gives null for an unset variable, and a std::string must not be built from null, so
    // unset and empty read the same.
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// A timeout or failed connection gets the fixed message "offline", while other failures keep the
// transport's message. No status is set, since no usable answer came. The last value holds the
// detail in both cases: message "a" with first cause "b" gives "a: b".
BackendFailure no_answer(const net::TransportError& e) {
    const bool offline = e.kind == net::TransportError::Kind::timed_out || e.kind == net::TransportError::Kind::connect;
    std::string reason = e.message;
    if (!e.causes.empty() && !e.causes.front().empty()) reason += ": " + e.causes.front();
    return {offline ? std::string("offline") : e.message, std::nullopt, std::nullopt, std::move(reason)};
}

bool is_json_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

BackendSettings BackendSettings::from_environment() {
    BackendSettings s;
    s.base_url = env_text("ORVANE_BACKEND_URL");
    while (!s.base_url.empty() && s.base_url.back() == '/') s.base_url.pop_back();
    s.anon_key = env_text("ORVANE_BACKEND_ANON_KEY");
    s.extra_ca = env_text("ORVANE_BACKEND_CA");
    return s;
}

bool BackendSettings::configured() const { return base_url.starts_with("https://") && !anon_key.empty(); }

Backend::Backend(asio::any_io_executor executor, BackendSettings settings)
    : executor_(std::move(executor)), settings_(std::move(settings)) {}

Backend::~Backend() = default;

// call_once lets concurrent first calls share one build. An error returned by create is kept too:
// later calls get null and the same failure text, with no second try. The pointer stays owned by
// this Backend.
net::HttpClient* Backend::client(std::string& failure) {
    std::call_once(built_, [this] {
        net::HttpClientOptions o;
        o.body_limit = kAnswerLimit;
        o.limit_every_status = true;
        o.max_visits = 1;  // the backend's answers are never followed
        o.tls13_only = true;
        o.connect_timeout.reset();  // the whole request's 15 s hold from the first byte
        o.extra_trust_file = settings_.extra_ca;
        auto made = net::HttpClient::create(executor_, std::move(o));
        if (made) client_ = std::move(*made);
        else client_failure_ = made.error().message;
    });
    failure = client_failure_;
    return client_.get();
}

// Must not be called from the only thread that runs executor_: it waits here for a coroutine that
// needs that thread, and neither would go on. Any status the server sends, such as 404, comes back
// as an Exchanged; judging it is left to the callers.
std::expected<Backend::Exchanged, BackendFailure> Backend::exchange(const BackendCall& call, std::string body,
                                                                    bool has_body, bool accept_json,
                                                                    std::optional<std::string_view> prefer) {
    if (!settings_.configured())
        return std::unexpected(BackendFailure{ipc::invoke_error_text("ACCOUNT_NOT_CONFIGURED"), {}, {}});
    std::string failure;
    net::HttpClient* http = client(failure);
    if (!http) return std::unexpected(BackendFailure{failure, {}, {}});

    net::HttpRequest request;
    request.method = std::string(call.method);
    request.url = settings_.base_url + std::string(call.path);
    request.timeout = kWholeRequest;
    request.headers.push_back({"apikey", settings_.anon_key, true});
    auto bearer = base::SecretString::copy_of("Bearer ");
    // A call without a token is sent under the anon key, so Authorization is present either way.
    bearer.append(call.token ? call.token->view() : std::string_view(settings_.anon_key));
    request.headers.push_back({"Authorization", std::string(bearer.view()), true});
    if (accept_json) request.headers.push_back({"Accept", "application/json"});
    if (prefer) request.headers.push_back({"Prefer", std::string(*prefer)});
    if (!call.computer_proof.empty()) request.headers.push_back({"Orvane-Computer-Proof", std::string(call.computer_proof)});
    if (!call.kit_proof.empty()) request.headers.push_back({"Orvane-Kit-Proof", std::string(call.kit_proof)});
    if (has_body) {
        request.headers.push_back({"Content-Type", "application/json"});
        request.body = std::move(body);
    }

    auto done = std::make_shared<std::promise<net::SendOutcome>>();
    auto outcome = done->get_future();
    asio::co_spawn(
        executor_,
        [](net::HttpClient& c, net::HttpRequest r) -> asio::awaitable<net::SendOutcome> {
            co_return co_await c.send(std::move(r));
        }(*http, std::move(request)),
        [done](std::exception_ptr e, net::SendOutcome answer) {
            // An exception becomes a transport error of kind other, so the waiting thread gets a
            // value and no_answer does not report it as offline.
            if (e) {
                done->set_value(std::unexpected(net::TransportError{net::TransportError::Kind::other,
                                                                    "the request was cancelled"}));
                return;
            }
            done->set_value(std::move(answer));
        });
    auto answer = outcome.get();
    // The client's copies of the headers and body went with its coroutine;
    // libcurl's own copies cannot be reached.
    if (!answer) return std::unexpected(no_answer(answer.error()));
    const auto status = static_cast<std::uint16_t>(answer->status);
    if (answer->body_over_limit) return std::unexpected(BackendFailure{unreachable_text(answer->status), status, {}});
    // The whole request has its time; a body still coming when it is up is
    // no answer. One the connection cut off reads as no body: the status
    // says what happened.
    if (answer->body_error && answer->body_error->kind == net::TransportError::Kind::timed_out)
        return std::unexpected(no_answer(*answer->body_error));
    if (answer->body_error) return Exchanged{answer->status, std::string()};
    return Exchanged{answer->status, base::to_valid_utf8(answer->body)};
}

// An unreadable or empty body becomes null without an exception. With a 2xx status that is still a
// success with a null value; otherwise the error mapping finds no message and goes by the status.
BackendAnswer Backend::backend_request(const BackendCall& call, const nlohmann::json& body) {
    auto got = exchange(call, body.dump(), true, false, "return=minimal");
    if (!got) return std::unexpected(std::move(got).error());
    auto value = nlohmann::json::parse(got->body, nullptr, false);
    if (value.is_discarded()) value = nullptr;
    if (got->status >= 200 && got->status <= 299) return value;
    return std::unexpected(
        BackendFailure{map_auth_error(got->status, value), static_cast<std::uint16_t>(got->status), {}});
}

// Without a body, no Content-Type is sent. Unlike backend_request, a malformed body under a 2xx
// status is a failure here, while an empty one is a success with null. Under other statuses the
// parse error is dropped, and a string "code" from the answer is passed on to the caller.
BackendAnswer Backend::rest_request(const BackendCall& call, const std::optional<nlohmann::json>& body,
                                    std::optional<std::string_view> prefer) {
    auto got = exchange(call, body ? body->dump() : std::string(), body.has_value(), true, prefer);
    if (!got) return std::unexpected(std::move(got).error());
    // Trimming first makes a body of blanks count as empty; the parser would otherwise throw on it
    // and a 2xx would be reported as malformed.
    std::string_view text = got->body;
    while (!text.empty() && is_json_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_json_space(text.back())) text.remove_suffix(1);
    nlohmann::json value;
    std::string parse_error;
    if (!text.empty()) {
        try {
            value = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& e) {
            parse_error = e.what();
            value = nullptr;
        }
    }
    const auto status = static_cast<std::uint16_t>(got->status);
    if (got->status >= 200 && got->status <= 299) {
        if (!parse_error.empty()) return std::unexpected(BackendFailure{"malformed answer: " + parse_error, status, {}});
        return value;
    }
    std::optional<std::string> code;
    if (value.is_object())
        if (auto it = value.find("code"); it != value.end() && it->is_string()) code = it->get<std::string>();
    return std::unexpected(BackendFailure{map_rest_error(got->status, value), status, std::move(code)});
}

// Returns nullopt when the code was sent, and also when the server says the address has no
// account, so the result does not tell the two apart. Any other failure returns its message. A
// kind other than "recovery" or "signup" asks for a sign-in code with create_user false.
std::optional<std::string> Backend::send_email_code(std::string_view email_typed, std::string_view kind,
                                                    std::string_view locale, CodeKeys* keys) {
    const std::string email(base::trim_white_space(email_typed));
    const std::string query = redirect_query(settings_.site_url);
    std::string path;
    nlohmann::json body;
    if (kind == "recovery") {
        path = "/auth/v1/recover?" + query;
        body = {{"email", email}};
    } else if (kind == "signup") {
        path = "/auth/v1/resend?" + query;
        body = {{"email", email}, {"type", "signup"}};
    } else {
        path = "/auth/v1/otp?" + query;
        body = {{"create_user", false}, {"email", email}};
    }
    if (!locale.empty()) body["locale"] = std::string(locale);
    if (keys)
        if (auto held = keys->held(email, code_type(kind))) body["code_key"] = std::string(held->view());
    auto sent = backend_request({"POST", path}, body);
    // The request has already been dumped and sent, so the key's string can be given up here. The
    // contains test matters: operator[] on a mutable JSON object would add a missing entry.
    if (auto* key = body.contains("code_key") ? body["code_key"].get_ptr<std::string*>() : nullptr)
        (void)base::SecretString::take(std::move(*key));
    if (sent) {
        if (keys) keys->keep(email, code_type(kind), *sent);
        return std::nullopt;
    }
    // Relies on map_auth_error returning unmatched server messages as they are. "Signups not
    // allowed for otp" holds "otp" but not "invalid", so it is not taken for a wrong code and
    // arrives here unchanged.
    const std::string lower = base::to_lower(sent.error().message);
    if (lower.find("signups not allowed") != std::string::npos || lower.find("not found") != std::string::npos)
        return std::nullopt;
    return sent.error().message;
}

}  // namespace orvane::sync
