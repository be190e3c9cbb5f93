// The one failure of every import reader: whichever variant, nothing was
// imported. It has an English line (for agents), a stable code and named
// arguments (for the page's localised message). Plain value; any thread.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "orvane/base/json/error.hpp"
#include "orvane/ipc/invoke_error.hpp"

namespace orvane::archive {

struct ImportError {
    // The I/O error met while reading the import data, as its own text.
    struct Io {
        std::string error;
        friend bool operator==(const Io&, const Io&) = default;
    };
    // A CSV row the reader cannot make sense of.
    struct Csv {
        std::string error;
        friend bool operator==(const Csv&, const Csv&) = default;
    };
    // Text that should be JSON is not, or does not fit the records; an error
    // found in an already parsed value has no position.
    struct Json {
        base::json::JsonError error;
        friend bool operator==(const Json&, const Json&) = default;
    };
    struct InvalidFormat {
        std::string format;  // fixed English name of the format expected
        std::string detail;
        friend bool operator==(const InvalidFormat&, const InvalidFormat&) = default;
    };
    struct MissingTitleColumn {
        std::vector<std::string> headers;  // the CSV headers found
        friend bool operator==(const MissingTitleColumn&, const MissingTitleColumn&) = default;
    };
    struct DateParse {
        std::string value;  // as the file writes it
        std::string detail;
        friend bool operator==(const DateParse&, const DateParse&) = default;
    };
    struct Generic {
        std::string detail;
        friend bool operator==(const Generic&, const Generic&) = default;
    };

    // The order is that of the code table.
    std::variant<Io, Csv, Json, InvalidFormat, MissingTitleColumn, DateParse, Generic> value;

    static ImportError csv(std::string error) { return {Csv{std::move(error)}}; }
    static ImportError json(base::json::JsonError error) { return {Json{std::move(error)}}; }
    static ImportError invalid_format(std::string format, std::string detail) {
        return {InvalidFormat{std::move(format), std::move(detail)}};
    }
    static ImportError missing_title_column(std::vector<std::string> headers) {
        return {MissingTitleColumn{std::move(headers)}};
    }
    static ImportError generic(std::string detail) { return {Generic{std::move(detail)}}; }

    friend bool operator==(const ImportError&, const ImportError&) = default;
};

// The format names and details the archive reader refuses with.
inline constexpr std::string_view archive_format_name = "Orvane LosslessArchive JSON";
inline constexpr std::string_view archive_not_object_detail = "Expected JSON object at root of LosslessArchive";
inline constexpr std::string_view archive_missing_keys_detail = "Missing 'schema_version' and 'tasks' fields";

// The English one-line text.
std::string fmt_import_error(const ImportError& error);

// IMPORT_FILE_UNREADABLE, IMPORT_CSV_UNREADABLE, IMPORT_JSON_UNREADABLE,
// IMPORT_WRONG_FORMAT, IMPORT_NO_TITLE_COLUMN, IMPORT_BAD_DATE, IMPORT_FAILED.
std::string_view import_error_code(const ImportError& error);

// The named message arguments in the variant's own order.
std::vector<std::pair<std::string_view, std::string>> import_error_args(const ImportError& error);

// The code with its arguments as the page receives them.
ipc::InvokeError import_invoke_error(const ImportError& error);

}  // namespace orvane::archive
