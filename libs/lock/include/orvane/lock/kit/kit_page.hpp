// The Recovery Kit page: the QR symbol of the code as SVG, the
// self-contained HTML page with the code and its instructions in the
// interface language, and writing that page where the user chose without
// leaving a half-written copy behind. Pure functions except write_kit_page
// (blocking file work); any thread.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "orvane/base/secret.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/ipc/failure.hpp"
#include "orvane/i18n/messages.hpp"
#include "orvane/vault/crypto.hpp"
#include "orvane/vault/instant.hpp"

namespace date {
class time_zone;
}

namespace orvane::lock {

namespace kit_code {
inline constexpr std::string_view qr_not_drawn = "KIT_QR_NOT_DRAWN";
inline constexpr std::string_view not_saved_there = "KIT_NOT_SAVED_THERE";
}  // namespace kit_code

// Where the page's texts come from.
struct KitLocale {
    std::string ui_locale = "en";      // the page's lang and direction
    std::string format_locale = "en";  // the date's style
    std::string message_locale = "en";  // the catalogue the texts come from
    const i18n::MessageFormatter* messages = nullptr;  // required
    const date::time_zone* zone = nullptr;             // UTC when null
};

// The QR code (level M, smallest version, 4-module quiet zone, modules of
// the smallest size that makes the picture at least 180 px) as an `svg`
// element labelled for screen readers; KIT_QR_NOT_DRAWN when the text does
// not fit a symbol.
ipc::Outcome<base::SecretString> kit_qr_svg(const KitLocale& locale, std::string_view text);

// The whole page for the code of `secret`.
ipc::Outcome<base::SecretString> kit_html(const KitLocale& locale, const vault::Secret16& secret,
                                                const vault::Instant& created_at, const base::Uuid& vault_id);

// Writes the page through a temporary file beside the target that is
// renamed over it. When the folder refuses the temporary file, the page goes
// straight into the target; should that fail too, the target is emptied and
// removed so that no part of the code stays behind (KIT_NOT_SAVED_THERE).
ipc::Outcome<void> write_kit_page(const std::filesystem::path& target, const KitLocale& locale,
                                        const vault::Secret16& secret, const vault::Instant& created_at,
                                        const base::Uuid& vault_id);

}  // namespace orvane::lock
