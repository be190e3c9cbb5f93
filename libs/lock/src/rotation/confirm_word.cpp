/*
 * Accepts the typed confirmation in its fixed form or its localized form, comparing name keys
 * rather than raw text.
 */
#include "orvane/lock/rotation/confirm_word.hpp"

#include "orvane/domain/name_key.hpp"

namespace orvane::lock {

bool matches_confirm_word(const ConfirmWord& word, const i18n::MessageFormatter& messages,
                          std::string_view message_locale, std::string_view typed) {
    const auto key = domain::name_key(typed);
    // Blank input is refused even if a localized word were blank too.
    if (key.empty()) return false;
    if (key == domain::name_key(word.word)) return true;
    return key == domain::name_key(messages.format_message(message_locale, word.message_id, {}, false));
}

}  // namespace orvane::lock
