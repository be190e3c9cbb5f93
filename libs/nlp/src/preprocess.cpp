/*
 * Reshapes the tokens of a line to suit the lexicons in use, before other code reads them. Up to
 * three passes run in a fixed order: cutting tokens at known words, gluing a day number to its
 * dot, and joining the words of a phrase. Each pass takes the token vector over and hands it on,
 * and runs only if some lexicon asks for it. New tokens get character, byte and UTF-16 ranges
 * worked out from the old ones, so they still point into the source line.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvane/nlp/token.hpp"
#include "lexicon/word_keys.hpp"
#include "lexicon/word_lookup.hpp"
#include "text.hpp"

namespace orvane::nlp {

namespace {

// One lexicon with the flag is enough, and an empty set gives false. The split and phrase passes
// check the flag again for each lexicon, but join_day_ordinals does not, so it acts on the whole
// line.
bool any_flag(Lexicons lexicons, bool LexiconData::*flag) {
    return std::any_of(lexicons.begin(), lexicons.end(), [&](const Lexicon* l) { return l->data().*flag; });
}

bool plain_token(const CaptureToken& t) { return !t.consumed && !t.punctuation && !is_sigil_token(t); }

// One token covering the first and last of a run, with `text`.
CaptureToken joined(const CaptureToken& first, const CaptureToken& last, std::string text) {
    CaptureToken t;
    t.text = std::move(text);
    // Taking the smaller start and larger end keeps the range right even if the two tokens are not
    // in source order. Flags of the parts are not copied.
    t.start = t.source_start = std::min(first.start, last.start);
    t.end = t.source_end = std::max(first.end, last.end);
    t.byte_start = first.start <= last.start ? first.byte_start : last.byte_start;
    t.byte_end = std::max(first.byte_end, last.byte_end);
    t.u16_start = first.start <= last.start ? first.u16_start : last.u16_start;
    t.u16_end = std::max(first.u16_end, last.u16_end);
    return t;
}

CaptureTokens split_compounds(Lexicons lexicons, CaptureTokens tokens) {
    CaptureTokens out;
    out.reserve(tokens.size());
    for (CaptureToken& tok : tokens) {
        if (!plain_token(tok)) {
            out.push_back(std::move(tok));
            continue;
        }
        auto chars = text::decode(tok.text);
        std::vector<std::size_t> bounds;
        std::size_t g = 0;
        while (g < chars.size()) {
            std::size_t found = 0;
            for (const Lexicon* lex : lexicons) {
                if (!lex->data().split_compounds) continue;
                std::size_t max = std::min<std::size_t>(lex->index().max_word_chars, chars.size() - g);
                // Longest match first, so a short word cannot cut a longer one. The first lexicon
                // with a match wins, even if a later one knows a longer word.
                for (std::size_t len = max; len >= 1; --len) {
                    std::size_t b0 = chars[g].byte;
                    std::size_t b1 = g + len < chars.size() ? chars[g + len].byte : tok.text.size();
                    if (!lexicon_lookup(*lex, text::lower(std::string_view(tok.text).substr(b0, b1 - b0))).empty()) {
                        found = len;
                        break;
                    }
                }
                if (found) break;
            }
            if (found) {
                bounds.push_back(g);
                bounds.push_back(g + found);
                g += found;
            } else {
                ++g;
            }
        }
        std::vector<std::size_t> cuts;
        // Words that touch record the same bound twice. For five characters with words at 0-2 and
        // 2-5, bounds are 0, 2, 2, 5 and the only cut is 2, giving two pieces. A word that fills
        // the token leaves no cut.
        for (std::size_t b : bounds)
            if (b != 0 && b != chars.size() && (cuts.empty() || cuts.back() != b)) cuts.push_back(b);
        if (cuts.empty()) {
            out.push_back(std::move(tok));
            continue;
        }
        cuts.insert(cuts.begin(), 0);
        cuts.push_back(chars.size());
        std::size_t u16 = tok.u16_start;
        std::vector<std::size_t> u16_at(chars.size() + 1);
        for (std::size_t k = 0; k < chars.size(); ++k) {
            u16_at[k] = u16;
            // Characters from 0x10000 up take two UTF-16 units, so these offsets can run ahead of
            // the character count.
            u16 += chars[k].cp >= 0x10000 ? 2 : 1;
        }
        u16_at[chars.size()] = u16;
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
            std::size_t a = cuts[k], b = cuts[k + 1];
            std::size_t ba = chars[a].byte, bb = b < chars.size() ? chars[b].byte : tok.text.size();
            CaptureToken p;
            p.text = tok.text.substr(ba, bb - ba);
            p.start = p.source_start = tok.start + a;
            p.end = p.source_end = tok.start + b;
            p.byte_start = tok.byte_start + ba;
            p.byte_end = tok.byte_start + bb;
            p.u16_start = u16_at[a];
            p.u16_end = u16_at[b];
            p.punctuation = is_punctuation_only(p.text);
            out.push_back(std::move(p));
        }
    }
    return out;
}

bool is_day_digits(std::string_view s) {
    if (s.empty() || s.size() > 2) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    return v >= 1 && v <= 31;
}

// Tokens [from, to) of a pass that keeps, drops or joins them in order: a
// kept token moves down to the next free place, so the pass needs no second
// table.
class InPlace {
public:
    explicit InPlace(CaptureTokens& tokens) : tokens_(tokens) {}
    void keep(std::size_t i) {
        // Skips the move when nothing has been dropped yet, as moving a token onto itself could
        // lose its text.
        if (w_ != i) tokens_[w_] = std::move(tokens_[i]);
        ++w_;
    }
    void put(CaptureToken t) { tokens_[w_++] = std::move(t); }
    void finish() { tokens_.erase(tokens_.begin() + static_cast<std::ptrdiff_t>(w_), tokens_.end()); }

private:
    CaptureTokens& tokens_;
    std::size_t w_ = 0;
};

CaptureTokens join_day_ordinals(CaptureTokens tokens) {
    InPlace out(tokens);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const CaptureToken& t = tokens[i];
        // The dot must touch the number: "5." is joined, "5 ." is not.
        if (!t.consumed && is_day_digits(t.text) && i + 1 < tokens.size() && tokens[i + 1].text == "." &&
            tokens[i + 1].start == t.end) {
            out.put(joined(t, tokens[i + 1], t.text + "."));
            ++i;
            continue;
        }
        out.keep(i);
    }
    out.finish();
    return tokens;
}

// A token's key in the phrase tables: its letters and digits, folded for a
// lexicon that folds accents (an ASCII key folds to itself). Made when first
// asked for.
class PhraseKey {
public:
    PhraseKey(Lexicons lexicons, const CaptureToken& token) : plain_(detail::alphanumeric_of(lexicons, token.text)) {}
    // The view points into this object, so it must not outlive the key.
    std::string_view get(bool fold) {
        const std::string& plain = plain_.str();
        if (!fold || text::is_ascii(plain)) return plain;
        if (!folded_) folded_ = fold_for_lexicon(plain);
        return *folded_;
    }

private:
    detail::MemoText plain_;
    std::optional<std::string> folded_;
};

// The number of tokens from `i` that a merging lexicon joins into one, or 0.
std::size_t phrase_length(Lexicons lexicons, const CaptureTokens& tokens, std::size_t i) {
    PhraseKey first(lexicons, tokens[i]);
    // Whether the key of token `i + j` is `word`. The key after `i`, where
    // nearly every phrase that begins here parts from the text, is made once
    // a phrase begins here and kept; one further on only once one matched
    // that far.
    std::optional<PhraseKey> second;
    auto key_is = [&](std::size_t j, bool fold, std::string_view word) {
        if (j == 1) {
            if (!second) second.emplace(lexicons, tokens[i + 1]);
            return second->get(fold) == word;
        }
        PhraseKey key(lexicons, tokens[i + j]);
        return key.get(fold) == word;
    };
    for (const Lexicon* lex : lexicons) {
        if (!lex->data().merge_phrases) continue;
        const bool fold = lex->data().fold_accents;
        const LexiconIndex& index = lex->index();
        const WordEntry* starting = index.word_table.find(first.get(fold));
        if (!starting) continue;
        // The first phrase that fits is taken, so the order of joins decides between a short
        // phrase and a longer one with the same beginning.
        for (std::size_t at : starting->joins) {
            const Phrase& ph = index.phrases[at];
            if (i + ph.size() > tokens.size()) continue;
            bool ok = true;
            for (std::size_t j = 1; j < ph.size() && ok; ++j)
                ok = plain_token(tokens[i + j]) && key_is(j, fold, ph[j]);
            if (ok) return ph.size();
        }
    }
    return 0;
}

CaptureTokens join_phrases(Lexicons lexicons, CaptureTokens tokens) {
    InPlace out(tokens);
    std::size_t i = 0;
    while (i < tokens.size()) {
        const std::size_t k = plain_token(tokens[i]) ? phrase_length(lexicons, tokens, i) : 0;
        if (!k) {
            out.keep(i++);
            continue;
        }
        std::string text = tokens[i].text;
        // Parts are joined by one space whatever the source had between them, so only the range
        // reflects the original spacing.
        for (std::size_t j = 1; j < k; ++j) text += " " + tokens[i + j].text;
        out.put(joined(tokens[i], tokens[i + k - 1], std::move(text)));
        i += k;
    }
    out.finish();
    return tokens;
}

}  // namespace

CaptureTokens preprocess_tokens(Lexicons given, CaptureTokens tokens) {
    std::optional<LineLookups> own;
    const Lexicons lexicons = detail::with_memo(given, own);
    // Splitting has to come first: it computes offsets from a token's own text, which no longer
    // needs to match the source once phrases are joined.
    if (any_flag(lexicons, &LexiconData::split_compounds)) tokens = split_compounds(lexicons, std::move(tokens));
    if (any_flag(lexicons, &LexiconData::ordinal_dot)) tokens = join_day_ordinals(std::move(tokens));
    if (any_flag(lexicons, &LexiconData::merge_phrases)) tokens = join_phrases(lexicons, std::move(tokens));
    return tokens;
}

}  // namespace orvane::nlp
