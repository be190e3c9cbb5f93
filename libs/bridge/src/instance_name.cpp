/*
 * Derives the names that keep one data folder's bridge apart from another's: an instance name,
 * then the token entry name and client index path built from it.
 */
#include "orvane/bridge/instance_name.hpp"

#include <cstdlib>

#include "orvane/base/hex.hpp"
#include "orvane/vault/crypto.hpp"

namespace orvane::bridge {

std::string bridge_instance_name(bool dev, const std::optional<std::filesystem::path>& data_dir_override) {
    std::string name = dev ? "dev" : "app";
    if (!data_dir_override) return name;
    std::error_code ec;
    auto canonical = std::filesystem::canonical(*data_dir_override, ec);
    // canonical() fails on a folder that doesn't exist; the path is then hashed as given, with
    // links and relative parts unresolved.
    std::string folder = ec ? data_dir_override->string() : canonical.string();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    const auto digest = vault::sha256(vault::as_bytes(folder));
    name += '-';
    // Six bytes give twelve hex digits, so the result is "app-" or "dev-" and twelve digits.
    name += base::lower_hex(std::span(digest).first(6));
    return name;
}

std::optional<std::filesystem::path> data_dir_override_from_env() {
    const char* v = std::getenv("ORVANE_DATA_DIR");
    // An empty variable counts as unset.
    if (!v || !*v) return std::nullopt;
    return std::filesystem::path(v);
}

std::string agent_token_entry_name(std::string_view instance, std::string_view client_id) {
    std::string out = "agent-token.";
    out += instance;
    out += '.';
    out += client_id;
    return out;
}

std::filesystem::path client_index_path(const std::filesystem::path& data_dir, std::string_view instance) {
    return data_dir / ("agent-clients." + std::string(instance));
}

}  // namespace orvane::bridge
