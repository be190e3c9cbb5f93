// The five capture lexicons (en, es, fr, de, pt): their word tables, read
// once from the tables compiled into the library, the lookup index built
// once on first use, and the word lookups every parser pass uses. All
// functions are safe from any thread; tables and indexes are built under a
// once-only initialisation and then read-only.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "orvane/nlp/lex_kind.hpp"

namespace orvane::nlp {

// en 0, es 1, fr 2, de 3, pt 4.
using CaptureLanguage = std::uint8_t;
inline constexpr CaptureLanguage kLanguageEn = 0;
inline constexpr CaptureLanguage kLanguageEs = 1;
inline constexpr CaptureLanguage kLanguageFr = 2;
inline constexpr CaptureLanguage kLanguageDe = 3;
inline constexpr CaptureLanguage kLanguagePt = 4;
inline constexpr std::size_t kLanguageCount = 5;

struct LexiconEntry {
    LexKind kind;
    std::vector<std::string_view> words;
};

// The definition of one language. Its words are views into the table text
// compiled into the library.
struct LexiconData {
    std::vector<LexiconEntry> entries;
    std::vector<std::string_view> exclusive_words;
    std::vector<std::string_view> ordinal_suffixes;
    std::vector<std::string_view> plural_suffixes;
    std::vector<std::string_view> infinitive_endings;
    std::vector<std::string_view> clitic_pronouns;
    std::vector<std::string_view> hour_suffixes;
    std::vector<std::string_view> minute_suffixes;
    std::vector<std::string_view> am_suffixes;
    std::vector<std::string_view> pm_suffixes;
    std::vector<std::string_view> inline_separators;
    std::vector<std::string_view> leading_separators;
    std::vector<std::string_view> cancel_phrases;
    std::vector<std::string_view> correction_phrases;
    CaptureLanguage language = kLanguageEn;
    bool split_compounds = false;
    bool fold_accents = false;
    bool merge_phrases = false;
    bool hour_letter_times = false;
    bool decimal_comma = false;
    bool ordinal_dot = false;
};

using Phrase = std::vector<std::string>;

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

struct LexiconIndex {
    std::vector<std::string> exclusive_words;
    std::vector<Phrase> phrases;
    std::unordered_map<std::string, std::vector<LexKind>, StringHash, std::equal_to<>> word_table;
    std::unordered_map<LexKind, std::vector<Phrase>, LexKindHash> kind_table;
    std::uint64_t max_word_chars = 0;
};

LexiconIndex load_lexicon(const LexiconData& data);

// One language's lexicon: its data and its lazily built index.
class Lexicon {
public:
    explicit Lexicon(const LexiconData& data) : data_(&data) {}
    Lexicon(const Lexicon&) = delete;
    Lexicon& operator=(const Lexicon&) = delete;

    const LexiconData& data() const { return *data_; }
    const LexiconIndex& index() const;
    CaptureLanguage language() const { return data_->language; }

private:
    const LexiconData* data_;
    mutable std::once_flag once_;
    mutable std::unique_ptr<LexiconIndex> index_;
};

// The lexicon of a language; ids above 4 give English.
const Lexicon& lexicon_for(CaptureLanguage language);
const LexiconData& lexicon_data_for(CaptureLanguage language);

// The ordered lexicons of one capture, primary first.
using Lexicons = std::span<const Lexicon* const>;

std::span<const LexKind> lexicon_lookup(const Lexicon& lexicon, std::string_view word);

// The primary lexicon alone when the word is one of its exclusive words,
// else all of them (as indexes into `lexicons`, in order).
std::vector<const Lexicon*> lexicons_for_word(Lexicons lexicons, std::string_view word);

bool lexicon_contains(Lexicons lexicons, std::string_view word, const LexKind& kind);
bool lexicon_contains_non_english(Lexicons lexicons, std::string_view word, const LexKind& kind);
bool word_has_any_kind(Lexicons lexicons, std::string_view word, std::span<const LexKind> kinds);
// True when some consulted lexicon gives the word any kind with this tag.
bool word_has_tag(Lexicons lexicons, std::string_view word, LexTag tag);
std::uint8_t weekday_of_word(Lexicons lexicons, std::string_view word);
std::optional<std::uint32_t> month_of_word(Lexicons lexicons, std::string_view word);
// 255 when no Unit kind with an allowed form is found.
std::uint8_t unit_of_word(Lexicons lexicons, std::string_view word, std::span<const UnitForm> forms);
std::optional<std::string_view> first_word_of_kind(Lexicons lexicons, std::optional<LexKind> kind);

}  // namespace orvane::nlp
