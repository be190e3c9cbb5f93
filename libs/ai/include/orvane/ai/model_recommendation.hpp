// Which listed model to recommend: the newest of the names shaped like the
// provider's built-in default (same words in the same places, versions in
// the same places). Pure; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvane::ai {

struct ModelNameParts {
    using Version = std::vector<std::uint64_t>;
    std::vector<std::variant<std::string, Version>> parts;
    bool long_digits = false;  // a segment of six or more digits without a dot was left out
};

ModelNameParts parse_model_name(std::string_view name);
// One of `ids`, exactly as listed, or the provider's default model.
std::string recommend_model(std::string_view provider, const std::vector<std::string>& ids);

}  // namespace orvane::ai
