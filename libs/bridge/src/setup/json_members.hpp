// A JSON settings object as its top-level members in file order, each value
// kept as the raw text it has in the file, so that writing the object back
// leaves every member Orvane doesn't own exactly as the user wrote it.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::bridge::setup {

struct JsonMember {
    std::string key;
    std::string text;  // the value as JSON text
    bool raw = true;   // as it stands in the file; else Orvane's, indented when written
};

// One JSON object; "not plain JSON (line L, column C)" otherwise.
std::expected<std::vector<JsonMember>, std::string> read_json_members(std::string_view text);

// The run of blanks that starts the object's first member line; two spaces
// when the file gives none.
std::string detect_json_indent(std::string_view text);

std::string write_json_members(const std::vector<JsonMember>& members, std::string_view unit, unsigned depth);

}  // namespace orvane::bridge::setup
