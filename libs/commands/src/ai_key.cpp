#include "orvane/commands/ai_key.hpp"

#include <sodium.h>

#include <cctype>

#include "args.hpp"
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

ipc::CommandResult<std::optional<AiProviderConfig>> read_ai_provider_arg(const nlohmann::json& args,
                                                                         std::string_view key,
                                                                         std::string_view command) {
    detail::Args reader(command, args);
    if (!args.is_object()) return std::optional<AiProviderConfig>{};
    auto it = args.find(key);
    if (it == args.end() || it->is_null()) return std::optional<AiProviderConfig>{};
    const auto& v = *it;
    auto fail = [&](std::string reason) { return std::unexpected(reader.invalid(key, reason)); };
    AiProviderConfig config;
    static constexpr std::string_view names[] = {"provider", "base_url", "model", "api_key", "auto_model"};
    auto put = [&](std::size_t field, const nlohmann::json& value) -> std::optional<std::string> {
        bool required = field < 3;
        if (value.is_null() && !required) return std::nullopt;
        if (!value.is_string())
            return "invalid type: expected " + std::string(required ? "a string" : "a string or null") + " for " +
                   std::string(names[field]);
        auto text = value.get<std::string>();
        switch (field) {
            case 0: config.provider = std::move(text); break;
            case 1: config.base_url = std::move(text); break;
            case 2: config.model = std::move(text); break;
            case 3: config.api_key = std::move(text); break;
            default: config.auto_model = std::move(text); break;
        }
        return std::nullopt;
    };
    if (v.is_object()) {
        for (std::size_t f = 0; f < 5; ++f) {
            auto m = v.find(names[f]);
            if (m == v.end()) {
                if (f < 3) return fail("missing field `" + std::string(names[f]) + "`");
                continue;
            }
            if (auto e = put(f, *m)) return fail(*e);
        }
        return std::optional<AiProviderConfig>(std::move(config));
    }
    if (v.is_array()) {
        if (v.size() < 3 || v.size() > 5)
            return fail("invalid length " + std::to_string(v.size()) + ", expected struct AiProviderConfig with 5 elements");
        for (std::size_t f = 0; f < v.size(); ++f)
            if (auto e = put(f, v[f])) return fail(*e);
        return std::optional<AiProviderConfig>(std::move(config));
    }
    return fail("invalid type: expected struct AiProviderConfig");
}

}  // namespace orvane::commands
