// The compact record writer: appends JSON text straight into a growing
// buffer (no blanks, members in the order written), with the standard string
// escapes and the shortest float forms. A Writer belongs to one thread.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace orvane::base::json {

// Appends `text` as a JSON string: quotation mark, backslash and control
// characters escaped (\b \f \n \r \t, others as \u00xx); "/", DEL and
// non-ASCII written unchanged. Bytes that are not UTF-8 become U+FFFD, so the
// output is always valid JSON.
void append_string(std::string& out, std::string_view text);

// Shortest decimal that reads back to the same value: "1.0", "0.1", "1e20",
// "1.5e-7" (integral values up to 16 digits, 13 for f32, written out with
// ".0"). Not finite: "null".
void append_f64(std::string& out, double value);
void append_f32(std::string& out, float value);

void append_unsigned(std::string& out, std::uint64_t value);
void append_signed(std::string& out, std::int64_t value);

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    std::string& buffer() { return out_; }

    Writer& begin_object();
    Writer& end_object();
    Writer& begin_array();
    Writer& end_array();
    // The key of the next member (a comma first unless it is the first).
    Writer& key(std::string_view name);

    Writer& null();
    Writer& boolean(bool value);
    Writer& string(std::string_view value);
    Writer& float32(float value);
    Writer& float64(double value);
    // Pre-rendered JSON, written unchanged.
    Writer& raw(std::string_view json);
    template <std::integral I>
    Writer& integer(I value) {
        separate();
        if constexpr (std::is_same_v<I, bool>) append_bool(value);
        else if constexpr (std::is_signed_v<I>) append_signed(out_, value);
        else append_unsigned(out_, value);
        return *this;
    }

    // A member: key and value; std::optional writes null when empty.
    template <class V>
    Writer& member(std::string_view name, const V& value) {
        key(name);
        return value_of(value);
    }

    template <class V>
    Writer& value_of(const V& value) {
        if constexpr (std::is_same_v<V, bool>) return boolean(value);
        else if constexpr (std::integral<V>) return integer(value);
        else if constexpr (std::is_same_v<V, float>) return float32(value);
        else if constexpr (std::is_same_v<V, double>) return float64(value);
        else if constexpr (std::is_same_v<V, std::nullptr_t>) return null();
        else if constexpr (std::is_convertible_v<const V&, std::string_view>) return string(value);
        else if constexpr (requires { value.has_value(); *value; }) {
            if (!value.has_value()) return null();
            return value_of(*value);
        } else static_assert(sizeof(V) == 0, "no JSON form for this type");
    }

private:
    // Writes the comma before a value in an array, and clears the pending
    // key state in an object.
    void separate();
    void append_bool(bool value);

    std::string& out_;
    // One entry per open container: whether a member/element was written.
    std::vector<bool> wrote_;
    bool after_key_ = false;
};

}  // namespace orvane::base::json
