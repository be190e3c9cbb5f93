// The global capture shortcut: which texts are shortcuts, and taking one
// from the desktop. On Wayland no program may take a global key, so the
// Linux layer answers unsupported there. Any thread.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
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

}  // namespace orvane::platform

namespace orvane::platform {

// The shortcut as a GTK accelerator ("<Ctrl><Shift>space"); none for text
// that is no shortcut.
std::optional<std::string> gtk_accelerator(std::string_view shortcut);

// The global key grab of an X11 session through keybinder; answers
// unsupported on Wayland (or with no display). The grab is made on the
// GTK main loop, which must be running; `on_pressed` runs there too.
class KeybinderShortcuts final : public GlobalShortcuts {
public:
    explicit KeybinderShortcuts(std::function<void()> on_pressed);
    ~KeybinderShortcuts() override;
    std::expected<void, ShortcutRefusal> take(std::string_view shortcut) override;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace orvane::platform
