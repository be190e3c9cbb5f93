/*
 * Holds the reading steps that are shared by all sources and use only the Reader interface:
 * integer range checks, words and variants, internally tagged values and the capture of a value
 * into a Content. Most of them peek at the kind first and then call the matching read. Strings and
 * keys arrive as views that a later read may overwrite, so they are compared or copied before the
 * reader moves on. The reader's origin decides where text and value trees differ in their errors
 * and accepted forms.
 */
#include <charconv>

#include "json/reader_internal.hpp"
#include "orvane/base/json/reader.hpp"

namespace orvane::base::json {

Found Number::found() const {
    switch (type) {
        case Type::unsigned_integer: return Found::unsigned_integer(u);
        case Type::signed_integer: return Found::signed_integer(i);
        case Type::floating: return Found::floating(f);
    }
    return Found::floating(f);
}

// Accepts 0 to max. An integer outside that range is an invalid value, while a floating number is
// the wrong type even when it is whole: with max 255, 256 gives "invalid value: integer `256`" and
// 7.0 gives "invalid type: floating point `7.0`".
ReadResult<std::uint64_t> number_to_unsigned(const Number& n, std::uint64_t max, std::string_view expected) {
    switch (n.type) {
        case Number::Type::unsigned_integer:
            if (n.u > max) return std::unexpected(JsonError::invalid_value(n.found(), expected));
            return n.u;
        // TextReader uses this type only for numbers below zero, which no unsigned range contains.
        case Number::Type::signed_integer:
            return std::unexpected(JsonError::invalid_value(n.found(), expected));
        case Number::Type::floating:
            break;
    }
    return std::unexpected(JsonError::invalid_type(n.found(), expected));
}

// max must not be negative, because it is cast to unsigned for the comparison and would turn into
// a huge bound. With -128 and 127, the number 127 arrives as unsigned_integer and passes, and -129
// fails against min.
ReadResult<std::int64_t> number_to_signed(const Number& n, std::int64_t min, std::int64_t max,
                                          std::string_view expected) {
    switch (n.type) {
        case Number::Type::unsigned_integer:
            if (n.u > static_cast<std::uint64_t>(max)) return std::unexpected(JsonError::invalid_value(n.found(), expected));
            return static_cast<std::int64_t>(n.u);
        case Number::Type::signed_integer:
            if (n.i < min) return std::unexpected(JsonError::invalid_value(n.found(), expected));
            return n.i;
        case Number::Type::floating:
            break;
    }
    return std::unexpected(JsonError::invalid_type(n.found(), expected));
}

// Gives a copy that outlasts further reads, unlike the view from read_str.
ReadResult<std::string> Reader::read_string(std::string_view expected) {
    auto s = read_str(expected);
    if (!s) return std::unexpected(std::move(s).error());
    return std::string(*s);
}

ReadResult<bool> read_bool(Reader& r) { return r.read_bool("a boolean"); }
ReadResult<std::string> read_string(Reader& r) { return r.read_string("a string"); }

namespace {

std::optional<std::size_t> find_name(std::span<const std::string_view> names, std::string_view s) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == s) return i;
    return std::nullopt;
}

// The error passes through locate so that a reader with a position can add it.
ReadResult<std::size_t> name_index(Reader& r, std::span<const std::string_view> names, std::string_view s) {
    if (auto i = find_name(names, s)) return *i;
    return std::unexpected(r.locate(JsonError::unknown_variant(s, names)));
}

// Text gives its own syntax error where a value tree gives a type error.
JsonError as_expected_value(JsonError e) {
    // Other kinds, such as an early end of the text, pass through unchanged.
    if (e.kind != JsonError::Kind::invalid_type) return e;
    return JsonError::syntax("expected value", e.line, e.column);
}

// The one-member object form of a word or variant; leaves the reader at the
// member's value. Gives the index.
ReadResult<std::size_t> open_single_member(Reader& r, std::span<const std::string_view> names) {
    // A tree knows its member count before it is opened, so {} and objects with two members are
    // refused here with one message. Text finds out only on the way: the empty object fails below,
    // a second member in close_single_member.
    if (r.origin() != Origin::text) {
        const auto size = r.object_size();
        // The refused object is still skipped, so the reader ends up behind it. The error is
        // already settled, which is why the result of the skip is dropped.
        if (!size || *size != 1) {
            (void)r.skip_value();
            return std::unexpected(JsonError::invalid_value(Found::map(), "map with a single key"));
        }
    }
    TRY(r.begin_object("string or map"));
    auto key = TRY(r.next_key());
    if (!key) return std::unexpected(r.locate(JsonError::syntax("expected value", 0, 0)));
    return name_index(r, names, *key);
}

// Call it after the member's value has been read: next_key then either closes the object or finds
// a second member, which is refused.
ReadResult<void> close_single_member(Reader& r) {
    auto key = TRY(r.next_key());
    if (key) return std::unexpected(r.locate(JsonError::syntax("expected value", 0, 0)));
    return {};
}

}  // namespace

