/*
 * Judges a request by its head, then by its body, and words the refusals. check_before_gate turns
 * the head into a route, is_import_request tells from that route whether the larger body limit
 * applies, and check_content_length and check_collected_body take that answer as their import
 * flag. Most header reads go through header_text, which treats a repeated header as unreadable.
 * Nothing is kept between calls, and each refusal is a GateRefusal that the table here turns into
 * code, status and texts.
 */
#include "orvane/bridge/http_gate.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "orvane/bridge/mcp_lines.hpp"

namespace orvane::bridge {

namespace {

struct RefusalText {
    std::string_view code;
    int status;
    std::string_view message;
    std::string_view hint;
};

// Rows are picked by the enumerator's numeric value, so they must stand in GateRefusal's order; a
// new refusal needs its row at the matching place.
constexpr std::array<RefusalText, 8> kRefusals = {{
    {"HOST_NOT_ALLOWED", 403, "Only http://127.0.0.1:<port> may be used to reach Orvane (not localhost).",
     "Send it to http://127.0.0.1:<port>/ exactly, as Orvane's settings show it."},
    {"ORIGIN_NOT_ALLOWED", 403, "Web pages can't reach Orvane.",
     "Call Orvane from a program, not from a web page: browsers are refused."},
    {"NOT_FOUND", 404, "There's no route by that name. POST /v1/help lists what's here.",
     "Use POST /mcp, or POST /v1/<tool name>; POST /v1/help lists the tools."},
    {"METHOD_NOT_ALLOWED", 405, "Every route takes POST.", "Send it again as POST."},
    {"BAD_REQUEST", 400, "That request isn't one Orvane reads.",
     "Send one JSON object as the body, with no query string and each header once."},
    {"PAYLOAD_TOO_LARGE", 413, "A request may hold at most 1 MiB.",
     "Split it into smaller calls; only preview_import and import_tasks take a file-sized body."},
    {"UNSUPPORTED_MEDIA_TYPE", 415, "Send the body as application/json.",
     "Set Content-Type: application/json and send it again."},
    {"REQUEST_TIMEOUT", 408, "The request took too long to arrive.",
     "Send the whole body at once, then try again; send imports one at a time."},
}};

const RefusalText& text_of(GateRefusal r) { return kRefusals[static_cast<std::size_t>(r)]; }

// Sizes are compared first, which keeps std::equal from running past the end of b. The casts
// matter because std::tolower is undefined for negative char values.
bool iequals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Returns an empty view when nothing but chars is there; past that check, the search from the end
// can't fail.
std::string_view trim(std::string_view s, std::string_view chars = " \t") {
    const auto b = s.find_first_not_of(chars);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(chars) - b + 1);
}

bool is_import_tool(std::string_view name) { return name == "preview_import" || name == "import_tasks"; }

}  // namespace

std::string_view refusal_code(GateRefusal r) { return text_of(r).code; }
int refusal_status(GateRefusal r) { return text_of(r).status; }

// Without a match the default-built HeaderText comes back. A value with control or non-ASCII bytes
// is unreadable, tab excepted, and an empty value still counts as text.
HeaderText header_text(const HttpRequestHead& head, std::string_view name) {
    HeaderText out;
    int seen = 0;
    for (const auto& [n, v] : head.headers) {
        if (!iequals(n, name)) continue;
        // Two values leave open which one counts, so even identical repeats are unreadable.
        if (++seen > 1) return {HeaderText::State::unreadable, {}};
        const bool plain = std::ranges::all_of(v, [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u == '\t' || (u >= 0x20 && u <= 0x7E);
        });
        out = plain ? HeaderText{HeaderText::State::text, v} : HeaderText{HeaderText::State::unreadable, {}};
    }
    return out;
}

