// Fluent source parser. Entries are found by their "id =" at the start of a
// line; one that does not parse is skipped and the search goes on, so a
// syntax error costs only its own entry.
#include <algorithm>
#include <charconv>
#include <climits>
#include <limits>
#include <stdexcept>

#include "orvane/base/unicode.hpp"
#include "orvane/i18n/fluent.hpp"

namespace orvane::i18n::fluent {
namespace {

// Counts the placeables directly in one pattern; the pattern of each select variant starts its own
// count. A pattern over the limit costs its entry.
constexpr int kMaxPlaceables = 100;

// Ends the current entry wherever the parser is, and is caught in parse.
struct SyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Plain ASCII tests; the standard isalpha would depend on the process locale and is undefined for
// negative char values.
bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_word(char c) { return is_alpha(c) || is_digit(c) || c == '_'; }

// An indented line start inside a pattern, before dedenting.
struct Indent {
    // The line breaks and spaces of the blank, with CRLF reduced to a single newline.
    std::string value;
    // Spaces on the last line of the blank, which is the indentation of the text that follows.
    size_t length;
};
using RawElement = std::variant<std::string, Indent, ExpressionPtr>;

// A recursive-descent parser with one cursor, cur_, into a borrowed source view. Methods returning
// an optional report that nothing suitable was found, while a SyntaxError means the entry is
// broken. Parsed strings are copied out of the source, so the result does not depend on it.
class Parser {
public:
    explicit Parser(std::string_view src) : src_(src) {}

    Resource parse() {
        Resource res;
        size_t search = 0;
        while (auto start = find_entry_start(search)) {
            auto [id, body] = *start;
            // The next search starts at this entry's body rather than where parsing stopped. An
            // unclosed brace may carry the cursor over the entries below, and they are still found
            // this way. Indented continuation and attribute lines are not mistaken for entries,
            // since an id must stand in the first column.
            search = body;
            cur_ = body;
            try {
                res.entries.push_back(parse_message(std::move(id)));
            } catch (const SyntaxError&) {
                ++res.skipped;
            }
        }
        return res;
    }

private:
    std::string_view src_;
    size_t cur_ = 0;

    // Reading past the end gives NUL, so lookahead needs no bounds check. A NUL in the source
    // looks the same, which is why loops test eof as well.
    char at(size_t i) const { return i < src_.size() ? src_[i] : '\0'; }
    bool eof() const { return cur_ >= src_.size(); }
    char peek() const { return at(cur_); }

    // Next "-?id *= *" at the start of a line, at or after `from`.
    std::optional<std::pair<std::string, size_t>> find_entry_start(size_t from) const {
        for (size_t p = from; p < src_.size(); ++p) {
            // An id counts only in the first column, at the start of the source or after a line
            // break.
            if (p != 0 && src_[p - 1] != '\n' && src_[p - 1] != '\r') continue;
            size_t q = p;
            // The hyphen stays part of the id, which is how Bundle::add_resource tells terms from
            // messages.
            if (at(q) == '-') ++q;
            if (!is_alpha(at(q))) continue;
            while (is_word(at(q)) || at(q) == '-') ++q;
            size_t id_end = q;
            while (at(q) == ' ') ++q;
            // A line without an equals sign after its name is passed over and not counted as
            // skipped.
            if (at(q) != '=') continue;
            ++q;
            while (at(q) == ' ') ++q;
            return std::pair{std::string(src_.substr(p, id_end - p)), q};
        }
        return std::nullopt;
    }

    void skip_blank() {
        while (!eof() && base::is_ascii_space(peek())) ++cur_;
    }
    bool consume_char(char c) {
        if (peek() == c && !eof()) {
            ++cur_;
            return true;
        }
        return false;
    }
    // \s* c \s*  (leading/trailing blanks chosen by the caller)
    bool consume_token(char c, bool blank_before, bool blank_after) {
        size_t save = cur_;
        if (blank_before) skip_blank();
        if (!consume_char(c)) {
            cur_ = save;
            return false;
        }
        if (blank_after) skip_blank();
        return true;
    }
    void expect(char c, bool blank_before, bool blank_after) {
        if (!consume_token(c, blank_before, blank_after)) throw SyntaxError("expected token");
    }

    // Takes text up to a brace or line end. An empty run is reported as no value, which keeps the
    // loop in parse_pattern_elements from spinning on it.
    std::optional<std::string> text_run() {
        size_t start = cur_;
        while (!eof()) {
            char c = peek();
            if (c == '{' || c == '}' || c == '\n' || c == '\r') break;
            ++cur_;
        }
        if (cur_ == start) return std::nullopt;
        return std::string(src_.substr(start, cur_ - start));
    }

    static std::string trim_trailing_spaces(std::string s) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }

