// The five capture lexicons (en, es, fr, de, pt): their word tables, read
// once from the tables compiled into the library, the lookup index built
// once on first use, and the word lookups every parser pass uses. All
// functions are safe from any thread; tables and indexes are built under a
// once-only initialisation and then read-only.
#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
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

// Lexicon words are short: eight bytes at a time with a multiply-xorshift
// mix hashes them in a few instructions.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
        std::uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
        const char* p = s.data();
        std::size_t n = s.size();
        auto mix = [&h](std::uint64_t w) {
            h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
            h ^= h >> 31;
        };
        for (; n >= 8; p += 8, n -= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            mix(w);
        }
        if (n) {
            // The tail as a little-endian load would read it, from loads of a
            // size known at compile time: two overlapping words of four bytes,
            // or below four the first, middle and last byte.
            std::uint64_t w;
            if (n >= 4) {
                std::uint32_t x, y;
                std::memcpy(&x, p, 4);
                std::memcpy(&y, p + n - 4, 4);
                w = std::uint64_t(x) | std::uint64_t(y) << (8 * (n - 4));
            } else {
                w = std::uint64_t(static_cast<unsigned char>(p[0])) |
                    std::uint64_t(static_cast<unsigned char>(p[n / 2])) << (8 * (n / 2)) |
                    std::uint64_t(static_cast<unsigned char>(p[n - 1])) << (8 * (n - 1));
            }
            mix(w);
        }
        return static_cast<std::size_t>(h * 0x94D049BB133111EBull);
    }
};

// A phrase of a kind, with its words joined by single spaces made once.
struct KindPhrase {
    Phrase words;
    std::string joined;
};

// A set of tags, so a reader asking whether a word has a tag tests a bit
// instead of reading the word's kinds.
struct LexTagSet {
    std::uint64_t bits[2] = {0, 0};
    void add(LexTag t) { bits[static_cast<unsigned>(t) >> 6] |= std::uint64_t(1) << (static_cast<unsigned>(t) & 63); }
    bool has(LexTag t) const { return bits[static_cast<unsigned>(t) >> 6] >> (static_cast<unsigned>(t) & 63) & 1; }
    LexTagSet& operator|=(const LexTagSet& o) {
        bits[0] |= o.bits[0];
        bits[1] |= o.bits[1];
        return *this;
    }
};

// The lookup structures of a lexicon, keyed by folded words where the
// lexicon folds accents. Phrase lists run longest first.
// The kinds of one word, and whether it is one of the lexicon's exclusive
// words (read by this lexicon alone when it leads).
// What a look-up reads first (the tags and the flags) sits next to the key.
struct WordEntry {
    LexTagSet kind_tags;    // the tags of `kinds`
    LexTagSet phrase_tags;  // the tags of the kinds of `phrases`
    bool exclusive = false;
    // Some word or phrase of the lexicon is this key or begins with it; a
    // phrase search that starts elsewhere is over at once.
    bool starts_phrase = false;
    std::vector<LexKind> kinds;
    // The phrases of a kind that begin with this key, or that are this key
    // where the lexicon joins phrases into one token, in their kind's order.
    struct PhraseRef {
        LexKind kind;
        const KindPhrase* phrase = nullptr;
    };
    std::vector<PhraseRef> phrases;
    // Where the lexicon joins phrases into one token: the places in its
    // phrase list of those that begin with this key, in list order.
    std::vector<std::size_t> joins;
};

// Words to their entries: open addressing over a power-of-two table of
// small slots, so a look-up is one hash, a mask and, nearly always, one
// slot of eight bytes; a word that is not there, the common case, touches
// nothing else. Entries live apart, in the order they were added.
class WordTable {
public:
    WordEntry& operator[](std::string_view word);
    const WordEntry* find(std::string_view word) const noexcept { return find(word, StringHash{}(word)); }
    // With the word's StringHash already made, so that one hash serves every
    // lexicon that reads the word unfolded.
    const WordEntry* find(std::string_view word, std::size_t h) const noexcept {
        if (slots_.empty()) return nullptr;
        const auto check = static_cast<std::uint32_t>(h >> 32);
        for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
            const Slot s = slots_[i];
            if (s.node == 0) return nullptr;
            if (s.check == check) {
                const Node& n = nodes_[s.node - 1];
                if (n.word == word) return &n.entry;
            }
        }
    }
    bool empty() const noexcept { return nodes_.empty(); }

