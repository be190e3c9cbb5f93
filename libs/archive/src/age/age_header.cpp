/*
 * Reads the text header at the front of an age file. parse_header walks the lines with an offset
 * that next_line moves forward, collecting stanzas until the closing line gives the MAC. Input
 * that ends early is reported as Failure::Read and broken syntax as MalformedHeader, so a caller
 * can tell a cut file from a bad one. The MAC is only decoded here; checking it takes the file
 * key.
 */
#include "orvane/archive/age.hpp"

#include "age/age_text.hpp"

namespace orvane::archive::age {

namespace {

constexpr std::size_t kColumns = 64;

Error malformed(std::string detail) { return {Failure::MalformedHeader, std::move(detail)}; }

// One line without its line feed, or nullopt when the bytes end first.
std::optional<std::string_view> next_line(ByteView file, std::size_t& at) {
    // The offset moves only when a line is found; a failed call leaves it where it was. The line
    // is a view into file.
    for (std::size_t i = at; i < file.size(); ++i) {
        if (file[i] == '\n') {
            std::string_view line(reinterpret_cast<const char*>(file.data()) + at, i - at);
            at = i + 1;
            return line;
        }
    }
    return std::nullopt;
}

// Printable ASCII without the blank. Bytes from 127 up fail whether char is signed or not.
bool valid_arg(std::string_view arg) {
    if (arg.empty()) return false;
    for (char c : arg)
        if (c < 33 || c > 126) return false;
    return true;
}

}  // namespace

base::Result<Header, Error> parse_header(ByteView file) {
    const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    if (!text.starts_with(kPrefix)) return std::unexpected(Error{Failure::UnknownFormat, "not an age file"});
    std::size_t at = 0;
    auto version = next_line(file, at);
    if (!version) return std::unexpected(Error{Failure::Read, "Incomplete header"});
    if (std::string_view(*version) != kVersionLine.substr(0, kVersionLine.size() - 1))
        return std::unexpected(Error{Failure::UnknownFormat, "unknown version"});

    Header header;
    auto incomplete = [] { return std::unexpected(Error{Failure::Read, "Incomplete header"}); };
    for (;;) {
        const std::size_t line_start = at;
        auto line = next_line(file, at);
        if (!line) return incomplete();
        if (line->starts_with("---")) {
            if (!line->starts_with("--- ")) return std::unexpected(malformed("malformed closing line"));
            auto mac = detail::unbase64_raw(line->substr(4));
            if (!mac || mac->size() != header.mac.size()) return std::unexpected(malformed("malformed MAC"));
            std::copy(mac->begin(), mac->end(), header.mac.begin());
            // The start of the line plus three dashes is the end of the range the MAC covers;
            // header.bytes is where the payload begins.
            header.mac_input_bytes = line_start + 3;
            header.bytes = at;
            break;
        }
        if (!line->starts_with("-> ")) return std::unexpected(malformed("malformed stanza opening line"));
        Stanza stanza;
        std::string_view rest = line->substr(3);
        for (;;) {
            // "X25519 abc" gives two arguments. A doubled or trailing blank yields an empty one,
            // which valid_arg refuses.
            std::size_t space = rest.find(' ');
            std::string_view arg = rest.substr(0, space);
            if (!valid_arg(arg)) return std::unexpected(malformed("malformed stanza argument"));
            stanza.args.emplace_back(arg);
            if (space == std::string_view::npos) break;
            rest = rest.substr(space + 1);
        }
        std::string body;
        for (;;) {
            auto body_line = next_line(file, at);
            if (!body_line) return incomplete();
            if (body_line->size() > kColumns) return std::unexpected(malformed("stanza body line too long"));
            body += *body_line;
            // Only a line shorter than 64 ends the body, so a body of exactly 64 characters needs
            // an empty line after it.
            if (body_line->size() < kColumns) break;
        }
        auto decoded = detail::unbase64_raw(body);
        if (!decoded) return std::unexpected(malformed("malformed stanza body"));
        stanza.body = std::move(*decoded);
        header.stanzas.push_back(std::move(stanza));
    }
    if (header.stanzas.empty()) return std::unexpected(malformed("no recipient stanza"));
    bool has_scrypt = false;
    for (const Stanza& s : header.stanzas) has_scrypt |= s.tag() == "scrypt";
    if (has_scrypt && header.stanzas.size() != 1)
        return std::unexpected(malformed("an scrypt stanza must be the only one"));
    return header;
}

// The size test comes first so that front() is not called on an empty list.
bool is_passphrase_header(const Header& header) {
    return header.stanzas.size() == 1 && header.stanzas.front().tag() == "scrypt";
}

}  // namespace orvane::archive::age
