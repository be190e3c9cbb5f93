/*
 * Sends one system and user prompt to the configured provider and returns the reply text or an
 * error text. Public calls go through dispatch_chat, which redacts failures, to dispatch_raw,
 * which chooses cloud_path or local_path. Both build a provider-specific body, send it with at
 * most one retry and read the result with read_json_reply. One HTTP client, made on first use,
 * serves every call. The wording of the error texts is part of the contract, because callers
 * search them for the HTTP status.
 */
#include "orvane/ai/model_client.hpp"
#include "orvane/base/gcc_warnings.hpp"

#include <charconv>
#include <limits>

#include "orvane/ai/redaction.hpp"
#include "orvane/base/json/value.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::ai {

using nlohmann::json;

namespace {

std::string remove_all(std::string text, std::string_view what) {
    // An empty pattern is found at every position and erases nothing, so the loop would not end.
    if (what.empty()) return text;
    std::size_t pos = 0;
    while ((pos = text.find(what, pos)) != std::string::npos) text.erase(pos, what.size());
    return text;
}

// Invalid UTF-8 in a prompt is replaced by U+FFFD; with the library's default handler dump would
// throw instead.
std::string compact(const json& body) {
    return body.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Takes the headers by value, so the extra Content-Type does not reach the caller's list, which
// local_path uses for two requests.
HttpRequest post_json(std::string url, std::vector<HttpHeader> headers, const json& body,
                      std::chrono::milliseconds timeout) {
    headers.push_back({"Content-Type", "application/json"});
    return HttpRequest{"POST", std::move(url), std::move(headers), compact(body), timeout};
}

// Meant for cloud ids only: whatever is not openai or anthropic is called Gemini, just as
// cloud_path's last branches assume. A new cloud provider needs a case in both places.
std::string_view display_name(std::string_view id) {
    if (id == "openai") return "OpenAI";
    if (id == "anthropic") return "Anthropic";
    return "Gemini";
}

}  // namespace

// The limit counts Unicode scalars, not bytes, so a multi-byte character is not split. The dots
// come on top: a limit of 60 can give 63 characters.
std::string truncate_chars(std::string_view text, std::size_t limit) {
    if (base::count_scalars(text) <= limit) return std::string(text);
    return std::string(base::truncate_scalars(text, limit)) + "...";
}

// Joins the kind, the message and the causes with colons, as in "timed out: message: cause".
std::string describe_transport_error(const TransportError& error) {
    const std::string shown = url_for_text(error.url);
    // The address is cut out both in full and in its form without credentials, because a message
    // may quote either. This keeps a password in the base URL out of the text, and callers that
    // want the address add url_for_text themselves.
    auto clean = [&](std::string text) { return remove_all(remove_all(std::move(text), error.url), shown); };
    std::string_view kind;
    switch (error.kind) {
        case TransportError::Kind::timed_out: kind = "timed out"; break;
        case TransportError::Kind::connect: kind = "could not connect"; break;
        case TransportError::Kind::decode: kind = "unreadable reply"; break;
        case TransportError::Kind::other: kind = "request failed"; break;
    }
    std::string text = std::string(kind) + ": " + clean(error.message);
    for (const auto& cause : error.causes) text += ": " + clean(cause);
    return text;
}

// Other code searches the texts made here: complete_with_schema_fallback looks for "HTTP 400" and
// "HTTP 422", and the connection test for "HTTP 404". Keep "returned HTTP " followed by the number
// when changing the wording.
std::expected<json, std::string> read_json_reply(const HttpReply& reply, std::string_view label) {
    if (reply.status >= 200 && reply.status <= 299) {
        // The two body flags are tested before parsing, so a cut-off body is reported as too large
        // or unreadable and not as a JSON syntax error.
        if (reply.body_over_limit)
            return std::unexpected("The reply from " + std::string(label) + " was larger than 16 MiB");
        if (reply.body_error)
            return std::unexpected("Invalid JSON from " + std::string(label) + ": " +
                                   describe_transport_error(*reply.body_error));
        auto value = base::json::parse_value(reply.body);
        if (!value)
            return std::unexpected("Invalid JSON from " + std::string(label) + ": unreadable reply: " +
                                   value.error().text());
        return std::move(*value);
    }
    // An error body can be in any encoding, so it is made valid UTF-8 before its characters are
    // counted and cut.
    std::string excerpt = truncate_chars(base::to_valid_utf8(reply.body), error_excerpt_chars);
    return std::unexpected(std::string(label) + " returned HTTP " + std::to_string(reply.status) + " " +
                           std::string(reason_phrase(reply.status)) + ": " + excerpt);
}

// A limit of 10 gives 60000 ms for a local provider and 10000 ms for a cloud one; a limit of 0
// gives a cloud provider 1 second.
std::chrono::milliseconds request_timeout_for(const AiProviderConfig& config, std::uint64_t limit_seconds) {
    const auto id = normalize_provider(config.provider);
    const std::uint64_t floor = is_local_provider(id) ? 60 : 1;
    // The largest number of seconds that can still be multiplied by 1000 in a signed 64-bit value
    // without overflow.
    const std::uint64_t cap = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / 1000);
    return std::chrono::milliseconds(static_cast<std::int64_t>(std::min(std::max(limit_seconds, floor), cap)) * 1000);
}

