// A spelling service over fixed word lists per language, for tests: answers
// at once, on any thread, with no worker and no dictionaries.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/platform/spell_engine.hpp"
#include "orvane/platform/spell_service.hpp"
#include "orvane/platform/spell_worker.hpp"

namespace orvane::platform {

struct WordList {
    std::string language;                                     // "en", "de-DE" ...
    std::set<std::string> words;                              // correctly spelled words
    std::map<std::string, std::vector<std::string>> suggestions;  // misspelling -> corrections
};

namespace word_list_detail {

inline std::vector<std::string> languages_of(const std::vector<WordList>& lists) {
    std::vector<std::string> out;
    for (const auto& l : lists) out.push_back(l.language);
    return out;
}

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
        for (const auto& l : lists_)
            if (l.language == tag) return std::make_unique<ListChecker>(l);
        return nullptr;
    }

private:
    std::vector<WordList> lists_;
    std::optional<std::string> default_;
};

}  // namespace word_list_detail

// Chooses the list for a tag the way the worker chooses checkers (exact tag,
// then same primary subtag); a word with no list gives no verdict.
class WordListSpeller final : public SpellService {
public:
    explicit WordListSpeller(std::vector<WordList> lists)
        : lists_(std::move(lists)), languages_(word_list_detail::languages_of(lists_)) {}

    SpellVerdict check_spelling(std::string_view word, std::string_view language) override {
        std::lock_guard lock(mutex_);
        ++calls_;
        const WordList* l = list_for(language);
        if (!l) return SpellVerdict::no_verdict;
        return l->words.contains(std::string(word)) ? SpellVerdict::correct : SpellVerdict::misspelled;
    }

    std::vector<std::string> suggest_spelling(std::string_view word, std::string_view language) override {
        std::lock_guard lock(mutex_);
        ++calls_;
        const WordList* l = list_for(language);
        if (!l) return {};
        auto it = l->suggestions.find(std::string(word));
        return it == l->suggestions.end() ? std::vector<std::string>{} : it->second;
    }

    // How many questions were asked, for tests of caching callers.
    std::size_t calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    // Called with mutex_ held.
    const WordList* list_for(std::string_view language) const {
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

    std::vector<WordList> lists_;
    std::vector<std::string> languages_;  // of lists_, in order
    mutable std::mutex mutex_;
    std::size_t calls_ = 0;
    // The list chosen for each tag asked about; the lists never change.
    mutable std::map<std::string, const WordList*, std::less<>> chosen_;
};

// The same lists as an engine, to drive the worker in tests.
inline std::unique_ptr<SpellEngine> make_word_list_engine(std::vector<WordList> lists,
                                                          std::optional<std::string> user_default = std::nullopt) {
    return std::make_unique<word_list_detail::ListEngine>(std::move(lists), std::move(user_default));
}

}  // namespace orvane::platform
