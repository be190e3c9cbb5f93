/*
 * Reads JSON straight from text, value by value, without building a tree. Impl holds the text, a
 * byte position and a stack of open containers; the TextReader methods look at the next byte that
 * is not white space, choose a scanner by it and leave pos right behind what was consumed. A
 * caller opens a container, calls next_key or next_element before each value, and reads or skips
 * that value before asking again. After the outermost value, finish checks that nothing follows.
 * Strings without escapes are views into the text, others are views into a reused buffer.
 */
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "json/reader_internal.hpp"
#include "json/scan.hpp"
#include "json/utf8.hpp"
#include "orvane/base/json/reader.hpp"

namespace orvane::base::json {
namespace {

// These go with the kind eof, which lets a caller tell text that was cut off from text that is
// wrong.
constexpr const char* eof_value = "EOF while parsing a value";
constexpr const char* eof_list = "EOF while parsing a list";
constexpr const char* eof_object = "EOF while parsing an object";
constexpr const char* eof_string = "EOF while parsing a string";

// Exactly the four white space characters of JSON; std::isspace would also take form feeds and
// vertical tabs.
bool is_ws(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Gives -1 for anything else, which hex4 reports as an invalid escape.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes one to four bytes, with six bits in each byte after the first. U+20AC takes the third
// branch and gives e2 82 ac. A lone surrogate must not be passed in; string rules that out before
// calling.
void push_utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

// Rough decimal exponent of a JSON number text (digits before the point
// plus the exponent); only its sign matters.
long decimal_magnitude(const char* b, const char* e) {
    // Used once from_chars has reported a number as out of range, to tell too large from too
    // small: 1e400 gives 1 + 400 = 401, and 0.001e-400 gives -2 - 400 = -402.
    if (*b == '-') ++b;
    long digits = 0;
    bool leading = true;
    long fraction_zeros = 0;
    const char* p = b;
    for (; p < e && is_digit(*p); ++p) {
        if (leading && *p == '0') continue;
        leading = false;
        ++digits;
    }
    if (p < e && *p == '.') {
        for (++p; p < e && is_digit(*p); ++p) {
            if (!leading) break;
            if (*p == '0') ++fraction_zeros;
            else leading = false;
        }
        while (p < e && is_digit(*p)) ++p;
    }
    long exp = 0;
    if (p < e && (*p == 'e' || *p == 'E')) {
        ++p;
        bool neg = false;
        if (p < e && (*p == '+' || *p == '-')) neg = *p++ == '-';
        // The value stops growing at nine digits, so a very long exponent cannot overflow it,
        // while all its digits are still passed over.
        for (; p < e && is_digit(*p); ++p)
            if (exp < 100000000) exp = exp * 10 + (*p - '0');
        if (neg) exp = -exp;
    }
    return (digits > 0 ? digits : -fraction_zeros) + exp;
}

}  // namespace

struct TextReader::Impl {
    // One open array or object. first stays true until its first element or member is reached, and
    // so tells whether a comma is due.
    struct Frame {
        bool array;
        bool first;
    };

    std::string_view text;
    std::size_t pos = 0;
    // Containers opened by the caller, innermost last; skip keeps a stack of its own.
    std::vector<Frame> frames;
    // Values and keys have separate buffers, so a key that contained an escape stays readable
    // while its string value is read.
    std::string scratch;
    std::string key_scratch;

    // ---- positions -------------------------------------------------------

