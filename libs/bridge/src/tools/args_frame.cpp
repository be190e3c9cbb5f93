#include "orvane/bridge/tools/args_frame.hpp"

#include <algorithm>

namespace orvane::bridge::tools::detail {

namespace {
const nlohmann::json& empty_object() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

bool is_missing_field(std::string_view message) { return message.starts_with("missing field"); }

FieldProblems one(std::string_view field, std::string_view message) {
    FieldProblems p;
    add_field_problem(p, field, message);
    return p;
}

// "missing field `mode`" names `mode`.
std::string backticked(std::string_view message) {
    const auto a = message.find('`');
    const auto b = a == std::string_view::npos ? a : message.find('`', a + 1);
    if (b == std::string_view::npos) return std::string(arguments_field);
    return std::string(message.substr(a + 1, b - a - 1));
}
}  // namespace

std::optional<FieldProblems> run_frame(const nlohmann::json& arguments, std::span<const FrameField> fields,
                                       const void* spec, ReadOne read, void* into) {
    if (!arguments.is_null() && !arguments.is_object()) return one(arguments_field, not_an_object_text);
    const nlohmann::json& object = arguments.is_null() ? empty_object() : arguments;

    // nlohmann's object map orders its keys by their bytes, which is the
    // order problems are reported in. Each value is read once, into the
    // record itself: reading a key alone and reading it inside the whole
    // object give the same result, since no rule looks at another key.
    FieldProblems problems;
    std::optional<std::string> nested_missing;
    for (const auto& [key, value] : object.items()) {
        const auto it = std::ranges::find(fields, std::string_view(key), &FrameField::key);
        if (it == fields.end()) {
            add_field_problem(problems, key, unknown_field_text);
            continue;
        }
        auto failed = read(spec, static_cast<std::size_t>(it - fields.begin()), value, into);
        if (!failed) continue;
        if (is_missing_field(*failed)) {
            if (!nested_missing) nested_missing = std::move(*failed);
            continue;
        }
        add_field_problem(problems, key, *failed);
    }
    for (const auto& f : fields)
        if (f.required && !object.contains(f.key)) add_field_problem(problems, f.key, required_text);
    if (!problems.empty()) return problems;
    // A member missing inside a value (a repeat rule without its mode) is
    // only worded as the reader of the whole object would word it.
    if (nested_missing) return one(backticked(*nested_missing), *nested_missing);
    return std::nullopt;
}

}  // namespace orvane::bridge::tools::detail

namespace orvane::bridge::tools {

base::Result<void, FieldProblems> decode_no_args(const nlohmann::json& arguments) {
    if (auto problems = detail::run_frame(arguments, {}, nullptr, nullptr, nullptr))
        return std::unexpected(std::move(*problems));
    return {};
}

}  // namespace orvane::bridge::tools
