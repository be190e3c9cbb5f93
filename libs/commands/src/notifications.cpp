/*
 * Builds the XML selection element for a toast, with the count worded in the message locale that
 * fits the given tag and the text escaped because it stands inside a quoted attribute.
 */
#include "orvane/commands/notifications.hpp"

#include "orvane/base/markup.hpp"
#include "orvane/i18n/languages.hpp"

namespace orvane::commands {

std::string toast_selection_xml(const i18n::Localisation& l10n, std::string_view locale_tag,
                                std::string_view message_id, std::uint32_t selection_id, std::int64_t count) {
    auto tag = i18n::message_locale(locale_tag, l10n.environment());
    i18n::MessageArgs args{{"count", double(count)}};
    auto text = l10n.t_plain_in(tag, message_id, args);
    return "<selection id=\"" + std::to_string(selection_id) + "\" content=\"" + base::escape_xml(text) + "\"/>";
}

}  // namespace orvane::commands
