#include "orvane/ai/provider_config.hpp"

#include <array>

#include "orvane/base/unicode.hpp"

namespace orvane::ai {

namespace {

std::string strip_models_prefix(std::string_view m) {
    while (m.starts_with("models/")) m.remove_prefix(7);
    return std::string(m);
}

}  // namespace

std::string normalize_provider(std::string_view provider) {
    std::string id = base::to_lower(base::trim_white_space(provider));
    if (id.empty() || id == "offline") return "heuristic";
    return id;
}

std::string_view default_model_for(std::string_view provider) {
    std::string id = base::to_lower(base::trim_white_space(provider));
    if (id == "anthropic") return "claude-haiku-5-5";
    if (id == "openai") return "gpt-6-luna";
    if (id == "gemini") return "gemini-3.8-flash";
    return settings_default_model;
}

bool is_cloud_provider(std::string_view p) { return p == "openai" || p == "anthropic" || p == "gemini"; }
bool is_local_provider(std::string_view p) { return p == "ollama" || p == "local"; }

bool is_picked_model(std::string_view model) {
    auto m = base::trim_white_space(model);
    return !m.empty() && m != settings_default_model;
}

std::string effective_model(const AiProviderConfig& config) {
    auto m = base::trim_white_space(config.model);
    auto p = normalize_provider(config.provider);
    if (is_cloud_provider(p) && !is_picked_model(m)) {
        std::string_view chosen;
        if (config.auto_model) chosen = base::trim_white_space(*config.auto_model);
        if (chosen.empty()) chosen = default_model_for(p);
        return strip_models_prefix(chosen);
    }
    if (p == "gemini") return strip_models_prefix(m);
    if (p == "anthropic" || p == "openai") return std::string(m);
    return m.empty() ? std::string(settings_default_model) : std::string(m);
}

std::string make_model_tag(const AiProviderConfig& config) {
    auto p = normalize_provider(config.provider);
    if (p == "heuristic") return p;
    return p + ":" + effective_model(config);
}

std::string_view trim_base_address(std::string_view base) noexcept {
    base = base::trim_white_space(base);
    while (base.ends_with('/')) base.remove_suffix(1);
    return base;
}

std::string_view trim_v1_suffix(std::string_view base) noexcept {
    while (base.ends_with("/v1")) base.remove_suffix(3);
    return base;
}

bool ai_config_matches(const AiKeySecret& saved, std::string_view provider, std::string_view base_url) {
    auto p = normalize_provider(provider);
    if (p == "heuristic") return false;
    if (normalize_provider(saved.provider) != p) return false;
    if (trim_base_address(saved.base_url) != trim_base_address(base_url)) return false;
    return !base::trim_white_space(saved.key).empty();
}

void clear_legacy_default_model(std::string& ai_model) {
    static constexpr std::array<std::string_view, 3> legacy{"gpt-4o-mini", "gemini-1.5-flash",
                                                            "claude-3-5-haiku-latest"};
    auto m = base::trim_white_space(ai_model);
    for (auto l : legacy)
        if (m == l) {
            ai_model.clear();
            return;
        }
}

}  // namespace orvane::ai
