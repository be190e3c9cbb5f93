#include "orvane/nlp/lexicon.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "lexicon/embedded_tables.hpp"
#include "lexicon/lexicon_table.hpp"
#include "lexicon/word_keys.hpp"
#include "text.hpp"

namespace orvane::nlp {

namespace {

Phrase split_words(std::string_view key) {
    Phrase words;
    std::size_t from = 0;
    while (true) {
        std::size_t sp = key.find(' ', from);
        words.emplace_back(key.substr(from, sp == std::string_view::npos ? std::string_view::npos : sp - from));
        if (sp == std::string_view::npos) break;
        from = sp + 1;
    }
    return words;
}

void sort_by_length(std::vector<Phrase>& list) {
    std::stable_sort(list.begin(), list.end(), [](const Phrase& a, const Phrase& b) { return a.size() > b.size(); });
}

// Folds when the lexicon folds; ASCII words need no fold, so no copy is made.
class Key {
public:
    Key(const LexiconData& data, std::string_view word) : folded_(data.fold_accents && !text::is_ascii(word)) {
        if (folded_) owned_ = fold_for_lexicon(word);
        else view_ = word;
    }
    Key(const Key&) = delete;
    std::string_view view() const { return folded_ ? std::string_view(owned_) : view_; }

private:
    bool folded_;
    std::string owned_;
    std::string_view view_;
};

}  // namespace

LexiconIndex load_lexicon(const LexiconData& data) {
    LexiconIndex index;
    for (const LexiconEntry& entry : data.entries) {
        for (std::string_view s : entry.words) {
            std::string key = data.fold_accents ? fold_for_lexicon(s) : std::string(s);
            Phrase words = split_words(key);
            if (words.size() == 1) {
                index.max_word_chars = std::max<std::uint64_t>(index.max_word_chars, text::count_chars(key));
            } else if (data.merge_phrases &&
                       std::find(index.phrases.begin(), index.phrases.end(), words) == index.phrases.end()) {
                index.phrases.push_back(words);
            }
            auto& kinds = index.word_table[key];
            if (std::find(kinds.begin(), kinds.end(), entry.kind) == kinds.end()) kinds.push_back(entry.kind);
            index.kind_table[entry.kind].push_back(std::move(words));
        }
    }
    sort_by_length(index.phrases);
    for (auto& [kind, list] : index.kind_table) sort_by_length(list);
    for (std::string_view w : data.exclusive_words)
        index.exclusive_words.push_back(data.fold_accents ? fold_for_lexicon(w) : std::string(w));
    return index;
}

const LexiconIndex& Lexicon::index() const {
    std::call_once(once_, [this] { index_ = std::make_unique<LexiconIndex>(load_lexicon(*data_)); });
    return *index_;
}

const LexiconData& lexicon_data_for(CaptureLanguage language) {
    // The tables are ours and checked by the tests; one that does not read is
    // a broken build, not a state to run in.
    static const std::array<LexiconData, kLanguageCount> tables = [] {
        std::array<LexiconData, kLanguageCount> out;
        for (CaptureLanguage id = 0; id < kLanguageCount; ++id) {
            auto data = read_lexicon_table(detail::embedded_lexicon_table(id));
            if (!data || data->language != id) std::abort();
            out[id] = std::move(*data);
        }
        return out;
    }();
    return tables[language < kLanguageCount ? language : kLanguageEn];
}

const Lexicon& lexicon_for(CaptureLanguage language) {
    static const Lexicon en(lexicon_data_for(kLanguageEn)), es(lexicon_data_for(kLanguageEs)),
        fr(lexicon_data_for(kLanguageFr)), de(lexicon_data_for(kLanguageDe)), pt(lexicon_data_for(kLanguagePt));
    switch (language) {
        case kLanguageEs: return es;
        case kLanguageFr: return fr;
        case kLanguageDe: return de;
        case kLanguagePt: return pt;
        default: return en;
    }
}

std::span<const LexKind> lexicon_lookup(const Lexicon& lexicon, std::string_view word) {
    const LexiconIndex& index = lexicon.index();
    if (index.word_table.empty()) return {};
    Key key(lexicon.data(), word);
    auto it = index.word_table.find(key.view());
    if (it == index.word_table.end()) return {};
    return it->second;
}

namespace {

bool is_exclusive_in_primary(Lexicons lexicons, std::string_view word) {
    if (lexicons.size() < 2) return false;
    const Lexicon& primary = *lexicons[0];
    Key key(primary.data(), word);
    const auto& ex = primary.index().exclusive_words;
    return std::find(ex.begin(), ex.end(), key.view()) != ex.end();
}

// Runs `test` over the kinds of the word in each consulted lexicon, in order,
// until it returns true.
template <class Test>
bool any_kind(Lexicons lexicons, std::string_view word, bool skip_english, Test test) {
    std::size_t n = is_exclusive_in_primary(lexicons, word) ? 1 : lexicons.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (skip_english && lexicons[i]->language() == kLanguageEn) continue;
        for (const LexKind& k : lexicon_lookup(*lexicons[i], word))
            if (test(k)) return true;
    }
    return false;
}

}  // namespace

