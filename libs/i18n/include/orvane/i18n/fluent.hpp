// A Fluent engine for the subset the catalogues use: messages, terms,
// references, placeables, selects on plural categories and on strings, the
// NUMBER function, bidi isolation and per-entry error recovery, on ICU's
// plural rules and number formatting. Parsed resources and bundles are
// read-only once built and may be shared between threads.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace orvane::i18n::fluent {

struct Expression;
using ExpressionPtr = std::shared_ptr<const Expression>;

// A pattern is text pieces and placeables, kept as the parser found them.
struct PatternElement {
    std::variant<std::string, ExpressionPtr> value;
};
struct Pattern {
    std::vector<PatternElement> elements;
};

struct StringLiteral {
    std::string value;
};
struct NumberLiteral {
    double value = 0;
    int precision = 0;  // digits after the point, as written
};
struct VariableReference {
    std::string name;
};
struct MessageReference {
    std::string name;
    std::optional<std::string> attribute;
};
struct NamedArgument {
    std::string name;
    std::variant<StringLiteral, NumberLiteral> value;
};
struct CallArguments {
    std::vector<ExpressionPtr> positional;
    std::vector<NamedArgument> named;
};
struct TermReference {
    std::string name;  // without the leading "-"
    std::optional<std::string> attribute;
    CallArguments arguments;
};
struct FunctionReference {
    std::string name;
    CallArguments arguments;
};
struct Variant {
    std::variant<std::string, NumberLiteral> key;  // identifier or number
    Pattern value;
};
struct SelectExpression {
    ExpressionPtr selector;
    std::vector<Variant> variants;
    size_t default_index = 0;
};

struct Expression {
    std::variant<StringLiteral, NumberLiteral, VariableReference, MessageReference, TermReference,
                 FunctionReference, SelectExpression>
        value;
};

struct Entry {
    std::string id;  // terms keep their leading "-"
    std::optional<Pattern> value;
    std::map<std::string, Pattern, std::less<>> attributes;
};

// Parses Fluent source. Entries that do not parse are skipped; the rest are kept.
struct Resource {
    std::vector<std::shared_ptr<const Entry>> entries;
    size_t skipped = 0;  // entries lost to syntax errors
};
Resource parse_resource(std::string_view source);

// Named arguments, in order; a value is a text or a number.
using Argument = std::variant<std::string, double>;
using Arguments = std::vector<std::pair<std::string, Argument>>;

// A problem met while formatting; Fluent writes a stand-in such as
// "{name}" where it happened and goes on.
struct ResolveError {
    enum class Code : std::uint8_t {
        unknown_variable,
        unknown_message,
        unknown_attribute,
        no_value,  // a message with attributes only
        unknown_term,
        unknown_function,
        number_without_argument,
        number_not_a_number,
        no_default,
        cyclic_reference,
        too_many_placeables,
        internal,  // `name` holds the library's message
    };

    Code code = Code::internal;
    std::string name;  // what was referred to: "$who", "nobody", "-brand", "FOO()", an attribute

    friend bool operator==(const ResolveError&, const ResolveError&) = default;
};

// Applied to every literal text piece of a message (pseudo-locales).
using Transform = std::function<std::string(std::string_view)>;

class Bundle {
public:
    // `locale_tag` drives plural rules and number formatting; a tag that is
    // not a language identifier gives the root locale.
    Bundle(std::string_view locale_tag, bool use_isolating, Transform transform = {});
    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    // Adds every entry; an id seen before is replaced.
    void add_resource(const Resource& resource);

    // A message (not a term) by id, or null.
    const Entry* message(std::string_view id) const;

    // Formats a pattern of this bundle. Resolution problems are appended to
    // `errors` when given; the text produced around them is returned.
    std::string format_pattern(const Pattern& pattern, const Arguments& args,
                               std::vector<ResolveError>* errors = nullptr) const;

    struct Locale;

private:
    friend struct Resolver;
    std::unique_ptr<Locale> locale_;
    bool use_isolating_;
    Transform transform_;
    std::map<std::string, std::shared_ptr<const Entry>, std::less<>> messages_;
    std::map<std::string, std::shared_ptr<const Entry>, std::less<>> terms_;
};

}  // namespace orvane::i18n::fluent
