#include "orvane/ai/provider_shapes.hpp"

#include <algorithm>

#include "orvane/ai/redaction.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::ai {

using nlohmann::json;

namespace {

std::string_view strip_repeated(std::string_view s, std::string_view suffix) {
    while (s.ends_with(suffix)) s.remove_suffix(suffix.size());
    return s;
}

json messages(std::string_view system, std::string_view user) {
    return json::array({json{{"content", system}, {"role", "system"}}, json{{"content", user}, {"role", "user"}}});
}

}  // namespace

std::string local_chat_base(const AiProviderConfig& config, const ProviderAddresses& a) {
    auto base = trim_base_address(config.base_url);
    if (base.empty()) return a.local_default;
    return std::string(strip_repeated(base, "/chat/completions"));
}

std::string openai_base(const AiProviderConfig& config, const ProviderAddresses& a) {
    auto base = trim_base_address(config.base_url);
    if (base.empty() || base == a.local_default) return a.openai;
    return std::string(strip_repeated(base, "/chat/completions"));
}

std::string anthropic_base(const AiProviderConfig& config, const ProviderAddresses& a) {
    auto base = trim_base_address(config.base_url);
    if (base.empty() || base == a.local_default) return a.anthropic;
    if (base.ends_with("/messages")) return std::string(strip_repeated(base, "/messages"));
    if (base.ends_with("/v1")) return std::string(base);
    return std::string(base) + "/v1";
}

std::string gemini_base(const AiProviderConfig& config, const ProviderAddresses& a) {
    auto base = trim_base_address(config.base_url);
    if (base.empty() || base == a.local_default) return a.gemini;
    return std::string(base);
}

std::string percent_encode_segment(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '~' || c == '.';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    // A segment of dots alone would still climb a level once decoded.
    if (!out.empty() && std::all_of(out.begin(), out.end(), [](char c) { return c == '.'; })) {
        std::string dots;
        for (std::size_t i = 0; i < out.size(); ++i) dots += "%2E";
        return dots;
    }
    return out;
}

std::string gemini_generate_url(std::string_view base, std::string_view model) {
    return std::string(base) + "/models/" + percent_encode_segment(model) + ":generateContent";
}

json openai_chat_body(std::string_view model, std::string_view system, std::string_view user, bool local,
                      const ReplySchema* schema) {
    json body{{"messages", messages(system, user)}, {"model", model}};
    if (local) {
        body["reasoning_effort"] = "none";
        body["temperature"] = 0.2;
    }
    if (schema)
        body["response_format"] = json{
            {"json_schema", json{{"name", schema->name}, {"schema", schema->schema}, {"strict", true}}},
            {"type", "json_schema"}};
    return body;
}

json ollama_chat_body(std::string_view model, std::string_view system, std::string_view user, const json* schema) {
    json body{{"messages", messages(system, user)}, {"model", model}, {"stream", false}, {"think", false}};
    if (schema) body["format"] = *schema;
    return body;
}

std::uint64_t anthropic_max_tokens(std::string_view user_prompt) {
    const std::uint64_t n = base::count_scalars(user_prompt);
    return std::min<std::uint64_t>(16000, 2048 + 2 * (n / 4));
}

json anthropic_messages_body(std::string_view model, std::string_view system, std::string_view user,
                             const json* schema) {
    json body{{"max_tokens", anthropic_max_tokens(user)},
              {"messages", json::array({json{{"content", user}, {"role", "user"}}})},
              {"model", model},
              {"system", system}};
    if (schema) body["output_config"] = json{{"format", json{{"schema", *schema}, {"type", "json_schema"}}}};
    return body;
}

json gemini_schema(const json& value) {
    if (value.is_array()) {
        json out = json::array();
        for (const auto& e : value) out.push_back(gemini_schema(e));
        return out;
    }
    if (!value.is_object()) return value;
    json out = json::object();
    for (const auto& [k, v] : value.items()) {
        if (k == "additionalProperties") continue;
        if (k == "type" && v.is_string())
            out[k] = base::to_upper(v.get_ref<const std::string&>());
        else
            out[k] = gemini_schema(v);
    }
    return out;
}

json gemini_generate_body(std::string_view system, std::string_view user, const json* schema) {
    json config = json::object();
    if (schema) config = json{{"responseMimeType", "application/json"}, {"responseSchema", gemini_schema(*schema)}};
    return json{{"contents", json::array({json{{"parts", json::array({json{{"text", user}}})}, {"role", "user"}}})},
                {"generationConfig", config},
                {"systemInstruction", json{{"parts", json::array({json{{"text", system}}})}}}};
}

std::optional<std::string> string_at(const json& value, std::string_view pointer) {
    try {
        json::json_pointer p{std::string(pointer)};
        if (!value.contains(p)) return std::nullopt;
        const auto& v = value.at(p);
        if (!v.is_string()) return std::nullopt;
        return v.get<std::string>();
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> anthropic_reply_text(const json& reply) {
    if (!reply.is_object()) return std::nullopt;
    auto content = reply.find("content");
    if (content == reply.end() || !content->is_array() || content->empty()) return std::nullopt;
    for (const auto& e : *content) {
        if (!e.is_object()) continue;
        auto type = e.find("type");
        if (type == e.end() || !type->is_string() || *type != "tool_use") continue;
        if (auto input = e.find("input"); input != e.end())
            return input->dump(-1, ' ', false, json::error_handler_t::replace);
        break;
    }
    std::string text;
    for (const auto& e : *content) {
        if (!e.is_object()) continue;
        auto type = e.find("type");
        auto t = e.find("text");
        if (type != e.end() && type->is_string() && *type == "text" && t != e.end() && t->is_string())
            text += t->get_ref<const std::string&>();
    }
    if (text.empty()) return std::nullopt;
    return text;
}

std::optional<std::string> gemini_reply_text(const json& reply) {
    const json* parts = nullptr;
    try {
        json::json_pointer p{"/candidates/0/content/parts"};
        if (reply.contains(p)) parts = &reply.at(p);
    } catch (const json::exception&) {
        return std::nullopt;
    }
    if (!parts || !parts->is_array() || parts->empty()) return std::nullopt;
    std::string text;
    for (const auto& e : *parts) {
        if (!e.is_object()) continue;
        if (auto th = e.find("thought"); th != e.end() && th->is_boolean() && th->get<bool>()) continue;
        if (auto t = e.find("text"); t != e.end() && t->is_string()) text += t->get_ref<const std::string&>();
    }
    if (text.empty()) return std::nullopt;
    return text;
}

bool model_name_matches(std::string_view listed, std::string_view wanted) {
    while (listed.starts_with("models/")) listed.remove_prefix(7);
    if (listed == wanted) return true;
    return listed.ends_with(":latest") && listed.substr(0, listed.size() - 7) == wanted;
}

bool is_not_found_reply(const SendOutcome& outcome) { return outcome.has_value() && outcome->status == 404; }

void add_bearer(std::vector<HttpHeader>& headers, std::string_view key) {
    headers.push_back({"Authorization", "Bearer " + std::string(key), true});
}

void apply_bearer_key(std::vector<HttpHeader>& headers, const AiProviderConfig& config) {
    if (auto key = configured_key(config)) add_bearer(headers, *key);
}

void add_anthropic_headers(std::vector<HttpHeader>& headers, std::string_view key) {
    headers.push_back({"x-api-key", std::string(key), true});
    headers.push_back({"anthropic-version", std::string(anthropic_version)});
}

}  // namespace orvane::ai
