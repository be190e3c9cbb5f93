/*
 * Hands a large reply to the page in two steps. parked_answer stores the text and gives the script
 * an object holding a url; serve_parked_reply then wraps the text found for such a request in a
 * WebKit response. The text is moved, not copied, into the buffer WebKit reads, and each parked
 * reply starts one timer that clears out expired ones.
 */
#include "reply_response.hpp"

#include <libsoup/soup.h>

#include "orvane/shell/start/memory_release.hpp"
#include "orvane/shell/windows/app_config.hpp"

namespace orvane::shell::gtk {

JSCValue* parked_answer(JSCContext* js, const std::shared_ptr<ParkedReplies>& store, const std::string& window,
                        std::string& answer) {
    auto path = store->park(window, std::move(answer), ParkedReplies::Clock::now());
    if (!path) return nullptr;
    JSCValue* at = jsc_value_new_string(js, (std::string(kAppOrigin) + *path).c_str());
    JSCValue* v = jsc_value_new_object(js, nullptr, nullptr);
    jsc_value_object_set_property(v, "parked", at);
    g_object_unref(at);
    // A little after its time, a reply the page never fetched (it went away) goes.
    g_timeout_add_seconds_full(G_PRIORITY_LOW, guint(ParkedReplies::kKeptFor.count()) + 1, [](gpointer p) {
        if (static_cast<std::shared_ptr<ParkedReplies>*>(p)->get()->drop_expired(ParkedReplies::Clock::now()))
            return_free_memory();
        return G_SOURCE_REMOVE;
    }, new std::shared_ptr<ParkedReplies>(store), [](gpointer p) {
        // Runs once the source is removed. Until then the timer's own share keeps the store alive,
        // whoever else has let go of it.
        delete static_cast<std::shared_ptr<ParkedReplies>*>(p);
    });
    return v;
}

void serve_parked_reply(WebKitURISchemeRequest* request, std::optional<std::string> body) {
    const bool found = body.has_value();
    auto* text = new std::string(found ? std::move(*body)
                                       : std::string("this reply was already read, or waited too long"));
    // The bytes borrow the string's buffer, so the string must live until the last reference to
    // them goes, which can be after this function has returned.
    GBytes* bytes = g_bytes_new_with_free_func(text->data(), text->size(), [](gpointer p) {
        // Read before the delete, as the size is gone with the string.
        const bool large = static_cast<std::string*>(p)->size() >= kParkRepliesFrom;
        delete static_cast<std::string*>(p);
        // The reply and the pieces it was built from, on the worker's arena.
        if (large) return_free_memory();
    }, text);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, gint64(g_bytes_get_size(bytes)));
    webkit_uri_scheme_response_set_content_type(response, found ? "application/json" : "text/plain; charset=utf-8");
    webkit_uri_scheme_response_set_status(response, found ? 200 : 404, nullptr);
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Cache-Control", "no-store");
    // The response takes over the headers, so they are not released below.
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

}  // namespace orvane::shell::gtk