std::vector<const Lexicon*> lexicons_for_word(Lexicons lexicons, std::string_view word) {
    if (is_exclusive_in_primary(lexicons, word)) return {lexicons[0]};
    return {lexicons.begin(), lexicons.end()};
}

bool lexicon_contains(Lexicons lexicons, std::string_view word, const LexKind& kind) {
    return any_kind(lexicons, word, false, [&](const LexKind& k) { return k == kind; });
}

bool lexicon_contains_non_english(Lexicons lexicons, std::string_view word, const LexKind& kind) {
    return any_kind(lexicons, word, true, [&](const LexKind& k) { return k == kind; });
}

bool word_has_any_kind(Lexicons lexicons, std::string_view word, std::span<const LexKind> kinds) {
    return any_kind(lexicons, word, false,
                    [&](const LexKind& k) { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); });
}

bool word_has_tag(Lexicons lexicons, std::string_view word, LexTag tag) {
    return any_kind(lexicons, word, false, [&](const LexKind& k) { return k.tag == tag; });
}

std::uint8_t weekday_of_word(Lexicons lexicons, std::string_view word) {
    std::uint8_t day = 0;
    any_kind(lexicons, word, false, [&](const LexKind& k) {
        if (k.tag != LexTag::Weekday || k.value == 0) return false;
        day = static_cast<std::uint8_t>(k.value);
        return true;
    });
    return day;
}

std::optional<std::uint32_t> month_of_word(Lexicons lexicons, std::string_view word) {
    std::optional<std::uint32_t> month;
    any_kind(lexicons, word, false, [&](const LexKind& k) {
        if (k.tag != LexTag::Month) return false;
        month = k.value;
        return true;
    });
    return month;
}

std::uint8_t unit_of_word(Lexicons lexicons, std::string_view word, std::span<const UnitForm> forms) {
    std::uint8_t unit = 255;
    any_kind(lexicons, word, false, [&](const LexKind& k) {
        if (k.tag != LexTag::Unit) return false;
        if (std::find(forms.begin(), forms.end(), static_cast<UnitForm>(k.form)) == forms.end()) return false;
        unit = static_cast<std::uint8_t>(k.value);
        return true;
    });
    return unit;
}

std::optional<std::string_view> first_word_of_kind(Lexicons lexicons, std::optional<LexKind> kind) {
    if (!kind) return std::nullopt;
    for (const Lexicon* lex : lexicons)
        for (const LexiconEntry& e : lex->data().entries)
            if (e.kind == *kind && !e.words.empty()) return e.words.front();
    return std::nullopt;
}

}  // namespace orvane::nlp
