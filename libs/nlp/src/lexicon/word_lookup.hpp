// The word look-up the capture readers share: a word's key is folded and
// hashed once however many lexicons read it. Internal to nlp; any thread.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/word_keys.hpp"
#include "orvane/nlp/lexicon.hpp"
#include "text.hpp"

namespace orvane::nlp::detail {

// A word's keys: as written for lexicons that do not fold, folded for those
// that do. An ASCII word folds to itself, so it has one key.
class WordKey {
public:
    explicit WordKey(std::string_view word)
        : word_(word), ascii_(text::is_ascii(word)), hash_(StringHash{}(word)) {}
    WordKey(const WordKey&) = delete;
    WordKey& operator=(const WordKey&) = delete;

    const WordEntry* find(const Lexicon& lexicon) {
        const LexiconIndex& index = lexicon.index();
        if (index.word_table.empty()) return nullptr;
        if (ascii_ || !lexicon.data().fold_accents) return index.word_table.find(word_, hash_);
        if (!folded_made_) {
            folded_ = fold_for_lexicon(word_);
            folded_hash_ = StringHash{}(folded_);
            folded_made_ = true;
        }
        return index.word_table.find(folded_, folded_hash_);
    }

private:
    std::string_view word_;
    bool ascii_;
    std::size_t hash_;
    bool folded_made_ = false;
    std::string folded_;
    std::size_t folded_hash_ = 0;
};

// Runs `test` over the kinds of the word in each consulted lexicon, in order,
// until it returns true: the primary lexicon alone when the word is one of
// its exclusive words, else all of them.
template <class Test>
bool any_kind(Lexicons lexicons, std::string_view word, bool skip_english, Test test) {
    if (lexicons.empty()) return false;
    WordKey key(word);
    const WordEntry* primary = key.find(*lexicons[0]);
    const std::size_t n = lexicons.size() >= 2 && primary && primary->exclusive ? 1 : lexicons.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (skip_english && lexicons[i]->language() == kLanguageEn) continue;
        const WordEntry* entry = i == 0 ? primary : key.find(*lexicons[i]);
        if (!entry) continue;
        for (const LexKind& k : entry->kinds)
            if (test(k)) return true;
    }
    return false;
}

// The kinds one word has in the lexicons consulted for it, looked up once
// for a reader that asks about the same word many times. Answers as the
// free functions of lexicon.hpp do.
class WordKinds {
public:
    WordKinds(Lexicons lexicons, std::string_view word) {
        if (lexicons.empty()) return;
        WordKey key(word);
        const WordEntry* primary = key.find(*lexicons[0]);
        const std::size_t n = lexicons.size() >= 2 && primary && primary->exclusive ? 1 : lexicons.size();
        for (std::size_t i = 0; i < n; ++i) {
            const WordEntry* entry = i == 0 ? primary : key.find(*lexicons[i]);
            if (entry && !entry->kinds.empty()) add({lexicons[i]->language(), entry->kinds});
        }
    }

    template <class Test>
    bool any(bool skip_english, Test test) const {
        for (const Found& f : found()) {
            if (skip_english && f.language == kLanguageEn) continue;
            for (const LexKind& k : f.kinds)
                if (test(k)) return true;
        }
        return false;
    }
    bool has(LexTag tag) const {
        return any(false, [tag](const LexKind& k) { return k.tag == tag; });
    }
    std::optional<std::uint32_t> first_payload(LexTag tag, bool skip_english = false) const {
        std::optional<std::uint32_t> value;
        any(skip_english, [&](const LexKind& k) {
            if (k.tag != tag) return false;
            value = k.value;
            return true;
        });
        return value;
    }

private:
    struct Found {
        CaptureLanguage language = kLanguageEn;
        std::span<const LexKind> kinds;
    };
    // Nearly every capture reads one or two lexicons: those stay inline.
    void add(Found f) {
        if (count_ < inline_.size()) inline_[count_++] = f;
        else {
            if (more_.empty()) more_.assign(inline_.begin(), inline_.end());
            more_.push_back(f);
        }
    }
    std::span<const Found> found() const {
        return more_.empty() ? std::span<const Found>(inline_.data(), count_) : std::span<const Found>(more_);
    }
    std::array<Found, 4> inline_{};
    std::size_t count_ = 0;
    std::vector<Found> more_;
};

}  // namespace orvane::nlp::detail
