/*
 * Scans lexicons and their entries in order; the apostrophe word must be shorter than the text, so
 * a bare "d'" does not match itself.
 */
#include "lexicon/elision.hpp"

namespace orvane::nlp {

std::optional<std::string_view> find_elided_prefix(Lexicons lexicons, const LexKind& kind, std::string_view t) {
    for (const Lexicon* lex : lexicons)
        for (const LexiconEntry& e : lex->data().entries) {
            if (e.kind != kind) continue;
            for (std::string_view w : e.words)
                if (!w.empty() && w.back() == '\'' && w.size() < t.size() && t.starts_with(w)) return w;
        }
    return std::nullopt;
}

}  // namespace orvane::nlp
