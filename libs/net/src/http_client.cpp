/*
 * Runs HTTP requests on libcurl's multi interface, driven by an Asio event loop. A request becomes
 * a Transfer that is posted to a strand and added to the multi handle; libcurl then says through
 * callbacks which sockets and which timeout to wait for, and each wake-up is passed back with
 * curl_multi_socket_action. Finished transfers are collected after each such call and their
 * outcome is posted to the awaiting coroutine. The socket map, transfer map and multi handle are
 * shared state, touched on the strand while requests run. Redirects are followed one level up, in
 * send, within one deadline and one origin.
 */
#include "orvane/net/http_client.hpp"

#include <unistd.h>

#include <array>
#include <fstream>
#include <iterator>
#include <functional>
#include <mutex>
#include <unordered_map>

#include "orvane/base/asio.hpp"

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/strand.hpp>

#include <curl/curl.h>

namespace orvane::net {

namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Folds ASCII letters alone, whatever the locale, so bytes of 128 and above must match exactly.
bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Tab passes, while CR, LF, NUL and DEL are refused, so a value cannot end its own header line and
// begin another.
bool has_control_byte(std::string_view s) {
    // The bytes are read as unsigned: with a signed char, a UTF-8 byte such as 0xC3 would be -61,
    // fall below 32 and be refused.
    for (unsigned char c : s)
        if ((c < 32 && c != '\t') || c == 127) return true;
    return false;
}

// Certificate and TLS handshake failures count as connect, as does a failed send. Codes not
// listed, a receive error among them, become other.
TransportError::Kind kind_of(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: return TransportError::Kind::timed_out;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SEND_ERROR: return TransportError::Kind::connect;
        case CURLE_BAD_CONTENT_ENCODING: return TransportError::Kind::decode;
        default: return TransportError::Kind::other;
    }
}

// The general libcurl text is the message. The per-transfer detail is added as a cause when it
// says something more, so an empty or identical detail leaves causes empty.
TransportError make_error(CURLcode code, std::string_view detail, std::string url) {
    TransportError e{kind_of(code), curl_easy_strerror(code), {}, std::move(url)};
    if (!detail.empty() && detail != e.message) e.causes.emplace_back(detail);
    return e;
}

// Appends to out without clearing it, which lets the caller join several files. An empty file
// counts as read.
bool read_whole(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// libcurl's own CA bundle (the system's) with the extra file after it.
std::expected<std::string, TransportError> trust_bundle_with(const std::string& extra) {
    std::string bundle;
    const char* system = nullptr;
    if (CURL* probe = curl_easy_init()) {
        // The path belongs to the probe handle, so it is copied into a string before the cleanup
        // frees it.
        curl_easy_getinfo(probe, CURLINFO_CAINFO, &system);
        std::string path = system ? system : "";
        curl_easy_cleanup(probe);
        // A system bundle that cannot be opened is skipped, whereas an unreadable extra file is an
        // error. The newline keeps the last line of the first file from running into the first
        // line of the second.
        if (!path.empty() && read_whole(path, bundle)) bundle.push_back('\n');
    }
    if (!read_whole(extra, bundle))
        return std::unexpected(TransportError{TransportError::Kind::other, "the extra trust file cannot be read", {}, ""});
    return bundle;
}

// Global libcurl setup runs once per process and its result is kept, so after a failure later
// calls to create report that same failure.
std::once_flag curl_ready;
CURLcode curl_init_result = CURLE_OK;

}  // namespace

// Gives the first match when a name is repeated. The view points into this reply's headers, so it
// must not outlive them.
std::optional<std::string_view> HttpReply::header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (iequals(n, name)) return std::string_view(v);
    return std::nullopt;
}

