/*
 * Runs a table of shortcut texts through gtk_accelerator and compares each result with the GTK
 * accelerator expected, or with nullopt where the text is refused.
 */
#include <gtest/gtest.h>

#include "orvane/platform/global_shortcut.hpp"

namespace orvane::platform {
namespace {

// ctrl and cmdorctrl name one modifier, written once in the result. A modifier with no key after
// it, a modifier after the key and F25 give nullopt.
TEST(ShortcutAccelerator, ShortcutTextsBecomeGtkAccelerators) {
    struct Case {
        const char* text;
        std::optional<std::string> accel;
    } cases[] = {
        {"CommandOrControl+Shift+Space", "<Ctrl><Shift>space"},
        {"Alt+F4", "<Alt>F4"},
        {"ctrl+cmdorctrl+K", "<Ctrl>k"},
        {"Super+/", "<Super>slash"},
        {"AltGr+PageDown", "<Mod5>Page_Down"},
        {"Shift+Enter", "<Shift>Return"},
        {"Shift+", std::nullopt},
        {"Space+Shift", std::nullopt},
        {"Ctrl+F25", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(gtk_accelerator(c.text), c.accel) << c.text;
}

}  // namespace
}  // namespace orvane::platform
