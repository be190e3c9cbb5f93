/*
 * Answers page requests from the resources compiled into the program. serve_asset turns the
 * address into a path, tries several keys against an AssetSource, and returns the bytes with their
 * content type and, for HTML, the security policy. EmbeddedAssets is the source that reads the
 * GLib resource bundle.
 */
#include "orvane/shell/windows/asset_store.hpp"

#include <gio/gio.h>

#include <algorithm>

#include "orvane/base/unicode.hpp"
#include "orvane/shell/windows/app_config.hpp"

namespace orvane::shell {
namespace {

// Has no slash at the end because the keys appended to it begin with one.
constexpr std::string_view kResourceRoot = "/com/orvane/todo/web";

}  // namespace
}  // namespace orvane::shell

// Made by glib-compile-resources from the page folder.
extern "C" GResource* orvane_web_get_resource(void);
extern "C" void orvane_web_register_resource(void);

namespace orvane::shell {
namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An incomplete or malformed escape is copied as it stands: "%2F" becomes "/", while "%zz" and a
// final "%4" stay unchanged. UTF-8 is repaired only once everything is decoded, since one
// character can span several escapes, as in "%C3%A9".
std::string percent_decode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            int hi = hex_value(s[i + 1]), lo = hex_value(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return base::to_valid_utf8(out);
}

}  // namespace

std::optional<std::string> EmbeddedAssets::get(std::string_view key) const {
    // The static initialiser registers the bundle once, on the first lookup, however many
    // EmbeddedAssets objects exist.
    static const bool registered = (orvane_web_register_resource(), true);
    (void)registered;
    std::string path = std::string(kResourceRoot) + std::string(key);
    GBytes* bytes = g_resource_lookup_data(orvane_web_get_resource(), path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
    if (!bytes) return std::nullopt;
    gsize size = 0;
    auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    // The bytes are copied before the reference is released. GLib may return a null pointer for
    // empty data, hence the fallback.
    std::string out(data ? data : "", size);
    g_bytes_unref(bytes);
    return out;
}

std::string request_path(std::string_view uri) {
    if (uri.starts_with(kAppOrigin)) uri.remove_prefix(kAppOrigin.size());
    // The query and fragment are cut off before decoding, so an escaped "%3F" remains part of the
    // path: "a%3Fb?x" gives "a?b". Backslashes are replaced after decoding, so that "%5C" becomes
    // a slash too.
    uri = uri.substr(0, uri.find_first_of("?#"));
    if (uri.ends_with('/')) uri.remove_suffix(1);
    std::string path = percent_decode(uri);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Matches the end of the key with case kept, so "A.PNG" falls through to the generic binary type.
std::string_view content_type_for(std::string_view key) {
    struct Type {
        std::string_view ext, type;
    };
    static constexpr Type kTypes[] = {
        {".html", "text/html"},      {".js", "text/javascript"}, {".css", "text/css"},
        {".json", "application/json"}, {".svg", "image/svg+xml"}, {".ftl", "text/plain"},
        {".woff2", "font/woff2"},    {".jpg", "image/jpeg"},     {".webp", "image/webp"},
        {".png", "image/png"},
    };
    for (const auto& t : kTypes)
        if (key.ends_with(t.ext)) return t.type;
    return "application/octet-stream";
}

std::optional<ServedAsset> serve_asset(const AssetSource& assets, std::string_view uri,
                                       std::span<const std::string_view> script_hashes,
                                       const base::Logger& log) {
    std::string path = request_path(uri);
    if (path.empty()) path = "index.html";
    else if (path.front() == '/') path.erase(0, 1);
    const std::string key = "/" + path;
    // For "settings" the order is /settings, /settings.html, /settings/index.html and finally
    // /index.html. An unknown path thus gets the main page, and the result is empty only if that
    // is absent as well.
    const std::string candidates[] = {key, key + ".html", key + "/index.html", "/index.html"};
    for (std::size_t i = 0; i < std::size(candidates); ++i) {
        if (auto bytes = assets.get(candidates[i])) {
            ServedAsset out{candidates[i], std::move(*bytes), std::string(content_type_for(candidates[i])), {}};
            // Decided by the key that was found, not the one requested, so a path that fell back
            // to index.html also carries the policy.
            if (out.key.ends_with(".html")) out.security_policy = page_security_policy(script_hashes);
            return out;
        }
        if (i + 1 < std::size(candidates))
            log.debug("asset not found", {{"path", candidates[i]}, {"next", candidates[i + 1]}});
    }
    return std::nullopt;
}

}  // namespace orvane::shell
