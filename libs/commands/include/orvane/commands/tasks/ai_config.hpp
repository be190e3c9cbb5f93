// The language-model configuration every AI command starts from: the
// settings' provider choices joined with the saved key (only when it was
// given for that provider and address), and the recording of the model a
// provider recommended. Blocking database calls; any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/commands/ai_key.hpp"
#include "orvane/db/database.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::commands::tasks {

// A provider's model list as the model lister gives it.
struct AiModelList {
    std::string provider;
    std::vector<std::string> models;
    std::string source;  // "live" when the provider itself answered
    std::optional<std::string> recommended;
};

// Pure. The key only when it matches, trimmed; the auto model only when the
// stored prefix before the first colon is exactly the normalised provider.
AiProviderConfig build_ai_config(const db::AppSettings& settings, const std::optional<db::AiKeySecret>& saved);

// From the settings (their defaults when unreadable) when the page sent no
// config; else the page's, with its own key when not blank, else the saved
// key when it matches the page's provider and address. Never fails.
AiProviderConfig current_ai_config(const db::Database& database, const std::optional<AiProviderConfig>& page,
                                   const base::Logger& log);

// Records a live recommendation for the configured provider as the auto
// model checked on `today`. Only those two settings change, in one update,
// so a settings save made meanwhile is kept. Failures are logged.
void save_recommended_model(const db::Database& database, const AiModelList& list, domain::CivilDate today,
                            const base::Logger& log);

}  // namespace orvane::commands::tasks
