/*
 * Builds import errors of the different kinds and checks the four forms in which each is reported:
 * a readable message, a stable code, a list of named arguments, and the JSON string made by way of
 * import_invoke_error. One table row holds an error with its four expected forms, and a single
 * loop compares them. A second test shows that the code for a wrong format does not depend on
 * which format was expected.
 */
#include "orvane/archive/import_error.hpp"

#include <gtest/gtest.h>

namespace orvane::archive {
namespace {

using base::json::JsonError;
using Args = std::vector<std::pair<std::string_view, std::string>>;

// One error and its expected forms. The name goes into the failure trace, since the loop checks
// rows of one table.
struct Case {
    const char* name;
    ImportError error;
    std::string text;
    std::string_view code;
    // A vector of pairs, so the order counts in the comparison: a bad date must give value before
    // detail. In the JSON of invoke the same two keys stand in byte order, detail before value.
    Args args;
    std::string invoke;  // what the page receives
};

TEST(ImportError, EveryVariantHasItsTextCodeAndArguments) {
    const Case cases[] = {
        {"io", ImportError{ImportError::Io{"permission denied"}}, "I/O error reading import data: permission denied",
         "IMPORT_FILE_UNREADABLE", {{"detail", "permission denied"}},
         R"({"code":"IMPORT_FILE_UNREADABLE","args":{"detail":"permission denied"}})"},
        {"csv", ImportError::csv("found record with 3 fields"), "CSV parsing error: found record with 3 fields",
         "IMPORT_CSV_UNREADABLE", {{"detail", "found record with 3 fields"}},
         R"({"code":"IMPORT_CSV_UNREADABLE","args":{"detail":"found record with 3 fields"}})"},
        {"json in text", ImportError::json(JsonError::syntax("expected `:`", 3, 14)),
         "JSON deserialization error: expected `:` at line 3 column 14", "IMPORT_JSON_UNREADABLE",
         {{"detail", "expected `:` at line 3 column 14"}},
         R"({"code":"IMPORT_JSON_UNREADABLE","args":{"detail":"expected `:` at line 3 column 14"}})"},
        {"json in a parsed value", ImportError::json(JsonError::missing_field("title")),
         "JSON deserialization error: missing field `title`", "IMPORT_JSON_UNREADABLE",
         {{"detail", "missing field `title`"}},
         R"({"code":"IMPORT_JSON_UNREADABLE","args":{"detail":"missing field `title`"}})"},
        {"archive without its keys",
         ImportError::invalid_format(std::string(archive_format_name), std::string(archive_missing_keys_detail)),
         "Invalid import format for Orvane LosslessArchive JSON: Missing 'schema_version' and 'tasks' fields",
         "IMPORT_WRONG_FORMAT",
         {{"format", "Orvane LosslessArchive JSON"}, {"detail", "Missing 'schema_version' and 'tasks' fields"}},
         R"({"code":"IMPORT_WRONG_FORMAT","args":{"detail":"Missing 'schema_version' and 'tasks' fields","format":"Orvane LosslessArchive JSON"}})"},
        {"two headers", ImportError::missing_title_column({"Name", "Due"}),
         "Missing required column in CSV: expected at least a Title or Content column. Found headers: "
         "[\"Name\", \"Due\"]",
         "IMPORT_NO_TITLE_COLUMN", {{"headers", "Name, Due"}},
         R"({"code":"IMPORT_NO_TITLE_COLUMN","args":{"headers":"Name, Due"}})"},
        {"no headers", ImportError::missing_title_column({}),
         "Missing required column in CSV: expected at least a Title or Content column. Found headers: []",
         "IMPORT_NO_TITLE_COLUMN", {{"headers", ""}},
         R"({"code":"IMPORT_NO_TITLE_COLUMN","args":{"headers":""}})"},
        {"headers with quote, backslash and line feed", ImportError::missing_title_column({"a\"b", "c\\d", "e\nf"}),
         "Missing required column in CSV: expected at least a Title or Content column. Found headers: "
         R"(["a\"b", "c\\d", "e\nf"])",
         "IMPORT_NO_TITLE_COLUMN", {{"headers", "a\"b, c\\d, e\nf"}},
         R"({"code":"IMPORT_NO_TITLE_COLUMN","args":{"headers":"a\"b, c\\d, e\nf"}})"},
        {"date", ImportError{ImportError::DateParse{"31/31/2024", "month out of range"}},
         "Failed to parse date string '31/31/2024': month out of range", "IMPORT_BAD_DATE",
         {{"value", "31/31/2024"}, {"detail", "month out of range"}},
         R"({"code":"IMPORT_BAD_DATE","args":{"detail":"month out of range","value":"31/31/2024"}})"},
        {"generic with a quote", ImportError::generic("no \"tasks\" here"), "Generic import error: no \"tasks\" here",
         "IMPORT_FAILED", {{"detail", "no \"tasks\" here"}},
         R"({"code":"IMPORT_FAILED","args":{"detail":"no \"tasks\" here"}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fmt_import_error(c.error), c.text);
        EXPECT_EQ(import_error_code(c.error), c.code);
        EXPECT_EQ(import_error_args(c.error), c.args);
        // Goes through both steps, error to invoke error and then to string, so a change in the
        // code, the argument names or the JSON escaping shows up here.
        EXPECT_EQ(ipc::invoke_error_into_string(import_invoke_error(c.error)), c.invoke);
    }
}

// The format name reaches the user through the arguments and the message; the code must stay the
// same for all four names.
TEST(ImportError, EveryWrongFormatHasOneCode) {
    for (const auto* format : {"Todoist JSON", "Things 3 JSON", "iCalendar (.ics)", "Orvane LosslessArchive JSON"})
        EXPECT_EQ(import_error_code(ImportError::invalid_format(format, "x")), "IMPORT_WRONG_FORMAT") << format;
}

}  // namespace
}  // namespace orvane::archive