// Adds the header lines still unparsed in rest to a copy of the head read so far. Gives nullopt if
// the blank line ending the head hasn't come or a line isn't "name: value", so a caller never gets
// half a head.
std::optional<HttpRequestHead> complete_refused_head(HttpRequestHead read, std::string_view rest) {
    const auto end = rest.find("\r\n\r\n");
    if (end == std::string_view::npos) return std::nullopt;
    // Keeps the last line's own CRLF, so the find in the loop always succeeds. For "A: 1\r\nB:
    // 2\r\n\r\n" end is 10 and 12 characters stay.
    rest = rest.substr(0, end + 2);
    while (!rest.empty()) {
        const auto at = rest.find("\r\n");
        const auto line = rest.substr(0, at);
        rest.remove_prefix(at + 2);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) return std::nullopt;
        std::string name(line.substr(0, colon));
        for (auto& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        read.headers.emplace_back(std::move(name), std::string(trim(line.substr(colon + 1))));
    }
    return read;
}

// The order of the checks decides which refusal is told: host, origin, route, query, then method.
// A GET to an unknown path is therefore not_found, not method_not_allowed, and a wrong host learns
// nothing about routes.
std::variant<HttpRoute, GateRefusal> check_before_gate(const HttpRequestHead& head, std::uint16_t port,
                                                       const ToolLookup& tools) {
    // The origin form starts with "/"; "*" and full addresses aren't it.
    if (head.target.empty() || head.target.front() != '/') return GateRefusal::host_not_allowed;
    const std::string here = "127.0.0.1:" + std::to_string(port);
    const auto host = header_text(head, "host");
    if (host.state != HeaderText::State::text || !iequals(host.text, here)) return GateRefusal::host_not_allowed;
    const auto origin = header_text(head, "origin");
    // Programs usually send no Origin, so absence passes. One that is present must be readable and
    // name this very address.
    if (origin.state != HeaderText::State::absent &&
        (origin.state != HeaderText::State::text || !iequals(origin.text, "http://" + here)))
        return GateRefusal::origin_not_allowed;
    // Looks at each occurrence itself rather than through header_text, so one value other than
    // "none" is enough to refuse.
    for (const auto& [n, v] : head.headers)
        if (iequals(n, "sec-fetch-site") && !iequals(v, "none")) return GateRefusal::origin_not_allowed;

    // The query is cut off before routing and refused only after it: "/mcp?x=1" is a bad_request,
    // while "/nope?x=1" is not_found.
    const auto q = head.target.find('?');
    std::string_view path = std::string_view(head.target).substr(0, q);
    if (path.empty()) path = "/";
    HttpRoute route;
    if (path == "/mcp") {
        route = McpRoute{};
    } else if (path.starts_with("/v1/")) {
        const auto name = path.substr(4);
        // With an empty lookup no tool is known, and each /v1/ path is not_found.
        const auto id = tools ? tools(name) : std::nullopt;
        if (!id) return GateRefusal::not_found;
        route = ToolRoute{*id, std::string(name)};
    } else {
        return GateRefusal::not_found;
    }
    if (q != std::string::npos) return GateRefusal::bad_request;
    if (head.method != "POST") return GateRefusal::method_not_allowed;
    return route;
}

