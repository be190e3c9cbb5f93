// The global capture shortcut: which texts are shortcuts, and taking one
// from the desktop. On Wayland no program may take a global key, so the
// Linux layer answers unsupported there. Any thread.
#pragma once

#include <cstdint>
#include <expected>
#include <string_view>

namespace orvane::platform {

enum class ShortcutRefusal : std::uint8_t {
    invalid,      // the text is no shortcut
    taken,        // the desktop refused it
    unsupported,  // this session has no global shortcuts
};

// Modifiers joined by "+" and one key at the end, case-insensitive:
// "CommandOrControl+Shift+Space", "Alt+F4".
bool is_valid_shortcut(std::string_view text);

class GlobalShortcuts {
public:
    virtual ~GlobalShortcuts() = default;
    // Replaces the shortcut held now (if any) with `shortcut`; on a
    // refusal the one held before stays.
    virtual std::expected<void, ShortcutRefusal> take(std::string_view shortcut) = 0;
};

// Checks the text, then answers unsupported: no grab is available here.
class LinuxGlobalShortcuts final : public GlobalShortcuts {
public:
    std::expected<void, ShortcutRefusal> take(std::string_view shortcut) override;
};

}  // namespace orvane::platform