// Accepts "a" as well as {"a":null} and gives the index of the word in words.
ReadResult<std::size_t> read_word(Reader& r, std::span<const std::string_view> words) {
    const Kind kind = TRY(r.peek());
    if (kind == Kind::string) {
        auto s = TRY(r.read_str("variant identifier"));
        return name_index(r, words, s);
    }
    if (kind == Kind::object) {
        const std::size_t index = TRY(open_single_member(r, words));
        TRY(r.read_null("unit"));
        TRY(close_single_member(r));
        return index;
    }
    JsonError e = r.unexpected("string or map");
    if (r.origin() == Origin::text) return std::unexpected(as_expected_value(std::move(e)));
    return std::unexpected(std::move(e));
}

ReadResult<std::size_t> read_variant_identifier(Reader& r, std::span<const std::string_view> names) {
    const Kind kind = TRY(r.peek());
    if (kind == Kind::string) {
        auto s = TRY(r.read_str("variant identifier"));
        return name_index(r, names, s);
    }
    // Only captured content may name a variant by its index; from text or any other origin a
    // number is unexpected.
    if (kind == Kind::number && r.origin() == Origin::content) {
        const Number n = TRY(r.read_number("variant identifier"));
        if (n.type == Number::Type::unsigned_integer) {
            // With 3 names, 0 to 2 are indexes, and 3 gives "invalid value: integer `3`, expected
            // variant index 0 <= i < 3".
            if (n.u < names.size()) return static_cast<std::size_t>(n.u);
            return std::unexpected(JsonError::invalid_value(
                n.found(), "variant index 0 <= i < " + std::to_string(names.size())));
        }
        return std::unexpected(JsonError::invalid_type(n.found(), "variant identifier"));
    }
    return std::unexpected(r.unexpected("variant identifier"));
}

// The variant is unknown until the tag turns up, possibly as the last member, so all other members
// are captured in order and returned in rest. With tag_key "type" and the names a and b,
// {"x":1,"type":"b"} gives variant 1 and the rest {"x":1}.
ReadResult<TaggedContent> read_internally_tagged(Reader& r, std::string_view tag_key,
                                                 std::span<const std::string_view> names,
                                                 std::string_view expected) {
    const Kind kind = TRY(r.peek());
    TaggedContent out;
    if (kind == Kind::object) {
        TRY(r.begin_object(expected));
        // Set before any member is read, so that an object holding just the tag leaves an empty
        // map.
        out.rest.type = Content::Type::map;
        bool have_tag = false;
        for (;;) {
            auto key = TRY(r.next_key());
            if (!key) break;
            if (*key == tag_key) {
                // Only the tag is checked for repeats; another repeated key goes into rest each
                // time it occurs.
                if (have_tag) return std::unexpected(r.locate(JsonError::duplicate_field(tag_key)));
                out.variant = TRY(read_variant_identifier(r, names));
                have_tag = true;
                continue;
            }
            ContentMember m;
            // Copied before capture, because keys inside the value may overwrite the view.
            m.key = std::string(*key);
            m.value = TRY(r.capture());
            out.rest.map.push_back(std::move(m));
        }
        if (!have_tag) return std::unexpected(r.locate(JsonError::missing_field(tag_key)));
        return out;
    }
    // In the array form the tag comes first and the fields follow without names: ["b",1] gives
    // variant 1 and the rest [1]. An empty array counts as a missing tag.
    if (kind == Kind::array) {
        TRY(r.begin_array(expected));
        out.rest.type = Content::Type::sequence;
        if (!TRY(r.next_element())) return std::unexpected(r.locate(JsonError::missing_field(tag_key)));
        out.variant = TRY(read_variant_identifier(r, names));
        while (TRY(r.next_element())) out.rest.sequence.push_back(TRY(r.capture()));
        return out;
    }
    return std::unexpected(r.unexpected(expected));
}

namespace detail {

// Calls itself for each element and member, and copies strings and keys, so the result does not
// depend on the reader's buffers. Unlike Document, it keeps repeated keys and the source order.
ReadResult<Content> capture_content(Reader& r) {
    Content c;
    switch (TRY(r.peek())) {
        case Kind::null:
            TRY(r.read_null("unit"));
            c.type = Content::Type::null;
            break;
        case Kind::boolean:
            c.type = Content::Type::boolean;
            c.boolean = TRY(r.read_bool("a boolean"));
            break;
        case Kind::number:
            c.type = Content::Type::number;
            c.number = TRY(r.read_number("a number"));
            break;
        case Kind::string:
            c.type = Content::Type::string;
            c.string = std::string(TRY(r.read_str("a string")));
            break;
        case Kind::array:
            c.type = Content::Type::sequence;
            TRY(r.begin_array("a sequence"));
            while (TRY(r.next_element())) c.sequence.push_back(TRY(capture_content(r)));
            break;
        case Kind::object:
            c.type = Content::Type::map;
            TRY(r.begin_object("a map"));
            for (;;) {
                auto key = TRY(r.next_key());
                if (!key) break;
                ContentMember m;
                m.key = std::string(*key);
                m.value = TRY(capture_content(r));
                c.map.push_back(std::move(m));
            }
            break;
    }
    return c;
}

}  // namespace detail
}  // namespace orvane::base::json
