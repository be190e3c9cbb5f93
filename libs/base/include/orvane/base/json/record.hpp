// Declarative field tables for records: which fields a struct has, in
// declaration order, with name, member, presence and value reader; one table
// reads the object form and the positional array form from any Reader.
// Tables are immutable and may be shared between threads.
//
//   static const auto fields = json::record<Rule>(
//       {.expected = "struct Rule", .array_expected = "struct Rule with 3 elements"},
//       json::required("mode", &Rule::mode, read_mode),
//       json::optional("until_date", &Rule::until_date, read_civil_date),
//       json::required("display_text", &Rule::display_text, json::read_string));
//   auto rule = json::read_record(reader, fields);
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "orvane/base/json/reader.hpp"

namespace orvane::base::json {

enum class Presence {
    required,   // absence fails with "missing field `name`"
    optional,   // member is std::optional<V>: null or absence gives none
    defaulted,  // absence keeps the member's initial value; null goes to the reader
    // As optional in the object form, but the array form must reach its
    // position (null stands for none there).
    nullable,
};

// `read` is callable as read(Reader&) -> ReadResult<V>; for an optional field
// V is the optional's value type (or the optional itself).
template <class T, class M, class F>
struct Field {
    std::string_view name;
    M T::*member;
    F read;
    Presence presence;
};

template <class T, class M, class F>
constexpr Field<T, M, F> required(std::string_view name, M T::*member, F read) {
    return {name, member, read, Presence::required};
}
template <class T, class M, class F>
constexpr Field<T, M, F> optional(std::string_view name, M T::*member, F read) {
    return {name, member, read, Presence::optional};
}
template <class T, class M, class F>
constexpr Field<T, M, F> nullable(std::string_view name, M T::*member, F read) {
    return {name, member, read, Presence::nullable};
}
template <class T, class M, class F>
constexpr Field<T, M, F> defaulted(std::string_view name, M T::*member, F read) {
    return {name, member, read, Presence::defaulted};
}

struct RecordShape {
    // Expected text when the value is neither object nor array ("struct Task").
    std::string_view expected;
    // Expected text when the array form is too short ("struct Task with 40 elements").
    std::string_view array_expected;
    // When false, an array fails like any other non-object value.
    bool allow_array = true;
    // When true, a key that names no field fails with
    // "unknown field `k`, expected <the field names>".
    bool deny_unknown = false;
};

template <class T, class... Fs>
struct Record {
    RecordShape shape;
    std::tuple<Fs...> fields;
    std::array<std::string_view, sizeof...(Fs)> names;
    std::array<Presence, sizeof...(Fs)> presence;
    static constexpr std::size_t size = sizeof...(Fs);
};

template <class T, class... Fs>
constexpr Record<T, Fs...> record(RecordShape shape, Fs... fields) {
    return Record<T, Fs...>{shape, std::tuple<Fs...>{fields...}, {fields.name...}, {fields.presence...}};
}

namespace detail {

template <class M>
struct is_optional : std::false_type {};
template <class V>
struct is_optional<std::optional<V>> : std::true_type {};

template <class T, class M, class F>
ReadResult<void> read_field_into(Reader& r, T& out, const Field<T, M, F>& f) {
    if constexpr (is_optional<M>::value) {
        if (f.presence == Presence::optional || f.presence == Presence::nullable) {
            auto kind = r.peek();
            if (!kind) return std::unexpected(std::move(kind).error());
            if (*kind == Kind::null) {
                if (auto n = r.read_null("unit"); !n) return n;
                out.*(f.member) = std::nullopt;
                return {};
            }
        }
    }
    auto v = f.read(r);
    if (!v) return std::unexpected(r.locate(std::move(v).error()));
    out.*(f.member) = std::move(*v);
    return {};
}

template <class T, class Tuple, std::size_t... I>
ReadResult<void> read_field_at(Reader& r, T& out, const Tuple& fields, std::size_t index,
                               std::index_sequence<I...>) {
    ReadResult<void> result;
    ((I == index ? (void)(result = read_field_into(r, out, std::get<I>(fields))) : void()), ...);
    return result;
}

template <class T, class Tuple, std::size_t... I>
void clear_optional_at(T& out, const Tuple& fields, std::size_t index, std::index_sequence<I...>) {
    auto clear = [&](const auto& f) {
        using M = std::remove_cvref_t<decltype(out.*(f.member))>;
        if constexpr (is_optional<M>::value)
            if (f.presence == Presence::optional || f.presence == Presence::nullable) out.*(f.member) = std::nullopt;
    };
    ((I == index ? clear(std::get<I>(fields)) : void()), ...);
}

}  // namespace detail

// Reads the object form (the reader stands at an object).
template <class T, class... Fs>
ReadResult<T> read_record_object(Reader& r, const Record<T, Fs...>& rec, T out = T{}) {
    constexpr std::size_t n = sizeof...(Fs);
    if (auto b = r.begin_object(rec.shape.expected); !b) return std::unexpected(std::move(b).error());
    std::bitset<n> seen;
    std::size_t hint = 0;
    for (;;) {
        auto key = r.next_key();
        if (!key) return std::unexpected(std::move(key).error());
        if (!*key) break;
        const std::string_view k = **key;
        std::size_t found = n;
        for (std::size_t step = 0; step < n; ++step) {
            const std::size_t i = (hint + step) % n;
            if (rec.names[i] == k) {
                found = i;
                break;
            }
        }
        if (found == n) {
            if (rec.shape.deny_unknown)
                return std::unexpected(r.locate(JsonError::unknown_field(k, rec.names)));
            if (auto s = r.skip_value(); !s) return std::unexpected(std::move(s).error());
            continue;
        }
        if (seen.test(found)) return std::unexpected(r.locate(JsonError::duplicate_field(rec.names[found])));
        seen.set(found);
        hint = found + 1;
        if (auto f = detail::read_field_at(r, out, rec.fields, found, std::index_sequence_for<Fs...>{}); !f)
            return std::unexpected(std::move(f).error());
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (seen.test(i)) continue;
        if (rec.presence[i] == Presence::required)
            return std::unexpected(r.locate(JsonError::missing_field(rec.names[i])));
        detail::clear_optional_at(out, rec.fields, i, std::index_sequence_for<Fs...>{});
    }
    return out;
}

// Reads the array form (the reader stands at an array): the fields in
// declaration order; trailing optional and defaulted fields may be left off,
// up to the first required or nullable one.
template <class T, class... Fs>
ReadResult<T> read_record_array(Reader& r, const Record<T, Fs...>& rec, T out = T{}) {
    constexpr std::size_t n = sizeof...(Fs);
    if (auto b = r.begin_array(rec.shape.expected); !b) return std::unexpected(std::move(b).error());
    for (std::size_t i = 0; i < n; ++i) {
        auto more = r.next_element();
        if (!more) return std::unexpected(std::move(more).error());
        if (!*more) {
            for (std::size_t j = i; j < n; ++j) {
                if (rec.presence[j] == Presence::required || rec.presence[j] == Presence::nullable)
                    return std::unexpected(r.locate(JsonError::invalid_length(j, rec.shape.array_expected)));
                detail::clear_optional_at(out, rec.fields, j, std::index_sequence_for<Fs...>{});
            }
            return out;
        }
        if (auto f = detail::read_field_at(r, out, rec.fields, i, std::index_sequence_for<Fs...>{}); !f)
            return std::unexpected(std::move(f).error());
    }
    if (auto e = r.end_array(); !e) return std::unexpected(std::move(e).error());
    return out;
}

// Reads a record in either form; `out` gives the values of defaulted fields.
template <class T, class... Fs>
ReadResult<T> read_record(Reader& r, const Record<T, Fs...>& rec, T out = T{}) {
    auto kind = r.peek();
    if (!kind) return std::unexpected(std::move(kind).error());
    if (*kind == Kind::object) return read_record_object(r, rec, std::move(out));
    if (*kind == Kind::array && rec.shape.allow_array) return read_record_array(r, rec, std::move(out));
    return std::unexpected(r.unexpected(rec.shape.expected));
}

}  // namespace orvane::base::json
