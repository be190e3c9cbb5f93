// The deep link that opens the Claude desktop app on its page for adding
// Orvane's plug-in, and handing it to the desktop's link opener. The app's
// link host and the plug-in marketplace's address are settings of the build.
#pragma once

#include <string>
#include <string_view>

#include "orvane/ipc/failure.hpp"
#include "orvane/platform/browser.hpp"

namespace orvane::bridge::setup {

// Letters, digits and "-._~" kept; every other byte as %XX, upper case.
std::string percent_encode(std::string_view text);

// "claude://<host>/customize/plugins/new?marketplace=...&plugin=orvane-todo"
std::string claude_plugin_link(std::string_view host, std::string_view marketplace);

// CLAUDE_NOT_OPENED when the link isn't the app's own or the opener fails;
// the opener's own answer is not passed on.
ipc::Outcome<void> open_claude_plugin(platform::BrowserOpener* opener, std::string_view host,
                                      std::string_view marketplace);

}  // namespace orvane::bridge::setup
