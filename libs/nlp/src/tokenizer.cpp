#include <algorithm>
#include <array>

#include "orvane/base/unicode.hpp"
#include "orvane/nlp/token.hpp"
#include "lexicon/word_keys.hpp"
#include "text.hpp"

namespace orvane::nlp {

namespace {

struct Pos {
    char32_t cp;
    std::size_t byte;
    std::size_t u16;
};

bool is_closing_mark(char32_t c) { return c == '!' || c == ',' || c == '.' || c == ';' || c == '?'; }

bool is_pictograph(char32_t c) {
    return (c >= 0x2190 && c <= 0x21FF) || (c >= 0x2300 && c <= 0x23FF) || (c >= 0x2600 && c <= 0x27BF) ||
           (c >= 0x2B00 && c <= 0x2BFF) || (c >= 0x1F000 && c <= 0x1FAFF);
}

bool is_joiner(char32_t c) {
    return c == 0x200D || c == 0x20E3 || c == 0xFE0E || c == 0xFE0F || (c >= 0xE0020 && c <= 0xE007F);
}

bool is_quote_opener(char32_t c) { return c == 0x22 || c == 0xAB || c == 0x201C || c == 0x201E; }

bool closes(char32_t opener, char32_t c) {
    switch (opener) {
        case 0x22: return c == 0x22;
        case 0xAB: return c == 0xBB;
        case 0x201C: return c == 0x201D || c == 0x201C;
        case 0x201E: return c == 0x201C || c == 0x201D;
        default: return false;
    }
}

// The line's characters with their byte and UTF-16 offsets, and the tokens
// made of them. An ASCII line, the common case, is read in place: there a
// character's index is its byte and its UTF-16 offset.
class Builder {
public:
    Builder(std::string_view text) : text_(text), ascii_(text::is_ascii(text)) {
        std::size_t words = 0;
        bool in_word = false;
        if (ascii_) {
            // Words are nearly always parted by plain spaces, which one
            // wide count finds; a line parted otherwise only grows its table.
            const auto spaces = static_cast<std::size_t>(std::count(text.begin(), text.end(), ' '));
            words = std::min(spaces + 1, (text.size() + 1) / 2);
        } else {
            // A line has at most one character per byte, plus the sentinel;
            // a typical line's fit on the stack.
            if (text.size() + 1 > own_chars_.size()) {
                more_chars_.resize(text.size() + 1);
                chars_ = more_chars_.data();
            }
            std::size_t i = 0, u16 = 0;
            while (i < text.size()) {
                std::size_t at = i;
                char32_t c = text::next(text, i);
                chars_[count_++] = {c, at, u16};
                u16 += c >= 0x10000 ? 2 : 1;
                const bool space = text::is_white_space(c);
                words += !space && !in_word;
                in_word = !space;
            }
            chars_[count_++] = {0, text.size(), u16};  // sentinel for end offsets
        }
        // A word is nearly always one token; a few split off a mark or two.
        tokens_.reserve(words + words / 2 + 2);
    }

    bool ascii() const { return ascii_; }
    std::size_t size() const { return ascii_ ? text_.size() : count_ - 1; }
    char32_t at(std::size_t i) const { return ascii_ ? static_cast<unsigned char>(text_[i]) : chars_[i].cp; }
    bool space_at(std::size_t i) const {
        return ascii_ ? base::is_ascii_space(text_[i]) : text::is_white_space(chars_[i].cp);
    }

    std::string_view slice(std::size_t from, std::size_t to) const {
        return text_.substr(byte(from), byte(to) - byte(from));
    }

    // A token whose span is [span_from, span_to) and whose text is `text`,
    // written straight into the token.
    void emit(std::string_view text, std::size_t span_from, std::size_t span_to, bool consumed, bool punct) {
        CaptureToken& t = tokens_.emplace_back();
        t.text.assign(text);
        t.start = t.source_start = span_from;
        t.end = t.source_end = span_to;
        t.byte_start = byte(span_from);
        t.byte_end = byte(span_to);
        t.u16_start = u16(span_from);
        t.u16_end = u16(span_to);
        t.consumed = consumed;
        t.punctuation = punct;
    }

    void piece(std::size_t from, std::size_t to, bool punct) { emit(slice(from, to), from, to, false, punct); }

    CaptureTokens take() { return std::move(tokens_); }

private:
    std::size_t byte(std::size_t i) const { return ascii_ ? i : chars_[i].byte; }
    std::size_t u16(std::size_t i) const { return ascii_ ? i : chars_[i].u16; }

