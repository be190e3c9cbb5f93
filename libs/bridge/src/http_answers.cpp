/*
 * Builds the HTTP/1.1 answers and the event-stream text. json_response is the base that
 * refusal_response and error_response extend with the headers their status calls for, while
 * plain_response stands apart. fixed_headers goes last, once body and headers are final, because
 * it strips, overrides and measures what the others made.
 */
#include "http_answers.hpp"

#include <vector>

#include <boost/beast/core.hpp>

#include "orvane/bridge/mcp_protocol.hpp"

namespace orvane::bridge::detail {

namespace beast = boost::beast;
namespace http = beast::http;

HttpResponse json_response(int status, const nlohmann::json& body) {
    HttpResponse r{static_cast<http::status>(status), 11};
    r.set(http::field::content_type, "application/json");
    r.body() = mcp_json_text(body);
    return r;
}

HttpResponse refusal_response(const base::Logger& log, GateRefusal g) {
    log.with_target("orvane_app_lib::bridge::http")
        .debug("agent bridge: HTTP request refused before the gate", {{"code", refusal_code(g)}});
    auto r = json_response(refusal_status(g), gate_refusal_body(g));
    // The same one second that gate_refusal_body puts in the JSON as retry_after; change both
    // together.
    if (g == GateRefusal::request_timeout) r.set(http::field::retry_after, "1");
    if (g == GateRefusal::method_not_allowed) r.set(http::field::allow, "POST");
    return r;
}

HttpResponse error_response(const BridgeError& e) {
    auto r = json_response(error_http_status(e.code), bridge_error_to_json(e));
    if (e.retry_after) r.set(http::field::retry_after, std::to_string(*e.retry_after));
    if (e.code == BridgeErrorCode::unauthorized) r.set(http::field::www_authenticate, "Bearer");
    return r;
}

HttpResponse plain_response(http::status status, std::string_view text) {
    HttpResponse r{status, 11};
    r.set(http::field::content_type, "text/plain; charset=utf-8");
    r.body() = std::string(text);
    return r;
}

void fixed_headers(HttpResponse& r) {
    // Names are gathered first and erased afterwards, since erasing inside the loop would
    // invalidate its iterator. They are copied because a view would point into the field being
    // erased. A repeated name is listed twice, and its second erase finds nothing.
    std::vector<std::string> cors;
    for (const auto& f : r)
        if (beast::iequals(f.name_string().substr(0, 15), "access-control-")) cors.emplace_back(f.name_string());
    for (const auto& name : cors) r.erase(name);
    r.set(http::field::connection, "close");
    r.set(http::field::cache_control, "no-store");
    r.set("X-Content-Type-Options", "nosniff");
    r.keep_alive(false);
    // Sets Content-Length from the body as it is now, so the body must not change after this.
    r.prepare_payload();
}

// A raw newline would end the data field, so "a\nb" becomes "data: a" and "data: b". Empty input
// still gives one empty data line.
std::string event_stream_of(std::string_view json) {
    std::string out = "event: message\n";
    while (true) {
        auto to = json.find('\n');
        out += "data: ";
        out += json.substr(0, to);
        out += '\n';
        // Must come before the prefix is removed: npos + 1 would wrap to 0 and the loop would
        // never end.
        if (to == std::string_view::npos) break;
        json.remove_prefix(to + 1);
    }
    // The blank line ends the event; without it a client keeps waiting for more.
    out += '\n';
    return out;
}

}  // namespace orvane::bridge::detail
