// The program's HTTP client, shared by the model requests and the hosted
// account: libcurl's multi interface driven by the Asio io_context, so a slow
// server holds no thread. One client per user of it (one connection pool,
// one TLS setting). Redirects are followed by hand, within one origin only,
// and not at all with max_visits 1; a reply body is read through a cap. The client adds no header of its own: no User-Agent, no `Expect:`, no
// default `Accept`. send() may be awaited from any executor, by any number of
// coroutines at once; the client's inner state lives on its own strand.
#pragma once

#include <chrono>
#include <cstddef>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/asio.hpp"

namespace orvane::net {

namespace asio = base::asio;

struct HttpHeader {
    std::string name;
    std::string value;
    bool sensitive = false;  // never written to a log or a text
};

struct HttpRequest {
    std::string method = "POST";
    std::string url;
    std::vector<HttpHeader> headers;
    std::string body;
    // One attempt, from connecting until the body has been read, redirects included.
    std::chrono::milliseconds timeout{std::chrono::seconds(30)};
};

// A failure of the transport itself; `message` and `causes` come from libcurl.
struct TransportError {
    enum class Kind { timed_out, connect, decode, other };
    Kind kind = Kind::other;
    std::string message;
    std::vector<std::string> causes;
    std::string url;  // the request's, so a text can leave it out
};

struct HttpReply {
    long status = 0;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // A body that announced, or grew to, more than the body limit (a 2xx
    // one, or any with limit_every_status); what was read is dropped.
    bool body_over_limit = false;
    // Reading the body failed after the status had arrived.
    std::optional<TransportError> body_error;
    // The target of a 3xx reply, absolute, when it named one.
    std::optional<std::string> location;

    // The first value of a header, by case-insensitive name.
    std::optional<std::string_view> header(std::string_view name) const;
};

using SendOutcome = std::expected<HttpReply, TransportError>;

struct HttpClientOptions {
    // None: connecting counts against the request's own limit only.
    std::optional<std::chrono::milliseconds> connect_timeout{std::chrono::seconds(10)};
    // No TLS below 1.3 is spoken.
    bool tls13_only = false;
    std::size_t body_limit = 16u * 1024u * 1024u;    // 2xx bodies
    std::size_t excerpt_limit = 16u * 1024u;         // other bodies
    std::size_t max_visits = 10;                     // URLs, the request's own included
    // The body limit holds for every status, not only 2xx (no excerpt then).
    bool limit_every_status = false;
    // A PEM file of CAs trusted instead of the system store (a test CA, an own server).
    std::string trust_file;
    // A PEM file of CAs trusted beside the system store.
    std::string extra_trust_file;
};

class HttpClient {
public:
    static std::expected<std::unique_ptr<HttpClient>, TransportError> create(asio::any_io_executor executor,
                                                                               HttpClientOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // A reply of any status, or the transport failure. A header holding a
    // control byte fails before anything is sent.
    asio::awaitable<SendOutcome> send(HttpRequest request);

    struct Impl;

private:
    explicit HttpClient(std::shared_ptr<Impl> impl);
    std::shared_ptr<Impl> impl_;
};

// Same scheme, host and port; a URL that does not parse has no origin.
bool same_origin(std::string_view a, std::string_view b);
// The standard reason phrase of a status, or "<unknown status code>".
std::string_view reason_phrase(long status);

}  // namespace orvane::net