// One request in flight, with all the memory libcurl points into: error buffer, header list, URL
// and body. It must stay at one heap address while the easy handle lives, so it is handed around
// as a unique_ptr and never moved itself.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* header_list = nullptr;
    HttpRequest request;
    HttpReply reply;
    std::array<char, CURL_ERROR_SIZE> errbuf{};
    // Set once the final status and its headers have arrived. From then on a failure is reported
    // inside the reply as body_error, not in place of it.
    bool status_seen = false;
    bool excerpt_full = false;
    std::size_t body_limit = 0;
    std::size_t excerpt_limit = 0;
    bool limit_every_status = false;
    std::function<void(SendOutcome)> done;

    ~Transfer() {
        // The easy handle still refers to the header list, so it is cleaned up first.
        if (easy) curl_easy_cleanup(easy);
        if (header_list) curl_slist_free_all(header_list);
    }
    bool success_status() const { return reply.status >= 200 && reply.status <= 299; }
    // Tells which limit governs the body: true applies body_limit, where going over discards the
    // body; false keeps an excerpt of up to excerpt_limit bytes.
    bool full_body() const { return limit_every_status || success_status(); }
};

// Asio's view of a descriptor that libcurl opened and will close. want holds the latest CURL_POLL_
// value; reading and writing tell whether a wait is already pending, so that no direction is
// waited on twice.
struct Socket {
    Socket(asio::any_io_executor ex, curl_socket_t s) : fd(s), desc(ex, s) {}
    curl_socket_t fd;
    asio::posix::stream_descriptor desc;
    int want = 0;
    bool reading = false;
    bool writing = false;
};

// The state behind the client. Pending waits hold weak pointers, so a timer or an idle pooled
// connection does not keep it alive.
struct HttpClient::Impl : std::enable_shared_from_this<HttpClient::Impl> {
    using Strand = asio::strand<asio::any_io_executor>;

    // The timer is built from strand, so strand has to stay declared before it.
    Impl(asio::any_io_executor ex, HttpClientOptions o) : strand(ex), timer(strand), options(std::move(o)) {}

    ~Impl() {
        // The descriptors are released first, so that Asio does not close file descriptors that
        // are libcurl's to close. Easy handles are then taken off the multi handle before they are
        // freed, and the multi handle goes last; its cleanup may still call on_close_socket, which
        // finds an empty map and just closes.
        for (auto& [fd, sock] : sockets) {
            boost::system::error_code ec;
            sock->desc.cancel(ec);
            sock->desc.release();
        }
        sockets.clear();
        for (auto& [easy, t] : transfers) curl_multi_remove_handle(multi, easy);
        transfers.clear();
        if (multi) curl_multi_cleanup(multi);
    }

    Strand strand;
    asio::steady_timer timer;
    HttpClientOptions options;
    // The system roots followed by the extra trust file, when one is given.
    std::string trust_bundle;
    CURLM* multi = nullptr;
    std::unordered_map<curl_socket_t, std::shared_ptr<Socket>> sockets;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;

    // libcurl calls this whenever its interest in a socket changes. The entry is created on first
    // sight and found again when a pooled connection is reused.
    static int on_socket(CURL*, curl_socket_t s, int what, void* userp, void*) {
        auto* self = static_cast<Impl*>(userp);
        if (what == CURL_POLL_REMOVE) {
            // The connection may stay open in libcurl's pool, so the entry is kept and just stops
            // asking for events; on_close_socket erases it. A wait still pending then wakes up,
            // does nothing and is not renewed.
            if (auto it = self->sockets.find(s); it != self->sockets.end()) it->second->want = 0;
            return 0;
        }
        auto& sock = self->sockets[s];
        if (!sock) sock = std::make_shared<Socket>(self->strand, s);
        sock->want = what;
        self->arm(sock);
        return 0;
    }

    // Takes the place of libcurl's own close. Asio must let go of the descriptor before close,
    // because the system may give the same number to the next socket at once.
    static int on_close_socket(void* userp, curl_socket_t s) {
        auto* self = static_cast<Impl*>(userp);
        if (auto it = self->sockets.find(s); it != self->sockets.end()) {
            boost::system::error_code ec;
            it->second->want = 0;
            it->second->desc.cancel(ec);
            it->second->desc.release();
            self->sockets.erase(it);
        }
        return ::close(s);
    }

