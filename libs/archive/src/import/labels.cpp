/*
 * Brings labels into a form in which spelling variants compare equal, and trims or measures text
 * for import. inbox_heading_names stores folded names, so a heading has to go through fold_label
 * before it is looked up there.
 */
#include "orvane/archive/import/labels.hpp"

#include <algorithm>

#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"
#include "orvane/i18n/languages.hpp"

namespace orvane::archive {
namespace {

// Covers the Unicode blocks of general combining marks; marks that belong to a single script lie
// outside and stay.
bool is_dropped_mark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

}  // namespace

// Lowers and decomposes first, so that an accent becomes a separate mark the loop can drop:
// "Boîte_de-Réception" ends as "boite de reception".
std::string fold_label(std::string_view text) {
    std::string decomposed = base::to_nfd(base::to_lower(trim_text(text)));
    std::string mapped;
    mapped.reserve(decomposed.size());
    for (char32_t c : base::decode_utf8(decomposed)) {
        if (is_dropped_mark(c)) continue;
        switch (c) {
            case U'-':
            case U'.':
            case U'_': mapped.push_back(' '); break;
            case U'`':
            case U'\u02BC':
            case U'\u2019': mapped.push_back('\''); break;
            // Decomposition leaves this letter whole, so it is spelled out by hand.
            case U'\u00DF': mapped += "ss"; break;
            default: base::append_utf8(mapped, c);
        }
    }
    // Comes last because the separators replaced above may have left runs of spaces.
    return base::collapse_white_space(mapped);
}

// Looks at the first character alone, so a plain "-5" also answers true.
bool needs_formula_guard(std::string_view text) {
    if (text.empty()) return false;
    switch (text.front()) {
        case '=':
        case '+':
        case '-':
        case '@':
        case '\t':
        case '\r': return true;
        default: return false;
    }
}

std::vector<std::string> catalog_languages(const i18n::Environment& env) {
    std::vector<std::string> tags{"en"};
    for (const auto& entry : i18n::available_languages(env))
        if (std::find(tags.begin(), tags.end(), entry.tag) == tags.end()) tags.push_back(entry.tag);
    return tags;
}

// Edit distance in Unicode scalars, not bytes: "cat" to "cart" is 1. One row is enough, as each
// cell needs just its left, upper and diagonal neighbours.
std::size_t label_distance(std::string_view a, std::string_view b) {
    std::u32string x = base::decode_utf8(a), y = base::decode_utf8(b);
    if (x.empty()) return y.size();
    if (y.empty()) return x.size();
    std::vector<std::size_t> row(y.size() + 1);
    for (std::size_t j = 0; j <= y.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= x.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= y.size(); ++j) {
            // Saved before it is overwritten, since it is the diagonal of the next column.
            std::size_t above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[y.size()];
}

std::string_view trim_spaces_and_commas(std::string_view s) {
    while (!s.empty()) {
        auto d = base::decode_utf8_at(s, 0);
        if (d.scalar != U',' && !is_text_white_space(d.scalar)) break;
        s.remove_prefix(d.length);
    }
    while (!s.empty()) {
        // White space can take several bytes, so step back over UTF-8 continuation bytes to where
        // the last character starts.
        std::size_t start = s.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
        auto d = base::decode_utf8_at(s, start);
        if (d.scalar != U',' && !is_text_white_space(d.scalar)) break;
        s.remove_suffix(s.size() - start);
    }
    return s;
}

std::string_view trim_quotes(std::string_view text) {
    while (!text.empty() && text.front() == '"') text.remove_prefix(1);
    while (!text.empty() && text.back() == '"') text.remove_suffix(1);
    return text;
}

// Folded and without repeats; the fixed words are known whatever catalogues are installed.
std::vector<std::string> inbox_heading_names(const i18n::Localisation& texts) {
    std::vector<std::string> names;
    auto add = [&](std::string_view name) {
        std::string folded = fold_label(name);
        if (!folded.empty() && std::find(names.begin(), names.end(), folded) == names.end())
            names.push_back(std::move(folded));
    };
    for (std::string_view word : {"inbox", "bandeja de entrada", "boîte de réception", "eingang", "caixa de entrada"})
        add(word);
    for (const auto& language : catalog_languages(texts.environment()))
        add(texts.t_plain_in(language, "md-backup-inbox"));
    return names;
}

}  // namespace orvane::archive
