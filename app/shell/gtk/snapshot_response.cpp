/*
 * Streams the start-up snapshot from a worker to WebKit through a socket pair. The first piece of
 * text queues a 200 response on the main loop with the read end as its body, and the pieces are
 * written to the other end. If the command ends without a piece, its answer or error text becomes
 * the whole body instead. A shared SnapshotStream is held by each callback, so the request and
 * descriptors last until the final one is done.
 */
#include "snapshot_response.hpp"

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <string>

#include <gio/gunixinputstream.h>
#include <libsoup/soup.h>

namespace orvane::shell::gtk {
namespace {

// One response on its way: the request until it is answered, and the
// socket the worker writes into.
struct SnapshotStream {
    WebKitURISchemeRequest* request = nullptr;
    // A descriptor handed on or closed early is set back to -1, so the destructor closes only what
    // is still owned here.
    int read_end = -1;
    int write_end = -1;
    std::atomic<bool> started = false;
    ~SnapshotStream() {
        if (read_end >= 0) ::close(read_end);
        if (write_end >= 0) ::close(write_end);
        if (request) g_object_unref(request);
    }
};

void respond(WebKitURISchemeRequest* request, GInputStream* stream, int status, const char* type) {
    // Length -1 means unknown: the body ends where the stream does.
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, -1);
    webkit_uri_scheme_response_set_content_type(response, type);
    webkit_uri_scheme_response_set_status(response, status, nullptr);
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Cache-Control", "no-store");
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
}

// Runs on the main loop, where WebKit is called.
void on_main(std::function<void()> fn) {
    // Runs the function at once if the caller already owns the main context, else queues it there.
    g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, [](gpointer p) -> gboolean {
        (*static_cast<std::function<void()>*>(p))();
        return G_SOURCE_REMOVE;
    }, new std::function<void()>(std::move(fn)), [](gpointer p) { delete static_cast<std::function<void()>*>(p); });
}

void respond_text(std::shared_ptr<SnapshotStream> s, std::string text, int status, const char* type) {
    on_main([s, text = std::move(text), status, type]() mutable {
        auto* copy = new std::string(std::move(text));
        GBytes* bytes = g_bytes_new_with_free_func(copy->data(), copy->size(),
                                                   [](gpointer p) { delete static_cast<std::string*>(p); }, copy);
        GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
        respond(s->request, stream, status, type);
        g_object_unref(stream);
        g_bytes_unref(bytes);
    });
}

bool send_all(int fd, std::string_view piece) {
    while (!piece.empty()) {
        // The kernel may take only part: of 10 bytes it may accept 4, and the loop goes on with
        // the other 6. MSG_NOSIGNAL turns a closed read end into an error return, where SIGPIPE
        // would by default end the process.
        const ssize_t n = ::send(fd, piece.data(), piece.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // the page went away
        piece.remove_prefix(std::size_t(n));
    }
    return true;
}

}  // namespace

void serve_snapshot(WebKitURISchemeRequest* request, Dispatcher& dispatcher, CommandRequest call) {
    auto s = std::make_shared<SnapshotStream>();
    s->request = request;
    // The request is answered after this function returns, so it needs a reference of its own.
    g_object_ref(request);
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, "the snapshot could not be sent");
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    s->read_end = ends[0];
    s->write_end = ends[1];
    auto pieces = [s](std::string_view piece) {
        // exchange gives back the old value, so only the first piece gets in. The response is
        // queued before sending, because a full socket buffer blocks the send until something
        // reads.
        if (!s->started.exchange(true)) {
            // The stream owns the read end from here on.
            on_main([s, fd = std::exchange(s->read_end, -1)] {
                // TRUE makes the stream close the descriptor.
                GInputStream* stream = g_unix_input_stream_new(fd, TRUE);
                respond(s->request, stream, 200, "application/json");
                g_object_unref(stream);
            });
        }
        return send_all(s->write_end, piece);
    };
    call.key = "get_bootstrap_state";
    call.args = "{}";
    dispatcher.dispatch_in_pieces(std::move(call), std::move(pieces), [s](Reply answer) {
        // Status 200 is already settled here, so the answer is not consulted.
        if (s->started) {
            // The end of the body: the page reads to here.
            ::close(std::exchange(s->write_end, -1));
            return;
        }
        if (answer) respond_text(s, std::move(*answer), 200, "application/json");
        else respond_text(s, ipc::failure_text(answer.error()), 500, "text/plain; charset=utf-8");
    });
}

}  // namespace orvane::shell::gtk