    // Line and column after the first `index` bytes: lines counted by line
    // feeds, columns in bytes since the last one.
    void position_of(std::size_t index, std::size_t& line, std::size_t& column) const {
        line = 1;
        std::size_t line_start = 0;
        const char* base = text.data();
        for (const char* p = base; p < base + index;) {
            const void* nl = std::memchr(p, '\n', static_cast<std::size_t>(base + index - p));
            if (!nl) break;
            ++line;
            p = static_cast<const char*>(nl) + 1;
            line_start = static_cast<std::size_t>(p - base);
        }
        column = index - line_start;
    }
    // Error at the place of the byte at `pos` (the one looked at).
    JsonError peek_error(JsonError::Kind kind, std::string message) const {
        std::size_t line, column;
        // The added 1 gives the column of the byte at pos, counted from 1. At the end of the text
        // the place stays on the last byte.
        position_of(std::min(text.size(), pos + 1), line, column);
        return {kind, std::move(message), line, column};
    }
    // Error after the bytes consumed so far.
    JsonError here_error(JsonError::Kind kind, std::string message) const {
        std::size_t line, column;
        position_of(pos, line, column);
        return {kind, std::move(message), line, column};
    }
    // The peek forms point at a byte not yet consumed, the here forms at the last one consumed.
    // Which one fits depends on whether pos has already moved past the offending byte.
    JsonError syntax_peek(const char* m) const { return peek_error(JsonError::Kind::syntax, m); }
    JsonError syntax_here(const char* m) const { return here_error(JsonError::Kind::syntax, m); }
    JsonError eof_peek(const char* m) const { return peek_error(JsonError::Kind::eof, m); }
    JsonError eof_here(const char* m) const { return here_error(JsonError::Kind::eof, m); }
    JsonError locate_peek(JsonError e) const {
        position_of(std::min(text.size(), pos + 1), e.line, e.column);
        return e;
    }
    JsonError locate(JsonError e) const {
        // A place that was already set is kept, so passing an error through locate again does not
        // move it.
        if (e.has_position()) return e;
        position_of(pos, e.line, e.column);
        return e;
    }

    bool at_end() const { return pos >= text.size(); }
    // Needs pos to be before the end; callers check at_end or skip_ws first.
    char cur() const { return text[pos]; }

    // Skips white space; false at the end of the text.
    bool skip_ws() {
        while (pos < text.size() && is_ws(text[pos])) ++pos;
        return pos < text.size();
    }

    // Leaves pos on the byte it gives, so repeated calls see the same one.
    ReadResult<char> peek_value_char() {
        if (!skip_ws()) return std::unexpected(eof_peek(eof_value));
        return text[pos];
    }

    // ---- scalars ---------------------------------------------------------

    ReadResult<void> ident(const char* rest) {
        // The caller has already seen the first letter, so it is stepped over unchecked. The byte
        // after the word is not looked at either: "nullx" passes here, and the x is refused by
        // whatever reads next.
        ++pos;
        for (const char* r = rest; *r; ++r) {
            if (at_end()) return std::unexpected(eof_here(eof_value));
            const char c = text[pos++];
            if (c != *r) return std::unexpected(syntax_here("expected ident"));
        }
        return {};
    }

