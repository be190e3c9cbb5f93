/*
 * Presents an ImportError in two ways: as one English sentence, and as a stable code with named
 * arguments for the caller across the ipc boundary. Both work from the variant in `error.value`,
 * by visiting it or by its index. import_invoke_error joins the code and the arguments into one
 * InvokeError.
 */
#include "orvane/archive/import_error.hpp"

#include <array>
#include <cstdio>

namespace orvane::archive {
namespace {

// Merges several lambdas into one visitor. Since std::visit must accept every alternative, a new
// kind of error does not compile until each visitor below handles it.
template <class... Fs>
struct Overload : Fs... {
    using Fs::operator()...;
};

// Indexed by the variant's index(), so the entries must keep the order of its alternatives. The
// lookup is unchecked, and a new alternative needs its code at the matching place.
constexpr std::array<std::string_view, 7> codes = {
    "IMPORT_FILE_UNREADABLE", "IMPORT_CSV_UNREADABLE", "IMPORT_JSON_UNREADABLE", "IMPORT_WRONG_FORMAT",
    "IMPORT_NO_TITLE_COLUMN", "IMPORT_BAD_DATE",       "IMPORT_FAILED",
};

// A header as a quoted literal: quote and backslash escaped, control
// characters as \n, \r, \t, \0 or \u{hex}.
void append_quoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        // As an unsigned value, a UTF-8 byte from 0x80 up does not fall below 0x20, so non-ASCII
        // text passes through unchanged.
        const auto b = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\0': out += "\\0"; break;
            default:
                if (b < 0x20 || b == 0x7f) {
                    char buf[12];
                    std::snprintf(buf, sizeof buf, "\\u{%x}", b);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// Puts the separator between parts only, so an empty list gives an empty string and a single part
// stands alone.
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

}  // namespace

std::string fmt_import_error(const ImportError& error) {
    return std::visit(
        Overload{
            [](const ImportError::Io& e) { return "I/O error reading import data: " + e.error; },
            [](const ImportError::Csv& e) { return "CSV parsing error: " + e.error; },
            [](const ImportError::Json& e) { return "JSON deserialization error: " + e.error.text(); },
            [](const ImportError::InvalidFormat& e) {
                return "Invalid import format for " + e.format + ": " + e.detail;
            },
            [](const ImportError::MissingTitleColumn& e) {
                std::string out =
                    "Missing required column in CSV: expected at least a Title or Content column. Found headers: [";
                // Quoting makes blank headers and stray control characters visible: Name and an
                // empty header print as ["Name", ""].
                for (std::size_t i = 0; i < e.headers.size(); ++i) {
                    if (i > 0) out += ", ";
                    append_quoted(out, e.headers[i]);
                }
                out += ']';
                return out;
            },
            [](const ImportError::DateParse& e) {
                return "Failed to parse date string '" + e.value + "': " + e.detail;
            },
            [](const ImportError::Generic& e) { return "Generic import error: " + e.detail; },
        },
        error.value);
}

std::string_view import_error_code(const ImportError& error) { return codes[error.value.index()]; }

// Gives the bare values without the English wording around them. The names are views of string
// literals, so they outlive the returned vector.
std::vector<std::pair<std::string_view, std::string>> import_error_args(const ImportError& error) {
    using Args = std::vector<std::pair<std::string_view, std::string>>;
    return std::visit(Overload{
                          [](const ImportError::Io& e) { return Args{{"detail", e.error}}; },
                          [](const ImportError::Csv& e) { return Args{{"detail", e.error}}; },
                          [](const ImportError::Json& e) { return Args{{"detail", e.error.text()}}; },
                          [](const ImportError::InvalidFormat& e) {
                              return Args{{"format", e.format}, {"detail", e.detail}};
                          },
                          [](const ImportError::MissingTitleColumn& e) {
                              // Unlike the English sentence, the headers are joined without quotes
                              // or escapes.
                              return Args{{"headers", joined(e.headers, ", ")}};
                          },
                          [](const ImportError::DateParse& e) {
                              return Args{{"value", e.value}, {"detail", e.detail}};
                          },
                          [](const ImportError::Generic& e) { return Args{{"detail", e.detail}}; },
                      },
                      error.value);
}

ipc::InvokeError import_invoke_error(const ImportError& error) {
    ipc::InvokeError out(import_error_code(error));
    // with_arg is called on the moved-out object and its result assigned back, so `out` is whole
    // again before the next argument.
    for (auto& [name, text] : import_error_args(error)) out = std::move(out).with_arg(name, text);
    return out;
}

}  // namespace orvane::archive
