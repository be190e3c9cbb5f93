// The AI provider key on the command side: saving or removing it (the body
// of set_ai_key), whether the saved key belongs to a provider and address,
// its tolerant loading and the provider settings the page passes to the AI
// commands. Database calls block: run them through offload.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/ai/provider_config.hpp"
#include "orvane/base/log.hpp"
#include "orvane/db/database.hpp"
#include "orvane/ipc/failure.hpp"

namespace orvane::commands {

using ai::AiProviderConfig;

// None when nothing is saved or the record does not read (logged).
std::optional<db::AiKeySecret> load_saved_ai_key(const db::Database& database, const base::Logger& log);
bool saved_ai_key_matches(const db::Database& database, std::string_view provider, std::string_view base_url,
                          const base::Logger& log);

// The `config` argument of `command`: none when absent or null; an object
// (other members ignored) or an array of 3 to 5 fields.
ipc::Outcome<std::optional<AiProviderConfig>> read_ai_provider_arg(const nlohmann::json& args,
                                                                         std::string_view key,
                                                                         std::string_view command);

}  // namespace orvane::commands
