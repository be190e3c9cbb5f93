// The word look-up the capture readers share: a word's key is folded and
// hashed once however many lexicons read it. Internal to nlp; any thread.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/word_keys.hpp"
#include "orvane/nlp/lexicon.hpp"
#include "orvane/nlp/token.hpp"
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

// The kinds one word has in the lexicons consulted for it: the primary
// lexicon alone when the word is one of its exclusive words, else all of
// them. Looked up once for a reader that asks about the same word many
// times; answers as the free functions of lexicon.hpp do.
class WordKinds {
public:
    WordKinds() = default;
    // Through the capture's memo when the lexicons carry one.
    WordKinds(Lexicons lexicons, std::string_view word);

    static WordKinds look_up(Lexicons lexicons, std::string_view word);

    // False when no consulted lexicon gives the word a kind with this tag.
    bool may_have(LexTag tag, bool skip_english) const {
        return (skip_english ? non_english_tags_ : tags_).has(tag);
    }

    // Whether one of `tags` is a tag of the word's kinds or of the phrases it begins.
    bool meets(const LexTagSet& tags) const {
        return ((tags_.bits[0] | phrase_tags_.bits[0]) & tags.bits[0]) != 0 ||
               ((tags_.bits[1] | phrase_tags_.bits[1]) & tags.bits[1]) != 0;
    }

    // False when the word begins no phrase of a kind with this tag.
    bool may_begin_phrase(LexTag tag) const { return phrase_tags_.has(tag); }

    // Whether the primary lexicon alone is read for this word.
    bool primary_exclusive() const { return primary_exclusive_; }
    // The consulted lexicons that know the word, in order, with its entry.
    struct Found {
        const Lexicon* lexicon = nullptr;
        const WordEntry* entry = nullptr;
    };
    std::span<const Found> found() const {
        return more_.empty() ? std::span<const Found>(inline_.data(), count_) : std::span<const Found>(more_);
    }

    template <class Test>
    bool any(bool skip_english, Test test) const {
        for (const Found& f : found()) {
            if (skip_english && f.lexicon->language() == kLanguageEn) continue;
            for (const LexKind& k : f.entry->kinds)
                if (test(k)) return true;
        }
        return false;
    }
    bool has(LexTag tag) const { return tags_.has(tag); }
    std::optional<std::uint32_t> first_payload(LexTag tag, bool skip_english = false) const {
        if (!may_have(tag, skip_english)) return std::nullopt;
        std::optional<std::uint32_t> value;
        any(skip_english, [&](const LexKind& k) {
            if (k.tag != tag) return false;
            value = k.value;
            return true;
        });
        return value;
    }

private:
    // Nearly every capture reads one or two lexicons: those stay inline.
    void add(Found f) {
        if (count_ < inline_.size()) inline_[count_++] = f;
        else {
            if (more_.empty()) more_.assign(inline_.begin(), inline_.end());
            more_.push_back(f);
        }
    }
    std::array<Found, 4> inline_{};
    std::size_t count_ = 0;
    std::vector<Found> more_;
    LexTagSet tags_, non_english_tags_, phrase_tags_;
    bool primary_exclusive_ = false;
};

// Short texts (16 bytes at most) to what was made of them once; a lookup is
// two word compares, no string compare. What it hands out stays put while
// the table lives: it never holds more than `Capacity` entries, and a text it
// cannot keep (too long, or the table full) is made afresh by the caller. An
// entry may finish itself later through the pointer handed out.
template <class Value, std::size_t Capacity = 128>
class MemoTable {
public:
    MemoTable() = default;
    MemoTable(const MemoTable&) = delete;
    MemoTable& operator=(const MemoTable&) = delete;
    ~MemoTable() { destroy_entries(); }

    // Empty again, keeping the blocks a long line made for the next one.
    void clear() {
        // Only the slots in use are emptied: a line fills few of them.
        for (std::size_t n = 0; n < size_; ++n) {
            Entry& e = at(n);
            slots_[e.slot] = 0;
            std::destroy_at(&e);
        }
        size_ = 0;
        last_ = nullptr;
    }

