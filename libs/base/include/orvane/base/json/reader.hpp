// The strict pull reader that every record reader is written against, with
// three sources: JSON text (positions in errors, duplicate keys visible), a
// nlohmann::json value tree, and a buffered Content (members kept in order,
// duplicates included). A reader object belongs to one thread at a time.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "orvane/base/json/error.hpp"
#include "orvane/base/result.hpp"

namespace orvane::base::json {

template <class T>
using ReadResult = Result<T, JsonError>;

// Arrays and objects may nest this deep, the outermost value counting as one.
inline constexpr std::size_t max_depth = 127;

enum class Kind { null, boolean, number, string, array, object };

// Where the values come from; a few messages depend on it (too many array
// elements, variant tags given as numbers).
enum class Origin { text, value, content };

// A JSON number as read: an integer when written without fraction or
// exponent and within 64 bits, else a double.
struct Number {
    enum class Type { unsigned_integer, signed_integer, floating };
    Type type = Type::unsigned_integer;
    std::uint64_t u = 0;  // unsigned_integer
    std::int64_t i = 0;   // signed_integer (always negative)
    double f = 0;         // floating

    Found found() const;
};

// A value held in memory in the order it was read; objects keep duplicate
// and repeated members. Used where a tag may come after the members it
// decides about.
struct ContentMember;
struct Content {
    enum class Type { null, boolean, number, string, sequence, map };
    Type type = Type::null;
    bool boolean = false;
    Number number;
    std::string string;
    std::vector<Content> sequence;
    std::vector<ContentMember> map;

};
struct ContentMember {
    std::string key;
    Content value;
};

class Reader {
public:
    virtual ~Reader() = default;

    virtual Origin origin() const = 0;

    // Kind of the next value, without consuming it.
    virtual ReadResult<Kind> peek() = 0;

    // Scalars. A value of another kind fails with
    // "invalid type: <found>, expected <expected>".
    virtual ReadResult<void> read_null(std::string_view expected) = 0;
    virtual ReadResult<bool> read_bool(std::string_view expected) = 0;
    virtual ReadResult<Number> read_number(std::string_view expected) = 0;
    // The view stays valid until the next call on this reader.
    virtual ReadResult<std::string_view> read_str(std::string_view expected) = 0;

    // Objects: begin_object, then next_key until it gives none (which
    // closes the object); after each key read or skip exactly one value.
    virtual ReadResult<void> begin_object(std::string_view expected) = 0;
    // The view stays valid until the value after it has been read.
    virtual ReadResult<std::optional<std::string_view>> next_key() = 0;

    // Arrays: begin_array, then next_element until it gives false (which
    // closes the array). To stop early, call end_array instead: it closes the
    // array, or fails when elements remain ("trailing characters" in text,
    // "invalid length N, expected fewer elements in array" for a value,
    // "invalid length N, expected K elements in sequence" for a buffer).
    virtual ReadResult<void> begin_array(std::string_view expected) = 0;
    virtual ReadResult<bool> next_element() = 0;
    virtual ReadResult<void> end_array() = 0;

    // Skips the next value whatever it is (text: only checked to be
    // well-formed, at any depth).
    virtual ReadResult<void> skip_value() = 0;
    // Reads the next value into memory.
    virtual ReadResult<Content> capture() = 0;

    // The member count of the object at hand (peek() gave object) when the
    // source knows it without reading: value trees and buffers; text: none.
    virtual std::optional<std::size_t> object_size() { return std::nullopt; }

    // Consumes the next value and gives "invalid type: <found>, expected
    // <expected>" at its place (or the syntax error met while consuming it).
    virtual JsonError unexpected(std::string_view expected) = 0;
    // Gives an error its position when it has none and the reader has one
    // (the place of the last byte read).
    virtual JsonError locate(JsonError error) const = 0;

    // Integers of every width: a JSON integer that fits; out of range gives
    // "invalid value: integer `N`, expected <expected>"; a float or another
    // kind "invalid type: ...". `expected` defaults to the short width
    // name ("u8", "i32", "u64").
    template <std::integral I>
    ReadResult<I> read_integer(std::string_view expected = {});