    // A blank of two spaces, CRLF, LF and four spaces gives two newlines plus four spaces as the
    // value, and 4 as the length.
    static Indent make_indent(std::string_view blank) {
        std::string value;
        for (size_t i = 0; i < blank.size();) {
            // " *\r?\n" becomes "\n"
            size_t j = i;
            while (j < blank.size() && blank[j] == ' ') ++j;
            if (j < blank.size() && blank[j] == '\r' && j + 1 < blank.size() && blank[j + 1] == '\n') {
                value += '\n';
                i = j + 2;
            } else if (j < blank.size() && blank[j] == '\n') {
                value += '\n';
                i = j + 1;
            } else {
                value.append(blank.substr(i, j - i));
                if (j < blank.size()) value += blank[j];
                i = j + 1;
            }
        }
        size_t length = 0;
        while (length < blank.size() && blank[blank.size() - 1 - length] == ' ') ++length;
        return {value, length};
    }

    // Consumes the blank before the next line; an indent when the pattern
    // goes on there. The blank stays consumed either way.
    std::optional<Indent> parse_indent() {
        size_t start = cur_;
        skip_blank();
        if (eof()) return std::nullopt;
        switch (peek()) {
            // These characters open an attribute, a variant or a default variant, or close a
            // placeable, so the pattern ends here.
            case '.': case '[': case '*': case '}': return std::nullopt;
            // A placeable may continue the pattern even from the first column; ordinary text may
            // not.
            case '{': return make_indent(src_.substr(start, cur_ - start));
            default: break;
        }
        // Text needs at least one space before it. A line starting in the first column belongs to
        // something else.
        if (cur_ > start && src_[cur_ - 1] == ' ') return make_indent(src_.substr(start, cur_ - start));
        return std::nullopt;
    }

    // Handles a value that starts with or reaches a brace, one that continues on the next line,
    // and one that fits on a single line. No value at all is not an error here, because a message
    // may have attributes alone.
    std::optional<Pattern> parse_pattern() {
        std::optional<std::string> first = text_run();
        if (peek() == '{' || peek() == '}') {
            std::vector<RawElement> els;
            if (first) els.emplace_back(*first);
            // No indentation has been seen yet, so the largest value lets the first indent set the
            // common width.
            return parse_pattern_elements(std::move(els), SIZE_MAX);
        }
        if (auto indent = parse_indent()) {
            std::vector<RawElement> els;
            size_t len = indent->length;
            if (first) {
                els.emplace_back(*first);
            } else {
                // When the value starts below its id, the line breaks before it are not part of
                // the text. What remains are the leading spaces, which dedenting removes later.
                indent->value.erase(0, indent->value.find_first_not_of('\n') == std::string::npos
                                           ? indent->value.size()
                                           : indent->value.find_first_not_of('\n'));
            }
            els.emplace_back(std::move(*indent));
            return parse_pattern_elements(std::move(els), len);
        }
        if (first) {
            Pattern p;
            std::string t = trim_trailing_spaces(*first);
            if (!t.empty()) p.elements.push_back({std::move(t)});
            return p;
        }
        return std::nullopt;
    }

    // Collects the raw pieces first and dedents afterwards, because the common indentation is
    // known only once the last line has been read.
    Pattern parse_pattern_elements(std::vector<RawElement> els, size_t common) {
        int placeables = 0;
        while (true) {
            if (auto t = text_run()) {
                els.emplace_back(std::move(*t));
                continue;
            }
            if (peek() == '{' && !eof()) {
                if (++placeables > kMaxPlaceables) throw SyntaxError("too many placeables");
                els.emplace_back(parse_placeable());
                continue;
            }
            // A closing brace right after text is an error. The brace ending a select must
            // therefore come after a line break, where parse_indent stops before it.
            if (peek() == '}' && !eof()) throw SyntaxError("unbalanced closing brace");
            if (auto indent = parse_indent()) {
                common = std::min(common, indent->length);
                els.emplace_back(std::move(*indent));
                continue;
            }
            break;
        }
        // Trailing spaces are dropped only at the very end of the pattern; those before a
        // placeable or a line break stay.
        if (!els.empty())
            if (auto* s = std::get_if<std::string>(&els.back())) *s = trim_trailing_spaces(std::move(*s));
        Pattern p;
        for (auto& e : els) {
            if (auto* s = std::get_if<std::string>(&e)) {
                if (!s->empty()) p.elements.push_back({std::move(*s)});
            } else if (auto* in = std::get_if<Indent>(&e)) {
                // Removes the common width from the end of the indent. With lines indented by 4
                // and 6 spaces, common is 4, so the second keeps its newline and two spaces.
                std::string v = in->value.substr(0, in->value.size() - std::min(common, in->value.size()));
                // Line breaks stay separate elements, so a plain message of two lines has more
                // than one element and takes the resolver's longer path.
                if (!v.empty()) p.elements.push_back({std::move(v)});
            } else {
                p.elements.push_back({std::get<ExpressionPtr>(e)});
            }
        }
        return p;
    }

