/*
 * Settles which AI provider configuration a call uses: the stored settings when the page sends
 * none, otherwise the page's own with a key filled in if it lacks one.
 */
#include "orvane/commands/tasks/ai_config.hpp"

#include "orvane/ai/command_config.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::commands::tasks {

namespace {

std::optional<std::string> matching_key(const std::optional<db::AiKeySecret>& saved, std::string_view provider,
                                        std::string_view base_url) {
    // The saved key is handed out only when its record matches this provider and base URL, so it
    // is not used with a different one.
    if (!saved || !ai::ai_config_matches(*saved, provider, base_url)) return std::nullopt;
    return std::string(base::trim_white_space(saved->key));
}

}  // namespace

AiProviderConfig current_ai_config(const db::Database& database, const std::optional<AiProviderConfig>& page,
                                   const base::Logger& log) {
    // The record wipes its texts when it goes.
    const auto saved = load_saved_ai_key(database, log);
    if (!page) {
        // Settings that fail to load are replaced by defaults instead of failing the call.
        auto settings = database.load_settings();
        return ai::build_ai_config(settings ? *settings : db::AppSettings{}, saved);
    }
    AiProviderConfig config = *page;
    // A key of nothing but white space counts as absent.
    if (config.api_key && !base::trim_white_space(*config.api_key).empty())
        config.api_key = std::string(base::trim_white_space(*config.api_key));
    else
        config.api_key = matching_key(saved, config.provider, config.base_url);
    return config;
}

}  // namespace orvane::commands::tasks
