/*
 * Builds the list of allowed words for an error message, each word in backquotes: one stands
 * alone, two are joined by "or", and three or more follow "one of", separated by commas.
 */
#include "orvane/domain/word_enum.hpp"

namespace orvane::domain {

std::string expected_words_text(const std::string_view* words, std::size_t count) {
    std::string out;
    if (count == 0) return "no variants";
    if (count == 1) {
        out = "`";
        out += words[0];
        out += '`';
        return out;
    }
    if (count == 2) {
        out = "`";
        out += words[0];
        out += "` or `";
        out += words[1];
        out += '`';
        return out;
    }
    out = "one of ";
    for (std::size_t i = 0; i < count; ++i) {
        if (i) out += ", ";
        out += '`';
        out += words[i];
        out += '`';
    }
    return out;
}

}  // namespace orvane::domain
