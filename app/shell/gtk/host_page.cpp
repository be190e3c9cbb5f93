/*
 * Answers the pages' requests and calls, and sends events back to them. A request on the app's
 * scheme is served as a snapshot, a parked reply or an embedded asset; a script message becomes a
 * CommandRequest for the dispatcher, whose answer returns to the main loop before it touches
 * WebKit. The window is worked out from the view or its content manager, not from what the page
 * says. Events reach only windows whose listening count, kept by handle_plugin, is above zero.
 */
#include "host.hpp"
#include "host_window.hpp"
#include "reply_response.hpp"
#include "snapshot_response.hpp"

#include <algorithm>
#include <memory>

#include <libsoup/soup.h>

#include <nlohmann/json.hpp>

#include "orvane/ipc/failure.hpp"
#include "orvane/shell/commands/commands.hpp"
#include "orvane/shell/start/memory_release.hpp"
#include "orvane/shell/windows/app_config.hpp"

// What passes between the pages and the program: the pages' files, their
// calls and the answers, the window commands they may give, the events sent
// to them, and the navigations refused.
namespace orvane::shell::gtk {

// Together longer than a full read of a large folder takes on a busy machine.
constexpr guint kReleaseEverySeconds = 3;
constexpr int kReleaseTicks = 4;

namespace {

// Pending reply to one page call; lives until the answer is back on the main loop.
struct PendingReply {
    // This and the context below each carry one reference taken in on_message_cb; send_reply gives
    // both back.
    WebKitScriptMessageReply* reply;
    JSCContext* js;
    Reply answer;
    std::shared_ptr<ParkedReplies> parked;
    std::string window;
};

// Runs on the main loop, where JavaScriptCore values may be made. It frees the PendingReply and
// drops its references whether the command succeeded or failed.
gboolean send_reply(gpointer data) {
    std::unique_ptr<PendingReply> p(static_cast<PendingReply*>(data));
    if (p->answer) {
        // An answer of kParkRepliesFrom bytes or more is parked, and the page is handed what
        // parked_answer returns instead of the text. If that is null, the full text is sent
        // directly like a small one.
        JSCValue* v = p->answer->size() >= kParkRepliesFrom ? parked_answer(p->js, p->parked, p->window, *p->answer)
                                                            : nullptr;
        if (!v) v = jsc_value_new_string(p->js, p->answer->c_str());
        webkit_script_message_reply_return_value(p->reply, v);
        g_object_unref(v);
    } else {
        webkit_script_message_reply_return_error_message(p->reply, ipc::failure_text(p->answer.error()).c_str());
    }
    webkit_script_message_reply_unref(p->reply);
    g_object_unref(p->js);
    return G_SOURCE_REMOVE;
}

// A property that is missing or not a string comes back as an empty string, so callers cannot tell
// these from an empty text.
std::string string_property(JSCValue* object, const char* name) {
    JSCValue* v = jsc_value_object_get_property(object, name);
    std::string out;
    if (v && jsc_value_is_string(v)) {
        char* s = jsc_value_to_string(v);
        out = s;
        g_free(s);
    }
    if (v) g_object_unref(v);
    return out;
}

std::string event_script(std::string_view event, const std::string& payload_json) {
    // The event name is quoted by the JSON library, but the payload is pasted in as it is and must
    // already be valid JSON. Event "saved" with payload {"id":1} dispatches "orvane:saved" with
    // {"id":1} as its detail.
    return "window.dispatchEvent(new CustomEvent(" + nlohmann::json("orvane:" + std::string(event)).dump() +
           ", {detail: " + payload_json + "}));";
}

}  // namespace

// The snapshot and parked replies are tried before the assets, as their addresses share the same
// origin and would otherwise be looked up as files.
void Host::serve_asset_cb(WebKitURISchemeRequest* request, gpointer data) {
    auto* self = static_cast<Host*>(data);
    std::string uri = webkit_uri_scheme_request_get_uri(request);
    const std::string snapshot = std::string(kAppOrigin) + std::string(kSnapshotPath);
    const bool open_first = uri == snapshot + std::string(kSnapshotOpenFirstQuery);
    if ((uri == snapshot || open_first) && self->dispatcher_) {
        WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
        HostWindow* w = view ? self->find_by_manager(webkit_web_view_get_user_content_manager(view)) : nullptr;
        const char* page = view ? webkit_web_view_get_uri(view) : nullptr;
        CommandRequest call;
        // A view the program did not make is no window: the access check refuses it.
        call.window = w ? w->label : std::string();
        // The slash after the origin matters: without it, a longer host name that merely begins
        // with the origin would count as local. A view with no address yet counts as remote.
        call.origin = page && std::string_view(page).starts_with(std::string(kAppOrigin) + "/") ? PageOrigin::local
                                                                                              : PageOrigin::remote;
        call.open_tasks_first = open_first;
        serve_snapshot(request, *self->dispatcher_, std::move(call));
        // The read's pieces and the scan's freed pages go back to the
        // system, a few times while the read may still be finishing.
        self->release_ticks_ = kReleaseTicks;
        // A snapshot asked for while the timer runs only refills the tick count, so there is one
        // timer at most. With 4 ticks 3 seconds apart, memory is returned about 3, 6, 9 and 12
        // seconds after the last request.
        if (!self->release_timer_)
            self->release_timer_ = g_timeout_add_seconds(kReleaseEverySeconds, [](gpointer data) -> gboolean {
                auto* host = static_cast<Host*>(data);
                return_free_memory();
                if (--host->release_ticks_ > 0) return G_SOURCE_CONTINUE;
                // Cleared because the source ends here; the destructor would otherwise remove an
                // id that no longer exists.
                host->release_timer_ = 0;
                return G_SOURCE_REMOVE;
            }, self);
        return;
    }
    if (uri.starts_with(std::string(kAppOrigin) + std::string(kParkedReplyPath))) {
        WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
        HostWindow* w = view ? self->find_by_manager(webkit_web_view_get_user_content_manager(view)) : nullptr;
        std::optional<std::string> body;
        // The part after the origin is looked up together with the asking window's label. For a
        // view that is no known window nothing is taken, and the body stays empty.
        if (w) body = self->parked_->take(std::string_view(uri).substr(kAppOrigin.size()), w->label,
                                          ParkedReplies::Clock::now());
        serve_parked_reply(request, std::move(body));
        return;
    }
    std::optional<ServedAsset> asset;
    if (uri.starts_with(std::string(kAppOrigin) + "/") || uri == kAppOrigin)
        asset = serve_asset(self->assets_, uri, embedded_script_hashes(), self->log_);
    if (!asset) {
        GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not part of the program");
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    // The bytes move to the heap so that GBytes can point at them without a copy; the free
    // function deletes the string when the last reference goes, which may be after this function
    // returns.
    auto* copy = new std::string(std::move(asset->bytes));
    GBytes* bytes = g_bytes_new_with_free_func(copy->data(), copy->size(),
                                               [](gpointer p) { delete static_cast<std::string*>(p); }, copy);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, gint64(g_bytes_get_size(bytes)));
    webkit_uri_scheme_response_set_content_type(response, asset->content_type.c_str());
    webkit_uri_scheme_response_set_status(response, 200, nullptr);
    if (asset->security_policy) {
        SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
        soup_message_headers_append(headers, "Content-Security-Policy", asset->security_policy->c_str());
        // The response takes ownership of the headers, so they are not freed here.
        webkit_uri_scheme_response_set_http_headers(response, headers);
    }
    webkit_uri_scheme_request_finish_with_response(request, response);
    // The request and the objects built on each other keep the references they need; these three
    // drop only our own.
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

gboolean Host::on_message_cb(WebKitUserContentManager* ucm, JSCValue* message, WebKitScriptMessageReply* reply,
                             gpointer data) {
    auto* self = static_cast<Host*>(data);
    HostWindow* w = self->find_by_manager(ucm);
    // Refused before anything is read from the message: the window label must come from the host's
    // own table, and an unknown content manager has none.
    if (!w || !self->dispatcher_ || !jsc_value_is_object(message)) {
        webkit_script_message_reply_return_error_message(reply, "the program cannot take this call");
        return TRUE;
    }
    CommandRequest request;
    // A missing "cmd" leaves the key empty and is passed on to the dispatcher like any other key.
    request.key = string_property(message, "cmd");
    request.window = w->label;
    const char* uri = webkit_web_view_get_uri(w->view);
    std::string page = uri ? uri : "";
    request.origin = page.starts_with(std::string(kAppOrigin) + "/") ? PageOrigin::local : PageOrigin::remote;
    // Read by the dispatcher, which refuses text that is not one object.
    request.args = string_property(message, "args");
    // A call without arguments, or with arguments that are not a string, is treated as an empty
    // object.
    if (request.args.empty()) request.args = "{}";

    // The answer may come after this handler has returned, so the reply and its context are kept
    // alive with references of their own.
    webkit_script_message_reply_ref(reply);
    JSCContext* js = jsc_value_get_context(message);
    g_object_ref(js);
    // Holds the parked store and a copy of the label rather than the host or the window, either of
    // which may be gone when the answer comes. It must be called exactly once, since send_reply
    // releases the references taken above.
    auto answered = [reply, js, parked = self->parked_, window = w->label](Reply answer) {
        g_main_context_invoke(nullptr, send_reply, new PendingReply{reply, js, std::move(answer), parked, window});
    };
    self->dispatcher_->dispatch(std::move(request), std::move(answered));
    return TRUE;
}

// Calls GTK directly without a hop, so it must run on the main loop. Commands with nothing to
// report answer with the JSON text "null".
Reply Host::handle_plugin(const CommandRequest& request, const nlohmann::json& args) {
    HostWindow* w = find(request.window);
    if (!w) return reject("no such window");
    const std::string& key = request.key;
    if (key == kEventListen || key == kEventUnlisten) {
        auto event = args.value("event", std::string());
        if (event.empty()) return reject("an event name is needed");
        // A first listen creates the entry at 0. The count lets several listeners share an event:
        // two listens and one unlisten leave 1, so events still arrive, and a surplus unlisten
        // stops at 0.
        int& count = w->listening[event];
        count = key == kEventListen ? count + 1 : std::max(0, count - 1);
        return std::string("null");
    }
    GtkWindow* win = GTK_WINDOW(w->window);
    if (key == kWindowHide) gtk_widget_hide(w->window);
    else if (key == kWindowMinimize) gtk_window_iconify(win);
    else if (key == kWindowToggleMaximize) {
        if (gtk_window_is_maximized(win)) gtk_window_unmaximize(win);
        else gtk_window_maximize(win);
    } else if (key == kWindowSetSize) {
        double width = args.value("width", 0.0), height = args.value("height", 0.0);
        // A missing or smaller size is ignored, yet still answered with "null". Fractions are cut
        // off: 400.7 becomes 400.
        if (width >= 1 && height >= 1) {
            // GTK keeps a window the user cannot resize at its size request
            // (at first its default size), whatever resize asks: both follow.
            if (!gtk_window_get_resizable(win)) {
                gtk_window_set_default_size(win, int(width), int(height));
                gtk_widget_set_size_request(w->window, int(width), int(height));
            }
            gtk_window_resize(win, int(width), int(height));
        }
    } else if (key == kWindowStartDragging) {
        gint x = 0, y = 0;
        GdkDisplay* display = gtk_widget_get_display(w->window);
        GdkSeat* seat = gdk_display_get_default_seat(display);
        // The page's call carries no GDK event, so the pointer's present position on the screen is
        // asked for; the drag starts from there as if with button 1.
        gdk_device_get_position(gdk_seat_get_pointer(seat), nullptr, &x, &y);
        gtk_window_begin_move_drag(win, 1, x, y, GDK_CURRENT_TIME);
    } else {
        // Any other key ends here as a refusal, so a new window command needs its own branch
        // above.
        return reject("Command " + key + " not allowed by ACL");
    }
    return std::string("null");
}

gboolean Host::on_decide_policy_cb(WebKitWebView* view, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer data) {
    // FALSE leaves the decision to WebKit's default handling; this covers the other kind,
    // responses.
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
        return FALSE;
    auto* self = static_cast<Host*>(data);
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    std::string url = uri ? uri : "";
    // Only a navigation within the view can pass. A request for a new window is refused even when
    // its address would be allowed.
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && navigation_allowed(url)) return FALSE;
    // Stays empty in the log when the view belongs to none of the host's windows.
    std::string label;
    for (auto& [l, w] : self->windows_)
        if (w->view == view) label = l;
    std::string scheme, host;
    // An address that cannot be parsed leaves both fields empty. Only scheme and host are logged,
    // which keeps paths and queries out of the log.
    if (GUri* parsed = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr)) {
        scheme = g_uri_get_scheme(parsed) ? g_uri_get_scheme(parsed) : "";
        host = g_uri_get_host(parsed) ? g_uri_get_host(parsed) : "";
        g_uri_unref(parsed);
    }
    self->log_.warn("refused a navigation away from the app",
                    {{"window", label}, {"scheme", scheme}, {"host", host}});
    // TRUE tells WebKit the decision has been made, so it must follow the ignore call.
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

void Host::deliver(HostWindow& w, std::string_view event, const std::string& payload_json) {
    // An event nobody listens for is dropped, not kept: a page that starts listening later does
    // not get it.
    auto it = w.listening.find(event);
    if (it == w.listening.end() || it->second <= 0) return;
    std::string script = event_script(event, payload_json);
    // The script is sent without a callback, so neither its result nor an error in a page's
    // handler comes back here.
    webkit_web_view_evaluate_javascript(w.view, script.c_str(), gssize(script.size()), nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
}

void Host::emit_all(std::string_view event, std::string payload_json) {
    // The name is copied because the view may point at text that is gone once the main loop gets
    // to it. Windows are walked there too, so the list is the one at delivery time.
    on_main([this, event = std::string(event), payload = std::move(payload_json)] {
        for (auto& [label, w] : windows_) deliver(*w, event, payload);
    });
}

void Host::emit_to(std::string_view window_label, std::string_view event, std::string payload_json) {
    on_main([this, label = std::string(window_label), event = std::string(event), payload = std::move(payload_json)] {
        // The label is looked up only on the main loop; if the window has closed in the meantime,
        // the event is dropped quietly.
        if (HostWindow* w = find(label)) deliver(*w, event, payload);
    });
}

}  // namespace orvane::shell::gtk