    ExpressionPtr parse_placeable() {
        expect('{', false, true);
        ExpressionPtr selector = parse_inline_expression();
        // Without an arrow the braces add nothing, and the inner expression itself is returned.
        if (consume_token('}', true, false)) return selector;
        size_t save = cur_;
        skip_blank();
        // The arrow turns the expression just read into the selector of a select expression.
        if (peek() == '-' && at(cur_ + 1) == '>') {
            cur_ += 2;
            skip_blank();
            SelectExpression sel;
            sel.selector = selector;
            parse_variants(sel);
            expect('}', true, false);
            return std::make_shared<Expression>(Expression{std::move(sel)});
        }
        cur_ = save;
        throw SyntaxError("unclosed placeable");
    }

    std::optional<std::string> identifier() {
        if (!is_alpha(peek())) return std::nullopt;
        size_t start = cur_;
        while (!eof() && (is_word(peek()) || peek() == '-')) ++cur_;
        return std::string(src_.substr(start, cur_ - start));
    }

    ExpressionPtr parse_inline_expression() {
        // Nested braces are unwrapped, so { { $x } } gives the same expression as { $x }.
        if (peek() == '{' && !eof()) return parse_placeable();
        size_t save = cur_;
        char sigil = 0;
        // The sign is taken before it is known whether a name follows; if none does, the cursor is
        // put back so that -5 can be read as a number.
        if (peek() == '$' || peek() == '-') sigil = src_[cur_++];
        if (auto name = identifier()) {
            std::optional<std::string> attr;
            if (peek() == '.' && is_alpha(at(cur_ + 1))) {
                ++cur_;
                attr = identifier();
            }
            if (sigil == '$') return make(VariableReference{*name});
            // An opening bracket makes this a call: a term with arguments when a hyphen came
            // first, otherwise a function, whose name must be in upper case.
            if (consume_token('(', true, true)) {
                CallArguments args = parse_arguments();
                if (sigil == '-') return make(TermReference{*name, attr, std::move(args)});
                bool upper = std::all_of(name->begin(), name->end(), [](char c) {
                    return (c >= 'A' && c <= 'Z') || is_digit(c) || c == '_' || c == '-';
                }) && (*name)[0] >= 'A' && (*name)[0] <= 'Z';
                if (upper) return make(FunctionReference{*name, std::move(args)});
                throw SyntaxError("function names must be upper case");
            }
            if (sigil == '-') return make(TermReference{*name, attr, {}});
            return make(MessageReference{*name, attr});
        }
        cur_ = save;
        return parse_literal_expression();
    }

    template <class T>
    static ExpressionPtr make(T v) {
        return std::make_shared<Expression>(Expression{std::move(v)});
    }

    // Expects the opening bracket and the blanks after it to be consumed already. Each round reads
    // an argument or throws, so the loop moves forward; commas between arguments are optional.
    CallArguments parse_arguments() {
        CallArguments args;
        while (true) {
            if (eof()) throw SyntaxError("unclosed argument list");
            if (peek() == ')') {
                ++cur_;
                return args;
            }
            ExpressionPtr e = parse_inline_expression();
            // A named argument looks like a message reference until the colon appears, so it is
            // parsed as one and then reinterpreted. Its value must be a literal.
            if (auto* m = std::get_if<MessageReference>(&e->value); m && consume_token(':', true, true)) {
                auto lit = parse_literal();
                args.named.push_back({m->name, std::move(lit)});
            } else {
                args.positional.push_back(std::move(e));
            }
            skip_blank();
            consume_char(',');
            skip_blank();
        }
    }

    // Gives no value and leaves the cursor alone when no digit follows the optional minus. A dot
    // is taken only with a digit after it. The text 3.50 gives the value 3.5 and precision 2,
    // which keeps the final zero for printing.
    std::optional<NumberLiteral> number_literal() {
        size_t start = cur_;
        if (peek() == '-') ++cur_;
        if (!is_digit(peek())) {
            cur_ = start;
            return std::nullopt;
        }
        while (is_digit(peek()) && !eof()) ++cur_;
        int precision = 0;
        if (peek() == '.' && is_digit(at(cur_ + 1))) {
            ++cur_;
            while (is_digit(peek()) && !eof()) {
                ++cur_;
                ++precision;
            }
        }
        NumberLiteral n;
        // from_chars, not strtod: the decimal point must not follow the
        // process locale, which the desktop shell sets.
        const char* first = src_.data() + start;
        const char* last = src_.data() + cur_;
        if (std::from_chars(first, last, n.value).ec == std::errc::result_out_of_range)
            n.value = *first == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        n.precision = precision;
        return n;
    }

