// A reason carried by a status record (the vault status's `reason_code`):
// the shape of an invoke error whose arguments may be texts, signed integers
// or nested reasons. Plain value; any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvane::ipc {

struct CodedReason {
    using Value = std::variant<std::string, std::int64_t, std::shared_ptr<const CodedReason>>;
    struct Arg {
        std::string_view name;  // a constant of the program
        Value value;
    };

    std::string_view code;  // a constant of the program
    std::vector<Arg> args;  // kept in ascending name order, names unique

    explicit CodedReason(std::string_view code_constant) : code(code_constant) {}

    // Builder forms; a name that is there already gets the new value.
    CodedReason with(std::string_view name, std::string text) &&;
    CodedReason with(std::string_view name, std::int64_t number) &&;
    CodedReason with(std::string_view name, CodedReason nested) &&;

    CodedReason& set(std::string_view name, Value value);
};

// {"code":"X","args":{"name":value,...}}, no blanks; nested reasons the same way.
void write_coded_reason(const CodedReason& reason, std::string& out);
std::string coded_reason_text(const CodedReason& reason);

}  // namespace orvane::ipc
