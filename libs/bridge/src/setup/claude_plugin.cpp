/*
 * Builds the link to the Claude desktop app's plug-in page and hands it to the opener. Only the
 * query values are percent-encoded; the host goes in as it is, so open_claude_plugin checks it
 * before the link leaves this code. Each failure gives the same code, whatever its cause.
 */
#include "setup/claude_plugin.hpp"

namespace orvane::bridge::setup {

std::string percent_encode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a negative char would index outside the hex table. "é" is two bytes and
    // becomes %C3%A9.
    for (unsigned char c : text) {
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (kept) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string claude_plugin_link(std::string_view host, std::string_view marketplace) {
    return "claude://" + std::string(host) + "/customize/plugins/new?marketplace=" + percent_encode(marketplace) +
           "&plugin=" + percent_encode("orvane-todo");
}

ipc::Outcome<void> open_claude_plugin(platform::BrowserOpener* opener, std::string_view host,
                                      std::string_view marketplace) {
    const auto not_opened = [] { return std::unexpected(ipc::Failure::coded("CLAUDE_NOT_OPENED")); };
    const auto link = claude_plugin_link(host, marketplace);
    // A host setting that would aim the link anywhere but the app's own page
    // is never handed on.
    const std::string own = "claude://" + std::string(host) + "/";
    // Each of these characters would change where the host ends: in "a/b" the path starts early,
    // and in "a@b" the host is b.
    if (host.empty() || host.find_first_of("/?#@:") != std::string_view::npos || !link.starts_with(own))
        return not_opened();
    // Having no opener is allowed and answered like a failed one.
    if (!opener) return not_opened();
    if (!std::holds_alternative<platform::BrowserOpened>(opener->open(link))) return not_opened();
    return {};
}

}  // namespace orvane::bridge::setup
