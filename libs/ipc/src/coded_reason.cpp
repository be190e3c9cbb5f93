/*
 * Builds a reason from a code and named arguments and writes it as compact JSON. The chained with
 * calls go through set, which keeps args sorted by name, so the text does not depend on the order
 * in which arguments were added.
 */
#include "orvane/ipc/coded_reason.hpp"

#include <algorithm>

#include "orvane/base/json/writer.hpp"

namespace orvane::ipc {

// The binary search relies on args being sorted already. Setting a name again replaces its value:
// n = 1 and then n = 2 leaves a single n of 2.
CodedReason& CodedReason::set(std::string_view name, Value value) {
    auto at = std::lower_bound(args.begin(), args.end(), name,
                               [](const Arg& a, std::string_view n) { return a.name < n; });
    if (at != args.end() && at->name == name) at->value = std::move(value);
    else args.insert(at, Arg{name, std::move(value)});
    return *this;
}

CodedReason CodedReason::with(std::string_view name, std::string text) && {
    set(name, Value(std::move(text)));
    // Moved explicitly, since *this is an lvalue even here; returning a value keeps a chain on a
    // temporary from dangling.
    return std::move(*this);
}

CodedReason CodedReason::with(std::string_view name, std::int64_t number) && {
    set(name, Value(number));
    return std::move(*this);
}

CodedReason CodedReason::with(std::string_view name, CodedReason nested) && {
    set(name, Value(std::make_shared<const CodedReason>(std::move(nested))));
    return std::move(*this);
}

void write_coded_reason(const CodedReason& reason, std::string& out) {
    out += R"({"code":)";
    base::json::append_string(out, reason.code);
    out += R"(,"args":{)";
    bool first = true;
    for (const auto& arg : reason.args) {
        if (!first) out += ',';
        first = false;
        base::json::append_string(out, arg.name);
        out += ':';
        if (const auto* text = std::get_if<std::string>(&arg.value)) base::json::append_string(out, *text);
        else if (const auto* number = std::get_if<std::int64_t>(&arg.value)) base::json::append_signed(out, *number);
        else write_coded_reason(*std::get<std::shared_ptr<const CodedReason>>(arg.value), out);
    }
    out += "}}";
}

std::string coded_reason_text(const CodedReason& reason) {
    std::string out;
    write_coded_reason(reason, out);
    return out;
}

}  // namespace orvane::ipc