    ReadResult<std::string> read_string(std::string_view expected = "a string");
};

// Width names used in messages.
template <std::integral I>
constexpr std::string_view integer_name() {
    if constexpr (std::is_same_v<I, bool>) return "bool";
    else if constexpr (std::is_signed_v<I>) {
        if constexpr (sizeof(I) == 1) return "i8";
        else if constexpr (sizeof(I) == 2) return "i16";
        else if constexpr (sizeof(I) == 4) return "i32";
        else return "i64";
    } else {
        if constexpr (sizeof(I) == 1) return "u8";
        else if constexpr (sizeof(I) == 2) return "u16";
        else if constexpr (sizeof(I) == 4) return "u32";
        else return "u64";
    }
}

// Checks a read number against a width; errors carry no position.
ReadResult<std::uint64_t> number_to_unsigned(const Number& n, std::uint64_t max, std::string_view expected);
ReadResult<std::int64_t> number_to_signed(const Number& n, std::int64_t min, std::int64_t max,
                                          std::string_view expected);

template <std::integral I>
ReadResult<I> Reader::read_integer(std::string_view expected) {
    if (expected.empty()) expected = integer_name<I>();
    auto n = read_number(expected);
    if (!n) return std::unexpected(std::move(n).error());
    if constexpr (std::is_signed_v<I>) {
        auto v = number_to_signed(*n, std::numeric_limits<I>::min(), std::numeric_limits<I>::max(), expected);
        if (!v) return std::unexpected(locate(std::move(v).error()));
        return static_cast<I>(*v);
    } else {
        auto v = number_to_unsigned(*n, std::numeric_limits<I>::max(), expected);
        if (!v) return std::unexpected(locate(std::move(v).error()));
        return static_cast<I>(*v);
    }
}

// Reads JSON text. After the value call finish(): only white space may follow.
// Positions: lines counted by line feeds, columns in bytes, pointing at the
// last byte read (the offending byte of a syntax error, the opening bracket
// of an object or array of the wrong type, the end of a scalar); column 0
// only when nothing was read.
class TextReader final : public Reader {
public:
    explicit TextReader(std::string_view text);
    ~TextReader() override;
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // "trailing characters" when anything but white space follows.
    ReadResult<void> finish();
    // Skips the next value as skip_value does and gives its text as written,
    // so a caller can keep a part of the document unparsed.
    ReadResult<std::string_view> skip_value_text();

    Origin origin() const override { return Origin::text; }
    ReadResult<Kind> peek() override;
    ReadResult<void> read_null(std::string_view expected) override;
    ReadResult<bool> read_bool(std::string_view expected) override;
    ReadResult<Number> read_number(std::string_view expected) override;
    ReadResult<std::string_view> read_str(std::string_view expected) override;
    ReadResult<void> begin_object(std::string_view expected) override;
    ReadResult<std::optional<std::string_view>> next_key() override;
    ReadResult<void> begin_array(std::string_view expected) override;
    ReadResult<bool> next_element() override;
    ReadResult<void> end_array() override;
    ReadResult<void> skip_value() override;
    ReadResult<Content> capture() override;
    JsonError unexpected(std::string_view expected) override;
    JsonError locate(JsonError error) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Reads a nlohmann::json tree (which must outlive the reader). Objects
// present their members in key order; errors carry no position.
class ValueReader final : public Reader {
public:
    explicit ValueReader(const nlohmann::json& root);
    ~ValueReader() override;
    ValueReader(const ValueReader&) = delete;
    ValueReader& operator=(const ValueReader&) = delete;