    static int on_timer(CURLM*, long timeout_ms, void* userp) {
        auto* self = static_cast<Impl*>(userp);
        // libcurl passes -1 to drop its timer.
        if (timeout_ms < 0) {
            self->timer.cancel();
            return 0;
        }
        // Setting a new expiry cancels the earlier wait. A timeout of 0 goes through the timer as
        // well, since libcurl must not be called again from inside its own callback.
        self->timer.expires_after(std::chrono::milliseconds(timeout_ms));
        self->timer.async_wait(asio::bind_executor(self->strand, [w = self->weak_from_this()](auto ec) {
            auto me = w.lock();
            if (!me || ec) return;
            me->act(CURL_SOCKET_TIMEOUT, 0);
        }));
        return 0;
    }

    // Compares the object and not just the number: descriptor 7 may have been closed and opened
    // again as another connection while an old wait was still queued.
    bool current(const std::shared_ptr<Socket>& sock) const {
        auto it = sockets.find(sock->fd);
        return it != sockets.end() && it->second == sock;
    }

    // Asio waits fire once while libcurl's interest lasts, so each handler starts the wait again.
    // Calling this with a wait already pending changes nothing.
    void arm(const std::shared_ptr<Socket>& sock) {
        if ((sock->want & CURL_POLL_IN) && !sock->reading) {
            sock->reading = true;
            sock->desc.async_wait(asio::posix::stream_descriptor::wait_read,
                                  asio::bind_executor(strand, [w = weak_from_this(), sock](auto ec) {
                                      // Cleared before act, because act can lead back through
                                      // on_socket into arm, which must be free to start a new
                                      // wait.
                                      sock->reading = false;
                                      auto me = w.lock();
                                      if (!me || ec || !me->current(sock)) return;
                                      if (sock->want & CURL_POLL_IN) me->act(sock->fd, CURL_CSELECT_IN);
                                      // act may have closed this socket, so it is looked up again
                                      // before waiting on it.
                                      if (me->current(sock)) me->arm(sock);
                                  }));
        }
        if ((sock->want & CURL_POLL_OUT) && !sock->writing) {
            sock->writing = true;
            sock->desc.async_wait(asio::posix::stream_descriptor::wait_write,
                                  asio::bind_executor(strand, [w = weak_from_this(), sock](auto ec) {
                                      sock->writing = false;
                                      auto me = w.lock();
                                      if (!me || ec || !me->current(sock)) return;
                                      if (sock->want & CURL_POLL_OUT) me->act(sock->fd, CURL_CSELECT_OUT);
                                      if (me->current(sock)) me->arm(sock);
                                  }));
        }
    }

    // Any call into libcurl may finish transfers, including ones on other sockets, so the finished
    // ones are collected each time.
    void act(curl_socket_t s, int mask) {
        int running = 0;
        curl_multi_socket_action(multi, s, mask, &running);
        collect();
    }

