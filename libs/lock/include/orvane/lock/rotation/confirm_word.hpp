// The typed confirmation word of an action that cannot be undone (erasing
// all data, rotating the keys): the fixed English word or its translation
// in the interface language, compared without regard to case or runs of
// white space. Pure; any thread.
#pragma once

#include <string_view>

#include "orvane/i18n/messages.hpp"

namespace orvane::lock {

struct ConfirmWord {
    std::string_view word;        // "ERASE"
    std::string_view message_id;  // "confirm-word-erase"
};

inline constexpr ConfirmWord erase_confirm_word{"ERASE", "confirm-word-erase"};
inline constexpr ConfirmWord rotate_confirm_word{"ROTATE", "confirm-word-rotate"};

// `message_locale` is the catalogue the interface language reads from.
bool matches_confirm_word(const ConfirmWord& word, const i18n::MessageFormatter& messages,
                          std::string_view message_locale, std::string_view typed);

}  // namespace orvane::lock
