// Pieces of the reminder notifications the commands share: one snooze
// choice of a reminder notification as the toast schema's selection
// element. Pure; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orvane/i18n/localisation.hpp"

namespace orvane::commands {

// <selection id="ID" content="TEXT"/>, the text being the message `message_id`
// with `count` in the language of `locale_tag`.
std::string toast_selection_xml(const i18n::Localisation& l10n, std::string_view locale_tag,
                                std::string_view message_id, std::uint32_t selection_id, std::int64_t count);

}  // namespace orvane::commands
