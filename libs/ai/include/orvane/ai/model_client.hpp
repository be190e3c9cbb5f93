// The language-model client: one chat request to the configured provider
// (OpenAI, Anthropic, Gemini or a local server), with one retry for overload
// answers and, for features with a reply schema, one retry without it. The
// outcome is the reply text or one English error text already cleaned of
// keys and URL credentials. The client owns the process's one HTTP client,
// built on first use. Its coroutines run on any executor and may overlap;
// the configuration and prompts handed in must outlive the awaited call.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/ai/http_client.hpp"
#include "orvane/ai/provider_config.hpp"
#include "orvane/ai/provider_shapes.hpp"
#include "orvane/base/asio.hpp"
#include "orvane/base/clock.hpp"

namespace orvane::ai {

using ChatOutcome = std::expected<std::string, std::string>;

// Waits before the one overload retry; tests record the wait instead.
using RetryWait = std::function<asio::awaitable<void>(std::chrono::milliseconds)>;
using HttpClientFactory = std::function<std::expected<std::unique_ptr<HttpClient>, TransportError>()>;

struct ModelClientOptions {
    ProviderAddresses addresses;
    HttpClientOptions http;
    RetryWait retry_wait;         // empty: a timer on the caller's executor
    HttpClientFactory make_http;  // empty: HttpClient::create on the client's executor
};

class ModelClient {
public:
    ModelClient(asio::any_io_executor executor, const base::Clock& clock, ModelClientOptions options = {});
    ModelClient(const ModelClient&) = delete;
    ModelClient& operator=(const ModelClient&) = delete;

    const ProviderAddresses& addresses() const { return options_.addresses; }
    const base::Clock& clock() const { return clock_; }

    // The one HTTP client, or the text of its failed construction (kept for
    // the life of this object: there is no second attempt).
    std::expected<HttpClient*, std::string> shared_http_client();

    asio::awaitable<ChatOutcome> complete_with_schema_fallback(const AiProviderConfig& config,
                                                               std::string_view system, std::string_view user,
                                                               std::uint64_t limit_seconds,
                                                               const ReplySchema& schema);
    asio::awaitable<ChatOutcome> complete_chat(const AiProviderConfig& config, std::string_view system,
                                               std::string_view user, std::uint64_t limit_seconds);
    asio::awaitable<ChatOutcome> dispatch_chat(const AiProviderConfig& config, std::string_view system,
                                               std::string_view user, const ReplySchema* schema,
                                               std::uint64_t limit_seconds);
    // One send; a 429 or 5xx is sent once more after retry_delay.
    asio::awaitable<SendOutcome> send_with_retry(HttpClient& http, HttpRequest request);

private:
    asio::awaitable<ChatOutcome> dispatch_raw(const AiProviderConfig& config, std::string_view system,
                                              std::string_view user, const ReplySchema* schema,
                                              std::uint64_t limit_seconds);
    asio::awaitable<ChatOutcome> cloud_path(const AiProviderConfig& config, std::string_view id,
                                            std::string_view system, std::string_view user,
                                            const ReplySchema* schema, std::uint64_t limit_seconds);
    asio::awaitable<ChatOutcome> local_path(const AiProviderConfig& config, std::string_view system,
                                            std::string_view user, const ReplySchema* schema,
                                            std::uint64_t limit_seconds);

    asio::any_io_executor executor_;
    const base::Clock& clock_;
    ModelClientOptions options_;
    std::once_flag built_;
    std::unique_ptr<HttpClient> http_;
    std::string http_failure_;
};

inline constexpr std::size_t error_excerpt_chars = 200;

// A 2xx body as JSON (depth-limited), or the error text under the label.
std::expected<nlohmann::json, std::string> read_json_reply(const HttpReply& reply, std::string_view label);
std::string describe_transport_error(const TransportError& error);
std::chrono::milliseconds request_timeout_for(const AiProviderConfig& config, std::uint64_t limit_seconds);
// 500 ms, or Retry-After capped at 5 s, plus 0 to 499 ms from the clock.
std::chrono::milliseconds retry_delay(const HttpReply& reply, const base::Clock& clock);
std::string truncate_chars(std::string_view text, std::size_t limit);

}  // namespace orvane::ai
