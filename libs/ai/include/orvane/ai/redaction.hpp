// Keeping the model key out of error texts and URLs out of credentials:
// every error text the model client and the catalogue hand back passes
// redact_secrets where it is made. Stateless; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvane/ai/provider_config.hpp"

namespace orvane::ai {

inline constexpr std::string_view redaction_mark = "[REDACTED]";

// The trimmed key, or the display name's "API key is required" text.
std::optional<std::string> configured_key(const AiProviderConfig& config);
std::string missing_key_text(std::string_view display_name);

// The configured key and every `key=` value replaced by the mark.
std::string redact_secrets(std::string_view text, const AiProviderConfig& config);

// A URL as it may appear in a text: any `user:password@` of its authority
// removed, so a base address with credentials never reaches a page or a log.
std::string url_for_text(std::string_view url);

// The https page where a provider's key is obtained, or none.
std::optional<std::string_view> ai_key_page_for(std::string_view provider);

}  // namespace orvane::ai