    std::variant<StringLiteral, NumberLiteral> parse_literal() {
        if (auto n = number_literal()) return *n;
        if (peek() == '"' && !eof()) return parse_string_literal();
        throw SyntaxError("invalid expression");
    }

    ExpressionPtr parse_literal_expression() {
        auto lit = parse_literal();
        if (auto* n = std::get_if<NumberLiteral>(&lit)) return make(*n);
        return make(std::get<StringLiteral>(std::move(lit)));
    }

    static int hex_value(char c) {
        if (is_digit(c)) return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    StringLiteral parse_string_literal() {
        ++cur_;  // opening quote
        std::string value;
        while (true) {
            while (!eof() && peek() != '\\' && peek() != '"' && peek() != '\n' && peek() != '\r') value += src_[cur_++];
            if (peek() == '\\' && !eof()) {
                char next = at(cur_ + 1);
                if (next == '\\' || next == '"') {
                    value += next;
                    cur_ += 2;
                    continue;
                }
                size_t digits = next == 'u' ? 4 : next == 'U' ? 6 : 0;
                if (digits == 0) throw SyntaxError("unknown escape sequence");
                char32_t cp = 0;
                for (size_t i = 0; i < digits; ++i) {
                    // A source that ends inside an escape reads as NUL here, which is not a hex
                    // digit, so it is rejected.
                    int h = hex_value(at(cur_ + 2 + i));
                    if (h < 0) throw SyntaxError("unknown escape sequence");
                    cp = cp * 16 + static_cast<char32_t>(h);
                }
                cur_ += 2 + digits;
                base::append_utf8(value, cp);  // surrogates and past U+10FFFF give U+FFFD
                continue;
            }
            if (consume_char('"')) return {std::move(value)};
            throw SyntaxError("unclosed string literal");
        }
    }

    void parse_variants(SelectExpression& sel) {
        std::optional<size_t> star;
        // No blank is skipped between variants, since parse_pattern has already consumed the one
        // after the previous value.
        while (peek() == '[' || (peek() == '*' && at(cur_ + 1) == '[')) {
            // The index is taken before the variant is appended, so it is the position the variant
            // will have.
            if (consume_char('*')) star = sel.variants.size();
            expect('[', false, true);
            Variant v;
            // Numbers are tried first, so [1] becomes a numeric key to compare by value, and [one]
            // a name to compare with text or a plural category.
            if (auto n = number_literal()) {
                v.key = *n;
            } else if (auto id = identifier()) {
                v.key = *id;
            } else {
                throw SyntaxError("expected variant key");
            }
            expect(']', true, false);
            while (peek() == ' ') ++cur_;
            auto value = parse_pattern();
            if (!value) throw SyntaxError("expected variant value");
            v.value = std::move(*value);
            sel.variants.push_back(std::move(v));
        }
        if (sel.variants.empty()) throw SyntaxError("expected variants");
        // A default is required, so a parsed select has a valid default_index for the resolver to
        // fall back on.
        if (!star) throw SyntaxError("expected default variant");
        sel.default_index = *star;
    }

    // Relies on parse_pattern having left the cursor on the dot of the next attribute. The same
    // holds after each attribute value, so the loop needs no blank skipping. A repeated name keeps
    // its last value.
    std::map<std::string, Pattern, std::less<>> parse_attributes() {
        std::map<std::string, Pattern, std::less<>> attrs;
        while (peek() == '.' && is_alpha(at(cur_ + 1))) {
            ++cur_;
            // The loop condition has seen a letter after the dot, so a name is certain to be
            // there.
            std::string name = *identifier();
            while (peek() == ' ') ++cur_;
            if (!consume_char('=')) throw SyntaxError("expected =");
            while (peek() == ' ') ++cur_;
            auto value = parse_pattern();
            if (!value) throw SyntaxError("expected attribute value");
            attrs[name] = std::move(*value);
        }
        return attrs;
    }

    std::shared_ptr<const Entry> parse_message(std::string id) {
        auto entry = std::make_shared<Entry>();
        entry->id = std::move(id);
        // The value must be parsed before the attributes, because this call also consumes the
        // blank in front of the first one.
        entry->value = parse_pattern();
        entry->attributes = parse_attributes();
        if (!entry->value && entry->attributes.empty()) throw SyntaxError("expected value or attributes");
        return entry;
    }
};

}  // namespace

// Syntax errors do not reach the caller; they show up as the skipped count. The source has to stay
// alive only for the duration of the call.
Resource parse_resource(std::string_view source) { return Parser(source).parse(); }

}  // namespace orvane::i18n::fluent