    // Checks the grammar by hand while adding up the integer part, then picks the type: 5 is
    // unsigned_integer, -5 is signed_integer, and 5.0, 5e0 and integers too large for 64 bits are
    // floating.
    ReadResult<Number> number() {
        const std::size_t start = pos;
        bool negative = false;
        if (text[pos] == '-') {
            negative = true;
            ++pos;
        }
        if (at_end()) return std::unexpected(syntax_here("invalid number"));
        const char first = text[pos++];
        std::uint64_t mag = 0;
        bool overflow = false;
        if (first == '0') {
            // JSON allows no leading zeros: 0 and 0.5 pass, 01 does not.
            if (!at_end() && is_digit(cur())) return std::unexpected(syntax_peek("invalid number"));
        } else if (first >= '1' && first <= '9') {
            mag = static_cast<std::uint64_t>(first - '0');
            while (!at_end() && is_digit(cur())) {
                const auto d = static_cast<std::uint64_t>(cur() - '0');
                // Asks whether mag * 10 + d would exceed UINT64_MAX without computing it. For
                // 18446744073709551615 the last step compares 1844674407370955161 with the same
                // bound and fits; with a final 6 the bound drops by one and the number becomes
                // floating. The remaining digits are still consumed.
                if (!overflow && (mag > (UINT64_MAX - d) / 10)) overflow = true;
                if (!overflow) mag = mag * 10 + d;
                ++pos;
            }
        } else {
            return std::unexpected(syntax_here("invalid number"));
        }
        bool is_float = overflow;
        if (!at_end() && cur() == '.') {
            ++pos;
            // Text that stops right after the point counts as cut off, not as an invalid number;
            // the exponent below is treated alike.
            if (at_end()) return std::unexpected(eof_peek(eof_value));
            if (!is_digit(cur())) return std::unexpected(syntax_peek("invalid number"));
            while (!at_end() && is_digit(cur())) ++pos;
            is_float = true;
        }
        if (!at_end() && (cur() == 'e' || cur() == 'E')) {
            ++pos;
            if (!at_end() && (cur() == '+' || cur() == '-')) ++pos;
            if (at_end()) return std::unexpected(eof_peek(eof_value));
            if (!is_digit(cur())) return std::unexpected(syntax_peek("invalid number"));
            while (!at_end() && is_digit(cur())) ++pos;
            is_float = true;
        }
        Number n;
        if (!is_float) {
            if (!negative || mag == 0) {
                n.type = Number::Type::unsigned_integer;
                n.u = mag;
                return n;
            }
            // An integer below -2^63 does not fit and falls through to the floating conversion.
            if (mag <= (std::uint64_t{1} << 63)) {
                n.type = Number::Type::signed_integer;
                // 2^63 has no positive counterpart in int64_t, so it cannot be cast and negated
                // like the others.
                n.i = mag == (std::uint64_t{1} << 63) ? INT64_MIN : -static_cast<std::int64_t>(mag);
                return n;
            }
        }
        double v = 0;
        // The conversion starts at the minus sign and ends at pos, a stretch whose grammar has
        // already been checked.
        const char* b = text.data() + start;
        const char* e = text.data() + pos;
        auto r = std::from_chars(b, e, v);
        // from_chars reports the same code for both ends of the range and leaves v untouched, so
        // decimal_magnitude has to decide: 1e400 is refused and 1e-400 becomes 0.0.
        if (r.ec == std::errc::result_out_of_range) {
            // Too small reads as zero; too large is refused.
            if (decimal_magnitude(b, e) > 0) return std::unexpected(syntax_here("number out of range"));
            v = negative ? -0.0 : 0.0;
        } else if (r.ec != std::errc{} || std::isinf(v)) {
            return std::unexpected(syntax_here("number out of range"));
        }
        n.type = Number::Type::floating;
        n.f = v;
        return n;
    }

    ReadResult<std::uint16_t> hex4() {
        // Fewer than four bytes left is reported as the end of the text, even if one of them is no
        // hex digit.
        if (pos + 4 > text.size()) {
            pos = text.size();
            return std::unexpected(eof_here(eof_string));
        }
        std::uint16_t n = 0;
        for (int k = 0; k < 4; ++k) {
            const int h = hex_value(text[pos++]);
            if (h < 0) return std::unexpected(syntax_here("invalid escape"));
            // Each digit shifts the value by four bits, so four digits just fill 16 bits: 00e9
            // ends as 14 * 16 + 9 = 233.
            n = static_cast<std::uint16_t>(n * 16 + h);
        }
        return n;
    }

