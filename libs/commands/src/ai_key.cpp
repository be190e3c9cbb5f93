/*
 * Reads the saved AI key, tells whether it belongs to a given provider and address, and decodes
 * the configuration a page sends. A key that can't be read counts as no key, with a warning in the
 * log, while a malformed configuration comes back as an error.
 */
#include "orvane/commands/ai_key.hpp"

#include <sodium.h>

#include "orvane/base/json/record.hpp"
#include "orvane/ipc/command_args.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::commands {

// Nothing saved and a failed read both give nullopt; the failure alone is logged, by its kind.
std::optional<db::AiKeySecret> load_saved_ai_key(const db::Database& database, const base::Logger& log) {
    auto saved = database.load_ai_key();
    if (!saved) {
        log.warn("could not read the saved AI key", {{"error", std::string(db::db_error_kind(saved.error()))}});
        return std::nullopt;
    }
    return std::move(*saved);
}

// The model isn't compared, so changing it alone keeps the match. Without a readable key the
// answer is false.
bool saved_ai_key_matches(const db::Database& database, std::string_view provider, std::string_view base_url,
                          const base::Logger& log) {
    auto saved = load_saved_ai_key(database, log);
    // The record wipes its texts when it goes.
    return saved && ai::ai_config_matches(*saved, provider, base_url);
}

ipc::Outcome<std::optional<AiProviderConfig>> read_ai_provider_arg(const nlohmann::json& args,
                                                                         std::string_view key,
                                                                         std::string_view command) {
    namespace json = base::json;
    static const auto fields = json::record<AiProviderConfig>(
        {.expected = "struct AiProviderConfig", .array_expected = "struct AiProviderConfig with 5 elements"},
        json::required("provider", &AiProviderConfig::provider, json::read_string),
        json::required("base_url", &AiProviderConfig::base_url, json::read_string),
        json::required("model", &AiProviderConfig::model, json::read_string),
        json::optional("api_key", &AiProviderConfig::api_key, json::read_string),
        json::optional("auto_model", &AiProviderConfig::auto_model, json::read_string));
    // Arguments that are no object mean that no configuration was sent, not a mistake; inside an
    // object, a malformed one is an error under the command's name.
    if (!args.is_object()) return std::optional<AiProviderConfig>{};
    return ipc::CommandArgs(command, args).optional(key, [](json::Reader& r) { return json::read_record(r, fields); });
}

}  // namespace orvane::commands
