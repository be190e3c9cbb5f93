// How long a task's notes and title, a step's text and a list's or a list
// group's name may be, so that every saved one can sync. A task, a step, a
// list and a group each travel as one sealed operation and the sync server
// refuses a ciphertext past 1,048,576 base64 characters. Notes and title at
// these limits take at most 660,000 bytes in the operation's JSON (six for a
// control character written as an escape), about 905,000 once padded, sealed
// and in base64: room to spare for the other fields. A step or a name at its
// limit takes at most 60,000 bytes, far below what one operation may hold.
#pragma once

#include <cstddef>
#include <string_view>

#include "orvane/base/unicode.hpp"

namespace orvane::domain {

inline constexpr std::size_t kMaxNotesChars = 100'000;
inline constexpr std::size_t kMaxTitleChars = 10'000;
inline constexpr std::size_t kMaxStepChars = 10'000;
inline constexpr std::size_t kMaxListNameChars = 1'000;
inline constexpr std::size_t kMaxGroupNameChars = 1'000;

inline bool notes_too_long(std::string_view notes) noexcept {
    // Bytes bound characters from above: most notes need no count.
    return notes.size() > kMaxNotesChars && base::count_scalars(notes) > kMaxNotesChars;
}

inline bool title_too_long(std::string_view title) noexcept {
    return title.size() > kMaxTitleChars && base::count_scalars(title) > kMaxTitleChars;
}

inline bool step_too_long(std::string_view step) noexcept {
    return step.size() > kMaxStepChars && base::count_scalars(step) > kMaxStepChars;
}

inline bool list_name_too_long(std::string_view name) noexcept {
    return name.size() > kMaxListNameChars && base::count_scalars(name) > kMaxListNameChars;
}

inline bool group_name_too_long(std::string_view name) noexcept {
    return name.size() > kMaxGroupNameChars && base::count_scalars(name) > kMaxGroupNameChars;
}

}  // namespace orvane::domain