    // Reads the string at pos (a quotation mark) into a view of the text or
    // of `buf`; with `keep` false only checks it.
    ReadResult<std::string_view> string(std::string& buf, bool keep = true) {
        ++pos;  // opening quote
        const std::size_t start = pos;
        const auto* data = reinterpret_cast<const unsigned char*>(text.data());
        const auto* end = data + text.size();
        bool escaped = false;
        std::size_t run = start;  // start of the unescaped run not yet copied
        for (;;) {
            // Stops at a quotation mark, a backslash, a control character, a byte from 0x80 up or
            // the end. What it passes stays in the current run and is not copied yet.
            pos += detail::plain_run(data + pos, end);
            if (pos >= text.size()) return std::unexpected(eof_here(eof_string));
            const unsigned char c = data[pos];
            if (c == '"') {
                std::string_view out;
                // Without an escape the view points into the text and lasts as long as the text
                // does. Otherwise it points into buf and holds only until buf is used again. With
                // keep false and an escape, buf is empty and only the success counts.
                if (!escaped) {
                    out = text.substr(start, pos - start);
                } else {
                    if (keep) buf.append(text.data() + run, pos - run);
                    out = buf;
                }
                ++pos;
                return out;
            }
            // A valid sequence simply stays in the run, so its bytes are copied as they are.
            if (c >= 0x80) {
                bool valid = false;
                const std::size_t len = detail::utf8_step(data + pos, end, valid);
                if (!valid) {
                    // Stepping over the byte first makes the error's column point at it.
                    ++pos;
                    return std::unexpected(syntax_here("invalid unicode code point"));
                }
                pos += len;
                continue;
            }
            if (c < 0x20) {
                ++pos;
                return std::unexpected(syntax_here("control character (\\u0000-\\u001F) found while parsing a string"));
            }
            // Backslash.
            if (!escaped) {
                // buf is cleared at the first escape only, so a string without one leaves it
                // untouched.
                escaped = true;
                buf.clear();
            }
            // Flushes the run before the escape; run starts again behind it. For a\nb this copies
            // a, the switch adds the line feed, and the closing quotation mark copies b.
            if (keep) buf.append(text.data() + run, pos - run);
            ++pos;
            if (at_end()) return std::unexpected(eof_here(eof_string));
            const char e = text[pos++];
            switch (e) {
                case '"': if (keep) buf += '"'; break;
                case '\\': if (keep) buf += '\\'; break;
                case '/': if (keep) buf += '/'; break;
                case 'b': if (keep) buf += '\b'; break;
                case 'f': if (keep) buf += '\f'; break;
                case 'n': if (keep) buf += '\n'; break;
                case 'r': if (keep) buf += '\r'; break;
                case 't': if (keep) buf += '\t'; break;
                case 'u': {
                    auto n1 = hex4();
                    if (!n1) return std::unexpected(std::move(n1).error());
                    std::uint32_t cp = *n1;
                    // A low surrogate is valid only as the second half of a pair, which is handled
                    // below.
                    if (cp >= 0xdc00 && cp <= 0xdfff)
                        return std::unexpected(syntax_here("lone leading surrogate in hex escape"));
                    if (cp >= 0xd800 && cp <= 0xdbff) {
                        if (at_end()) return std::unexpected(eof_here(eof_string));
                        if (text[pos] != '\\') {
                            ++pos;
                            return std::unexpected(syntax_here("unexpected end of hex escape"));
                        }
                        ++pos;
                        if (at_end()) return std::unexpected(eof_here(eof_string));
                        if (text[pos] != 'u') {
                            ++pos;
                            return std::unexpected(syntax_here("unexpected end of hex escape"));
                        }
                        ++pos;
                        auto n2 = hex4();
                        if (!n2) return std::unexpected(std::move(n2).error());
                        if (*n2 < 0xdc00 || *n2 > 0xdfff)
                            return std::unexpected(syntax_here("lone leading surrogate in hex escape"));
                        cp = ((cp - 0xd800) << 10 | (*n2 - 0xdc00u)) + 0x10000;
                    }
                    if (keep) push_utf8(buf, cp);
                    break;
                }
                default:
                    return std::unexpected(syntax_here("invalid escape"));
            }
            run = pos;
        }
    }

    // ---- containers ------------------------------------------------------

    ReadResult<void> open(bool array) {
        // Checked before the bracket is consumed, so the error points at the bracket. Up to
        // max_depth containers may be open at once.
        if (frames.size() + 1 > max_depth) return std::unexpected(syntax_peek("recursion limit exceeded"));
        ++pos;
        frames.push_back({array, true});
        return {};
    }

