/*
 * Builds a coded error with named arguments and writes it as JSON of the form
 * {"code":…,"args":{…}}. The with_ methods chain on a temporary, and the writers below turn the
 * result into text.
 */
#include "orvane/ipc/invoke_error.hpp"

#include "orvane/base/json/writer.hpp"

namespace orvane::ipc {

namespace json = base::json;

// Works on an rvalue and hands the same error on by move, so calls chain without copying the
// arguments. A name set twice keeps its last value.
InvokeError InvokeError::with_arg(std::string_view name, std::string_view value) && {
    args.insert_or_assign(std::string(name), Arg(std::string(value)));
    return std::move(*this);
}

InvokeError InvokeError::with_count(std::string_view name, std::uint64_t value) && {
    args.insert_or_assign(std::string(name), Arg(value));
    return std::move(*this);
}

InvokeError InvokeError::with_os_arg() && { return std::move(*this).with_arg("os", os_name); }

void write_invoke_error(const InvokeError& error, std::string& out) {
    json::Writer w(out);
    w.begin_object().member("code", error.code).key("args").begin_object();
    for (const auto& [name, value] : error.args) {
        w.key(name);
        // Text arguments become JSON strings and counts become JSON numbers, so a reader can tell
        // 5 from "5".
        if (const auto* text = std::get_if<std::string>(&value)) w.string(*text);
        else w.integer(std::get<std::uint64_t>(value));
    }
    w.end_object().end_object();
}

ErrorText invoke_error_into_string(InvokeError&& error) {
    ErrorText out;
    write_invoke_error(error, out);
    // The arguments are cleared only after they have been written; the caller's error is left with
    // its code and no arguments.
    error.args.clear();
    return out;
}

ErrorText invoke_error_text(std::string_view code) { return invoke_error_into_string(InvokeError(code)); }

}  // namespace orvane::ipc
