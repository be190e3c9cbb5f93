#include "orvane/platform/notifier.hpp"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace orvane::platform {
namespace {

// GNOME's banner switch is read, not merely found: with banners off the
// answer is no. The memory backend keeps the test away from the user's
// settings.
TEST(LinuxNotifier, ReadsTheBannerSwitch) {
    if (!std::filesystem::exists("/usr/share/glib-2.0/schemas/org.gnome.desktop.notifications.gschema.xml"))
        GTEST_SKIP() << "no GNOME notification schema installed";
    ::setenv("GSETTINGS_BACKEND", "memory", 1);
    LinuxNotifier notifier;
    GSettings* settings = g_settings_new("org.gnome.desktop.notifications");
    ASSERT_TRUE(g_settings_set_boolean(settings, "show-banners", FALSE));
    EXPECT_EQ(notifier.notifications_allowed(), false);
    ASSERT_TRUE(g_settings_set_boolean(settings, "show-banners", TRUE));
    EXPECT_EQ(notifier.notifications_allowed(), true);
    g_object_unref(settings);
    ::unsetenv("GSETTINGS_BACKEND");
}

}  // namespace
}  // namespace orvane::platform
