/*
 * Opens web pages in the user's browser for the feedback form and for a provider's key page. Both
 * paths build or look up an address and end in open_in_browser, which tests it and turns the
 * desktop's outcome into an error code for the page.
 */
#include "orvane/commands/browser_pages.hpp"

#include <cctype>

#include "orvane/ai/redaction.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::commands {

namespace {

// The search goes on after the inserted value, so a value that contains the placeholder cannot
// loop. The placeholder must not be empty, as an empty one would match without end.
void replace_all(std::string& text, std::string_view placeholder, std::string_view value) {
    std::size_t at = 0;
    while ((at = text.find(placeholder, at)) != std::string::npos) {
        text.replace(at, placeholder.size(), value);
        at += value.size();
    }
}

// Also "en" when the localisation has no current locale to give.
std::string ui_locale_of(const Context& ctx) {
    if (auto* l10n = ctx.l10n()) {
        if (auto state = l10n->current_locale()) return state->ui_locale;
    }
    return "en";
}

}  // namespace

ipc::Outcome<void> open_in_browser(platform::BrowserOpener* opener, std::string_view address) {
    // Checked here, not by each caller, so no caller can hand the desktop a
    // file:, javascript: or custom-scheme address.
    if (!address.starts_with("https://")) return std::unexpected(ipc::Failure::coded("ONLY_HTTPS"));
    if (!opener) return std::unexpected(ipc::Failure::coded("BROWSER_NOT_OPENED"));
    auto outcome = opener->open(address);
    if (std::holds_alternative<platform::BrowserOpened>(outcome)) return {};
    if (auto* refused = std::get_if<platform::BrowserRefused>(&outcome)) {
        return std::unexpected(ipc::Failure::coded(
            ipc::InvokeError("BROWSER_WINDOWS_ERROR").with_count("error", std::uint64_t(refused->status))));
    }
    return std::unexpected(ipc::Failure::coded("BROWSER_NOT_OPENED"));
}

// Works byte by byte: "a b+é" in UTF-8 becomes "a+b%2B%C3%A9". The unsigned type keeps bytes from
// 0x80 up valid for isalnum and as indexes into the hex digits.
std::string encode_form_value(std::string_view value) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        if (std::isalnum(c) && c < 0x80) out += char(c);
        else if (c == '-' || c == '.' || c == '_' || c == '~') out += char(c);
        else if (c == ' ') out += '+';
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string system_text(const BuildInfo& build) { return std::string(ipc::os_name) + " (" + build.arch + ")"; }

// Only the values are encoded; the address around them stays as configured. An arch of "x64" ends
// as "+%28x64%29".
std::string fill_feedback_address(std::string_view address, const BuildInfo& build, std::string_view ui_locale) {
    std::string out(address);
    replace_all(out, "ORVANE_VERSION", encode_form_value(build.version));
    replace_all(out, "ORVANE_BUILD", encode_form_value(build.build_kind));
    replace_all(out, "ORVANE_SYSTEM", encode_form_value(system_text(build)));
    replace_all(out, "ORVANE_LANGUAGE", encode_form_value(ui_locale));
    return out;
}

ipc::Outcome<void> open_feedback_form(const Context& ctx) {
    const auto& form = ctx.build().feedback_url;
    // Without a form the error carries an email address instead, the built-in one if the build's
    // own is empty.
    if (!form) {
        const std::string& email = ctx.build().support_email;
        return std::unexpected(ipc::Failure::coded(
            ipc::InvokeError("FEEDBACK_UNAVAILABLE").with_arg("email", email.empty() ? ORVANE_SUPPORT_EMAIL : email)));
    }
    auto address = fill_feedback_address(*form, ctx.build(), ui_locale_of(ctx));
    return open_in_browser(ctx.desktop().browser, address);
}

ipc::Outcome<void> open_provider_key_page(const Context& ctx, std::string_view provider) {
    auto page = ai::ai_key_page_for(provider);
    if (!page) return std::unexpected(ipc::Failure::coded("NO_SIGN_UP_PAGE"));
    return open_in_browser(ctx.desktop().browser, *page);
}

}  // namespace orvane::commands