// The wait is 500 ms, or the Retry-After seconds limited to 5, plus 0 to 499 ms of jitter. "120"
// gives 5000 ms and "0" gives none before jitter. A date, a fraction or a number too large to
// parse keeps the 500 ms.
std::chrono::milliseconds retry_delay(const HttpReply& reply, const base::Clock& clock) {
    std::int64_t base_ms = 500;
    if (auto value = reply.header("Retry-After")) {
        bool visible = true;
        for (unsigned char c : *value) visible = visible && ((c >= 32 && c <= 126) || c == '\t');
        auto v = base::trim_ascii_space(*value);
        // from_chars does not accept a leading plus sign, so it is taken off here and "+3" reads
        // as 3 seconds.
        if (visible && v.starts_with('+')) v.remove_prefix(1);
        std::uint64_t seconds = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds);
        // The end test rejects trailing text, so "3 s" does not count as 3.
        if (visible && !v.empty() && ec == std::errc{} && end == v.data() + v.size())
            base_ms = static_cast<std::int64_t>(std::min<std::uint64_t>(seconds, 5)) * 1000;
    }
    const auto since_epoch = clock.now().time_since_epoch();
    std::int64_t jitter = 0;
    // A clock set before the epoch would make the remainder negative and shorten the wait, so it
    // gets no jitter.
    if (since_epoch.count() >= 0) {
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count();
        // The nanoseconds within the current second serve as a cheap spread: 123456789 gives 289
        // ms.
        jitter = (ns % 1'000'000'000) % 500;
    }
    return std::chrono::milliseconds(base_ms + jitter);
}

ModelClient::ModelClient(asio::any_io_executor executor, const base::Clock& clock, ModelClientOptions options)
    : executor_(std::move(executor)), clock_(clock), options_(std::move(options)) {}

// The client is built once, on the first call, and concurrent callers wait for it. A reported
// failure is final for this ModelClient: later calls get the same text and do not try again. The
// pointer belongs to this object and must not outlive it.
std::expected<HttpClient*, std::string> ModelClient::shared_http_client() {
    std::call_once(built_, [this] {
        auto made = options_.make_http ? options_.make_http() : HttpClient::create(executor_, options_.http);
        if (made)
            http_ = std::move(*made);
        else
            http_failure_ = "Failed to initialize HTTP client: " + describe_transport_error(made.error());
    });
    if (!http_) return std::unexpected(http_failure_);
    return http_.get();
}

