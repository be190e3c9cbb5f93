#include "orvane/ai/command_config.hpp"

#include "orvane/ai/redaction.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::ai {

AiProviderConfig build_ai_config(const db::AppSettings& settings, const std::optional<AiKeySecret>& saved) {
    AiProviderConfig config{settings.ai_provider, settings.ai_base_url, settings.ai_model, std::nullopt, std::nullopt};
    if (saved && ai_config_matches(*saved, settings.ai_provider, settings.ai_base_url))
        config.api_key = std::string(base::trim_white_space(saved->key));
    if (settings.ai_auto_model) {
        const auto& stored = *settings.ai_auto_model;
        const auto colon = stored.find(':');
        if (colon != std::string::npos && stored.substr(0, colon) == normalize_provider(settings.ai_provider))
            config.auto_model = stored.substr(colon + 1);
    }
    return config;
}

bool recommendation_due(const db::AppSettings& settings, domain::CivilDate today) {
    if (is_picked_model(settings.ai_model)) return false;
    if (!settings.ai_auto_model_checked_on) return true;
    return domain::days_between(*settings.ai_auto_model_checked_on, today) >= 7;
}

bool save_recommended_model(const db::Database& database, const ModelListReply& reply, domain::CivilDate today,
                            const base::Logger& log) {
    if (!reply.recommended || reply.source != "live") return false;
    bool changed = false;
    auto stored = database.update_settings([&](db::AppSettings& s) {
        const auto provider = normalize_provider(s.ai_provider);
        if (provider != reply.provider) return;
        s.ai_auto_model = provider + ":" + *reply.recommended;
        s.ai_auto_model_checked_on = today;
        changed = true;
    });
    if (!stored) {
        log.warn("could not save the recommended AI model", {{"kind", std::string(db::db_error_kind(stored.error()))}});
        return false;
    }
    return changed;
}

asio::awaitable<AiProviderConfig> load_ai_config(const db::Database& database, ModelCatalogue& catalogue,
                                                 domain::CivilDate today, const base::Logger& log) {
    auto loaded = database.load_settings();
    db::AppSettings settings = loaded ? std::move(*loaded) : db::AppSettings{};
    std::optional<AiKeySecret> saved;
    if (auto key = database.load_ai_key(); key && *key) saved = std::move(**key);
    auto config = build_ai_config(settings, saved);
    const auto provider = normalize_provider(settings.ai_provider);
    if (provider == "heuristic" || is_local_provider(provider) || !recommendation_due(settings, today)) co_return config;
    const auto reply = co_await catalogue.list_models(config);
    save_recommended_model(database, reply, today, log);
    if (auto again = database.load_settings()) settings = std::move(*again);
    co_return build_ai_config(settings, saved);
}

}  // namespace orvane::ai
