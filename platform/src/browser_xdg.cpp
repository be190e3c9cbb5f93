/*
 * Hands an address to xdg-open and sorts its end into not started, refused with the status, or
 * opened.
 */
#include "orvane/platform/browser.hpp"

#include "desktop_spawn.hpp"

namespace orvane::platform {

BrowserOutcome XdgBrowserOpener::open(std::string_view address) {
    auto status = detail::run_tool({"xdg-open", std::string(address)});
    if (!status) return BrowserNotStarted{};
    if (*status != 0) return BrowserRefused{*status};
    return BrowserOpened{};
}

}  // namespace orvane::platform