    std::string_view text_;
    bool ascii_;
    std::array<Pos, 128> own_chars_;  // left unset: only the first count_ are read
    std::vector<Pos> more_chars_;
    Pos* chars_ = own_chars_.data();
    std::size_t count_ = 0;
    CaptureTokens tokens_;
};

// Cuts the word [from, to) into its pieces.
void cut_word(Builder& b, std::size_t from, std::size_t to) {
    std::size_t n = to - from;
    // 1. Closing marks at the end.
    std::size_t tail = to;
    while (tail > from && is_closing_mark(b.at(tail - 1))) --tail;
    std::size_t core_end = to;
    struct Span { std::size_t a, b; };
    // At most two: a day number's dot, then the marks after it.
    std::array<Span, 2> tail_pieces{};
    std::size_t tail_count = 0;
    if (tail < to && to - tail < n) {
        core_end = tail;
        if (tail > from && b.at(tail - 1) < 0x80 && b.at(tail - 1) >= '0' && b.at(tail - 1) <= '9' &&
            to - tail >= 2 && b.at(tail) == '.' && b.at(tail + 1) != '.') {
            tail_pieces[tail_count++] = {tail, tail + 1};
            tail_pieces[tail_count++] = {tail + 1, to};
        } else {
            tail_pieces[tail_count++] = {tail, to};
        }
    }
    std::size_t core_from = from;
    std::size_t w = core_end - from;
    // 2. Leading pictographs (none in an ASCII line).
    std::optional<Span> lead;
    if (!b.ascii()) {
        std::size_t i = from;
        bool pict = false;
        while (i < core_end && (is_pictograph(b.at(i)) || is_joiner(b.at(i)))) {
            pict = pict || is_pictograph(b.at(i));
            ++i;
        }
        if (i > from && pict && i - from < w) {
            lead = Span{from, i};
            core_from = i;
        }
    }
    // 3. Trailing pictographs, then closing marks before them.
    std::optional<Span> trail;
    std::optional<Span> marks;
    if (!b.ascii()) {
        std::size_t i = core_end;
        bool pict = false;
        while (i > core_from && (is_pictograph(b.at(i - 1)) || is_joiner(b.at(i - 1)))) {
            pict = pict || is_pictograph(b.at(i - 1));
            --i;
        }
        std::size_t len = core_end - core_from;
        if (i < core_end && pict && core_end - i < len) {
            trail = Span{i, core_end};
            std::size_t rest_end = i;
            std::size_t j = rest_end;
            while (j > core_from && is_closing_mark(b.at(j - 1))) --j;
            if (j < rest_end && rest_end - j < rest_end - core_from) marks = Span{j, rest_end};
            core_end = marks ? marks->a : rest_end;
        }
    }
    if (lead) b.piece(lead->a, lead->b, false);
    const std::string_view core = b.slice(core_from, core_end);
    // A word that begins with an ASCII letter or digit is no run of marks.
    const auto first = core.empty() ? 0 : static_cast<unsigned char>(core[0]);
    const bool word_like = ((first | 0x20) >= 'a' && (first | 0x20) <= 'z') || (first >= '0' && first <= '9');
    b.emit(core, core_from, core_end, false, !word_like && is_punctuation_only(core));
    if (marks) b.piece(marks->a, marks->b, true);
    if (trail) b.piece(trail->a, trail->b, false);
    for (std::size_t k = 0; k < tail_count; ++k) b.piece(tail_pieces[k].a, tail_pieces[k].b, true);
}

}  // namespace

CaptureTokens tokenize_capture(std::string_view text) {
    Builder b(text);
    const std::size_t n = b.size();
    std::size_t i = 0;
    auto run_to_space = [&](std::size_t from) {
        std::size_t j = from;
        if (b.ascii()) {
            const char* p = text.data();
            while (j < n && !base::is_ascii_space(p[j])) ++j;
        } else {
            while (j < n && !b.space_at(j)) ++j;
        }
        return j;
    };
    auto find_closer = [&](char32_t opener, std::size_t from) {
        std::size_t j = from;
        while (j < n && !closes(opener, b.at(j))) ++j;
        return j;  // n when unclosed
    };
    while (i < n) {
        char32_t c = b.at(i);
        if (b.space_at(i)) {
            ++i;
            continue;
        }
        if ((c == '#' || c == '@') && i + 1 < n && is_quote_opener(b.at(i + 1))) {
            std::size_t open = i + 1;
            if (open + 1 >= n) {
                b.emit(b.slice(i, i + 1), i, n, false, false);
                i = n;
                continue;
            }
            std::size_t close = find_closer(b.at(open), open + 1);
            std::string t(b.slice(i, i + 1));
            t += b.slice(open + 1, close);
            std::size_t span_end = close < n ? close + 1 : n;
            b.emit(t, i, span_end, false, false);
            i = span_end;
            continue;
        }
        if (c == '\\' && i + 1 < n) {
            std::size_t end = run_to_space(i + 1);
            b.emit(b.slice(i + 1, end), i, end, true, false);
            i = end;
            continue;
        }
        if (is_quote_opener(c)) {
            if (i + 1 >= n) {
                b.emit({}, i, n, true, false);
                i = n;
                continue;
            }
            std::size_t close = find_closer(c, i + 1);
            std::size_t span_end = close < n ? close + 1 : n;
            b.emit(b.slice(i + 1, close), i, span_end, true, false);
            i = span_end;
            continue;
        }
        std::size_t end = run_to_space(i);
        cut_word(b, i, end);
        i = end;
    }
    return b.take();
}

std::string tokens_text(const CaptureTokens& tokens, std::size_t from, std::size_t to) {
    std::string out;
    to = std::min(to, tokens.size());
    for (std::size_t i = from; i < to; ++i) {
        if (i > from && tokens[i - 1].end < tokens[i].start) out += ' ';
        out += tokens[i].text;
    }
    return out;
}

}  // namespace orvane::nlp