    // After a value inside an object: ',' then a key, or the end.
    // Gives false at the end (consumed).
    ReadResult<bool> object_next(bool& first) {
        if (!skip_ws()) return std::unexpected(eof_peek(eof_object));
        char c = cur();
        if (c == '}') {
            ++pos;
            return false;
        }
        // A comma counts only after a member. In {,} the comma is taken for the start of the first
        // key and refused below with "key must be a string".
        if (c == ',' && !first) {
            ++pos;
            if (!skip_ws()) return std::unexpected(eof_peek(eof_value));
            c = cur();
        } else if (first) {
            first = false;
        } else {
            return std::unexpected(syntax_peek("expected `,` or `}`"));
        }
        // Leaves pos on the opening quotation mark, where string expects it.
        if (c == '"') return true;
        // Reached only after a comma, because a closing brace without one has already returned
        // above.
        if (c == '}') return std::unexpected(syntax_peek("trailing comma"));
        return std::unexpected(syntax_peek("key must be a string"));
    }

    ReadResult<void> colon() {
        if (!skip_ws()) return std::unexpected(eof_peek(eof_object));
        if (cur() != ':') return std::unexpected(syntax_peek("expected `:`"));
        ++pos;
        return {};
    }

    // Works like object_next, and true leaves pos on the element. The first byte of an element is
    // not judged here: "[," passes and fails with "expected value" when the element is read.
    ReadResult<bool> array_next(bool& first) {
        if (!skip_ws()) return std::unexpected(eof_peek(eof_list));
        char c = cur();
        if (c == ']') {
            ++pos;
            return false;
        }
        if (c == ',' && !first) {
            ++pos;
            if (!skip_ws()) return std::unexpected(eof_peek(eof_value));
            c = cur();
        } else if (first) {
            first = false;
        } else {
            return std::unexpected(syntax_peek("expected `,` or `]`"));
        }
        if (c == ']') return std::unexpected(syntax_peek("trailing comma"));
        return true;
    }