    template <class Make>
    Value* get(std::string_view text, Make make) {
        if (text.size() > 16) return nullptr;
        const Key key = key_of(text);
        // Readers often ask about the word they asked about last.
        if (last_ && last_->key == key) return &last_->value;
        std::size_t i = static_cast<std::size_t>(((key.a ^ (key.b * 0x9E3779B97F4A7C15ull) ^ key.size) *
                                                  0xBF58476D1CE4E5B9ull) >> (64 - kSlotBits));
        for (;; i = (i + 1) & (kSlots - 1)) {
            const std::uint16_t s = slots_[i];
            if (s == 0) break;
            Entry& e = at(s - 1);
            if (e.key == key) {
                last_ = &e;
                return &e.value;
            }
        }
        return add(i, key, text, make);
    }

private:
    void destroy_entries() {
        for (std::size_t n = 0; n < size_; ++n) std::destroy_at(&at(n));
    }
    struct Key;
    // A text seen for the first time, kept in the empty slot `i` its search ended on.
    template <class Make>
    [[gnu::noinline]] Value* add(std::size_t i, const Key& key, std::string_view text, Make& make) {
        if (size_ == Capacity) return nullptr;
        // Entries go in blocks that never move: the first inside the table,
        // the rest (a long line's) on the heap, none filled before use.
        if (size_ >= kBlock && size_ % kBlock == 0) {
            std::unique_ptr<Cell[]>& block = more_[size_ / kBlock - 1];
            if (!block) block = std::make_unique<Cell[]>(kBlock);
        }
        // Built in its place: a value is made straight into its cell, never moved.
        Entry& e = *::new (static_cast<void*>(&at(size_))) Entry{key, make(text), static_cast<std::uint16_t>(i)};
        slots_[i] = static_cast<std::uint16_t>(++size_);
        last_ = &e;
        return &e.value;
    }
    static constexpr std::size_t kSlotBits = 8;
    static constexpr std::size_t kSlots = std::size_t(1) << kSlotBits;
    static_assert(Capacity * 2 <= kSlots);
    // Up to 16 bytes as two words: for 8 or more the first and last eight
    // (overlapping), for 4 to 7 the first and last four, below that the
    // first, middle and last byte. With the size, this names the text.
    struct Key {
        std::uint64_t a = 0, b = 0;
        std::size_t size = 0;
        // One test for all three words: nearly every look-up compares keys.
        bool operator==(const Key& o) const { return ((a ^ o.a) | (b ^ o.b) | (size ^ o.size)) == 0; }
    };
    static Key key_of(std::string_view text) {
        const char* p = text.data();
        const std::size_t n = text.size();
        Key k;
        k.size = n;
        if (n >= 8) {
            std::memcpy(&k.a, p, 8);
            std::memcpy(&k.b, p + n - 8, 8);
        } else if (n >= 4) {
            std::uint32_t x, y;
            std::memcpy(&x, p, 4);
            std::memcpy(&y, p + n - 4, 4);
            k.a = x;
            k.b = y;
        } else if (n > 0) {
            k.a = std::uint64_t(static_cast<unsigned char>(p[0])) |
                  std::uint64_t(static_cast<unsigned char>(p[n / 2])) << 8 |
                  std::uint64_t(static_cast<unsigned char>(p[n - 1])) << 16;
        }
        return k;
    }
    struct Entry {
        Key key;
        Value value;
        std::uint16_t slot;  // where the look-up finds it
    };
    static constexpr std::size_t kBlock = 16;
    static_assert(Capacity % kBlock == 0);
    // Room for one entry, built only when the entry is added.
    union Cell {
        Entry entry;
        Cell() {}
        ~Cell() {}
    };
    Entry& at(std::size_t n) { return n < kBlock ? first_[n].entry : more_[n / kBlock - 1][n % kBlock].entry; }
    std::array<Cell, kBlock> first_;
    std::array<std::unique_ptr<Cell[]>, Capacity / kBlock - 1> more_;
    std::size_t size_ = 0;
    Entry* last_ = nullptr;  // the entry the latest look-up found or added
    std::array<std::uint16_t, kSlots> slots_{};
};

