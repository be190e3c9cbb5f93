// The page's files, embedded into the program when it is built, and how a
// request for one is answered: the path fallbacks, the media type and the
// security policy header on pages. Lookups only read static data: safe from
// any thread.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "orvane/base/log.hpp"

namespace orvane::shell {

class AssetSource {
public:
    virtual ~AssetSource() = default;
    // The plain bytes of `key` ("/index.html"), or nothing.
    virtual std::optional<std::string> get(std::string_view key) const = 0;
};

// The files compiled into this program.
class EmbeddedAssets final : public AssetSource {
public:
    std::optional<std::string> get(std::string_view key) const override;
};

// Hashes of the page's scripts, computed when the program is built, in the
// form a policy source takes ('sha256-...').
std::span<const std::string_view> embedded_script_hashes();

struct ServedAsset {
    std::string key;
    std::string bytes;
    std::string content_type;
    std::optional<std::string> security_policy;  // pages only
};

// "orvane://localhost/a/b?x#y" -> the decoded path "a/b"; any other text
// is taken as a path already.
std::string request_path(std::string_view uri);
std::string_view content_type_for(std::string_view key);

// Nothing only when even the main page is missing.
std::optional<ServedAsset> serve_asset(const AssetSource& assets, std::string_view uri,
                                       std::span<const std::string_view> script_hashes,
                                       const base::Logger& log);

}  // namespace orvane::shell
