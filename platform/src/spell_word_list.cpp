/*
 * Spells from word lists held in memory, in two forms. WordListSpeller answers requests directly
 * under a mutex, while ListEngine offers the same kind of lists as an engine that creates one
 * checker per tag. Both look words and suggestions up exactly as given, and a word without an
 * entry has no suggestions.
 */
#include "orvane/platform/spell_word_list.hpp"

#include "orvane/platform/spell_worker.hpp"

namespace orvane::platform {

namespace {

std::vector<std::string> languages_of(const std::vector<WordList>& lists) {
    std::vector<std::string> out;
    for (const auto& l : lists) out.push_back(l.language);
    return out;
}

// Refers to a list inside the engine that made it, so the engine must outlive its checkers.
class ListChecker final : public SpellChecker {
public:
    explicit ListChecker(const WordList& list) : list_(list) {}
    std::optional<bool> check(std::string_view word) override { return list_.words.contains(std::string(word)); }
    std::optional<std::string> replacement(std::string_view) override { return std::nullopt; }
    std::vector<std::string> suggest(std::string_view word) override {
        auto it = list_.suggestions.find(std::string(word));
        return it == list_.suggestions.end() ? std::vector<std::string>{} : it->second;
    }

private:
    const WordList& list_;
};

class ListEngine final : public SpellEngine {
public:
    ListEngine(std::vector<WordList> lists, std::optional<std::string> def)
        : lists_(std::move(lists)), default_(std::move(def)) {}
    std::vector<std::string> supported_languages() override { return languages_of(lists_); }
    std::optional<std::string> user_default_locale() override { return default_; }
    std::unique_ptr<SpellChecker> create_checker(const std::string& tag) override {
        // The tag must equal a list's language exactly; if two lists share a language, the first
        // is used.
        for (const auto& l : lists_)
            if (l.language == tag) return std::make_unique<ListChecker>(l);
        return nullptr;
    }

private:
    std::vector<WordList> lists_;
    std::optional<std::string> default_;
};

}  // namespace

// languages_ is filled from lists_, not from the moved parameter, so lists_ must be declared first
// in the class.
WordListSpeller::WordListSpeller(std::vector<WordList> lists)
    : lists_(std::move(lists)), languages_(languages_of(lists_)) {}

// Called with mutex_ held.
const WordList* WordListSpeller::list_for(std::string_view language) const {
    if (auto it = chosen_.find(language); it != chosen_.end()) return it->second;
    const WordList* found = nullptr;
    auto c = spell_candidates(language, languages_, std::nullopt);
    if (!c.empty())
        for (const auto& l : lists_)
            if (l.language == c.front()) {
                found = &l;
                break;
            }
    chosen_.emplace(std::string(language), found);
    return found;
}

SpellVerdict WordListSpeller::check_spelling(std::string_view word, std::string_view language) {
    std::lock_guard lock(mutex_);
    // Counts every request, also those for a language without a list.
    ++calls_;
    const WordList* l = list_for(language);
    if (!l) return SpellVerdict::no_verdict;
    return l->words.contains(std::string(word)) ? SpellVerdict::correct : SpellVerdict::misspelled;
}

std::vector<std::string> WordListSpeller::suggest_spelling(std::string_view word, std::string_view language) {
    std::lock_guard lock(mutex_);
    ++calls_;
    const WordList* l = list_for(language);
    if (!l) return {};
    auto it = l->suggestions.find(std::string(word));
    return it == l->suggestions.end() ? std::vector<std::string>{} : it->second;
}

std::size_t WordListSpeller::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::unique_ptr<SpellEngine> make_word_list_engine(std::vector<WordList> lists, std::optional<std::string> def) {
    return std::make_unique<ListEngine>(std::move(lists), std::move(def));
}

}  // namespace orvane::platform
