// Pages opened in the user's browser: the feedback form with the build's
// facts filled in, an AI provider's key page, and the one opener every
// caller goes through, which takes only https addresses. Blocking (it waits
// for the desktop's opener); run through offload.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvane/base/result.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/ipc/failure.hpp"

namespace orvane::commands {

// ONLY_HTTPS unless the address starts with "https://"; then the desktop's
// opener: BROWSER_WINDOWS_ERROR with `error` when it refused, and
// BROWSER_NOT_OPENED when it could not run.
ipc::Outcome<void> open_in_browser(platform::BrowserOpener* opener, std::string_view address);

// Form encoding of the value's UTF-8 bytes: letters, digits and -._~ stay,
// a space is "+", every other byte %XX.
std::string encode_form_value(std::string_view value);

// "linux (x86_64)".
std::string system_text(const BuildInfo& build);

// The form address with ORVANE_VERSION, ORVANE_BUILD, ORVANE_SYSTEM and
// ORVANE_LANGUAGE replaced, every occurrence, in that order.
std::string fill_feedback_address(std::string_view address, const BuildInfo& build, std::string_view ui_locale);

ipc::Outcome<void> open_feedback_form(const Context& ctx);

ipc::Outcome<void> open_provider_key_page(const Context& ctx, std::string_view provider);

}  // namespace orvane::commands
