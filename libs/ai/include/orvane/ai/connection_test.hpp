// The AI settings' connection check: whether the provider knows the model,
// then one tiny chat request, told in one English sentence. Every failure
// text has the key taken out before it is handed back, whoever wrote it
// (the provider's error body included). Runs on the client's executor.
#pragma once

#include <expected>
#include <string>

#include "orvane/ai/model_client.hpp"

namespace orvane::ai {

using ConnectionOutcome = std::expected<std::string, std::string>;

inline constexpr std::string_view offline_engine_active = "Offline Heuristic Engine active (0ms latency)";

asio::awaitable<ConnectionOutcome> test_ai_connection(ModelClient& client, const AiProviderConfig& config);

}  // namespace orvane::ai
