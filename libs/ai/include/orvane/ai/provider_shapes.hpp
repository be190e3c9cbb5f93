// What each provider is sent and where its answer sits: base addresses, the
// request URL, headers and JSON body per provider, Gemini's schema
// conversion, and the reply texts of Anthropic and Gemini. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/ai/http_client.hpp"
#include "orvane/ai/provider_config.hpp"

namespace orvane::ai {

// The four fixed addresses, settings of the build; tests point them at a
// fake server.
struct ProviderAddresses {
    std::string local_default = "http://127.0.0.1:11434/v1";
    std::string openai = "https://api.openai.com/v1";
    std::string anthropic = "https://api.anthropic.com/v1";
    std::string gemini = "https://generativelanguage.googleapis.com/v1beta";
};

// What a feature hands over as its reply schema.
struct ReplySchema {
    std::string_view name;
    std::string_view description;
    nlohmann::json schema;
};

inline constexpr std::string_view anthropic_version = "2023-06-01";

std::string local_chat_base(const AiProviderConfig& config, const ProviderAddresses& addresses);
std::string openai_base(const AiProviderConfig& config, const ProviderAddresses& addresses);
std::string anthropic_base(const AiProviderConfig& config, const ProviderAddresses& addresses);
std::string gemini_base(const AiProviderConfig& config, const ProviderAddresses& addresses);

// Gemini's generate URL; the model is percent-encoded as one path segment,
// so "?", "#", "/" or ".." in a model name cannot change the target.
std::string gemini_generate_url(std::string_view base, std::string_view model);
std::string percent_encode_segment(std::string_view text);

nlohmann::json openai_chat_body(std::string_view model, std::string_view system, std::string_view user, bool local,
                                const ReplySchema* schema);
nlohmann::json ollama_chat_body(std::string_view model, std::string_view system, std::string_view user,
                                const nlohmann::json* schema);
nlohmann::json anthropic_messages_body(std::string_view model, std::string_view system, std::string_view user,
                                       const nlohmann::json* schema);
nlohmann::json gemini_generate_body(std::string_view system, std::string_view user, const nlohmann::json* schema);
nlohmann::json gemini_schema(const nlohmann::json& value);
// min(16000, 2048 + 2 * floor(characters / 4)).
std::uint64_t anthropic_max_tokens(std::string_view user_prompt);

std::optional<std::string> anthropic_reply_text(const nlohmann::json& reply);
std::optional<std::string> gemini_reply_text(const nlohmann::json& reply);
// The string at a JSON pointer; anything else is none.
std::optional<std::string> string_at(const nlohmann::json& value, std::string_view pointer);

bool model_name_matches(std::string_view listed, std::string_view wanted);
bool is_not_found_reply(const SendOutcome& outcome);

// The key headers (the key already trimmed).
void apply_bearer_key(std::vector<HttpHeader>& headers, const AiProviderConfig& config);
void add_bearer(std::vector<HttpHeader>& headers, std::string_view key);
void add_anthropic_headers(std::vector<HttpHeader>& headers, std::string_view key);

}  // namespace orvane::ai
