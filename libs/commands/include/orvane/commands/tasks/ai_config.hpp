// The language-model configuration an AI command starts from when the page
// may send its own: the settings' choices or the page's, with the saved key
// only when it was given for that provider and address. Blocking database
// calls; any thread.
#pragma once

#include <optional>
#include <string>

#include "orvane/base/log.hpp"
#include "orvane/commands/ai_key.hpp"
#include "orvane/db/database.hpp"

namespace orvane::commands::tasks {

// From the settings (their defaults when unreadable) when the page sent no
// config; else the page's, with its own key when not blank, else the saved
// key when it matches the page's provider and address. Never fails.
AiProviderConfig current_ai_config(const db::Database& database, const std::optional<AiProviderConfig>& page,
                                   const base::Logger& log);

}  // namespace orvane::commands::tasks
