/*
 * Turns lexicon tables into word indexes and answers questions about single words from them. The
 * embedded tables are read once, each Lexicon builds its index on its first look-up, and the query
 * functions then go through that index or through a memo kept for the current line. LineLookups
 * borrows that memo from a per-thread spare and hands it back when it is destroyed. With several
 * lexicons the first is the primary one, and a word marked exclusive there hides the rest.
 */
#include "orvane/nlp/lexicon.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "orvane/base/fatal.hpp"
#include "lexicon/embedded_tables.hpp"
#include "lexicon/lexicon_table.hpp"
#include "lexicon/word_keys.hpp"
#include "lexicon/word_lookup.hpp"
#include "text.hpp"

namespace orvane::nlp {

namespace {

// Returns at least one word, even for an empty key, so callers may read words[0] without a check.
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

// Longest phrase first, so a matcher that stops at the first hit takes the longest; equal lengths
// keep table order.
void sort_by_length(std::vector<Phrase>& list) {
    std::stable_sort(list.begin(), list.end(), [](const Phrase& a, const Phrase& b) { return a.size() > b.size(); });
}

}  // namespace

// Finds the entry of `word` or creates an empty one, by linear probing. The low hash bits choose
// the slot and the high 32 bits are kept in it, so most unequal words are told apart without
// comparing text. load_lexicon finishes with one entry before asking for another and holds no
// reference across an insert.
WordEntry& WordTable::operator[](std::string_view word) {
    // Keeps at least half the slots free, which is what ends the probe loop below. With 64 slots
    // the table grows once it holds 32 words, and an empty table gets its first slots here.
    if ((nodes_.size() + 1) * 2 > slots_.size()) grow();
    const std::size_t h = StringHash{}(word);
    const auto check = static_cast<std::uint32_t>(h >> 32);
    for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
        Slot& s = slots_[i];
        if (s.node == 0) {
            nodes_.push_back({h, std::string(word), {}});
            // Node numbers start at 1, the size after the push, because 0 marks a free slot.
            s = {check, static_cast<std::uint32_t>(nodes_.size())};
            return nodes_.back().entry;
        }
        if (s.check == check && nodes_[s.node - 1].word == word) return nodes_[s.node - 1].entry;
    }
}

// The size starts at 64 and doubles, so it stays a power of two as the mask requires. Nodes are
// distinct and keep their hash, so refilling needs no text comparison.
void WordTable::grow() {
    slots_.assign(slots_.empty() ? 64 : slots_.size() * 2, Slot{});
    mask_ = slots_.size() - 1;
    for (std::size_t n = 0; n < nodes_.size(); ++n) {
        std::size_t i = nodes_[n].hash & mask_;
        while (slots_[i].node) i = (i + 1) & mask_;
        slots_[i] = {static_cast<std::uint32_t>(nodes_[n].hash >> 32), static_cast<std::uint32_t>(n + 1)};
    }
}

