/*
 * Edits Orvane's own server entry inside TOML text that stays in memory; reading and writing the
 * file is left to the caller. The editing functions walk the raw lines, use header_key and is_ours
 * to tell which tables belong to the entry, and copy the other lines through unchanged. toml++
 * never produces the output: it only reads values and judges the text. The three functions that
 * return new text parse their result again before handing it over, so a form the line walk can't
 * handle ends in a refusal instead of a damaged file.
 */
#include "setup/toml_server.hpp"

// Has to stand before the toml++ include. With it, toml::parse returns a result that is tested
// with `!`, which every caller below relies on, instead of throwing.
#define TOML_EXCEPTIONS 0
#include <toml++/toml.h>

#include <algorithm>
#include <optional>
#include <span>
#include <sstream>
#include <utility>

namespace orvane::bridge::setup {

namespace {

constexpr std::string_view kServer = "orvane-todo";

// Trims blanks at both ends; a first line that is empty or only blanks gives an empty string.
std::string first_line(std::string_view message) {
    auto line = message.substr(0, message.find('\n'));
    if (line.ends_with('\r')) line.remove_suffix(1);
    const auto from = line.find_first_not_of(" \t");
    if (from == std::string_view::npos) return {};
    line = line.substr(from, line.find_last_not_of(" \t") - from + 1);
    std::string out(line);
    // At most 120 characters, not bytes.
    std::size_t chars = 0;
    // A UTF-8 continuation byte has the form 10xxxxxx, so only the other bytes start a character.
    // The cut falls just before the 121st starting byte, which never splits a character.
    for (std::size_t i = 0; i < out.size(); ++i)
        if ((static_cast<unsigned char>(out[i]) & 0xC0) != 0x80 && ++chars > 120) {
            out.resize(i);
            break;
        }
    return out;
}

std::string toml_string(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b < 0x20 || b == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", b);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// An empty key has to be quoted too, since TOML has no empty bare key.
std::string toml_key(std::string_view k) {
    const bool bare = !k.empty() && k.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") ==
                                        std::string_view::npos;
    return bare ? std::string(k) : toml_string(k);
}

// The header's dotted key with quotes and blanks taken out, or none for a
// line that isn't a table header.
std::optional<std::string> header_key(std::string_view line) {
    const auto from = line.find_first_not_of(" \t");
    if (from == std::string_view::npos || line[from] != '[') return std::nullopt;
    line.remove_prefix(from);
    const bool array = line.starts_with("[[");
    std::string key;
    bool quoted = false;
    for (std::size_t i = array ? 2 : 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"' || c == '\'') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && c == ']') return array ? "[[" + key : key;
        if (!quoted && (c == ' ' || c == '\t')) continue;
        key += c;
    }
    return std::nullopt;
}

bool is_ours(const std::string& key) {
    const std::string base = "mcp_servers." + std::string(kServer);
    return key == base || key.starts_with(base + ".");
}

// Headers count as content as well, which lets our_tables_from move past the header of our env
// table.
bool is_content(std::string_view line) {
    const auto from = line.find_first_not_of(" \t\r\n");
    return from != std::string_view::npos && line[from] != '#';
}

// The lines with their own line ends, as they stand.
std::vector<std::string_view> lines_of(std::string_view text) {
    // The views point into `text`, which must outlive them. Joined together they give back the
    // same bytes, including a last line without a line end.
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        const auto end = text.find('\n', at);
        const auto stop = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(at, stop - at));
        at = stop;
    }
    return lines;
}

// Our tables from line `i` run to their last key line before the next header
// of another table; the comments and blank lines after it are the user's.
// Where they end, and their last key line.
std::pair<std::size_t, std::size_t> our_tables_from(std::span<const std::string_view> lines, std::size_t i) {
    // Line `i` must be one of our headers. With our header at 0, command at 1, a blank at 2, a
    // comment at 3 and [other] at 4, the result is {4, 1}: the caller drops 0 and 1, copies 2 and
    // 3, and goes on at 4.
    std::size_t end = i + 1, last = i;
    while (end < lines.size()) {
        if (const auto next = header_key(lines[end]); next && !is_ours(*next)) break;
        if (is_content(lines[end])) last = end;
        ++end;
    }
    return {end, last};
}

}  // namespace

std::expected<TomlEdit, std::string> upsert_toml_server(std::string_view text, const LaunchSpec& spec) {
    auto parsed = toml::parse(text);
    if (!parsed) return std::unexpected("not valid TOML (" + first_line(parsed.error().description()) + ")");
    const toml::table& root = parsed.table();
    bool replaced = false;
    // A file without mcp_servers is fine, because the header of the new block creates the parent
    // table by itself. An inline table is closed once written, and TOML lets no later header add
    // to it.
    if (const auto* servers = root.get("mcp_servers")) {
        const auto* table = servers->as_table();
        if (!table || table->is_inline()) return std::unexpected("its mcp_servers isn't a table");
        replaced = table->contains(kServer);
    }

    const auto lines = lines_of(text);
    // One CRLF anywhere makes the whole new block use CRLF; the lines already there keep their own
    // ends.
    const bool crlf = text.find("\r\n") != std::string_view::npos;
    const std::string nl = crlf ? "\r\n" : "\n";

    std::string block = "[mcp_servers." + std::string(kServer) + "]" + nl;
    block += "command = " + toml_string(spec.command) + nl;
    block += "args = [";
    for (std::size_t i = 0; i < spec.args.size(); ++i) block += (i ? ", " : "") + toml_string(spec.args[i]);
    block += "]" + nl;
    // The env table comes last because keys after a header belong to that header's table: command
    // and args written below it would become environment variables.
    if (!spec.env.empty()) {
        block += nl + "[mcp_servers." + std::string(kServer) + ".env]" + nl;
        for (const auto& [k, v] : spec.env) block += toml_key(k) + " = " + toml_string(v) + nl;
    }

    std::string out;
    std::optional<std::size_t> placed;
    for (std::size_t i = 0; i < lines.size();) {
        const auto key = header_key(lines[i]);
        if (!key || !is_ours(*key)) {
            out += lines[i++];
            continue;
        }
        const auto [end, last] = our_tables_from(lines, i);
        // Our tables may be split up by other tables. The block takes the place of the first
        // group, and later groups are dropped without a second block, which would define the table
        // twice.
        if (!placed) {
            placed = out.size();
            out += block;
        }
        for (std::size_t k = last + 1; k < end; ++k) out += lines[k];
        i = end;
    }
    // With no table of ours found, the block goes at the end after one blank line: "a = 1" becomes
    // "a = 1", an empty line, then the header. Empty text gets no blank line in front.
    if (!placed) {
        if (!out.empty() && !out.ends_with('\n')) out += nl;
        if (!out.empty() && !out.ends_with(nl + nl) && out != nl) out += nl;
        out += block;
    }

    // What a TOML reader now finds must be exactly our entry; an entry
    // written in a form this editor doesn't rewrite is left to the user.
    auto check = toml::parse(out);
    // `entry` is null when the result doesn't parse. That happens when the old entry was an inline
    // value under [mcp_servers]: the walk finds no header for it, appends the block, and the name
    // is then defined twice.
    const auto* entry = check ? check.table().at_path("mcp_servers.orvane-todo").as_table() : nullptr;
    const auto* command = entry ? entry->get_as<std::string>("command") : nullptr;
    if (!command || command->get() != spec.command)
        return std::unexpected("its orvane-todo entry is written in a form Orvane doesn't change");
    return TomlEdit{std::move(out), replaced};
}

std::vector<std::string> toml_server_args(std::string_view text) {
    std::vector<std::string> out;
    auto parsed = toml::parse(text);
    const auto* entry = parsed ? parsed.table().at_path("mcp_servers.orvane-todo").as_table() : nullptr;
    const auto* args = entry ? entry->get_as<toml::array>("args") : nullptr;
    if (args)
        for (const auto& a : *args)
            if (const auto* s = a.as_string()) out.push_back(s->get());
    return out;
}

// The input isn't parsed first. None therefore means either that no table of ours was seen or that
// the text left over failed the check at the end.
std::optional<std::string> remove_toml_server(std::string_view text) {
    const auto lines = lines_of(text);
    std::string out;
    bool found = false;
    for (std::size_t i = 0; i < lines.size();) {
        const auto key = header_key(lines[i]);
        if (!key || !is_ours(*key)) {
            out += lines[i++];
            continue;
        }
        found = true;
        const auto [end, last] = our_tables_from(lines, i);
        for (std::size_t k = last + 1; k < end; ++k) out += lines[k];
        i = end;
        // The blank line Orvane put before a block it added at the end goes with it.
        if (end == lines.size())
            for (const std::string_view nl : {"\r\n", "\n"})
                while (out.ends_with(std::string(nl) + std::string(nl))) out.resize(out.size() - nl.size());
    }
    if (!found) return std::nullopt;
    // An entry in a form this editor doesn't take out is left to the user.
    auto check = toml::parse(out);
    // Any node still at that path counts, whatever its type.
    if (!check || check.table().at_path("mcp_servers.orvane-todo")) return std::nullopt;
    return out;
}

bool command_file_matches(std::string_view command, std::span<const std::string_view> old_names) {
    // A command that ends in a separator has an empty name.
    const auto cut = command.find_last_of("/\\");
    const auto name = cut == std::string_view::npos ? command : command.substr(cut + 1);
    auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            auto low = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
            if (low(a[i]) != low(b[i])) return false;
        }
        return true;
    };
    return std::ranges::any_of(old_names, [&](std::string_view old) { return same(name, old); });
}