    void collect() {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // The message is no longer valid after curl_multi_remove_handle, so handle and result
            // are copied out first.
            CURL* easy = msg->easy_handle;
            CURLcode code = msg->data.result;
            curl_multi_remove_handle(multi, easy);
            auto it = transfers.find(easy);
            if (it == transfers.end()) continue;
            // The transfer leaves the map before its callback runs and is destroyed at the end of
            // this round.
            auto t = std::move(it->second);
            transfers.erase(it);
            finish(*t, code);
        }
    }

    // Turns libcurl's result into one call of done: a reply, a reply with body_error, or an error
    // when no final status arrived.
    void finish(Transfer& t, CURLcode code) {
        const std::string_view detail(t.errbuf.data());
        // A write error is also what libcurl reports when on_header or on_body stops the transfer
        // on purpose, so with either flag set it counts as a normal end. The body is emptied when
        // over the limit, while a full excerpt is kept.
        if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && (t.reply.body_over_limit || t.excerpt_full))) {
            if (t.reply.body_over_limit) t.reply.body.clear();
        } else if (t.status_seen) {
            t.reply.body_error = make_error(code, detail, t.request.url);
            // A partial body of a 2xx reply is dropped so that it cannot pass for a whole one; for
            // other statuses the part received stays.
            if (t.success_status()) t.reply.body.clear();
        } else {
            auto done = std::move(t.done);
            done(std::unexpected(make_error(code, detail, t.request.url)));
            return;
        }
        if (t.reply.status >= 300 && t.reply.status <= 399) {
            // libcurl gives the target as an absolute URL, resolved against the request. The
            // string belongs to the easy handle and is copied here.
            char* target = nullptr;
            if (curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target)
                t.reply.location = target;
        }
        auto done = std::move(t.done);
        done(std::move(t.reply));
    }

    // Called once per header line. Returning fewer bytes than were given makes libcurl end the
    // transfer with a write error.
    static std::size_t on_header(char* data, std::size_t size, std::size_t n, void* userp) {
        auto* t = static_cast<Transfer*>(userp);
        std::string_view line(data, size * n);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        if (line.starts_with("HTTP/")) {
            // A status line begins a new block, so headers gathered from an earlier interim answer
            // are dropped.
            t->reply.headers.clear();
            return size * n;
        }
        if (line.empty()) {
            long status = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            if (status < 200 && status >= 100) return size * n;  // an interim answer
            t->reply.status = status;
            t->status_seen = true;
            curl_off_t length = -1;
            curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            // An announced length over the limit stops the transfer before any body is read. The
            // length is -1 when the server gave none, and then on_body does the counting.
            if (t->full_body() && length >= 0 && static_cast<std::uint64_t>(length) > t->body_limit) {
                t->reply.body_over_limit = true;
                return 0;
            }
            return size * n;
        }
        // A line without a colon is skipped. Repeated headers are kept as separate entries in the
        // order received.
        auto colon = line.find(':');
        if (colon != std::string_view::npos) {
            auto value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
            t->reply.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
        }
        return size * n;
    }

    static std::size_t on_body(char* data, std::size_t size, std::size_t n, void* userp) {
        auto* t = static_cast<Transfer*>(userp);
        const std::size_t len = size * n;
        if (t->full_body()) {
            // The limit itself is allowed: with a limit of 100 and 60 bytes held, 40 more are
            // accepted and 41 stop the transfer.
            if (t->reply.body.size() + len > t->body_limit) {
                t->reply.body_over_limit = true;
                return 0;
            }
            t->reply.body.append(data, len);
            return len;
        }
        const std::size_t room = t->excerpt_limit - t->reply.body.size();
        // Stops as soon as the excerpt is full, even on an exact fit: with a limit of 10 and 6
        // held, a chunk of 4 or more adds 4 bytes and ends the transfer. The body therefore stays
        // below the limit between calls and room cannot wrap around.
        if (len >= room) {
            t->reply.body.append(data, room);
            t->excerpt_full = true;
            return 0;
        }
        t->reply.body.append(data, len);
        return len;
    }

    // Runs on the caller's thread, not on the strand, so it reads just options and trust_bundle,
    // which do not change once the client is in use.
    std::expected<std::unique_ptr<Transfer>, TransportError> prepare(HttpRequest request,
                                                                     std::chrono::milliseconds timeout) {
        for (const auto& h : request.headers)
            if (has_control_byte(h.name) || has_control_byte(h.value) || h.name.find(':') != std::string::npos)
                return std::unexpected(TransportError{TransportError::Kind::other,
                                                      "a header holds a control character", {}, request.url});
        auto t = std::make_unique<Transfer>();
        t->request = std::move(request);
        t->body_limit = options.body_limit;
        t->excerpt_limit = options.excerpt_limit;
        t->limit_every_status = options.limit_every_status;
        t->easy = curl_easy_init();
        if (!t->easy)
            return std::unexpected(TransportError{TransportError::Kind::other, "could not create a transfer", {},
                                                  t->request.url});
        CURL* e = t->easy;
        for (const auto& h : t->request.headers) {
            // In libcurl's header list "Name;" sends a header with an empty value, whereas "Name:"
            // would remove it.
            std::string line = h.name + (h.value.empty() ? ";" : ": " + h.value);
            t->header_list = curl_slist_append(t->header_list, line.c_str());
        }
        // libcurl's own defaults, switched off: we send only what the caller gave.
        t->header_list = curl_slist_append(t->header_list, "Expect:");
        bool has_accept = false;
        for (const auto& h : t->request.headers) has_accept = has_accept || iequals(h.name, "accept");
        // A bare "Accept:" suppresses libcurl's default header, and is added just when the caller
        // gave no Accept in any letter case.
        if (!has_accept) t->header_list = curl_slist_append(t->header_list, "Accept:");
        curl_easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps libcurl from using signals for timeouts, which do not suit a program with several
        // threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // Redirects are left to send, which checks origin, visit count and remaining time before
        // each one.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->header_list);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errbuf.data());
        if (options.connect_timeout)
            curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connect_timeout->count()));
        if (options.tls13_only) curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_3));
        // libcurl reads 0 as no timeout at all, so the smallest value passed is 1 ms.
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<std::int64_t>(1, timeout.count())));
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::on_header);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::on_body);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_CLOSESOCKETFUNCTION, &Impl::on_close_socket);
        curl_easy_setopt(e, CURLOPT_CLOSESOCKETDATA, this);
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        // trust_file replaces the default roots and takes precedence over the combined bundle.
        if (!options.trust_file.empty()) {
            curl_easy_setopt(e, CURLOPT_CAINFO, options.trust_file.c_str());
        } else if (!trust_bundle.empty()) {
            // NOCOPY makes libcurl read trust_bundle in place, so that string must stay unchanged
            // for as long as transfers exist.
            curl_blob blob{trust_bundle.data(), trust_bundle.size(), CURL_BLOB_NOCOPY};
            curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
        }
        if (t->request.method == "GET") {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        } else {
            // POSTFIELDS already makes the request a POST; CUSTOMREQUEST changes just the method
            // word, so a PUT is sent the same way with its body.
            if (t->request.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, t->request.method.c_str());
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->request.body.data());
            // POSTFIELDS does not copy the body, which stays in the Transfer. The explicit size
            // lets it contain NUL bytes.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->request.body.size()));
        }
        return t;
    }

    void start(std::unique_ptr<Transfer> t) {
        asio::post(strand, [w = weak_from_this(), t = std::move(t)]() mutable {
            auto me = w.lock();
            if (!me) return;
            CURL* easy = t->easy;
            Transfer& ref = *t;
            // Stored before it is added, so that collect can find it by its handle. If libcurl
            // refuses the handle, owned keeps the object behind ref alive until done has returned.
            me->transfers.emplace(easy, std::move(t));
            if (curl_multi_add_handle(me->multi, easy) != CURLM_OK) {
                auto owned = std::move(me->transfers[easy]);
                me->transfers.erase(easy);
                auto done = std::move(ref.done);
                done(std::unexpected(TransportError{TransportError::Kind::other, "could not start the transfer",
                                                    {}, owned->request.url}));
            }
        });
    }

    // Makes a transfer awaitable with any Asio completion token. A request that cannot be prepared
    // is reported the same way as one that fails later.
    template <class Token>
    auto async_transfer(HttpRequest request, std::chrono::milliseconds timeout, Token&& token) {
        return asio::async_initiate<Token, void(SendOutcome)>(
            [this](auto handler, HttpRequest request, std::chrono::milliseconds timeout) {
                auto ex = asio::get_associated_executor(handler, strand);
                // std::function needs a copyable target and completion handlers may be move-only,
                // so the handler is shared.
                auto h = std::make_shared<decltype(handler)>(std::move(handler));
                auto deliver = [h, ex](SendOutcome outcome) {
                    // Posted and not called directly, so the caller's code does not run inside
                    // collect, in the middle of its loop.
                    asio::post(ex, [h, outcome = std::move(outcome)]() mutable { (*h)(std::move(outcome)); });
                };
                auto prepared = prepare(std::move(request), timeout);
                if (!prepared) {
                    deliver(std::unexpected(std::move(prepared.error())));
                    return;
                }
                (*prepared)->done = deliver;
                start(std::move(*prepared));
            },
            token, std::move(request), timeout);
    }
};