// Keeps two failures apart: nullopt means no Authorization header came, an empty string means one
// came but can't hold a token (repeated, another scheme, too long, not ASCII). The scheme matches
// in any letter case.
std::optional<std::string> extract_bearer_token(const HttpRequestHead& head) {
    int seen = 0;
    std::string_view value;
    for (const auto& [n, v] : head.headers)
        if (iequals(n, "authorization")) {
            ++seen;
            value = v;
        }
    if (seen == 0) return std::nullopt;
    if (seen > 1) return std::string{};
    const auto space = value.find(' ');
    if (space == std::string_view::npos || !iequals(value.substr(0, space), "bearer")) return std::string{};
    const auto token = trim(value.substr(space + 1), " ");
    if (token.empty() || token.size() > 47) return std::string{};
    // Tokens are ASCII; anything else can't match one.
    if (!std::ranges::all_of(token, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return std::string{};
    return std::string(token);
}

// A tool route is judged by its own name. For MCP the body hasn't been read yet, so two headers
// must announce the import; if either is missing, repeated or different, the ordinary limit holds.
bool is_import_request(const HttpRequestHead& head, const HttpRoute& route) {
    if (const auto* tool = std::get_if<ToolRoute>(&route)) return is_import_tool(tool->name);
    const auto method = header_text(head, "mcp-method");
    const auto name = header_text(head, "mcp-name");
    return method.state == HeaderText::State::text && method.text == "tools/call" &&
           name.state == HeaderText::State::text && is_import_tool(name.text);
}

// An empty optional means no length was announced, which is no refusal; the size is then left to
// check_collected_body.
std::variant<std::optional<std::uint64_t>, GateRefusal> check_content_length(const HttpRequestHead& head,
                                                                             bool import) {
    const std::string* first = nullptr;
    for (const auto& [n, v] : head.headers)
        if (iequals(n, "content-length")) {
            first = &v;
            break;
        }
    if (!first) return std::optional<std::uint64_t>{};
    if (!std::ranges::all_of(*first, [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u == '\t' || (u >= 0x20 && u <= 0x7E);
        }))
        return GateRefusal::bad_request;
    auto digits = trim(*first, " \t\r\n");
    // One leading plus is accepted: "+12" reads as 12, while "++12" fails the digit check below.
    if (digits.starts_with('+')) digits.remove_prefix(1);
    if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return GateRefusal::bad_request;
    std::uint64_t n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // Only digits are left here, so what fails is a number beyond 64 bits, such as
    // 18446744073709551616. It is a bad_request, not payload_too_large.
    if (ec != std::errc{} || end != digits.data() + digits.size()) return GateRefusal::bad_request;
    // A length equal to the limit still passes.
    if (n > (import ? kHttpImportBodyLimit : kHttpBodyLimit)) return GateRefusal::payload_too_large;
    return std::optional<std::uint64_t>(n);
}

// Measures what really arrived, whatever length was announced. The body is searched for an import
// call only when it is over the ordinary limit, so small requests skip that work.
std::optional<GateRefusal> check_collected_body(std::string_view body, const HttpRoute& route, bool import) {
    if (body.size() > (import ? kHttpImportBodyLimit : kHttpBodyLimit)) return GateRefusal::payload_too_large;
    // A tool's route names the call itself; over MCP the headers only
    // announce an import, and the body must be that call.
    if (body.size() > kHttpBodyLimit && std::holds_alternative<McpRoute>(route) && !import_call_id(body))
        return GateRefusal::payload_too_large;
    return std::nullopt;
}

std::optional<GateRefusal> check_media_type(const HttpRequestHead& head) {
    const auto type = header_text(head, "content-type");
    if (type.state != HeaderText::State::text) return GateRefusal::unsupported_media_type;
    // Parameters are dropped: "application/json; charset=utf-8" is compared as "application/json".
    // Without a semicolon, find gives npos and substr keeps the whole value.
    const auto media = trim(std::string_view(type.text).substr(0, type.text.find(';')));
    if (!iequals(media, "application/json")) return GateRefusal::unsupported_media_type;
    return std::nullopt;
}

nlohmann::json gate_refusal_body(GateRefusal r) {
    const auto& t = text_of(r);
    std::string see = "orvane://guide/errors#";
    for (const char c : t.code) see += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    nlohmann::json err = {{"code", t.code}, {"hint", t.hint}, {"message", t.message},
                          {"retryable", r == GateRefusal::request_timeout}, {"see", see}};
    // Only a timeout can succeed when the same request is sent again, so it alone is retryable and
    // carries a delay, matching the Retry-After header in refusal_response.
    if (r == GateRefusal::request_timeout) err["retry_after"] = 1;
    return {{"error", std::move(err)}};
}

}  // namespace orvane::bridge