private:
    // The high half of the word's hash, and its node's place plus one (0: empty).
    struct Slot {
        std::uint32_t check = 0;
        std::uint32_t node = 0;
    };
    struct Node {
        std::size_t hash = 0;
        std::string word;
        WordEntry entry;
    };
    void grow();
    std::vector<Slot> slots_;
    std::vector<Node> nodes_;
    std::size_t mask_ = 0;
};

struct LexiconIndex {
    std::vector<Phrase> phrases;  // the phrases a merging lexicon joins into one token
    // Positions in `phrases` by first word, in the order of `phrases`.
    std::unordered_map<std::string, std::vector<std::size_t>, StringHash, std::equal_to<>> phrases_by_first;
    WordTable word_table;
    std::unordered_map<LexKind, std::vector<KindPhrase>, LexKindHash> kind_table;
    std::uint64_t max_word_chars = 0;
    std::vector<std::string_view> meridiem_words;  // the Am and Pm words as written, in table order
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
    mutable std::atomic<const LexiconIndex*> ready_{nullptr};  // set once the index is built
};

// The lexicon of a language; ids above 4 give English.
const Lexicon& lexicon_for(CaptureLanguage language);
const LexiconData& lexicon_data_for(CaptureLanguage language);

namespace detail {
class WordMemo;
}

// The ordered lexicons of one capture, primary first. The capture's readers
// may share a memo of the words already looked up in exactly these lexicons
// (internal to the library); a shorter list never carries it.
class Lexicons {
public:
    using List = std::span<const Lexicon* const>;

    Lexicons() = default;
    template <class R>
        requires(!std::same_as<std::remove_cvref_t<R>, Lexicons> && std::constructible_from<List, R &&>)
    Lexicons(R&& list) : list_(std::forward<R>(list)) {}
    Lexicons(List list, detail::WordMemo* memo) : list_(list), memo_(memo) {}

    List::iterator begin() const { return list_.begin(); }
    List::iterator end() const { return list_.end(); }
    std::size_t size() const { return list_.size(); }
    bool empty() const { return list_.empty(); }
    const Lexicon* operator[](std::size_t i) const { return list_[i]; }
    Lexicons first(std::size_t n) const { return n >= list_.size() ? *this : Lexicons(list_.first(n)); }
    List list() const { return list_; }
    detail::WordMemo* memo() const { return memo_; }

private:
    List list_;
    detail::WordMemo* memo_ = nullptr;
};

// The word look-ups of one capture line, shared by the token pre-pass and
// the extractor when a caller runs both on the same line, as the capture
// parse does. The lexicons it is made from must outlive it; one line on one
// thread.
class LineLookups {
public:
    explicit LineLookups(Lexicons lexicons);
    ~LineLookups();
    LineLookups(const LineLookups&) = delete;
    LineLookups& operator=(const LineLookups&) = delete;

    // The lexicons as given, carrying the line's memo.
    Lexicons lexicons() const;

private:
    std::unique_ptr<detail::WordMemo> memo_;
};

std::span<const LexKind> lexicon_lookup(const Lexicon& lexicon, std::string_view word);

// The primary lexicon alone when the word is one of its exclusive words,
// else all of them (as indexes into `lexicons`, in order).
Lexicons lexicons_for_word(Lexicons lexicons, std::string_view word);

bool lexicon_contains(Lexicons lexicons, std::string_view word, const LexKind& kind);
bool lexicon_contains_non_english(Lexicons lexicons, std::string_view word, const LexKind& kind);
// True when some consulted lexicon gives the word any kind with this tag.
bool word_has_tag(Lexicons lexicons, std::string_view word, LexTag tag);
// The first kind with this tag some consulted lexicon gives the word,
// English left out when asked.
std::optional<LexKind> first_kind_with_tag(Lexicons lexicons, std::string_view word, LexTag tag, bool skip_english);
std::uint8_t weekday_of_word(Lexicons lexicons, std::string_view word);
std::optional<std::uint32_t> month_of_word(Lexicons lexicons, std::string_view word);
// 255 when no Unit kind with an allowed form is found.
std::uint8_t unit_of_word(Lexicons lexicons, std::string_view word, std::span<const UnitForm> forms);
std::optional<std::string_view> first_word_of_kind(Lexicons lexicons, std::optional<LexKind> kind);

}  // namespace orvane::nlp