asio::awaitable<SendOutcome> ModelClient::send_with_retry(HttpClient& http, HttpRequest request) {
    // The first send consumes the request, so the copy has to be made before it.
    HttpRequest copy = request;
    auto outcome = co_await http.send(std::move(request));
    // Transport failures, timeouts included, are returned at once; only status 429 and 500 to 599
    // lead to a second try.
    if (!outcome) co_return outcome;
    const long s = outcome->status;
    if (s != 429 && (s < 500 || s > 599)) co_return outcome;
    const auto wait = retry_delay(*outcome, clock_);
    // A caller that supplies retry_wait decides how the pause is spent; otherwise a timer on this
    // coroutine's executor suspends it without blocking a thread.
    if (options_.retry_wait) {
        co_await options_.retry_wait(wait);
    } else {
        asio::steady_timer timer(co_await asio::this_coro::executor);
        timer.expires_after(wait);
        co_await timer.async_wait(asio::use_awaitable);
    }
    // The second outcome is final, whatever it is. Each send has the request's full timeout, so a
    // call can last two timeouts plus the pause.
    co_return co_await http.send(std::move(copy));
}

// Some models reject a reply schema with 400 or 422. The prompt is then sent once more without
// one, so a successful result need not follow the schema and the caller still has to validate it.
// Other errors come back from the first attempt.
asio::awaitable<ChatOutcome> ModelClient::complete_with_schema_fallback(const AiProviderConfig& config,
                                                                        std::string_view system,
                                                                        std::string_view user,
                                                                        std::uint64_t limit_seconds,
                                                                        const ReplySchema& schema) {
    auto first = co_await dispatch_chat(config, system, user, &schema, limit_seconds);
    if (first || (first.error().find("HTTP 400") == std::string::npos &&
                  first.error().find("HTTP 422") == std::string::npos))
        co_return first;
    co_return co_await dispatch_chat(config, system, user, nullptr, limit_seconds);
}

asio::awaitable<ChatOutcome> ModelClient::complete_chat(const AiProviderConfig& config, std::string_view system,
                                                        std::string_view user, std::uint64_t limit_seconds) {
    co_return co_await dispatch_chat(config, system, user, nullptr, limit_seconds);
}

// The one gate for chat errors: the paths below put provider bodies into their texts, and a body
// may repeat the key. New callers should use this and not dispatch_raw.
asio::awaitable<ChatOutcome> ModelClient::dispatch_chat(const AiProviderConfig& config, std::string_view system,
                                                        std::string_view user, const ReplySchema* schema,
                                                        std::uint64_t limit_seconds) {
    auto outcome = co_await dispatch_raw(config, system, user, schema, limit_seconds);
    if (!outcome) co_return std::unexpected(redact_secrets(outcome.error(), config));
    co_return outcome;
}

asio::awaitable<ChatOutcome> ModelClient::dispatch_raw(const AiProviderConfig& config, std::string_view system,
                                                       std::string_view user, const ReplySchema* schema,
                                                       std::uint64_t limit_seconds) {
    // cloud_path receives this string as a view, so it has to stay in this frame until the awaited
    // call is done.
    const auto id = normalize_provider(config.provider);
    if (id == "heuristic") co_return std::unexpected("Heuristic mode does not use network transport.");
    if (is_cloud_provider(id)) co_return co_await cloud_path(config, id, system, user, schema, limit_seconds);
    if (is_local_provider(id)) co_return co_await local_path(config, system, user, schema, limit_seconds);
    co_return std::unexpected("Unsupported AI provider '" + id +
                              "'. Expected heuristic, ollama, local, openai, anthropic, or gemini.");
}

