/*
 * Trims and lower-cases a provider name, turning blank input and "offline" in any case into
 * "heuristic".
 */
#include "orvane/domain/provider_name.hpp"

#include "orvane/base/unicode.hpp"

namespace orvane::domain {

std::string normalize_provider(std::string_view name) {
    std::string lowered = base::to_lower(base::trim_white_space(name));
    if (lowered.empty() || lowered == "offline") return "heuristic";
    return lowered;
}

}  // namespace orvane::domain
