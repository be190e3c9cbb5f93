/*
 * Matches lexicon phrases against runs of tokens and reports how many tokens a match covers.
 * match_phrase_within first asks the line's memo whether the word can begin a phrase of the kind
 * at all, and only then runs the search, which compares the following tokens through match_in. The
 * phrase lists come longest first from the index, so the first hit is the longest. A limit keeps a
 * match inside its range of tokens.
 */
#include <algorithm>

#include "orvane/nlp/token.hpp"
#include "lexicon/word_keys.hpp"
#include "lexicon/word_lookup.hpp"

namespace orvane::nlp {

namespace {

std::string fold_if(const Lexicon& lex, std::string w) {
    return lex.data().fold_accents ? fold_for_lexicon(w) : w;
}

// Length of the first phrase of `list` matching at `pos`; `phrase_of` gives
// an item's phrase, or null for one to pass over, and `word_at` the raw key
// of a token position (empty past the limit).
template <class List, class PhraseOf, class WordAt>
std::optional<std::size_t> match_in(const Lexicon& lex, const List& list, PhraseOf phrase_of, const std::string& first,
                                    std::size_t pos, WordAt word_at) {
    // Keys of the following tokens, made once for all phrases of the list.
    std::vector<std::optional<std::string>> keys;
    // `k` counts from 1, the token after `pos`. A later call may resize the vector, so the
    // returned reference is only for immediate use.
    auto key_at = [&](std::size_t k) -> const std::string& {
        if (keys.size() < k) keys.resize(k);
        if (!keys[k - 1]) keys[k - 1] = fold_if(lex, word_at(pos + k));
        return *keys[k - 1];
    };
    // If a kind lists both "in the" and "in", the tokens "in the" give 2, since the longer phrase
    // is tried first.
    for (const auto& item : list) {
        const KindPhrase* kp = phrase_of(item);
        if (!kp) continue;
        const Phrase& ph = kp->words;
        // A token that already holds the merged phrase counts as one token, however many words it
        // has.
        if (ph.size() >= 2 && lex.data().merge_phrases && kp->joined == first) return 1;
        if (ph[0] != first) continue;
        if (ph.size() == 1) return 1;
        bool ok = true;
        // Past the limit the key is empty and equals no real word, so a phrase cannot run over the
        // end.
        for (std::size_t k = 1; k < ph.size() && ok; ++k) ok = key_at(k) == ph[k];
        if (ok) return ph.size();
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> match_phrase_at(Lexicons lexicons, const LexKind& kind, const CaptureTokens& tokens,
                                           std::size_t pos) {
    return match_phrase_within(lexicons, kind, tokens, pos, tokens.size());
}

namespace {

[[gnu::noinline]] std::optional<std::size_t> match_phrase_searching(Lexicons lexicons, const LexKind& kind,
                                                                   const CaptureTokens& tokens, std::size_t pos,
                                                                   std::size_t limit) {
    // The limit test comes before the token is read, so positions beyond the list are allowed
    // here.
    auto word_at = [&](std::size_t i) { return i < limit ? detail::letters_of(lexicons, tokens[i].text) : detail::MemoText(); };
    const detail::MemoText first = word_at(pos);
    // Only the phrases of this kind filed under the word can match it.
    auto of_kind = [&kind](const WordEntry::PhraseRef& r) { return r.kind == kind ? r.phrase : nullptr; };
    if (detail::WordMemo* memo = lexicons.memo())
        if (const detail::WordKinds* kinds = memo->kinds(first)) {
            // A quick no by tag alone, before any phrase is looked at.
            if (!kinds->may_begin_phrase(kind.tag)) return std::nullopt;
            for (const auto& f : kinds->found()) {
                if (!f.entry->phrase_tags.has(kind.tag)) continue;
                const auto& refs = f.entry->phrases;
                // Kinds can share a tag and differ in value, as "Weekday 1" and "Weekday 2" do, so
                // the exact kind is checked before the word is folded.
                if (std::none_of(refs.begin(), refs.end(), [&](const WordEntry::PhraseRef& r) { return r.kind == kind; }))
                    continue;
                if (auto n = match_in(*f.lexicon, f.entry->phrases, of_kind, fold_if(*f.lexicon, first), pos, word_at))
                    return n;
            }
            // Once the memo knows the word its answer is final; the search below is for words it
            // does not have.
            return std::nullopt;
        }
    detail::WordKey key(first);
    for (const Lexicon* lex : lexicons_for_word(lexicons, first)) {
        const WordEntry* entry = key.find(*lex);
        if (!entry || !entry->phrase_tags.has(kind.tag)) continue;
        if (auto n = match_in(*lex, entry->phrases, of_kind, fold_if(*lex, first), pos, word_at)) return n;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> match_phrase_within(Lexicons lexicons, const LexKind& kind, const CaptureTokens& tokens,
                                               std::size_t pos, std::size_t limit) {
    // `limit` is clipped to the token count, and the memo is asked only when `pos` lies below it,
    // so tokens[pos] exists.
    limit = std::min(limit, tokens.size());
    // Most words begin no phrase of the kind: the memo says so without the search.
    if (detail::WordMemo* memo = lexicons.memo(); memo && pos < limit)
        if (const std::string* first = memo->letters(tokens[pos].text))
            if (const detail::WordKinds* kinds = memo->kinds(*first); kinds && !kinds->may_begin_phrase(kind.tag))
                return std::nullopt;
    return match_phrase_searching(lexicons, kind, tokens, pos, limit);
}

// Returns the position of the first token in the item's range that begins a tonight phrase or is a
// "this" word with something after it. `item` must be a valid index into `items`.
std::optional<std::size_t> find_tonight_or_this(const CaptureTokens& tokens, Lexicons lexicons,
                                                const std::vector<TokenRange>& items, std::size_t item) {
    const TokenRange& r = items[item];
    std::size_t limit = std::min(tokens.size(), r.end);
    auto word_at = [&](std::size_t i) { return i < limit ? detail::alphanumeric_of(lexicons, tokens[i].text) : detail::MemoText(); };
    const LexKind tonight = LexKind::day_part(DayPartCode::tonight);
    for (std::size_t i = r.first; i < r.end; ++i) {
        std::string w = i < tokens.size() ? detail::alphanumeric_of(lexicons, tokens[i].text) : detail::MemoText();
        auto consulted = lexicons_for_word(lexicons, w);
        for (const Lexicon* lex : consulted) {
            // Uses the kind's whole phrase list, not the phrases filed under one word, so match_in
            // has to compare the first word itself.
            const auto& table = lex->index().kind_table;
            auto it = table.find(tonight);
            if (it == table.end()) continue;
            auto all = [](const KindPhrase& kp) { return &kp; };
            if (match_in(*lex, it->second, all, fold_if(*lex, w), i, word_at)) return i;
        }
        // A "this" word at the very end of the range has nothing to point to and does not count.
        if (i + 1 < r.end) {
            for (const Lexicon* lex : consulted) {
                auto kinds = lexicon_lookup(*lex, w);
                if (std::find(kinds.begin(), kinds.end(), LexKind(LexTag::This)) != kinds.end()) return i;
            }
        }
        // A merged token such as "this evening" carries its own following word, so only the part
        // before the space is tested and it may stand last.
        auto sp = w.find(' ');
        if (sp != std::string::npos && lexicon_contains(lexicons, w.substr(0, sp), LexTag::This)) return i;
    }
    return std::nullopt;
}

}  // namespace orvane::nlp