std::expected<std::optional<std::string>, std::string> repoint_toml_server_command(
    std::string_view text, std::span<const std::string_view> old_names, std::string_view program) {
    auto parsed = toml::parse(text);
    if (!parsed) return std::unexpected("not valid TOML (" + first_line(parsed.error().description()) + ")");
    const auto* entry = parsed.table().at_path("mcp_servers.orvane-todo").as_table();
    const auto* command = entry ? entry->get_as<std::string>("command") : nullptr;
    // A missing entry, or a command that names some other file, is no error: the result holds an
    // empty optional and the caller has nothing to write.
    if (!command || !command_file_matches(command->get(), old_names)) return std::optional<std::string>{};

    const std::string base = "mcp_servers." + std::string(kServer);
    std::string out;
    bool inside = false, done = false;
    for (std::size_t at = 0; at < text.size();) {
        const auto end = text.find('\n', at);
        const auto stop = end == std::string_view::npos ? text.size() : end + 1;
        std::string_view line = text.substr(at, stop - at);
        at = stop;
        // Only the main table counts. Its env subtable switches `inside` off again, so a variable
        // named command is left alone.
        if (const auto key = header_key(line)) inside = *key == base;
        const auto from = line.find_first_not_of(" \t");
        const auto eq = line.find('=');
        // Position 7 is just past the letters of "command", and only blanks may stand between
        // there and the equals sign. "commands =" fails on its s; "cmd =" is too short for that
        // test and is turned away by starts_with.
        if (!inside || done || from == std::string_view::npos || eq == std::string_view::npos ||
            line.substr(from, eq - from).find_first_not_of(" \t", 7) != std::string_view::npos ||
            !line.substr(from).starts_with("command")) {
            out += line;
            continue;
        }
        // Only the string token moves: the blanks and any comment stay.
        const auto open = line.find_first_not_of(" \t", eq + 1);
        if (open == std::string_view::npos || (line[open] != '"' && line[open] != '\'')) {
            out += line;
            continue;
        }
        // In a double-quoted string a backslash takes the next character with it, so the inner
        // quote of "a\"b" doesn't end it. In a single-quoted string a backslash is an ordinary
        // character.
        std::size_t close = open + 1;
        while (close < line.size() && line[close] != line[open]) close += line[open] == '"' && line[close] == '\\' ? 2 : 1;
        if (close >= line.size()) {
            out += line;
            continue;
        }
        // So command = 'old' # mine becomes command = "new" # mine, in double quotes whichever
        // kind stood there.
        out += line.substr(0, open);
        out += toml_string(program);
        out += line.substr(close + 1);
        done = true;
    }
    // If the walk found no line it could change, the text still holds the old command and this
    // comparison turns that into an error.
    auto check = toml::parse(out);
    const auto* moved = check ? check.table().at_path("mcp_servers.orvane-todo").as_table() : nullptr;
    const auto* now = moved ? moved->get_as<std::string>("command") : nullptr;
    if (!now || now->get() != program)
        return std::unexpected("its orvane-todo entry is written in a form Orvane doesn't change");
    return std::optional<std::string>(std::move(out));
}

}  // namespace orvane::bridge::setup