    // Checks one value and everything inside it, without recursion.
    ReadResult<void> skip() {
        // Nesting inside the skipped value is kept in this vector, so it uses neither the call
        // stack nor frames and does not count towards max_depth.
        std::vector<Frame> stack;
        for (;;) {
            // A value is expected here.
            auto c = peek_value_char();
            if (!c) return std::unexpected(std::move(c).error());
            switch (*c) {
                case '{': {
                    ++pos;
                    Frame f{false, true};
                    auto more = object_next(f.first);
                    if (!more) return std::unexpected(std::move(more).error());
                    // A container with content goes on the stack with pos before its first value;
                    // an empty one is already complete and takes the same way as a scalar.
                    if (*more) {
                        // The key is checked but not kept. An escape in it still clears scratch,
                        // so a view from an earlier read_str may not survive a skip.
                        if (auto s = string(scratch, false); !s) return std::unexpected(std::move(s).error());
                        if (auto k = colon(); !k) return k;
                        stack.push_back(f);
                        continue;
                    }
                    break;
                }
                case '[': {
                    ++pos;
                    Frame f{true, true};
                    auto more = array_next(f.first);
                    if (!more) return std::unexpected(std::move(more).error());
                    if (*more) {
                        stack.push_back(f);
                        continue;
                    }
                    break;
                }
                case '"':
                    if (auto s = string(scratch, false); !s) return std::unexpected(std::move(s).error());
                    break;
                case 't':
                    if (auto s = ident("rue"); !s) return s;
                    break;
                case 'f':
                    if (auto s = ident("alse"); !s) return s;
                    break;
                case 'n':
                    if (auto s = ident("ull"); !s) return s;
                    break;
                default:
                    if (*c == '-' || is_digit(*c)) {
                        if (auto n = number(); !n) return std::unexpected(std::move(n).error());
                        break;
                    }
                    return std::unexpected(syntax_peek("expected value"));
            }
            // The value is complete: close what ends here.
            for (;;) {
                // With nothing left open, the value that skip started on is finished and pos is
                // right behind it. For [1,{}] the array is pushed, 1 completes, a comma leads to
                // {}, which completes without a push, and the closing bracket pops the array.
                if (stack.empty()) return {};
                Frame& top = stack.back();
                if (top.array) {
                    auto more = array_next(top.first);
                    if (!more) return std::unexpected(std::move(more).error());
                    // Leaves only the inner loop; the outer one then reads the next value.
                    if (*more) break;
                } else {
                    auto more = object_next(top.first);
                    if (!more) return std::unexpected(std::move(more).error());
                    if (*more) {
                        if (auto s = string(scratch, false); !s) return std::unexpected(std::move(s).error());
                        if (auto k = colon(); !k) return k;
                        break;
                    }
                }
                stack.pop_back();
            }
        }
    }
};

TextReader::TextReader(std::string_view text) : impl_(std::make_unique<Impl>()) {
    // Only a view is kept, so the text must outlive the reader and the unescaped strings it has
    // given out.
    impl_->text = text;
}
// Defaulted here because Impl is an incomplete type outside this source.
TextReader::~TextReader() = default;

// Call it after the outermost value has been read; white space may still follow, anything else is
// an error.
ReadResult<void> TextReader::finish() {
    if (impl_->skip_ws()) return std::unexpected(impl_->syntax_peek("trailing characters"));
    return {};
}

// Goes by the first byte alone and consumes nothing but white space. "tru" is therefore announced
// as a boolean, and only read_bool refuses it.
ReadResult<Kind> TextReader::peek() {
    auto c = impl_->peek_value_char();
    if (!c) return std::unexpected(std::move(c).error());
    switch (*c) {
        case '{': return Kind::object;
        case '[': return Kind::array;
        case '"': return Kind::string;
        case 't':
        case 'f': return Kind::boolean;
        case 'n': return Kind::null;
        default:
            if (*c == '-' || is_digit(*c)) return Kind::number;
            return std::unexpected(impl_->syntax_peek("expected value"));
    }
}

ReadResult<void> TextReader::read_null(std::string_view expected) {
    auto c = impl_->peek_value_char();
    if (!c) return std::unexpected(std::move(c).error());
    // unexpected reads the value in order to describe it, so after a mismatch pos may have moved;
    // the other read methods do the same.
    if (*c != 'n') return std::unexpected(unexpected(expected));
    return impl_->ident("ull");
}

ReadResult<bool> TextReader::read_bool(std::string_view expected) {
    auto c = impl_->peek_value_char();
    if (!c) return std::unexpected(std::move(c).error());
    if (*c == 't') {
        if (auto s = impl_->ident("rue"); !s) return std::unexpected(std::move(s).error());
        return true;
    }
    if (*c == 'f') {
        if (auto s = impl_->ident("alse"); !s) return std::unexpected(std::move(s).error());
        return false;
    }
    return std::unexpected(unexpected(expected));
}

ReadResult<Number> TextReader::read_number(std::string_view expected) {
    auto c = impl_->peek_value_char();
    if (!c) return std::unexpected(std::move(c).error());
    if (*c == '-' || is_digit(*c)) return impl_->number();
    return std::unexpected(unexpected(expected));
}

ReadResult<std::string_view> TextReader::read_str(std::string_view expected) {
    auto c = impl_->peek_value_char();
    if (!c) return std::unexpected(std::move(c).error());
    // The view may point into scratch, so copy it before the next string is read or a value is
    // skipped.
    if (*c == '"') return impl_->string(impl_->scratch);
    return std::unexpected(unexpected(expected));
}

ReadResult<void> TextReader::begin_object(std::string_view expected) {
    auto c = impl_->peek_value_char();
    if (!c) return std::unexpected(std::move(c).error());
    if (*c != '{') return std::unexpected(unexpected(expected));
    return impl_->open(false);
}

ReadResult<std::optional<std::string_view>> TextReader::next_key() {
    // This error carries no place, since it concerns the order of calls and not the text.
    if (impl_->frames.empty() || impl_->frames.back().array)
        return std::unexpected(JsonError::custom("no object is open"));
    auto& f = impl_->frames.back();
    auto more = impl_->object_next(f.first);
    if (!more) return std::unexpected(std::move(more).error());
    // The closing brace is consumed and the frame dropped, so a further call would concern the
    // enclosing container. f must not be used after the pop.
    if (!*more) {
        impl_->frames.pop_back();
        return std::optional<std::string_view>{};
    }
    auto key = impl_->string(impl_->key_scratch);
    if (!key) return std::unexpected(std::move(key).error());
    // Taking the colon here leaves the reader right before the member's value.
    if (auto k = impl_->colon(); !k) return std::unexpected(std::move(k).error());
    return std::optional<std::string_view>{*key};
}

ReadResult<void> TextReader::begin_array(std::string_view expected) {
    auto c = impl_->peek_value_char();
    if (!c) return std::unexpected(std::move(c).error());
    if (*c != '[') return std::unexpected(unexpected(expected));
    return impl_->open(true);
}

ReadResult<bool> TextReader::next_element() {
    if (impl_->frames.empty() || !impl_->frames.back().array)
        return std::unexpected(JsonError::custom("no array is open"));
    auto& f = impl_->frames.back();
    auto more = impl_->array_next(f.first);
    if (!more) return std::unexpected(std::move(more).error());
    // As with objects, the false result also closes the array, so end_array must not follow it.
    if (!*more) impl_->frames.pop_back();
    return *more;
}

// For a caller that stops after a known number of elements instead of calling next_element until
// it gives false. Only the closing bracket is accepted.
ReadResult<void> TextReader::end_array() {
    auto& d = *impl_;
    if (d.frames.empty() || !d.frames.back().array) return std::unexpected(JsonError::custom("no array is open"));
    if (!d.skip_ws()) return std::unexpected(d.eof_peek(eof_list));
    if (d.cur() == ']') {
        ++d.pos;
        d.frames.pop_back();
        return {};
    }
    // Closing [1,2,3] after two elements gives "trailing characters" at the 3, while [1,2,] gives
    // "trailing comma" at the bracket.
    if (d.cur() == ',') {
        ++d.pos;
        if (d.skip_ws() && d.cur() == ']') return std::unexpected(d.syntax_peek("trailing comma"));
    }
    return std::unexpected(d.syntax_peek("trailing characters"));
}

ReadResult<void> TextReader::skip_value() { return impl_->skip(); }

ReadResult<std::string_view> TextReader::skip_value_text() {
    // Passes the white space first, so that start lies on the value itself. From " [1, 2] ," the
    // result is "[1, 2]", with its inner space kept.
    auto c = impl_->peek_value_char();
    if (!c) return std::unexpected(std::move(c).error());
    const std::size_t start = impl_->pos;
    if (auto skipped = impl_->skip(); !skipped) return std::unexpected(std::move(skipped).error());
    return impl_->text.substr(start, impl_->pos - start);
}

ReadResult<Content> TextReader::capture() { return detail::capture_content(*this); }

JsonError TextReader::unexpected(std::string_view expected) {
    auto& d = *impl_;
    auto c = d.peek_value_char();
    if (!c) return std::move(c).error();
    switch (*c) {
        // A container is not read, so the place is its opening bracket; a scalar is consumed to
        // get its value, and the place is its last byte.
        case '{': return d.locate_peek(JsonError::invalid_type(Found::map(), expected));
        case '[': return d.locate_peek(JsonError::invalid_type(Found::sequence(), expected));
        case '"': {
            auto s = d.string(d.scratch);
            // A value that is itself malformed reports that error, not the type mismatch.
            if (!s) return std::move(s).error();
            return d.locate(JsonError::invalid_type(Found::string(*s), expected));
        }
        case 't':
        case 'f': {
            const bool v = *c == 't';
            if (auto s = d.ident(v ? "rue" : "alse"); !s) return std::move(s).error();
            return d.locate(JsonError::invalid_type(Found::boolean(v), expected));
        }
        case 'n':
            if (auto s = d.ident("ull"); !s) return std::move(s).error();
            return d.locate(JsonError::invalid_type(Found::null(), expected));
        default:
            if (*c == '-' || is_digit(*c)) {
                auto n = d.number();
                if (!n) return std::move(n).error();
                return d.locate(JsonError::invalid_type(n->found(), expected));
            }
            return d.syntax_peek("expected value");
    }
}

JsonError TextReader::locate(JsonError error) const { return impl_->locate(std::move(error)); }

}  // namespace orvane::base::json
