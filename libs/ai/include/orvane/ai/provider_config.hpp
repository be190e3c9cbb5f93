// The provider configuration every model request carries, and the pure rules
// that read it: the provider id, the model a request uses, the model tag of
// a result and whether a saved key belongs to a configuration. Stateless;
// any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvane/db/settings/secret_records.hpp"

namespace orvane::ai {

struct AiProviderConfig {
    std::string provider;
    std::string base_url;
    std::string model;
    std::optional<std::string> api_key;     // already trimmed; absent when none is known
    std::optional<std::string> auto_model;  // the model name alone, without the provider prefix
};

// The saved key, bound to the provider and base address it was saved for;
// the data store's record, which wipes its texts when dropped.
using AiKeySecret = db::AiKeySecret;

inline constexpr std::string_view settings_default_model = "llama3.2";

// Trimmed, lower-cased; empty or "offline" becomes "heuristic".
std::string normalize_provider(std::string_view provider);
std::string_view default_model_for(std::string_view provider);
bool is_cloud_provider(std::string_view normalized);
bool is_local_provider(std::string_view normalized);
// Trimmed and not the settings default.
bool is_picked_model(std::string_view model);
std::string effective_model(const AiProviderConfig& config);
std::string make_model_tag(const AiProviderConfig& config);
bool ai_config_matches(const AiKeySecret& saved, std::string_view provider, std::string_view base_url);
// A base address trimmed of white space and of every trailing "/".
std::string_view trim_base_address(std::string_view base) noexcept;
// "/v1" removed from the end while it is there; nothing else changes.
std::string_view trim_v1_suffix(std::string_view base) noexcept;
// A former built-in default becomes an unpicked (empty) model.
void clear_legacy_default_model(std::string& ai_model);

}  // namespace orvane::ai
