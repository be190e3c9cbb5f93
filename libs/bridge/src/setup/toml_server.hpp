// Orvane's server table in a TOML settings file (Codex CLI's and Grok
// Build's config.toml): the file is checked by a real TOML parser, then only
// the [mcp_servers.orvane-todo] block is replaced or appended, so every
// other byte (comments, spacing, line ends, other servers) stays.
#pragma once

#include <optional>
#include <span>

#include <expected>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::bridge::setup {

struct LaunchSpec {
    std::string command;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;  // by key
};

struct TomlEdit {
    std::string text;
    bool replaced = false;  // an orvane-todo entry was there
};

// "not valid TOML (<the parser's first line>)" or "its mcp_servers isn't a
// table" when the file can't take the entry; nothing is to be written then.
std::expected<TomlEdit, std::string> upsert_toml_server(std::string_view text, const LaunchSpec& spec);

// The orvane-todo entry's args; none without an entry or valid TOML.
std::vector<std::string> toml_server_args(std::string_view text);

// The text without Orvane's tables (comments and blank lines after them
// stay, as every other byte does); none when it held none.
std::optional<std::string> remove_toml_server(std::string_view text);

// Whether a command's file name (after its last slash or backslash) is one of the old
// names, in any ASCII letter case.
bool command_file_matches(std::string_view command, std::span<const std::string_view> old_names);

// The orvane-todo entry's command string alone made `program` when it names
// an old file: the new text, none when nothing changes, or why not.
std::expected<std::optional<std::string>, std::string> repoint_toml_server_command(
    std::string_view text, std::span<const std::string_view> old_names, std::string_view program);

}  // namespace orvane::bridge::setup
