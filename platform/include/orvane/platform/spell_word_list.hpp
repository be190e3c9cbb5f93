// A spelling service over fixed word lists per language, for tests: answers
// at once, on any thread, with no worker and no dictionaries.
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "orvane/platform/spell_engine.hpp"
#include "orvane/platform/spell_service.hpp"

namespace orvane::platform {

struct WordList {
    std::string language;                                     // "en", "de-DE" ...
    std::set<std::string> words;                              // correctly spelled words
    std::map<std::string, std::vector<std::string>> suggestions;  // misspelling -> corrections
};

// Chooses the list for a tag the way the worker chooses checkers (exact tag,
// then same primary subtag); a word with no list gives no verdict.
class WordListSpeller final : public SpellService {
public:
    explicit WordListSpeller(std::vector<WordList> lists);
    SpellVerdict check_spelling(std::string_view word, std::string_view language) override;
    std::vector<std::string> suggest_spelling(std::string_view word, std::string_view language) override;
    // How many questions were asked, for tests of caching callers.
    std::size_t calls() const;

private:
    const WordList* list_for(std::string_view language) const;
    std::vector<WordList> lists_;
    std::vector<std::string> languages_;  // of lists_, in order
    mutable std::mutex mutex_;
    std::size_t calls_ = 0;
    // The list chosen for each tag asked about; the lists never change.
    mutable std::map<std::string, const WordList*, std::less<>> chosen_;
};

// The same lists as an engine, to drive the worker in tests.
std::unique_ptr<SpellEngine> make_word_list_engine(std::vector<WordList> lists,
                                                   std::optional<std::string> user_default = std::nullopt);

}  // namespace orvane::platform