    Origin origin() const override { return Origin::value; }
    ReadResult<Kind> peek() override;
    ReadResult<void> read_null(std::string_view expected) override;
    ReadResult<bool> read_bool(std::string_view expected) override;
    ReadResult<Number> read_number(std::string_view expected) override;
    ReadResult<std::string_view> read_str(std::string_view expected) override;
    ReadResult<void> begin_object(std::string_view expected) override;
    ReadResult<std::optional<std::string_view>> next_key() override;
    ReadResult<void> begin_array(std::string_view expected) override;
    ReadResult<bool> next_element() override;
    ReadResult<void> end_array() override;
    ReadResult<void> skip_value() override;
    ReadResult<Content> capture() override;
    std::optional<std::size_t> object_size() override;
    JsonError unexpected(std::string_view expected) override;
    JsonError locate(JsonError error) const override { return error; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Replays a Content (which must outlive the reader); errors carry no
// position (the text reader that captured it can `locate` them). Given
// Origin::value it reads the buffer as the value tree of the same text
// would be read (a variant named by its index is then refused), for a
// document buffered only to see its keys once.
class ContentReader final : public Reader {
public:
    explicit ContentReader(const Content& root, Origin origin = Origin::content);
    ~ContentReader() override;
    ContentReader(const ContentReader&) = delete;
    ContentReader& operator=(const ContentReader&) = delete;

    Origin origin() const override { return origin_; }
    ReadResult<Kind> peek() override;
    ReadResult<void> read_null(std::string_view expected) override;
    ReadResult<bool> read_bool(std::string_view expected) override;
    ReadResult<Number> read_number(std::string_view expected) override;
    ReadResult<std::string_view> read_str(std::string_view expected) override;
    ReadResult<void> begin_object(std::string_view expected) override;
    ReadResult<std::optional<std::string_view>> next_key() override;
    ReadResult<void> begin_array(std::string_view expected) override;
    ReadResult<bool> next_element() override;
    ReadResult<void> end_array() override;
    ReadResult<void> skip_value() override;
    ReadResult<Content> capture() override;
    std::optional<std::size_t> object_size() override;
    JsonError unexpected(std::string_view expected) override;
    JsonError locate(JsonError error) const override { return error; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Origin origin_;
};

// Reads one value from text with `read(Reader&)`, then requires that only
// white space follows.
template <class F>
auto read_text(std::string_view text, F&& read) -> decltype(read(std::declval<Reader&>())) {
    TextReader reader(text);
    auto value = read(static_cast<Reader&>(reader));
    if (!value) return value;
    if (auto end = reader.finish(); !end) return std::unexpected(std::move(end).error());
    return value;
}

// Reads one value from a JSON value tree with `read(Reader&)`.
template <class F>
auto read_value(const nlohmann::json& value, F&& read) -> decltype(read(std::declval<Reader&>())) {
    ValueReader reader(value);
    return read(static_cast<Reader&>(reader));
}

// Reads one buffered value with `read(Reader&)`.
template <class F>
auto read_content(const Content& content, F&& read) -> decltype(read(std::declval<Reader&>())) {
    ContentReader reader(content);
    return read(static_cast<Reader&>(reader));
}

// ---- Readers of common kinds, usable as field readers ----------------------

ReadResult<bool> read_bool(Reader& r);            // expected "a boolean"
ReadResult<std::string> read_string(Reader& r);   // expected "a string"

template <std::integral I>
ReadResult<I> read_int(Reader& r) {
    return r.read_integer<I>();
}

// null gives none; anything else is read by `read`.
template <class F>
auto read_optional(Reader& r, F&& read)
    -> ReadResult<std::optional<typename decltype(read(r))::value_type>> {
    using V = typename decltype(read(r))::value_type;
    auto kind = r.peek();
    if (!kind) return std::unexpected(std::move(kind).error());
    if (*kind == Kind::null) {
        if (auto n = r.read_null("unit"); !n) return std::unexpected(std::move(n).error());
        return std::optional<V>{};
    }
    auto v = read(r);
    if (!v) return std::unexpected(std::move(v).error());
    return std::optional<V>{std::move(*v)};
}

// A JSON array whose elements are each read by `read`; a non-array fails with
// "invalid type: ..., expected <expected>".
template <class F>
auto read_list(Reader& r, F&& read, std::string_view expected = "a sequence")
    -> ReadResult<std::vector<typename decltype(read(r))::value_type>> {
    using V = typename decltype(read(r))::value_type;
    if (auto b = r.begin_array(expected); !b) return std::unexpected(std::move(b).error());
    std::vector<V> out;
    for (;;) {
        auto more = r.next_element();
        if (!more) return std::unexpected(std::move(more).error());
        if (!*more) break;
        auto v = read(r);
        if (!v) return std::unexpected(std::move(v).error());
        out.push_back(std::move(*v));
    }
    return out;
}

// ---- Word enums and tagged unions ------------------------------------------

// A word enum: a JSON string naming one of `words`, or an object with exactly
// one member whose name is the word and whose value is null. Gives the index
// into `words`. Unknown word: "unknown variant `w`, expected ...". A member
// value other than null: "invalid type: ..., expected unit". For a value
// tree: an object without or with several members "invalid value: map,
// expected map with a single key", another kind "invalid type: ..., expected
// string or map"; in text those cases are syntax errors ("expected value",
// "key must be a string").
ReadResult<std::size_t> read_word(Reader& r, std::span<const std::string_view> words);

// A variant identifier: a JSON string naming one of `names` (a value that is
// not a string fails with "invalid type: ..., expected variant identifier").
// From a buffer, an integer is taken as the variant's index; an index past
// the end gives "invalid value: integer `N`, expected variant index 0 <= i < K".
ReadResult<std::size_t> read_variant_identifier(Reader& r, std::span<const std::string_view> names);

// An internally tagged union: an object whose member `tag_key` names the
// variant (as a variant identifier) and may stand anywhere, or an array
// whose first element is the tag. The other members (or the remaining
// elements) are buffered in order into `rest` (a map or a sequence) to be
// read as the variant. A value that is neither object nor array fails with
// "invalid type: ..., expected <expected>"; no tag gives
// "missing field `<tag_key>`"; a second tag "duplicate field `<tag_key>`".
struct TaggedContent {
    std::size_t variant = 0;
    Content rest;
};
ReadResult<TaggedContent> read_internally_tagged(Reader& r, std::string_view tag_key,
                                                 std::span<const std::string_view> names,
                                                 std::string_view expected);

// An adjacently tagged union: an object with the members `tag_key` (a word,
// as read_word reads it) and `content_key` in either order (other members
// skipped), or an array of exactly the tag (a variant identifier) and the
// content. `read_content(index, reader)` reads the content of the variant.
// Errors: not object/array "invalid type: ..., expected <expected>"; no tag
// "missing field `<tag_key>`"; tag without content "missing field
// `<content_key>`"; either twice "duplicate field"; array of 0 or 1 elements
// "invalid length N, expected <expected>"; more than 2 as end_array says.
template <class F>
auto read_adjacently_tagged(Reader& r, std::string_view tag_key, std::string_view content_key,
                            std::span<const std::string_view> names, std::string_view expected,
                            F&& read_content) -> decltype(read_content(std::size_t{}, r)) {
    using R = decltype(read_content(std::size_t{}, r));
    auto kind = r.peek();
    if (!kind) return std::unexpected(std::move(kind).error());
    if (*kind == Kind::array) {
        if (auto b = r.begin_array(expected); !b) return std::unexpected(std::move(b).error());
        auto more = r.next_element();
        if (!more) return std::unexpected(std::move(more).error());
        if (!*more) return std::unexpected(r.locate(JsonError::invalid_length(0, expected)));
        auto tag = read_variant_identifier(r, names);
        if (!tag) return std::unexpected(std::move(tag).error());
        more = r.next_element();
        if (!more) return std::unexpected(std::move(more).error());
        if (!*more) return std::unexpected(r.locate(JsonError::invalid_length(1, expected)));
        R value = read_content(*tag, r);
        if (!value) return value;
        if (auto e = r.end_array(); !e) return std::unexpected(std::move(e).error());
        return value;
    }
    if (*kind != Kind::object) return std::unexpected(r.unexpected(expected));
    if (auto b = r.begin_object(expected); !b) return std::unexpected(std::move(b).error());
    std::optional<std::size_t> tag;
    std::optional<Content> early;
    std::optional<R> value;
    for (;;) {
        auto key = r.next_key();
        if (!key) return std::unexpected(std::move(key).error());
        if (!*key) break;
        if (**key == tag_key) {
            if (tag) return std::unexpected(r.locate(JsonError::duplicate_field(tag_key)));
            auto t = read_word(r, names);
            if (!t) return std::unexpected(std::move(t).error());
            tag = *t;
            if (early) {
                ContentReader cr(*early);
                value.emplace(read_content(*tag, static_cast<Reader&>(cr)));
                if (!*value) return std::unexpected(r.locate(std::move(*value).error()));
                early.reset();
            }
        } else if (**key == content_key) {
            if (value || early) return std::unexpected(r.locate(JsonError::duplicate_field(content_key)));
            if (tag) {
                value.emplace(read_content(*tag, r));
                if (!*value) return std::move(*value);
            } else {
                auto c = r.capture();
                if (!c) return std::unexpected(std::move(c).error());
                early = std::move(*c);
            }
        } else if (auto s = r.skip_value(); !s) {
            return std::unexpected(std::move(s).error());
        }
    }
    if (!tag) return std::unexpected(r.locate(JsonError::missing_field(tag_key)));
    if (!value) return std::unexpected(r.locate(JsonError::missing_field(content_key)));
    return std::move(*value);
}

}  // namespace orvane::base::json
