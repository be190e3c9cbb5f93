/*
 * Tests whether the configured provider and model answer, in two steps. check_model first asks the
 * provider about the model name, so a wrong name gets a precise message; run_checks then sends a
 * tiny chat request, which is the real proof. The first step stops the test only for a missing key
 * or a model known to be absent and leaves other trouble for the chat to report.
 * test_ai_connection wraps both and redacts the failure text.
 */
#include "orvane/ai/connection_test.hpp"

#include <optional>
#include <vector>

#include "orvane/ai/redaction.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::ai {

namespace {

using nlohmann::json;

constexpr std::string_view check_system = "You are a connectivity check endpoint. Reply concisely.";
// The answer is not compared with READY: any successful chat reply counts as connected.
constexpr std::string_view check_user = "Reply with the single word READY.";
constexpr std::size_t reply_shown_chars = 60;
constexpr std::size_t listed_models_shown = 8;

// The model check's verdict: go on, or this failure.
using ModelCheck = std::optional<std::string>;

HttpRequest get_request(std::string url, std::vector<HttpHeader> headers, std::chrono::milliseconds timeout) {
    return HttpRequest{"GET", std::move(url), std::move(headers), {}, timeout};
}

// For providers that can be asked about a single model. Only a not-found reply is a verdict; a
// transport error or another status lets the test go on, and the chat request then names the
// cause.
asio::awaitable<ModelCheck> check_one_model(HttpClient& http, HttpRequest request, std::string_view provider,
                                            std::string_view model) {
    auto sent = co_await http.send(std::move(request));
    if (is_not_found_reply(sent))
        co_return std::string(provider) + " has no model '" + std::string(model) +
                  "'. It may have been retired; check the model name in AI Settings.";
    co_return std::nullopt;
}

// For providers that only offer a list. A failed request, an unreadable body or a missing "data"
// array proves nothing about the model, so the test goes on.
asio::awaitable<ModelCheck> check_model_list(HttpClient& http, HttpRequest request, std::string_view provider,
                                             std::string_view model) {
    auto sent = co_await http.send(std::move(request));
    if (!sent) co_return std::nullopt;
    auto reply = read_json_reply(*sent, provider);
    if (!reply || !reply->is_object() || !reply->contains("data") || !(*reply)["data"].is_array())
        co_return std::nullopt;
    std::vector<std::string> ids;
    for (const auto& item : (*reply)["data"])
        if (item.is_object() && item.contains("id") && item["id"].is_string()) ids.push_back(item["id"].get<std::string>());
    // An empty "data" array is a valid answer, so no id matches and the check fails.
    for (const auto& id : ids)
        if (model_name_matches(id, model)) co_return std::nullopt;
    std::string suffix = ".";
    // The first eight ids are offered as a hint, for instance " (available: a, b).". OpenAI's
    // message goes without them.
    if (provider != "openai" && !ids.empty()) {
        std::string listed;
        for (std::size_t i = 0; i < ids.size() && i < listed_models_shown; ++i) listed += (i ? ", " : "") + ids[i];
        suffix = " (available: " + listed + ").";
    }
    co_return std::string(provider) + " has no model '" + std::string(model) + "'. Check the model name in AI Settings" +
              suffix;
}

asio::awaitable<ModelCheck> check_model(ModelClient& client, const AiProviderConfig& config,
                                        const std::string& provider, const std::string& model) {
    // Local providers get the same 60 seconds that request_timeout_for sets as their minimum.
    const auto timeout = std::chrono::seconds(is_local_provider(provider) ? 60 : 10);
    const auto& addresses = client.addresses();
    auto key = configured_key(config);
    std::vector<HttpHeader> headers;
    std::string url;
    bool single = false;
    if (provider == "gemini" || provider == "anthropic") {
        // The key must be tested before the header lines below dereference it. The local branch
        // has no such test, since a key is optional there.
        if (!key) co_return missing_key_text(provider == "gemini" ? "Gemini" : "Anthropic");
        single = true;
        if (provider == "gemini") {
            url = gemini_base(config, addresses) + "/models/" + percent_encode_segment(model);
            headers.push_back({"x-goog-api-key", *key, true});
        } else {
            url = anthropic_base(config, addresses) + "/models/" + percent_encode_segment(model);
            add_anthropic_headers(headers, *key);
        }
    } else if (provider == "openai") {
        url = openai_base(config, addresses) + "/models";
        if (!key) co_return missing_key_text("OpenAI");
        add_bearer(headers, *key);
    } else if (is_local_provider(provider)) {
        url = local_chat_base(config, addresses) + "/models";
        apply_bearer_key(headers, config);
    } else {
        // An unknown provider passes here; dispatch_raw then rejects it with a text that lists the
        // accepted names.
        co_return std::nullopt;
    }
    auto http = client.shared_http_client();
    // The chat check tells what is wrong with the client.
    if (!http) co_return std::nullopt;
    auto request = get_request(std::move(url), std::move(headers), timeout);
    if (single) co_return co_await check_one_model(**http, std::move(request), provider, model);
    co_return co_await check_model_list(**http, std::move(request), provider, model);
}

// A blank reply still proves the connection and is shown as "OK". A 75-character reply is cut to
// its first 60 with "..." added.
std::string shown_reply(std::string_view text) {
    auto trimmed = base::trim_white_space(text);
    if (trimmed.empty()) return "OK";
    return truncate_chars(trimmed, reply_shown_chars);
}

asio::awaitable<ConnectionOutcome> run_checks(ModelClient& client, const AiProviderConfig& config) {
    const auto provider = normalize_provider(config.provider);
    if (provider == "heuristic") co_return std::string(offline_engine_active);
    const auto model = effective_model(config);
    if (auto failed = co_await check_model(client, config, provider, model)) co_return std::unexpected(*failed);
    // The limit of 10 seconds holds for cloud providers; request_timeout_for raises it to 60 for
    // local ones. It applies to each send, so a retry can make the whole test take longer.
    auto reply = co_await client.complete_chat(config, check_system, check_user, 10);
    if (!reply) {
        // complete_chat returns text only, so the status is recognised by the "HTTP 404" that
        // read_json_reply writes. The two have to be changed together.
        if (reply.error().find("HTTP 404") != std::string::npos)
            co_return std::unexpected("The model '" + model +
                                   "' did not answer (not found). Check the model name in AI Settings. " +
                                   reply.error());
        co_return std::unexpected(reply.error());
    }
    co_return "Connected to " + provider + " (model: '" + model + "') \u2014 " + shown_reply(*reply);
}

}  // namespace

asio::awaitable<ConnectionOutcome> test_ai_connection(ModelClient& client, const AiProviderConfig& config) {
    auto outcome = co_await run_checks(client, config);
    // A provider may echo the request, key and all, in its error body.
    if (!outcome) co_return std::unexpected(redact_secrets(outcome.error(), config));
    co_return outcome;
}

}  // namespace orvane::ai
