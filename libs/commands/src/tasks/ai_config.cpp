#include "orvane/commands/tasks/ai_config.hpp"

#include "orvane/base/unicode.hpp"

namespace orvane::commands::tasks {

namespace {

std::optional<std::string> auto_model_for(const std::optional<std::string>& stored, std::string_view provider) {
    if (!stored) return std::nullopt;
    const auto colon = stored->find(':');
    if (colon == std::string::npos) return std::nullopt;
    if (std::string_view(*stored).substr(0, colon) != provider) return std::nullopt;
    return stored->substr(colon + 1);
}

std::optional<std::string> matching_key(const std::optional<db::AiKeySecret>& saved, std::string_view provider,
                                        std::string_view base_url) {
    if (!saved || !ai_config_matches(provider, base_url, *saved)) return std::nullopt;
    return std::string(base::trim_white_space(saved->key));
}

}  // namespace

AiProviderConfig build_ai_config(const db::AppSettings& settings, const std::optional<db::AiKeySecret>& saved) {
    AiProviderConfig config;
    config.provider = settings.ai_provider;
    config.base_url = settings.ai_base_url;
    config.model = settings.ai_model;
    config.api_key = matching_key(saved, config.provider, config.base_url);
    config.auto_model = auto_model_for(settings.ai_auto_model, normalise_ai_provider(config.provider));
    return config;
}

AiProviderConfig current_ai_config(const db::Database& database, const std::optional<AiProviderConfig>& page,
                                   const base::Logger& log) {
    // The record wipes its texts when it goes.
    const auto saved = load_saved_ai_key(database, log);
    if (!page) {
        auto settings = database.load_settings();
        return build_ai_config(settings ? *settings : db::AppSettings{}, saved);
    }
    AiProviderConfig config = *page;
    if (config.api_key && !base::trim_white_space(*config.api_key).empty())
        config.api_key = std::string(base::trim_white_space(*config.api_key));
    else
        config.api_key = matching_key(saved, config.provider, config.base_url);
    return config;
}

void save_recommended_model(const db::Database& database, const AiModelList& list, domain::CivilDate today,
                            const base::Logger& log) {
    if (!list.recommended || list.source != "live") return;
    auto settings = database.load_settings();
    if (!settings) return;
    const auto provider = normalise_ai_provider(build_ai_config(*settings, std::nullopt).provider);
    if (list.provider != provider) return;
    const std::string auto_model = provider + ":" + *list.recommended;
    auto stored = database.update_settings([&](db::AppSettings& s) {
        // The provider may have changed since the check above.
        if (normalise_ai_provider(s.ai_provider) != provider) return;
        s.ai_auto_model = auto_model;
        s.ai_auto_model_checked_on = today;
    });
    if (!stored)
        log.warn("could not save the recommended AI model", {{"error", std::string(db::db_error_kind(stored.error()))}});
}

}  // namespace orvane::commands::tasks
