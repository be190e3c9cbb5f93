// The provider configuration an AI command carries, read from the settings
// and the saved key, with the remembered recommended model refreshed from
// the model catalogue at most once per seven local days while no model is
// picked for a cloud provider. Runs on the async runtime; the settings and
// key reads are short database reads.
#pragma once

#include <optional>

#include "orvane/ai/model_catalogue.hpp"
#include "orvane/ai/provider_config.hpp"
#include "orvane/db/database.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::ai {

// Provider, address and model from the settings; the saved key only when it
// belongs to them; the remembered model only when it names this provider.
AiProviderConfig build_ai_config(const db::AppSettings& settings, const std::optional<AiKeySecret>& saved);
bool recommendation_due(const db::AppSettings& settings, domain::CivilDate today);
// Stores "provider:model" and today when the reply came live for the
// settings' provider and names a recommendation; false when nothing changed.
// A failed store is logged on `log`; the caller goes on with its answer.
bool save_recommended_model(const db::Database& database, const ModelListReply& reply, domain::CivilDate today,
                            const base::Logger& log);

asio::awaitable<AiProviderConfig> load_ai_config(const db::Database& database, ModelCatalogue& catalogue,
                                                 domain::CivilDate today, const base::Logger& log);

}  // namespace orvane::ai