// Builds the index in a fixed order: entries first, then sorting, then the positions and pointers
// that refer to the sorted lists.
LexiconIndex load_lexicon(const LexiconData& data) {
    LexiconIndex index;
    for (const LexiconEntry& entry : data.entries) {
        if (entry.kind.tag == LexTag::Am || entry.kind.tag == LexTag::Pm)
            index.meridiem_words.insert(index.meridiem_words.end(), entry.words.begin(), entry.words.end());
        for (std::string_view s : entry.words) {
            // Keys are folded only when the table asks for it, so look-ups must fold by the same
            // rule to find them.
            std::string key = data.fold_accents ? fold_for_lexicon(s) : std::string(s);
            Phrase words = split_words(key);
            if (words.size() == 1) {
                index.max_word_chars = std::max<std::uint64_t>(index.max_word_chars, text::count_chars(key));
            } else if (data.merge_phrases &&
                       std::find(index.phrases.begin(), index.phrases.end(), words) == index.phrases.end()) {
                index.phrases.push_back(words);
            }
            // Marks the first word of a phrase as well as the whole key; for a single word both
            // are the same entry.
            index.word_table[words[0]].starts_phrase = true;
            WordEntry& word_entry = index.word_table[key];
            word_entry.starts_phrase = true;
            auto& kinds = word_entry.kinds;
            if (std::find(kinds.begin(), kinds.end(), entry.kind) == kinds.end()) kinds.push_back(entry.kind);
            word_entry.kind_tags.add(entry.kind.tag);
            // `words` is moved away here, so every other use of it has to come earlier in the
            // loop.
            index.kind_table[entry.kind].push_back({std::move(words), key});
        }
    }
    // Must come before the loop below, which stores positions in this list.
    sort_by_length(index.phrases);
    for (std::size_t i = 0; i < index.phrases.size(); ++i) {
        index.phrases_by_first[index.phrases[i][0]].push_back(i);
        index.word_table[index.phrases[i][0]].joins.push_back(i);
    }
    for (auto& [kind, list] : index.kind_table)
        std::stable_sort(list.begin(), list.end(),
                         [](const KindPhrase& a, const KindPhrase& b) { return a.words.size() > b.words.size(); });
    // The entries keep pointers to these KindPhrase items, so the lists must be neither sorted nor
    // extended from here on. Being filed in list order, the phrases of one kind stay longest first
    // under each word.
    for (const auto& [kind, list] : index.kind_table)
        for (const KindPhrase& kp : list) {
            WordEntry& first = index.word_table[kp.words[0]];
            first.phrases.push_back({kind, &kp});
            first.phrase_tags.add(kind.tag);
            // When phrases are merged, one token may already hold the whole phrase, so it is filed
            // under the joined text too.
            if (data.merge_phrases && kp.words.size() >= 2 && kp.joined != kp.words[0]) {
                WordEntry& joined = index.word_table[kp.joined];
                joined.phrases.push_back({kind, &kp});
                joined.phrase_tags.add(kind.tag);
            }
        }
    // An exclusive word that appears in no entry still gets one here, without kinds.
    for (std::string_view w : data.exclusive_words)
        index.word_table[data.fold_accents ? fold_for_lexicon(w) : std::string(w)].exclusive = true;
    return index;
}

const LexiconIndex& Lexicon::index() const {
    // Every word look-up comes here: once built, one acquire load.
    if (const LexiconIndex* ready = ready_.load(std::memory_order_acquire)) return *ready;
    // Threads that arrive during the build wait here. The pointer is published only after the
    // index is complete, so a reader that sees it sees a finished index.
    std::call_once(once_, [this] {
        index_ = std::make_unique<LexiconIndex>(load_lexicon(*data_));
        ready_.store(index_.get(), std::memory_order_release);
    });
    return *index_;
}

const LexiconData& lexicon_data_for(CaptureLanguage language) {
    // The tables are ours and checked by the tests; one that does not read is
    // a broken build, not a state to run in.
    static const std::array<LexiconData, kLanguageCount> tables = [] {
        std::array<LexiconData, kLanguageCount> out;
        for (CaptureLanguage id = 0; id < kLanguageCount; ++id) {
            auto data = read_lexicon_table(detail::embedded_lexicon_table(id));
            // The language inside the table must match its slot, so swapped tables stop the
            // program too.
            if (!data || data->language != id) base::fatal_fault("an embedded lexicon table does not read");
            out[id] = std::move(*data);
        }
        return out;
    }();
    // An id out of range falls back to English.
    return tables[language < kLanguageCount ? language : kLanguageEn];
}

// The five objects live until the program ends, so references to them can be kept. Their indexes
// are not built here but on first use.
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

namespace detail {

namespace {
// Per thread, so no line waits for or sees another thread's memo.
thread_local std::unique_ptr<WordMemo> spare_memo;
}  // namespace

// Moving the spare out leaves none behind, so a second LineLookups on the same thread gets a memo
// of its own.
std::unique_ptr<WordMemo> take_memo(Lexicons::List list) {
    if (!spare_memo) return std::make_unique<WordMemo>(Lexicons(list));
    std::unique_ptr<WordMemo> memo = std::move(spare_memo);
    memo->reset(list);
    return memo;
}

void give_back_memo(std::unique_ptr<WordMemo> memo) {
    // One spare per thread is enough: of two nested memos the first returned is kept and the other
    // is freed.
    if (!memo || spare_memo) return;
    // Emptied now, so nothing of this line stays alive past it.
    memo->reset({});
    spare_memo = std::move(memo);
}

}  // namespace detail

// With no lexicons there is no memo, and lexicons() then gives an empty list.
LineLookups::LineLookups(Lexicons lexicons)
    : memo_(lexicons.empty() ? nullptr : detail::take_memo(lexicons.list())) {}
LineLookups::~LineLookups() { detail::give_back_memo(std::move(memo_)); }
Lexicons LineLookups::lexicons() const { return memo_ ? memo_->lexicons() : Lexicons(); }