HttpClient::HttpClient(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

HttpClient::~HttpClient() {
    // The multi handle is the strand's; the last transfers are gone with it.
    auto impl = std::move(impl_);
    asio::post(impl->strand, [impl]() mutable { impl.reset(); });
}

std::expected<std::unique_ptr<HttpClient>, TransportError> HttpClient::create(asio::any_io_executor executor,
                                                                                HttpClientOptions options) {
    std::call_once(curl_ready, [] { curl_init_result = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (curl_init_result != CURLE_OK) return std::unexpected(make_error(curl_init_result, "", ""));
    std::string bundle;
    // The combined bundle is built just when no replacement trust file is given, and before
    // options is moved into Impl.
    if (options.trust_file.empty() && !options.extra_trust_file.empty()) {
        auto made = trust_bundle_with(options.extra_trust_file);
        if (!made) return std::unexpected(std::move(made).error());
        bundle = std::move(*made);
    }
    auto impl = std::make_shared<Impl>(std::move(executor), std::move(options));
    impl->trust_bundle = std::move(bundle);
    impl->multi = curl_multi_init();
    if (!impl->multi)
        return std::unexpected(TransportError{TransportError::Kind::other, "could not create the connection pool"});
    // The callbacks get a raw pointer to Impl, which stays valid because Impl frees the multi
    // handle in its own destructor. They are set before any transfer can be added.
    curl_multi_setopt(impl->multi, CURLMOPT_SOCKETFUNCTION, &Impl::on_socket);
    curl_multi_setopt(impl->multi, CURLMOPT_SOCKETDATA, impl.get());
    curl_multi_setopt(impl->multi, CURLMOPT_TIMERFUNCTION, &Impl::on_timer);
    curl_multi_setopt(impl->multi, CURLMOPT_TIMERDATA, impl.get());
    return std::unique_ptr<HttpClient>(new HttpClient(std::move(impl)));
}

// Sends the request and follows redirects itself. A redirect that may not be followed is returned
// as an ordinary reply with its location, not as an error.
asio::awaitable<SendOutcome> HttpClient::send(HttpRequest request) {
    // One deadline covers the whole chain: if the first hop takes 3 s of a 10 s timeout, the next
    // one gets 7 s.
    const auto deadline = std::chrono::steady_clock::now() + request.timeout;
    const std::string first = request.url;
    // The first request counts as a visit, so with max_visits at 3 at most two redirects are
    // followed.
    std::size_t visited = 1;
    while (true) {
        // The cast cuts off fractions, so less than one millisecond left counts as timed out.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            co_return std::unexpected(make_error(CURLE_OPERATION_TIMEDOUT, "", request.url));
        // The transfer consumes its request, and the original is needed for the next hop.
        HttpRequest copy = request;
        auto outcome = co_await impl_->async_transfer(std::move(copy), left, asio::use_awaitable);
        if (!outcome || !outcome->location || outcome->body_error) co_return outcome;
        const long s = outcome->status;
        const bool redirect = s == 301 || s == 302 || s == 303 || s == 307 || s == 308;
        // Each target is compared with the first URL, so the caller's headers and body are not
        // carried to another origin.
        if (!redirect || visited >= impl_->options.max_visits || !same_origin(first, *outcome->location))
            co_return outcome;
        ++visited;
        request.url = *outcome->location;
        // A 303, and a 301 or 302 after a POST, go on as a GET, the way browsers do.
        if (s == 303 || ((s == 301 || s == 302) && request.method == "POST")) {
            request.method = "GET";
            request.body.clear();
            std::erase_if(request.headers, [](const HttpHeader& h) { return iequals(h.name, "content-type"); });
        }
    }
}

// Compares scheme, host and port, with letter case ignored in the first two. A URL that libcurl
// cannot parse matches nothing, not even itself.
bool same_origin(std::string_view a, std::string_view b) {
    struct Origin {
        std::string scheme, host, port;
    };
    auto parse = [](std::string_view url) -> std::optional<Origin> {
        CURLU* u = curl_url();
        if (!u) return std::nullopt;
        // libcurl needs a terminated string, which a string_view does not promise.
        std::string text(url);
        std::optional<Origin> out;
        if (curl_url_set(u, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
            char *scheme = nullptr, *host = nullptr, *port = nullptr;
            if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
                curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
                Origin o{scheme, host, port};
                for (auto& c : o.host) c = lower(c);
                for (auto& c : o.scheme) c = lower(c);
                out = std::move(o);
            }
            // Pieces that were not obtained are still null, which curl_free accepts, so a failure
            // halfway through needs no separate path.
            curl_free(scheme);
            curl_free(host);
            curl_free(port);
        }
        curl_url_cleanup(u);
        return out;
    };
    auto x = parse(a), y = parse(b);
    return x && y && x->scheme == y->scheme && x->host == y->host && x->port == y->port;
}

// The views refer to string literals and stay valid for the life of the program. Codes without an
// entry, such as 0, 299 or 306, get the default text, so the result is never empty.
std::string_view reason_phrase(long status) {
    switch (status) {
        case 100: return "Continue";
        case 101: return "Switching Protocols";
        case 102: return "Processing";
        case 200: return "OK";
        case 201: return "Created";
        case 202: return "Accepted";
        case 203: return "Non Authoritative Information";
        case 204: return "No Content";
        case 205: return "Reset Content";
        case 206: return "Partial Content";
        case 207: return "Multi-Status";
        case 208: return "Already Reported";
        case 226: return "IM Used";
        case 300: return "Multiple Choices";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 303: return "See Other";
        case 304: return "Not Modified";
        case 305: return "Use Proxy";
        case 307: return "Temporary Redirect";
        case 308: return "Permanent Redirect";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 402: return "Payment Required";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 406: return "Not Acceptable";
        case 407: return "Proxy Authentication Required";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 410: return "Gone";
        case 411: return "Length Required";
        case 412: return "Precondition Failed";
        case 413: return "Payload Too Large";
        case 414: return "URI Too Long";
        case 415: return "Unsupported Media Type";
        case 416: return "Range Not Satisfiable";
        case 417: return "Expectation Failed";
        case 418: return "I'm a teapot";
        case 421: return "Misdirected Request";
        case 422: return "Unprocessable Entity";
        case 423: return "Locked";
        case 424: return "Failed Dependency";
        case 426: return "Upgrade Required";
        case 428: return "Precondition Required";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 451: return "Unavailable For Legal Reasons";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        case 505: return "HTTP Version Not Supported";
        case 506: return "Variant Also Negotiates";
        case 507: return "Insufficient Storage";
        case 508: return "Loop Detected";
        case 510: return "Not Extended";
        case 511: return "Network Authentication Required";
        default: return "<unknown status code>";
    }
}

}  // namespace orvane::net
