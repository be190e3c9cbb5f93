// The one decoder every tool's arguments go through: a record is a table of
// fields (key, required, rule), and the frame reads each key alone so that
// every problem of a call is reported at once, unknown keys are refused,
// missing required fields come last in the table's order. Any thread.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/base/result.hpp"
#include "orvane/bridge/tools/field_problem.hpp"
#include "orvane/bridge/tools/field_rules.hpp"

namespace orvane::bridge::tools {

template <class R>
struct FieldSpec {
    std::string_view key;
    bool required;
    // Reads the key's value into the record; the message when refused.
    std::optional<std::string> (*read)(const nlohmann::json& value, R& into);
};

template <class R>
using Decoded = base::Result<R, FieldProblems>;

namespace detail {
// The frame without the record: `read(i, value)` reads field i.
struct FrameField {
    std::string_view key;
    bool required;
};
using ReadOne = std::optional<std::string> (*)(const void* spec, std::size_t i, const nlohmann::json& value,
                                               void* into);
std::optional<FieldProblems> run_frame(const nlohmann::json& arguments, std::span<const FrameField> fields,
                                       const void* spec, ReadOne read, void* into);
}  // namespace detail

template <class R, std::size_t N>
Decoded<R> decode_record(const nlohmann::json& arguments, const std::array<FieldSpec<R>, N>& spec) {
    std::array<detail::FrameField, N> fields{};
    for (std::size_t i = 0; i < N; ++i) fields[i] = {spec[i].key, spec[i].required};
    R record{};
    auto read = [](const void* s, std::size_t i, const nlohmann::json& value, void* into) {
        return (*static_cast<const std::array<FieldSpec<R>, N>*>(s))[i].read(value, *static_cast<R*>(into));
    };
    if (auto problems = detail::run_frame(arguments, fields, &spec, read, &record))
        return std::unexpected(std::move(*problems));
    return record;
}

// Arguments of tools that take none: null or {} only.
base::Result<void, FieldProblems> decode_no_args(const nlohmann::json& arguments);

// --- binding rules to members --------------------------------------------------

template <auto Member, auto Reader, class R>
std::optional<std::string> set_field(const nlohmann::json& v, R& r) {
    auto x = Reader(v);
    if (!x) return std::move(x).error();
    r.*Member = std::move(*x);
    return std::nullopt;
}

// null reads as leaving the field out.
template <auto Member, auto Reader, class R>
std::optional<std::string> set_optional(const nlohmann::json& v, R& r) {
    if (v.is_null()) return std::nullopt;
    auto x = Reader(v);
    if (!x) return std::move(x).error();
    r.*Member = std::move(*x);
    return std::nullopt;
}

// null is a state of its own.
template <auto Member, auto Reader, class R>
std::optional<std::string> set_change(const nlohmann::json& v, R& r) {
    auto& change = r.*Member;
    if (v.is_null()) {
        change.state = std::remove_reference_t<decltype(change)>::State::null;
        return std::nullopt;
    }
    auto x = Reader(v);
    if (!x) return std::move(x).error();
    change.state = std::remove_reference_t<decltype(change)>::State::value;
    change.value = std::move(*x);
    return std::nullopt;
}

template <std::size_t Limit>
Rule<std::string> line_text(const nlohmann::json& v) {
    return read_line_text(v, Limit);
}

}  // namespace orvane::bridge::tools
