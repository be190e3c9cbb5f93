/*
 * Holds the fixed window declarations and the two rules for page content: the content security
 * policy and the test for which addresses a web view may navigate to. Windows are looked up by
 * label, and the policy text is built from a directive table plus the script hashes the caller
 * passes in.
 */
#include "orvane/shell/windows/app_config.hpp"

#include <array>

namespace orvane::shell {
namespace {

constexpr std::array<WindowDecl, 3> kWindows = {{
    {.label = "main", .url = "index.html", .title = "Orvane - To Do", .size = {1520, 970},
     .min_size = Size{360, 500}},
    {.label = "quick-add", .url = "quick-add.html", .title = "Orvane Quick Capture", .size = {640, 84},
     .min_size = std::nullopt, .resizable = false, .maximizable = false, .minimizable = false,
     .decorations = false, .always_on_top = true, .skip_taskbar = true},
    {.label = "link-request", .url = "link-request.html", .title = "Link a device", .size = {460, 320},
     .min_size = std::nullopt, .resizable = false, .maximizable = false, .visible = true, .always_on_top = true,
     .on_demand = true},
}};

}  // namespace

std::span<const WindowDecl> declared_windows() { return kWindows; }

// The pointer refers to the static table, so it stays valid and must not be freed. An unknown
// label gives null.
const WindowDecl* find_window_decl(std::string_view label) {
    for (const auto& w : kWindows)
        if (w.label == label) return &w;
    return nullptr;
}

// The map is sorted by name, which fixes the order of the directives in the policy text.
const std::map<std::string, std::string>& csp_directives() {
    // IPC goes through the web view's message handlers, not through an
    // origin, so connect-src names no IPC address.
    static const std::map<std::string, std::string> directives = {
        {"base-uri", "'none'"},
        {"connect-src", "'self' ipc:"},
        {"default-src", "'self'"},
        {"font-src", "'self' data:"},
        {"form-action", "'none'"},
        {"img-src", "'self' data: blob:"},
        {"object-src", "'none'"},
        {"script-src", "'self'"},
        {"style-src", "'self' 'unsafe-inline'"},
    };
    return directives;
}

// Joins the directives with "; " and adds the hashes to script-src alone. They are written
// verbatim, so each must arrive in its single quotes: 'sha256-x' gives "script-src 'self'
// 'sha256-x'".
std::string page_security_policy(std::span<const std::string_view> script_hashes) {
    std::string out;
    for (const auto& [name, sources] : csp_directives()) {
        if (!out.empty()) out += "; ";
        out += name;
        out += ' ';
        out += sources;
        if (name == "script-src")
            for (auto h : script_hashes) {
                out += ' ';
                out += h;
            }
    }
    return out;
}

bool navigation_allowed(std::string_view url) {
    if (url == "about:blank") return true;
    std::string prefix = std::string(kAssetScheme) + "://";
    if (!url.starts_with(prefix)) return false;
    std::string_view rest = url.substr(prefix.size());
    // The authority ends at the first slash, question mark or hash, or at the end of the address.
    // It is compared whole, so a longer host that merely begins with kAssetHost is refused, and so
    // is the same host with a port added.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    return authority == kAssetHost;
}

}  // namespace orvane::shell
