/*
 * Gathers what the consulted lexicons know of a word, and serves the memo's requests that its
 * inline checks could not answer. A null from the memo means the text could not be kept, and the
 * caller then makes its own result.
 */
#include "lexicon/word_lookup.hpp"

namespace orvane::nlp::detail {

// The look-ups below run once per word or form of a line; the questions
// that follow are answered in the readers from what these made.

WordKinds WordKinds::look_up(Lexicons lexicons, std::string_view word) {
    WordKinds out;
    if (lexicons.empty()) return out;
    WordKey key(word);
    const WordEntry* primary = key.find(*lexicons[0]);
    // Exclusiveness counts only when there is a second lexicon to shut out; with one, the flag
    // stays false.
    out.primary_exclusive_ = lexicons.size() >= 2 && primary && primary->exclusive;
    const std::size_t n = out.primary_exclusive_ ? 1 : lexicons.size();
    for (std::size_t i = 0; i < n; ++i) {
        const WordEntry* entry = i == 0 ? primary : key.find(*lexicons[i]);
        if (!entry) continue;
        out.add({lexicons[i], entry});
        out.tags_ |= entry->kind_tags;
        out.phrase_tags_ |= entry->phrase_tags;
        if (lexicons[i]->language() != kLanguageEn) out.non_english_tags_ |= entry->kind_tags;
    }
    return out;
}

const WordKinds* WordMemo::find_kinds(std::string_view word) {
    if (word.data() == handed_data_ && word.size() == handed_size_) {
        // A reference into the handed form's own slot, so the assignment below lets the next
        // request for that string skip the table.
        const WordKinds*& kept = *handed_kinds_;
        if (!kept) kept = look_up(word);
        return kept;
    }
    return look_up(word);
}

const std::string* WordMemo::find_form(std::string_view text, std::uint8_t which) {
    TextForms* f = forms(text);
    if (!f) return nullptr;
    switch (which) {
        case TextForms::kLower: f->lower(text); break;
        case TextForms::kLetters: f->letters(text); break;
        default: f->alphanumeric(text); break;
    }
    // The place is asked for only after the form is made, since making it decides whether it
    // shares the lower-cased copy.
    return hand(f, f->place(which));
}

MemoText letters_made(std::string_view text) { return MemoText(token_letters(text)); }
MemoText alphanumeric_made(std::string_view text) { return MemoText(trim_to_alphanumeric(text)); }
MemoText lower_made(std::string_view text) { return MemoText(text::lower(text)); }

}  // namespace orvane::nlp::detail
