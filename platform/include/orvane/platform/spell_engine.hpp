// What the spelling worker drives: an engine that lists its languages and
// makes checkers. Engines and checkers are used only by the one worker
// thread that created them, so they need not be thread-safe.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::platform {

class SpellChecker {
public:
    virtual ~SpellChecker() = default;
    // True correct, false misspelled, none when the checker cannot tell.
    virtual std::optional<bool> check(std::string_view word) = 0;
    // The checker's own replacement for a misspelled word, if it has one.
    virtual std::optional<std::string> replacement(std::string_view word) = 0;
    virtual std::vector<std::string> suggest(std::string_view word) = 0;
};

class SpellEngine {
public:
    virtual ~SpellEngine() = default;
    // Language tags in the engine's order ("en-US", "fr", "pt-BR").
    virtual std::vector<std::string> supported_languages() = 0;
    // The user's default locale name ("de-CH"), if known.
    virtual std::optional<std::string> user_default_locale() = 0;
    // None when no checker can be made for this supported tag.
    virtual std::unique_ptr<SpellChecker> create_checker(const std::string& tag) = 0;
};

}  // namespace orvane::platform
