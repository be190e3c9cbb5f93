#include "orvane/commands/ai_key.hpp"

#include <sodium.h>

#include <cctype>

#include "orvane/base/json/record.hpp"
#include "orvane/ipc/command_args.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::commands {

std::string trim_v1_suffix(std::string_view address) {
    while (address.ends_with("/v1")) address.remove_suffix(3);
    return std::string(address);
}

std::string normalise_ai_provider(std::string_view provider) {
    std::string name(base::trim_white_space(provider));
    for (auto& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (name.empty() || name == "offline") return "heuristic";
    return name;
}

namespace {
std::string_view address_key(std::string_view address) {
    address = base::trim_white_space(address);
    while (address.ends_with('/')) address.remove_suffix(1);
    return address;
}
}  // namespace

bool ai_config_matches(std::string_view provider, std::string_view base_url, const db::AiKeySecret& saved) {
    auto wanted = normalise_ai_provider(provider);
    if (wanted == "heuristic") return false;
    if (wanted != normalise_ai_provider(saved.provider)) return false;
    if (address_key(base_url) != address_key(saved.base_url)) return false;
    return !base::trim_white_space(saved.key).empty();
}

std::optional<db::AiKeySecret> load_saved_ai_key(const db::Database& database, const base::Logger& log) {
    auto saved = database.load_ai_key();
    if (!saved) {
        log.warn("could not read the saved AI key", {{"error", std::string(db::db_error_kind(saved.error()))}});
        return std::nullopt;
    }
    return std::move(*saved);
}

bool saved_ai_key_matches(const db::Database& database, std::string_view provider, std::string_view base_url,
                          const base::Logger& log) {
    auto saved = load_saved_ai_key(database, log);
    // The record wipes its texts when it goes.
    return saved && ai_config_matches(provider, base_url, *saved);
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
    if (!args.is_object()) return std::optional<AiProviderConfig>{};
    return ipc::CommandArgs(command, args).optional(key, [](json::Reader& r) { return json::read_record(r, fields); });
}

}  // namespace orvane::commands
