// What the AI command bodies share: the configuration whose key is wiped
// when the call ends, the interface language, the message texts and the
// local date. Internal; any thread.
#pragma once

#include <string>

#include <sodium.h>

#include "orvane/ai/provider_config.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/domain/time/time_values.hpp"
#include "orvane/i18n/messages.hpp"

namespace orvane::commands::detail {

struct HeldAiConfig {
    ai::AiProviderConfig config;
    HeldAiConfig() = default;
    HeldAiConfig(const HeldAiConfig&) = delete;
    HeldAiConfig& operator=(const HeldAiConfig&) = delete;
    ~HeldAiConfig() {
        if (config.api_key) sodium_memzero(config.api_key->data(), config.api_key->size());
    }
};

// The UI locale tag; "en" without a localisation.
std::string ai_ui_language(const Context& ctx);
// The region format tag dates are written in; "en" without a localisation.
std::string ai_format_locale(const Context& ctx);
const i18n::MessageFormatter& ai_messages(const Context& ctx);
domain::CivilDate ai_local_today(const Context& ctx);
domain::CivilDateTime ai_local_now(const Context& ctx);

}  // namespace orvane::commands::detail