asio::awaitable<ChatOutcome> ModelClient::cloud_path(const AiProviderConfig& config, std::string_view id,
                                                     std::string_view system, std::string_view user,
                                                     const ReplySchema* schema, std::uint64_t limit_seconds) {
    const auto name = display_name(id);
    auto key = configured_key(config);
    // A missing key is reported before the HTTP client is built or anything is sent.
    if (!key) co_return std::unexpected(missing_key_text(name));
    auto http = shared_http_client();
    if (!http) co_return std::unexpected(http.error());
    const auto timeout = request_timeout_for(config, limit_seconds);
    const auto model = effective_model(config);
    // Points into the caller's schema and is null when none was given. OpenAI's body builder takes
    // the whole ReplySchema, the other two only the JSON inside it.
    const json* schema_value = schema ? &schema->schema : nullptr;

    std::vector<HttpHeader> headers;
    std::string url;
    json body;
    if (id == "openai") {
        url = openai_base(config, addresses()) + "/chat/completions";
        add_bearer(headers, *key);
        body = openai_chat_body(model, system, user, false, schema);
    } else if (id == "anthropic") {
        url = anthropic_base(config, addresses()) + "/messages";
        add_anthropic_headers(headers, *key);
        body = anthropic_messages_body(model, system, user, schema_value);
    } else {
        url = gemini_generate_url(gemini_base(config, addresses()), model);
        headers.push_back({"x-goog-api-key", *key, true});
        body = gemini_generate_body(system, user, schema_value);
    }
    auto sent = co_await send_with_retry(**http, post_json(url, std::move(headers), body, timeout));
    if (!sent) co_return std::unexpected(std::string(name) + " request failed: " + describe_transport_error(sent.error()));
    auto reply = read_json_reply(*sent, std::string(name) + " API");
    if (!reply) co_return std::unexpected(reply.error());
    std::optional<std::string> text;
    // A 2xx reply with valid JSON can still lack the text, so each provider's shape is checked and
    // has its own error.
    if (id == "openai") {
        text = string_at(*reply, "/choices/0/message/content");
        if (!text) co_return std::unexpected("OpenAI response missing choices[0].message.content");
    } else if (id == "anthropic") {
        text = anthropic_reply_text(*reply);
        if (!text) co_return std::unexpected("Anthropic response had no text");
    } else {
        text = gemini_reply_text(*reply);
        if (!text) co_return std::unexpected("Gemini response missing candidates[0].content.parts[].text");
    }
    co_return std::move(*text);
}

ORVANE_GCC12_ASIO_FRAME_FALSE_ALARM_BEGIN
asio::awaitable<ChatOutcome> ModelClient::local_path(const AiProviderConfig& config, std::string_view system,
                                                     std::string_view user, const ReplySchema* schema,
                                                     std::uint64_t limit_seconds) {
    auto http = shared_http_client();
    if (!http) co_return std::unexpected(http.error());
    const auto timeout = request_timeout_for(config, limit_seconds);
    const auto model = effective_model(config);
    const auto base = local_chat_base(config, addresses());
    const auto url = base + "/chat/completions";
    std::vector<HttpHeader> headers;
    apply_bearer_key(headers, config);

    auto sent = co_await send_with_retry(
        **http, post_json(url, headers, openai_chat_body(model, system, user, true, schema), timeout));
    if (!sent)
        co_return std::unexpected("Local LLM connection failed at " + url_for_text(url) + ": " +
                                  describe_transport_error(sent.error()));
    // Some servers lack the OpenAI-style route. The first reply is dropped at this point, so the
    // caller sees only what the native endpoint says, even if the 404 was about the model.
    if (is_not_found_reply(sent)) {
        const auto native = std::string(trim_v1_suffix(base)) + "/api/chat";
        const json* schema_value = schema ? &schema->schema : nullptr;
        auto again = co_await send_with_retry(
            **http, post_json(native, headers, ollama_chat_body(model, system, user, schema_value), timeout));
        if (!again)
            co_return std::unexpected("Ollama native /api/chat failed at " + url_for_text(native) + ": " +
                                      describe_transport_error(again.error()));
        auto reply = read_json_reply(*again, "Ollama at " + url_for_text(native));
        if (!reply) co_return std::unexpected(reply.error());
        auto text = string_at(*reply, "/message/content");
        // Both endpoints accept either reply shape, each trying its own first, so a server that
        // answers in the other format still works.
        if (!text) text = string_at(*reply, "/choices/0/message/content");
        if (!text) co_return std::unexpected("Ollama /api/chat response did not contain message.content");
        co_return std::move(*text);
    }
    auto reply = read_json_reply(*sent, "Local LLM at " + url_for_text(url));
    if (!reply) co_return std::unexpected(reply.error());
    auto text = string_at(*reply, "/choices/0/message/content");
    if (!text) text = string_at(*reply, "/message/content");
    if (!text) co_return std::unexpected("Local LLM response missing choices[0].message.content");
    co_return std::move(*text);
}
ORVANE_GCC12_ASIO_FRAME_FALSE_ALARM_END

}  // namespace orvane::ai
