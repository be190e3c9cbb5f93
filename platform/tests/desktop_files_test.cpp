/*
 * Writes desktop entries, an icon and an autostart entry below a temporary folder, then checks the
 * files on disk. Each test hands its own folder to the classes as the data or config base, so the
 * entries of the real desktop session stay out of it. Entry texts are compared whole, so a changed
 * key, order or line break fails the test.
 */
#include <gtest/gtest.h>

#include "orvane/testing/temp_folder.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "orvane/platform/desktop_entry.hpp"
#include "orvane/platform/launch_at_login.hpp"
#include "orvane/platform/notification_sender.hpp"

namespace orvane::platform {
namespace {

namespace fs = std::filesystem;
using ::orvane::testing::read_text;

struct Folder : ::orvane::testing::TempFolder {
    Folder() : ::orvane::testing::TempFolder("orvane-xdg") {}
};

TEST(DesktopEntry, TheEntryCarriesTheSchemeAndTheTitledActions) {
    Folder data;
    // The space and the dollar sign test the quoting of Exec: the path is put in double quotes and
    // $1 is written as \$1, which the C++ literal below spells with two backslashes.
    XdgDesktopEntry entry(data.path(), "/opt/Orvane $1/orvane-todo");
    // The line break in the second title must come out as a backslash and an n. Written raw, it
    // would end the Name value and leave "mismo" as a line of its own.
    const DesktopAction actions[] = {{"new-task", "Nueva tarea"}, {"today", "Hoy\nmismo"}};
    ASSERT_TRUE(entry.write(actions));
    EXPECT_EQ(entry.entry_path(), data.path() / "applications" / "com.orvane.todo.desktop");
    EXPECT_EQ(read_text(entry.entry_path()),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Orvane - To Do\n"
              "Exec=\"/opt/Orvane \\$1/orvane-todo\" %u\n"
              "Icon=com.orvane.todo\n"
              "Terminal=false\n"
              "Categories=Office;ProjectManagement;\n"
              "MimeType=x-scheme-handler/orvane-todo;\n"
              "StartupWMClass=com.orvane.todo\n"
              "Actions=new-task;today;\n"
              "\n[Desktop Action new-task]\nName=Nueva tarea\nExec=\"/opt/Orvane \\$1/orvane-todo\" --action new-task\n"
              "\n[Desktop Action today]\nName=Hoy\\nmismo\nExec=\"/opt/Orvane \\$1/orvane-todo\" --action today\n");
    struct stat st {};
    ASSERT_EQ(::stat(entry.entry_path().c_str(), &st), 0);
    // st_mode also holds the file type, so the mask keeps the permission bits alone.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    // With an empty base folder, writing fails, while removing, in the next test, succeeds because
    // there is nothing to remove.
    EXPECT_FALSE(XdgDesktopEntry({}, "/x").write(actions));
}

TEST(DesktopEntry, TheEntryAndTheIconGoAgainAndTheirAbsenceIsNoFailure) {
    Folder data;
    ::orvane::testing::write_text(data / "icon.png", "png");
    XdgDesktopEntry entry(data.path(), "/x/orvane-todo");
    XdgNotificationSender sender(data.path());
    ASSERT_TRUE(entry.write({}));
    ASSERT_TRUE(sender.register_sender(data / "icon.png"));
    ::orvane::testing::write_text(data / "applications" / "other.desktop", "mine");
    ASSERT_TRUE(entry.remove());
    ASSERT_TRUE(sender.remove_icon());
    EXPECT_FALSE(fs::exists(entry.entry_path()));
    EXPECT_FALSE(fs::exists(sender.icon_path()));
    // A neighbour in the same folder shows that removal takes the program's own entry and not the
    // folder's contents.
    EXPECT_TRUE(fs::exists(data / "applications" / "other.desktop"));
    EXPECT_TRUE(entry.remove());
    EXPECT_TRUE(sender.remove_icon());
    EXPECT_TRUE(XdgDesktopEntry({}, "/x").remove());
}

TEST(Autostart, TheEntryStartsTheProgramInTheTrayAndGoesWhenTurnedOff) {
    Folder config;
    XdgAutostart autostart(config.path(), "/usr/bin/orvane-todo");
    // Before anything is written the answer is a plain no, not a failure.
    EXPECT_EQ(autostart.is_enabled(), false);
    ASSERT_TRUE(autostart.set_enabled(true));
    EXPECT_EQ(read_text(config.path() / "autostart" / "com.orvane.todo.desktop"),
              "[Desktop Entry]\nType=Application\nName=Orvane\nExec=\"/usr/bin/orvane-todo\" --in-tray\n"
              "X-GNOME-Autostart-enabled=true\n");
    EXPECT_EQ(autostart.is_enabled(), true);
    ASSERT_TRUE(autostart.set_enabled(false));
    EXPECT_EQ(autostart.is_enabled(), false);
    EXPECT_TRUE(autostart.set_enabled(false));  // already off
}

}  // namespace
}  // namespace orvane::platform