// The lower-cased and trimmed forms of one token text, each made when first
// asked for. An ASCII text is trimmed from its lower-cased copy, and a trim
// that keeps every character shares that copy.
class TextForms {
public:
    static constexpr std::uint8_t kLower = 1, kLetters = 2, kAlphanumeric = 4;

    explicit TextForms(std::string_view text) : ascii_(text::is_ascii(text)) {}

    bool made(std::uint8_t form) const { return made_ & form; }
    // Where a made form is kept: a trim that kept every character shares
    // the lower-cased copy, and with it that copy's kinds.
    std::size_t place(std::uint8_t form) const {
        if (form == kLower || (same_ & form)) return 0;
        return form == kLetters ? 1 : 2;
    }
    const std::string& at(std::size_t place) const { return forms_[place]; }
    // The kinds of the string kept at `place`, once looked up.
    const WordKinds*& kinds_at(std::size_t place) { return kinds_[place]; }

    // `text` is the text the forms were made for.
    const std::string& lower(std::string_view text) {
        std::string& lower = forms_[0];
        if (!(made_ & kLower)) {
            if (ascii_) {
                // Written lower-cased in one pass, with no copy first. The
                // room handed in may be more than asked for: the text's own
                // length bounds the pass.
                lower.resize_and_overwrite(text.size(), [text](char* out, std::size_t) {
                    for (std::size_t i = 0; i < text.size(); ++i) {
                        const char c = text[i];
                        out[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
                    }
                    return text.size();
                });
            } else {
                lower = text::lower(text);
            }
            made_ |= kLower;
        }
        return lower;
    }
    const std::string& letters(std::string_view text) {
        return form(text, kLetters, forms_[1], token_letters, [](char c) { return c >= 'a' && c <= 'z'; });
    }
    const std::string& alphanumeric(std::string_view text) {
        return form(text, kAlphanumeric, forms_[2], trim_to_alphanumeric,
                    [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
    }

private:
    template <class Make, class KeepLower>
    const std::string& form(std::string_view text, std::uint8_t bit, std::string& own, Make make, KeepLower keep) {
        if (!(made_ & bit)) {
            made_ |= bit;
            if (!ascii_) {
                own = make(text);
                return own;
            }
            const std::string& low = lower(text);
            std::size_t a = 0, b = low.size();
            while (a < b && !keep(low[a])) ++a;
            while (b > a && !keep(low[b - 1])) --b;
            if (a == 0 && b == low.size()) same_ |= bit;
            else own.assign(low, a, b - a);
        }
        return same_ & bit ? forms_[0] : own;
    }
    bool ascii_;
    std::uint8_t made_ = 0, same_ = 0;
    std::string forms_[3];  // lower-cased, letters, letters and digits
    const WordKinds* kinds_[3] = {};
};

// One capture's memo: the kinds of each word asked about and the trimmed,
// lower-cased forms of each token text, made once however many readers ask.
// Lives for one capture on one thread; the lexicons it hands out point at it.
class WordMemo {
public:
    explicit WordMemo(Lexicons lexicons) : list_(lexicons.list()) {}
    WordMemo(const WordMemo&) = delete;
    WordMemo& operator=(const WordMemo&) = delete;

    Lexicons lexicons() { return Lexicons(list_, this); }

    // As new, for a line read in `list`, its storage kept.
    void reset(Lexicons::List list) {
        list_ = list;
        forms_of_ = {};  // a reading of the last tokens keeps nothing past here
        if (!used_) return;
        used_ = false;
        kinds_.clear();
        forms_.clear();
        forget_handed();
        tokens_ = {};
    }

    // The kinds of `word`, or null when the memo cannot keep it.
    const WordKinds* kinds(std::string_view word) {
        // Readers mostly ask about the form they were just handed, by the
        // memo's own string, which never changes while the memo lives: its
        // kinds are kept with it. Only that answer is read here; the rest
        // is one shared call, so that every reader's copy stays small.
        if (word.data() == handed_data_ && word.size() == handed_size_)
            if (const WordKinds* kept = *handed_kinds_) return kept;
        return find_kinds(word);
    }
    const std::string* letters(std::string_view text) { return form(text, TextForms::kLetters); }
    const std::string* alphanumeric(std::string_view text) { return form(text, TextForms::kAlphanumeric); }
    const std::string* lower(std::string_view text) { return form(text, TextForms::kLower); }

private:
    // A form of a token text of the reading made before, read in place;
    // anything else is found or made by the shared call.
    const std::string* form(std::string_view text, std::uint8_t which) {
        const std::size_t k = token_at(text);
        if (k < kTokenForms)
            if (TextForms* f = token_forms_[k]; f && f->made(which)) return hand(f, f->place(which));
        return find_form(text, which);
    }
    [[gnu::noinline]] const WordKinds* find_kinds(std::string_view word);
    [[gnu::noinline]] const std::string* find_form(std::string_view text, std::uint8_t which);
    const WordKinds* look_up(std::string_view word) {
        used_ = true;
        return kinds_.get(word, [this](std::string_view w) { return WordKinds::look_up(Lexicons(list_), w); });
    }
    TextForms* forms(std::string_view text) {
        used_ = true;
        const std::size_t k = token_at(text);
        if (k < kTokenForms) {
            TextForms*& kept = token_forms_[k];
            if (!kept) kept = forms_.get(text, [](std::string_view t) { return TextForms(t); });
            return kept;
        }
        return forms_.get(text, [](std::string_view t) { return TextForms(t); });
    }
    // The place of the token whose whole text `text` is, in the tokens being
    // read, or kTokenForms. A text kept inside its token is found by its
    // address alone.
    std::size_t token_at(std::string_view text) const {
        const auto at = reinterpret_cast<std::uintptr_t>(text.data()) - reinterpret_cast<std::uintptr_t>(tokens_.data());
        if (at >= tokens_.size_bytes()) return kTokenForms;
        const std::size_t k = at / sizeof(CaptureToken);
        const std::string& own = tokens_[k].text;
        return k < kTokenForms && own.data() == text.data() && own.size() == text.size() ? k : kTokenForms;
    }
    // The form kept at `place` of `forms`, remembered as the one handed
    // out last with where its kinds go: a made form never changes.
    const std::string* hand(TextForms* forms, std::size_t place) {
        const std::string& form = forms->at(place);
        handed_data_ = form.data();
        handed_size_ = form.size();
        handed_kinds_ = &forms->kinds_at(place);
        return &form;
    }
    void forget_handed() {
        handed_data_ = nullptr;
        handed_size_ = std::string_view::npos;  // no text is that long
        handed_kinds_ = nullptr;
    }
    Lexicons::List list_;
    MemoTable<WordKinds> kinds_;
    MemoTable<TextForms> forms_;
    // The form handed out last, and where its kinds go.
    const char* handed_data_ = nullptr;
    std::size_t handed_size_ = std::string_view::npos;
    const WordKinds** handed_kinds_ = nullptr;
    bool used_ = false;  // whether anything was kept since the last reset
    // The tokens a pass reads (see ReadingTokens), with each one's forms.
    static constexpr std::size_t kTokenForms = 64;
    std::span<const CaptureToken> tokens_;
    std::array<TextForms*, kTokenForms> token_forms_;
    std::span<const CaptureToken> forms_of_;  // the tokens token_forms_ was filled for
    friend class ReadingTokens;
};

// While it lives, the memo finds the forms of a token text of `tokens` by
// the token's place instead of by its text. The tokens must stay as they
// are meanwhile. When it ends every text is found by its text again, also
// for a reading it was nested in.
class ReadingTokens {
public:
    ReadingTokens(Lexicons lexicons, std::span<const CaptureToken> tokens) : ReadingTokens(lexicons, tokens, {}) {}
    // A reading of `tokens` whose texts are those of `same_texts` place by
    // place (a copy with some marked): the forms found while reading those
    // are kept, when they were the last read.
    ReadingTokens(Lexicons lexicons, std::span<const CaptureToken> tokens, std::span<const CaptureToken> same_texts)
        : memo_(lexicons.memo()) {
        if (!memo_) return;
        const bool keep = !same_texts.empty() && memo_->forms_of_.data() == same_texts.data() &&
                          memo_->forms_of_.size() == same_texts.size() && tokens.size() == same_texts.size();
        if (!keep) std::fill_n(memo_->token_forms_.begin(), std::min(tokens.size(), WordMemo::kTokenForms), nullptr);
        memo_->tokens_ = tokens;
        memo_->forms_of_ = tokens;
    }
    ~ReadingTokens() {
        if (memo_) memo_->tokens_ = {};
    }
    ReadingTokens(const ReadingTokens&) = delete;
    ReadingTokens& operator=(const ReadingTokens&) = delete;

private:
    WordMemo* memo_;
};

inline WordKinds::WordKinds(Lexicons lexicons, std::string_view word) {
    const WordKinds* kept = lexicons.memo() ? lexicons.memo()->kinds(word) : nullptr;
    *this = kept ? *kept : look_up(lexicons, word);
}

// The kinds of one word for a reader that asks about it many times: the
// memo's entry when the lexicons carry one (no copy), else looked up here.
class KindsOf {
public:
    KindsOf(Lexicons lexicons, std::string_view word)
        : kinds_(lexicons.memo() ? lexicons.memo()->kinds(word) : nullptr) {
        if (!kinds_) kinds_ = &own_.emplace(WordKinds::look_up(lexicons, word));
    }
    KindsOf(const KindsOf&) = delete;
    KindsOf& operator=(const KindsOf&) = delete;

    template <class Test>
    bool any(bool skip_english, Test test) const {
        return kinds_->any(skip_english, test);
    }
    bool has(LexTag tag) const { return kinds_->has(tag); }
    bool may_begin_phrase(LexTag tag) const { return kinds_->may_begin_phrase(tag); }
    std::optional<std::uint32_t> first_payload(LexTag tag, bool skip_english = false) const {
        return kinds_->first_payload(tag, skip_english);
    }

private:
    std::optional<WordKinds> own_;
    const WordKinds* kinds_;
};

// A memo for one line in `list`: the thread's spare when no other line of
// the thread holds it (emptied, its storage kept, so a line does not pay
// for allocating and zeroing a memo), else a new one. Handing it back makes
// it the spare again; what it kept never outlives its line.
std::unique_ptr<WordMemo> take_memo(Lexicons::List list);
void give_back_memo(std::unique_ptr<WordMemo> memo);

// The lexicons as given when they carry a memo, else ones carrying `own`,
// made here for this call.
inline Lexicons with_memo(Lexicons lexicons, std::optional<LineLookups>& own) {
    if (lexicons.memo() || lexicons.empty()) return lexicons;
    own.emplace(lexicons);
    return own->lexicons();
}

// word_has_tag, answered in place from the memo's kinds when the lexicons
// carry one: the question readers ask most.
inline bool word_tagged(Lexicons lexicons, std::string_view word, LexTag tag) {
    if (WordMemo* memo = lexicons.memo())
        if (const WordKinds* kept = memo->kinds(word)) return kept->has(tag);
    return word_has_tag(lexicons, word, tag);
}
// The readers' short name for it.
inline bool has(Lexicons lexicons, std::string_view word, LexTag tag) { return word_tagged(lexicons, word, tag); }

// Whether a consulted lexicon gives the word a kind, or a phrase it begins,
// with one of `tags`.
inline bool word_may_begin(Lexicons lexicons, std::string_view word, const LexTagSet& tags) {
    if (WordMemo* memo = lexicons.memo())
        if (const WordKinds* kept = memo->kinds(word)) return kept->meets(tags);
    return WordKinds::look_up(lexicons, word).meets(tags);
}

// Runs `test` over the kinds of the word in each consulted lexicon, in order,
// until it returns true.
template <class Test>
bool any_kind(Lexicons lexicons, std::string_view word, bool skip_english, Test test) {
    if (lexicons.empty()) return false;
    if (WordMemo* memo = lexicons.memo())
        if (const WordKinds* kept = memo->kinds(word)) return kept->any(skip_english, test);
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

// any_kind for a test that only a kind with `tag` can pass: a word without
// such a kind is answered from the tag sets.
template <class Test>
bool any_kind_tagged(Lexicons lexicons, std::string_view word, bool skip_english, LexTag tag, Test test) {
    if (lexicons.empty()) return false;
    if (WordMemo* memo = lexicons.memo())
        if (const WordKinds* kept = memo->kinds(word))
            return kept->may_have(tag, skip_english) && kept->any(skip_english, test);
    return any_kind(lexicons, word, skip_english, [&](const LexKind& k) { return k.tag == tag && test(k); });
}

// A text made from a token text: the memo's copy when it keeps one (read in
// place, it stays put while the memo lives), else one made for the caller.
class MemoText {
public:
    MemoText() = default;
    explicit MemoText(const std::string* kept) : kept_(kept) {}
    explicit MemoText(std::string made) : made_(std::move(made)) {}

    const std::string& str() const { return kept_ ? *kept_ : made_; }
    operator const std::string&() const { return str(); }
    operator std::string_view() const { return str(); }
    // The reading members of std::string the readers use.
    bool empty() const { return str().empty(); }
    std::size_t size() const { return str().size(); }
    char operator[](std::size_t i) const { return str()[i]; }
    std::string::const_iterator begin() const { return str().begin(); }
    std::string::const_iterator end() const { return str().end(); }
    template <class T>
    std::size_t find(const T& what, std::size_t from = 0) const { return str().find(what, from); }
    std::string substr(std::size_t from, std::size_t n = std::string::npos) const { return str().substr(from, n); }
    template <class T>
    bool starts_with(const T& what) const { return str().starts_with(what); }
    template <class T>
    bool ends_with(const T& what) const { return str().ends_with(what); }
    friend bool operator==(const MemoText& a, std::string_view b) { return a.str() == b; }

private:
    const std::string* kept_ = nullptr;
    std::string made_;
};

// The same made for the caller, when the memo cannot keep the text.
MemoText letters_made(std::string_view text);
MemoText alphanumeric_made(std::string_view text);
MemoText lower_made(std::string_view text);

// token_letters, trim_to_alphanumeric and to_lower of a token text, through
// the capture's memo when the lexicons carry one.
inline MemoText letters_of(Lexicons lexicons, std::string_view text) {
    if (WordMemo* memo = lexicons.memo())
        if (const std::string* kept = memo->letters(text)) return MemoText(kept);
    return letters_made(text);
}
inline MemoText alphanumeric_of(Lexicons lexicons, std::string_view text) {
    if (WordMemo* memo = lexicons.memo())
        if (const std::string* kept = memo->alphanumeric(text)) return MemoText(kept);
    return alphanumeric_made(text);
}
inline MemoText lower_of(Lexicons lexicons, std::string_view text) {
    if (WordMemo* memo = lexicons.memo())
        if (const std::string* kept = memo->lower(text)) return MemoText(kept);
    return lower_made(text);
}

}  // namespace orvane::nlp::detail
