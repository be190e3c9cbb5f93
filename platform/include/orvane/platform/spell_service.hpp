// The spell-checking service the capture parser asks: is a word spelled
// right in a language, and which corrections exist. Implementations are safe
// to call from any thread and never block for long.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::platform {

enum class SpellVerdict : std::uint8_t { misspelled = 0, correct = 1, no_verdict = 2 };

class SpellService {
public:
    virtual ~SpellService() = default;
    // `language` is a tag as the caller has it ("en", "de-DE", "pt_BR").
    virtual SpellVerdict check_spelling(std::string_view word, std::string_view language) = 0;
    virtual std::vector<std::string> suggest_spelling(std::string_view word, std::string_view language) = 0;
};

}  // namespace orvane::platform
