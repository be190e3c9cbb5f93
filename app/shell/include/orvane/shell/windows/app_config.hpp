// The program's fixed configuration: who it is, the two windows it declares
// and the security policy every page is served with. Constants; any thread.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvane::shell {

inline constexpr std::string_view kProductName = "Orvane Todo";
inline constexpr std::string_view kExecutableName = "orvane-todo";
inline constexpr std::string_view kAppId = "com.orvane.todo";
inline constexpr std::string_view kVersion = "0.9.15";
inline constexpr std::string_view kPackageName = "orvane-app";

// Pages come from this origin and from nowhere else.
inline constexpr std::string_view kAssetScheme = "orvane";
inline constexpr std::string_view kAssetHost = "localhost";
inline constexpr std::string_view kAppOrigin = "orvane://localhost";
// The start-up snapshot as a response body of that origin, for the main page.
inline constexpr std::string_view kSnapshotPath = "/snapshot";
// The same read in two texts, the open tasks first.
inline constexpr std::string_view kSnapshotOpenFirstQuery = "?parts=2";

struct Size {
    double width = 0, height = 0;
};

struct WindowDecl {
    std::string_view label;
    std::string_view url;
    std::string_view title;
    Size size;
    std::optional<Size> min_size;
    bool center = true;
    bool resizable = true;
    bool maximizable = true;
    bool minimizable = true;
    bool decorations = true;
    bool transparent = true;
    bool visible = false;
    bool always_on_top = false;
    bool skip_taskbar = false;
    // Built when asked for, not at the start.
    bool on_demand = false;
};

// `main`, `quick-add`, then the link prompt `link-request` (on demand).
std::span<const WindowDecl> declared_windows();
const WindowDecl* find_window_decl(std::string_view label);

// The policy's directives by name, sources separated by single spaces.
const std::map<std::string, std::string>& csp_directives();
// The header text for a page: the directives, with the page's script
// hashes added to script-src.
std::string page_security_policy(std::span<const std::string_view> script_hashes);

// Whether a web view may navigate to `url`: only the program's own origin
// (no user name, password or port) and about:blank.
bool navigation_allowed(std::string_view url);

}  // namespace orvane::shell