namespace {

const WordEntry* find_word(const Lexicon& lexicon, std::string_view word) {
    detail::WordKey key(word);
    return key.find(lexicon);
}

bool is_exclusive_in_primary(Lexicons lexicons, const WordEntry* primary) {
    // Exclusiveness matters only when there is another lexicon to leave out.
    return lexicons.size() >= 2 && primary && primary->exclusive;
}

using detail::any_kind;
using detail::any_kind_tagged;

}  // namespace

// The span points into the lexicon's index; an unknown word gives an empty one.
std::span<const LexKind> lexicon_lookup(const Lexicon& lexicon, std::string_view word) {
    const WordEntry* entry = find_word(lexicon, word);
    if (!entry) return {};
    return entry->kinds;
}

// Narrows the list to the first lexicon when the word is exclusive there. The memo answers if it
// has the word; otherwise the first lexicon is searched directly.
Lexicons lexicons_for_word(Lexicons lexicons, std::string_view word) {
    if (detail::WordMemo* memo = lexicons.memo())
        if (const detail::WordKinds* kept = memo->kinds(word)) return kept->primary_exclusive() ? lexicons.first(1) : lexicons;
    if (!lexicons.empty() && is_exclusive_in_primary(lexicons, find_word(*lexicons[0], word))) return lexicons.first(1);
    return lexicons;
}

bool lexicon_contains(Lexicons lexicons, std::string_view word, const LexKind& kind) {
    return any_kind_tagged(lexicons, word, false, kind.tag, [&](const LexKind& k) { return lexicon_entry_equals(k, kind); });
}

bool lexicon_contains_non_english(Lexicons lexicons, std::string_view word, const LexKind& kind) {
    return any_kind_tagged(lexicons, word, true, kind.tag, [&](const LexKind& k) { return lexicon_entry_equals(k, kind); });
}

bool word_has_tag(Lexicons lexicons, std::string_view word, LexTag tag) {
    return any_kind_tagged(lexicons, word, false, tag, [](const LexKind&) { return true; });
}

// The callback checks the tag itself, since a word can carry kinds of several tags, and stops at
// the first match.
std::optional<LexKind> first_kind_with_tag(Lexicons lexicons, std::string_view word, LexTag tag, bool skip_english) {
    std::optional<LexKind> found;
    any_kind_tagged(lexicons, word, skip_english, tag, [&](const LexKind& k) {
        if (k.tag != tag) return false;
        found = k;
        return true;
    });
    return found;
}

// 0 means no weekday, so a Weekday entry with value 0 is passed over and the search goes on.
std::uint8_t weekday_of_word(Lexicons lexicons, std::string_view word) {
    std::uint8_t day = 0;
    any_kind_tagged(lexicons, word, false, LexTag::Weekday, [&](const LexKind& k) {
        if (k.tag != LexTag::Weekday || k.value == 0) return false;
        day = static_cast<std::uint8_t>(k.value);
        return true;
    });
    return day;
}

std::optional<std::uint32_t> month_of_word(Lexicons lexicons, std::string_view word) {
    std::optional<std::uint32_t> month;
    any_kind_tagged(lexicons, word, false, LexTag::Month, [&](const LexKind& k) {
        if (k.tag != LexTag::Month) return false;
        month = k.value;
        return true;
    });
    return month;
}

// The unit's form must be among `forms`. 255 stands for no match because 0 is a real unit value,
// as in "Unit 0 3".
std::uint8_t unit_of_word(Lexicons lexicons, std::string_view word, std::span<const UnitForm> forms) {
    std::uint8_t unit = 255;
    any_kind_tagged(lexicons, word, false, LexTag::Unit, [&](const LexKind& k) {
        if (k.tag != LexTag::Unit) return false;
        if (std::find(forms.begin(), forms.end(), static_cast<UnitForm>(k.form)) == forms.end()) return false;
        unit = static_cast<std::uint8_t>(k.value);
        return true;
    });
    return unit;
}

// Lexicon order, then entry order decides which word is returned, so moving lines in a table can
// change the result.
std::optional<std::string_view> first_word_of_kind(Lexicons lexicons, std::optional<LexKind> kind) {
    if (!kind) return std::nullopt;
    for (const Lexicon* lex : lexicons)
        for (const LexiconEntry& e : lex->data().entries)
            if (e.kind == *kind && !e.words.empty()) return e.words.front();
    return std::nullopt;
}

}  // namespace orvane::nlp
