// The model catalogue: which models a provider offers and which one is
// recommended, from the provider's model list, with a built-in answer and a
// note (a sentence and a code) whenever the list cannot be had. Live answers
// are cached for six hours per provider, base address and key. list_models
// never fails; it may run on any executor, several at once.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/ai/model_client.hpp"
#include "orvane/ai/provider_config.hpp"

namespace orvane::ai {

struct ModelOption {
    std::string id;
    std::string label;
    bool recommended = false;
    friend bool operator==(const ModelOption&, const ModelOption&) = default;
};

struct ModelEntry {
    std::string id;
    std::string label;
    friend bool operator==(const ModelEntry&, const ModelEntry&) = default;
};

struct ModelListNote {
    enum class Kind : std::uint8_t {
        no_local_models,
        local_unreachable,
        needs_key,
        timeout,
        unreachable,
        key_refused,
        no_model_list,
        rate_limited,
        server_trouble,
        refused,
        unreadable,
        text,
    };
    Kind kind = Kind::text;
    std::string argument;      // provider label, host or free text
    std::uint16_t status = 0;  // server_trouble and refused
    friend bool operator==(const ModelListNote&, const ModelListNote&) = default;
};

struct ModelListReply {
    std::string provider;
    std::vector<ModelOption> models;
    std::optional<std::string> recommended;
    std::string source;  // "live" or "built-in"
    std::optional<std::string> note;
    std::optional<ModelListNote> note_code;
    friend bool operator==(const ModelListReply&, const ModelListReply&) = default;
};

std::string_view model_note_code(ModelListNote::Kind kind);
std::string model_note_text(const ModelListNote& note);
// The reply's JSON text, keys in declaration order.
std::string write_model_list_reply(const ModelListReply& reply);

std::vector<std::string> parse_model_ids(const nlohmann::json& reply);
std::vector<ModelEntry> parse_openai_models(const nlohmann::json& reply);
std::vector<ModelEntry> parse_anthropic_models(const nlohmann::json& reply);
std::vector<ModelEntry> parse_gemini_models(const nlohmann::json& reply);
std::vector<ModelEntry> parse_ollama_models(const nlohmann::json& reply);

ModelListReply live_model_list(std::string_view provider, std::vector<ModelEntry> entries,
                               const AiProviderConfig& config, const ProviderAddresses& addresses);
ModelListReply builtin_model_list(std::string_view provider, ModelListNote note, const AiProviderConfig& config,
                                  const ProviderAddresses& addresses);
std::string base_url_host(std::string_view address);
// SipHash-1-3 (zero key) of provider, base address and key; the key itself is never kept.
std::uint64_t model_list_cache_key(const AiProviderConfig& config);
std::uint64_t siphash13(std::string_view bytes, std::uint64_t k0, std::uint64_t k1);

inline constexpr auto model_list_fresh_for = std::chrono::hours(6);
inline constexpr auto model_list_timeout = std::chrono::seconds(8);

class ModelCatalogue {
public:
    // The client's HTTP client and clock serve the catalogue too.
    explicit ModelCatalogue(ModelClient& client) : client_(client) {}

    asio::awaitable<ModelListReply> list_models(const AiProviderConfig& config);

private:
    struct Cached {
        std::chrono::steady_clock::time_point fetched;
        ModelListReply reply;
    };
    using Fetched = std::expected<nlohmann::json, ModelListNote>;
    asio::awaitable<Fetched> fetch_model_json(HttpClient& http, HttpRequest request, std::string_view label);
    asio::awaitable<ModelListReply> fetch(const AiProviderConfig& config, const std::string& provider);

    ModelClient& client_;
    std::mutex mutex_;
    std::unordered_map<std::uint64_t, Cached> cache_;
};

}  // namespace orvane::ai
